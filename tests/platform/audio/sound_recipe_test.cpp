// Sounds made from recipes: their length, that every shipped recipe makes a
// usable clip, that the loop has no seam, and the errors of a broken recipe.
#include "test_world.h"

#include "platform/audio/audio_clips.h"
#include "platform/audio/sound_recipe.h"
#include "platform/data/field_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Makes clips from recipe text or loads the shipped ones by name, then measures the samples:
// length, loudness, repeatability and the join of the loop. Broken recipes are checked through the
// SceneError that synthesize throws. No test here creates a TestWorld, so loaded clips have their
// samples made at once; this helper relies on that, because it reads the samples directly and
// would return 0 for a clip not yet made.
float peak(const AudioClip& c)
{
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(SoundRecipe, LengthIsTheGivenOneOrTheEndOfTheLastLayerRepeatsIncluded)
{
    const AudioClip given = SoundRecipe::synthesize("a", R"({"length": 0.5, "layers": [{"type": "noise", "duration": 0.1}]})", "a.json");
    // The given length wins over the layers: 0.5 * 44100 = 22050 frames, although the only layer
    // ends at 0.1 s.
    EXPECT_EQ(given.frames(), 22050);
    EXPECT_FLOAT_EQ(given.length(), 0.5f);
    // Three 0.07 s beeps 0.12 s apart end at 0.31 s.
    const auto beeps = AudioClips::load("fast_beep");
    ASSERT_TRUE(beeps);
    // Rounded, because 0.31 * 44100 may come out a hair below 13671 in floating point and a plain
    // cast would then lose a frame.
    EXPECT_EQ(beeps->frames(), static_cast<int>(std::lround(0.31 * 44100)));
    // Silence between the beeps, sound inside them.
    auto loudness = [&](float from, float to) {
        float p = 0;
        for (int i = static_cast<int>(from * 44100); i < static_cast<int>(to * 44100); ++i) p = std::max(p, std::abs(beeps->pcm()[i]));
        return p;
    };
    // The beeps cover 0 to 0.07, 0.12 to 0.19 and 0.24 to 0.31 s. The three windows lie in the
    // first beep, the first gap and the last beep, clear of the edges.
    EXPECT_GT(loudness(0.02f, 0.05f), 0.3f);
    EXPECT_EQ(loudness(0.08f, 0.11f), 0.0f);
    EXPECT_GT(loudness(0.26f, 0.29f), 0.3f);
}

TEST(SoundRecipe, EveryShippedSoundLoadsAudibleAndWithinFullScale)
{
    const char* names[] = {"gunshot", "sniper_shot", "explosion", "beep", "fast_beep", "click", "reload",
                           "radio_crackle", "scream", "death_grunt", "flash_bang", "footstep", "music_loop"};
    for (const char* name : names) {
        std::string error;
        const auto clip = AudioClips::load(name, &error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_GT(clip->length(), 0.01f) << name;
        EXPECT_LT(clip->length(), 10.0f) << name;
        // The lower bound catches a recipe that loads but is practically silent; the upper one
        // catches layers that add up beyond full scale.
        EXPECT_GT(peak(*clip), 0.05f) << name;
        EXPECT_LE(peak(*clip), 1.0f) << name;
    }
}

TEST(SoundRecipe, SameRecipeGivesTheSameSamples)
{
    const char* text = R"({"seed": 4, "layers": [{"type": "noise", "color": "pink", "duration": 0.2}, {"type": "crackle", "duration": 0.2}]})";
    // Clip name and file name differ on purpose: only the recipe text, with its seed, may
    // influence the random layers.
    const AudioClip a = SoundRecipe::synthesize("x", text, "x.json");
    const AudioClip b = SoundRecipe::synthesize("y", text, "y.json");
    EXPECT_EQ(a.samples, b.samples);
}

TEST(SoundRecipe, WrappedLoopJoinsWithoutAJump)
{
    const auto music = AudioClips::load("music_loop");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->length(), 8.0f);
    // The largest step between neighbours inside the clip bounds the step across the seam.
    float largest = 0;
    const float* s = music->pcm();
    const int n = music->frames();
    for (int i = 1; i < n; ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    // When the clip loops, the last sample is followed by the first, so that step is held to what
    // occurs inside the clip, with half as much again for tolerance.
    EXPECT_LE(std::abs(s[0] - s[n - 1]), largest * 1.5f);
    EXPECT_GT(std::abs(s[0]), 0.0f);  // the tail was folded onto the start
}

TEST(SoundRecipe, BrokenRecipesNameTheFileAndJsonPath)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"layers": [{"type": "noise", "duratoin": 0.1}]})", "bad.json: /layers/0/duratoin: unknown key"},
        {R"({"layers": [{"type": "noise", "duration": 0.1, "filter": {"type": "notch"}}]})",
         "bad.json: /layers/0/filter/type: unknown value \"notch\""},
        {R"({"layers": [{"type": "tone", "duration": 0.1, "frequency": 0}]})", "bad.json: /layers/0: tone frequencies must be above 0 Hz"},
        {R"({"layers": []})", "bad.json: /layers: expected a non-empty array of layers"},
        {R"({"length": 60, "layers": [{"type": "noise"}]})", "bad.json: /length: a sound must last between 0 and 30 s"},
    };
    for (const Case& c : cases) {
        try {
            SoundRecipe::synthesize("bad", c.text, "bad.json");
            // Reached only if synthesize did not throw. The failure is not fatal, so the remaining
            // recipes are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SceneError& e) {
            // Searches for the message as a part of the error, so text around it does not matter.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
