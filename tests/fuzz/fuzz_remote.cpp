// Downloaded content documents: a body the cache takes is stored whole with
// its version; a body it refuses leaves the cached file and its version key
// exactly as they were.
#include "fuzz_check.h"
#include "menus/content_cache.h"
#include "mission/progress_store.h"
#include "platform/core/text_file.h"
#include "platform/store/player_prefs.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzWorld();
    static const std::string name = "FuzzDocument";
    static const std::string cached = "<Document><Version>3</Version><Entry>kept</Entry></Document>";
    std::string why;
    // A known cache before every input.
    FUZZ_CHECK(content_cache::store(name, cached, why), "the known document is stored");

    const std::string body(reinterpret_cast<const char*>(data), size);
    int version = 0;
    const bool isContent = content_cache::versionOf(body, version, why);
    FUZZ_CHECK(isContent || !why.empty(), "a refusal says why");
    const bool stored = content_cache::store(name, body, why);
    FUZZ_CHECK(stored == isContent, "stored exactly when it is a content document");

    const TextFile file = readTextFile(content_cache::path(name));
    FUZZ_CHECK(file.ok, "the cached file still reads");
    FUZZ_CHECK(file.text == (stored ? body : cached), "the cache holds the whole new document or the old one");
    FUZZ_CHECK(PlayerPrefs::GetInt(keys::fileVersion(name), -1) == (stored ? version : 3), "the version key matches the file");
    int again = 0;
    if (isContent) FUZZ_CHECK(content_cache::versionOf(body, again, why) && again == version, "the version reads the same twice");
    return 0;
}
