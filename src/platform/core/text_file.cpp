/*
 * Reads a whole file into memory, and replaces one by writing a ".part" sibling and renaming it;
 * I/O failures are reported in the results, not thrown.
 */
#include "platform/core/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

TextFile readTextFile(const std::string& path)
{
    TextFile out;
    std::error_code ec;
    // Checked first because fopen can open a directory for reading on Linux and fail only at the
    // read. If the check itself fails, ec absorbs it and fopen decides.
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
        // A short count means end of file or an error; ferror below tells which.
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

bool writeTextFileAtomically(const std::string& path, const std::string& text, std::string& error)
{
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // fsync comes before the rename, so the final name is not switched to text still waiting to
    // reach the disk.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         fsync(fileno(f)) == 0;
    // Saved now, since fclose and remove may change errno.
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        error = "cannot write " + temporary + ": " + std::strerror(err);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
