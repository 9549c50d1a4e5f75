// Scene files: a load never crashes, and loading the same text again gives the
// same verdict and the same objects (the engine does not write scenes back).
#include "fuzz_check.h"
#include "platform/data/scene_loader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namesOf(const std::vector<GameObject*>& objects)
{
    std::vector<std::string> names;
    for (GameObject* o : objects) names.push_back(o->name);
    return names;
}

}  // namespace

#ifndef LONGSHOT_FUZZ_WRAP
#define LONGSHOT_FUZZ_WRAP(text) (text)
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzWorld();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string text = LONGSHOT_FUZZ_WRAP(input);
    std::vector<GameObject*> first, second;
    const bool ok = SceneLoader::build(text, "fuzz.json", first);
    const std::string firstError = SceneLoader::lastError();
    if (ok) fuzzWorld().engine().bringToLife(first);
    const std::vector<std::string> firstNames = namesOf(first);
    clearFuzzWorld();
    const bool again = SceneLoader::build(text, "fuzz.json", second);
    FUZZ_CHECK(ok == again, "the same text loads the same way twice");
    if (ok) FUZZ_CHECK(namesOf(second) == firstNames, "the same objects come back");
    else FUZZ_CHECK(SceneLoader::lastError() == firstError && !firstError.empty(), "a refused file says why, the same way");
    if (again) fuzzWorld().engine().bringToLife(second);
    clearFuzzWorld();
    return 0;
}
