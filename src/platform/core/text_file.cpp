#include "platform/core/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

TextFile readTextFile(const std::string& path)
{
    TextFile out;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        out.opened = true;
        out.error = "cannot read " + path + ": is a directory";
        return out;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return out;
    out.opened = true;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        out.text.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(f.get())) {
        const int err = errno;
        out.text.clear();
        out.error = "cannot read " + path + ": " + (err ? std::strerror(err) : "read error");
        return out;
    }
    out.ok = true;
    return out;
}
