// Sounds loaded while nothing can be heard (the null back-end): the recipe is
// still read and checked, the length is the real one, and the samples are
// made only when a device would mix them, the same as made at once.
#include "test_world.h"

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<float> madeAtOnce(const std::string& name)
{
    AudioClips::clear();
    const auto clip = AudioClips::load(name);
    EXPECT_TRUE(clip && clip->made()) << name;
    return clip ? clip->samples : std::vector<float>{};
}

TEST(DeferredClips, HeadlessLoadKeepsTheLengthAndMakesTheSameSamplesLater)
{
    for (const char* name : {"fast_beep", "music_loop"}) {
        const std::vector<float> expected = madeAtOnce(name);
        TestWorld world;
        AudioClips::clear();
        const auto clip = AudioClips::load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->made()) << name;
        EXPECT_EQ(clip->frames(), static_cast<int>(expected.size())) << name;
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(expected.size()) / 44100.0f) << name;
        const float* s = clip->pcm();
        EXPECT_TRUE(clip->made());
        EXPECT_EQ(std::vector<float>(s, s + clip->frames()), expected) << name;
    }
    AudioClips::clear();
}

TEST(DeferredClips, PlayingSilentlyNeverMakesSamplesButAnAudibleMixerDoes)
{
    TestWorld world;
    AudioClips::clear();
    AudioService* audio = AudioService::current();
    ASSERT_TRUE(audio);
    const auto clip = AudioClips::load("fast_beep");
    ASSERT_TRUE(clip);
    const VoiceId v = audio->mixer().play(clip, VoiceSettings{});
    world.step(3);
    EXPECT_TRUE(audio->mixer().playing(v));
    EXPECT_NEAR(audio->mixer().time(v), 3.0 / 60.0, 1e-3);  // moved on by the frames' time all the same
    EXPECT_FALSE(clip->made());

    AudioMixer audible;
    audible.setAudible(true);
    audible.play(clip, VoiceSettings{});
    EXPECT_TRUE(clip->made());
    AudioClips::clear();
}

TEST(DeferredClips, ABrokenRecipeStillStopsTheLoadNamingTheFile)
{
    TestWorld world;
    AudioClips::addRecipeText("broken_deferred", R"({"layers": [{"type": "noise", "duratoin": 0.1}]})");
    std::string error;
    EXPECT_FALSE(AudioClips::load("broken_deferred", &error));
    EXPECT_NE(error.find("/layers/0/duratoin: unknown key"), std::string::npos) << error;
    AudioClips::clear();
}

}  // namespace
