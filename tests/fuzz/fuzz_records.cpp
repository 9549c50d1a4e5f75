// Animator and sound records: a broken one is refused with a reason, never a crash.
#include "fuzz_check.h"
#include "platform/anim/animation_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/sound_recipe.h"
#include "platform/data/field_reader.h"

#include <cstdint>
#include <string>

// Feeds the same bytes to the animation library as a controller and as a clip, then to the sound
// synthesizer as a recipe. The library is static and outlives a call, so it is cleared on both
// sides to keep one input from affecting the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    AnimationLibrary::clear();
    AnimationLibrary::addControllerText("fuzz", text);
    std::string error;
    if (!AnimationLibrary::controller("fuzz", &error)) FUZZ_CHECK(!error.empty(), "a refused animator says why");
    AnimationLibrary::addClipText("fuzz_clip", text);
    AnimationLibrary::clip("fuzz_clip");
    AnimationLibrary::clear();
    // SceneError is the one accepted refusal; any other exception leaves the harness and ends the
    // run.
    try {
        SoundRecipe::synthesize("fuzz", text, "fuzz.json");
    } catch (const SceneError& e) {
        FUZZ_CHECK(std::string(e.what()).find("fuzz.json") != std::string::npos, "the error names the file");
    }
    fuzzWorld().log().clear();
    return 0;
}
