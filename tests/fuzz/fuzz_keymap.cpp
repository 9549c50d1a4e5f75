// Key maps: loaded or refused with a reason naming the file; a refused map
// leaves the defaults in place.
#include "fuzz_check.h"
#include "platform/input/key_widget_map.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("longshot-fuzz-keys-" + std::to_string(getpid()) + ".json")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    KeyWidgetMap map;
    std::string error;
    if (!KeyWidgetMap::load(path, map, error)) FUZZ_CHECK(error.find(path) != std::string::npos, "the error names the file");
    return 0;
}
