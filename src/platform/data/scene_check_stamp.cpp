/*
 * Works out a fingerprint of the data folder and the running program, and keeps one small stamp
 * file per scene to compare it with. key() feeds names, sizes and change times into one running
 * hash, so the order of the mixing calls is part of the result. read() and write() do nothing
 * useful without a persistent data folder, which callers see as an empty stamp.
 */
#include "platform/data/scene_check_stamp.h"

#include "platform/core/text_file.h"
#include "platform/data/scene_loader.h"
#include "platform/system/app_paths.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

void mix(std::uint64_t& h, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
}

void mixFile(std::uint64_t& h, const fs::path& path, const std::string& name)
{
    // Errors do not throw: a file that cannot be examined adds the error values of these calls to
    // the hash instead.
    std::error_code ec;
    const auto size = static_cast<std::uint64_t>(fs::file_size(path, ec));
    const auto when = fs::last_write_time(path, ec).time_since_epoch().count();
    // The extra byte is the terminating zero, which marks where the name ends and the numbers
    // begin.
    mix(h, name.data(), name.size() + 1);
    mix(h, &size, sizeof size);
    mix(h, &when, sizeof when);
}

void mixFolder(std::uint64_t& h, const std::string& folder)
{
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder).generic_string());
    // Directory order is unspecified, so without sorting the same files could give different keys.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) mixFile(h, fs::path(folder) / f, f);
}

std::string stampPath(const std::string& sceneName)
{
    const std::string& folder = AppPaths::persistentDataPath();
    if (folder.empty()) return {};
    return folder + "/scene_checks/" + sceneName + ".key";
}

}  // namespace

namespace SceneCheckStamp {

std::string key(const std::string& sceneFile)
{
    std::uint64_t h = 14695981039346656037ull;
    mix(h, sceneFile.data(), sceneFile.size() + 1);
    mixFolder(h, SceneLoader::dataRoot());
    mixFile(h, "/proc/self/exe", "program");
    char text[17];
    static const char* digits = "0123456789abcdef";
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0.
    for (int i = 0; i < 16; ++i) text[i] = digits[(h >> (60 - 4 * i)) & 15];
    text[16] = 0;
    return text;
}

std::string read(const std::string& sceneName)
{
    const std::string path = stampPath(sceneName);
    if (path.empty()) return {};
    const TextFile file = readTextFile(path);
    return file.opened && file.ok ? file.text : std::string();
}

void write(const std::string& sceneName, const std::string& stamp)
{
    const std::string path = stampPath(sceneName);
    if (path.empty()) return;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string error;
    writeTextFileAtomically(path, stamp, error);  // no stamp only costs a whole build next time
}

}  // namespace SceneCheckStamp
