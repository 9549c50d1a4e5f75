// Input scripts: loaded or refused with a reason naming the file.
#include "fuzz_check.h"
#include "platform/input/script_player.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptPlayer player;
    const bool ok = player.loadJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!ok) FUZZ_CHECK(player.error().find("fuzz.json") != std::string::npos, "the error names the file");
    else FUZZ_CHECK(player.error().empty(), "no error on success");
    return 0;
}
