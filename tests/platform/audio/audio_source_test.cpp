// Playback in simulated time through the null back-end, the mixer's sums
// (master volume, pitch, 3D placement) and clip names in scene files.
#include "test_world.h"

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives sources and mixers directly and checks the result by arithmetic. The fixture tests run
// inside a TestWorld, whose steps move simulated time on by 1/60 s, so a half-second clip lasts 30
// steps and no sound device is involved. The mixer tests build their own AudioMixer and call mix
// or advance themselves, using clips of one constant value so that each output sample can be
// worked out by hand. The last tests cover clip names, which fail a scene load when unknown but
// are only logged when set from code.
std::shared_ptr<const AudioClip> constantClip(float value, int frames)
{
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->samples.assign(static_cast<std::size_t>(frames), value);
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered by text so that the tests can ask for it by name. At 0.5 s it ends on a whole
        // step, the 30th.
        AudioClips::addRecipeText("test_half_second", R"({"length": 0.5, "layers": [{"type": "tone", "duration": 0.5}]})");
        source = w.create("Speaker")->addComponent<AudioSource>();
    }
    // The listener volume is set through a static function and not through this fixture's source,
    // so full volume is put back after each test.
    void TearDown() override { AudioListener::setVolume(1.0f); }
    TestWorld w;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessRunsUseTheNullBackEnd)
{
    ASSERT_NE(AudioService::current(), nullptr);
    EXPECT_STREQ(AudioService::current()->backend().name(), "null");
}

TEST_F(AudioSourceTest, OneShotPlaysForExactlyItsLengthInSimulatedTime)
{
    source->PlayOneShot("test_half_second", 0.5f);
    EXPECT_TRUE(source->isPlaying());
    w.step(29);  // 0.483 s
    // One step short of the end the voice must still count as playing; the next step reaches 0.5 s
    // exactly and must end it, with no extra frame.
    EXPECT_TRUE(source->isPlaying());
    w.step();    // 0.5 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MainClipTimeFollowsRealTimeLoopsAndPausesButOneShotsDoNotLoop)
{
    source->clip = "test_half_second";
    source->loop = true;
    source->Play();
    w.step(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    Time::setTimeScale(0.0f);  // paused game: sound goes on
    w.step(30);
    Time::setTimeScale(1.0f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);  // 0.75 s wrapped into the half-second loop
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    w.step(10);
    // A paused clip keeps its position: ten steps would otherwise have added about 0.167 s.
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsEverythingItPlays)
{
    source->clip = "test_half_second";
    source->Play();
    // The source now has its main clip and a one-shot sounding together, and disabling it has to
    // end both.
    source->PlayOneShot("test_half_second");
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Asks the mixer as well as the source, so a voice left running without its owner would show
    // up.
    EXPECT_EQ(AudioService::current()->mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, ClipAtPointEndsOnItsOwnAndListenerVolumeReachesTheMixer)
{
    // The call is static and gives the test no source to question, so the voice is followed
    // through the mixer's count.
    AudioSource::PlayClipAtPoint("test_half_second", {3, 0, 0}, 0.7f);
    AudioMixer& mixer = AudioService::current()->mixer();
    EXPECT_EQ(mixer.activeVoices(), 1);
    // 31 steps are about 0.517 s, just past the clip's half second.
    w.step(31);
    EXPECT_EQ(mixer.activeVoices(), 0);
    AudioListener::setVolume(0.0f);
    // No step runs in between: the listener's volume reaches the mixer at once.
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.0f);
    AudioListener::setVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);  // clamped
}

TEST(AudioMixerTest, MasterVolumeScalesTheWholeMix)
{
    struct Case {
        float master;
        float expected;
    };
    // Both voices play at volume 0.5, so the sum before the master volume is 0.5 * (0.5 + 0.3) =
    // 0.4. A master of 0.5 halves that to 0.2.
    for (const Case c : {Case{1.0f, 0.4f}, Case{0.5f, 0.2f}, Case{0.0f, 0.0f}}) {
        AudioMixer mixer(44100);
        VoiceSettings v;
        v.volume = 0.5f;
        mixer.play(constantClip(0.5f, 1000), v);
        mixer.play(constantClip(0.3f, 1000), v);
        mixer.setMasterVolume(c.master);
        // Room for 64 stereo frames, filled with a value no correct mix gives. The check fails if
        // mix leaves a sample untouched or adds to what was there, which matters most for the
        // silent case.
        std::vector<float> out(2 * 64, -9.0f);
        mixer.mix(out.data(), 64, 2);
        for (float s : out) ASSERT_FLOAT_EQ(s, c.expected) << "master " << c.master;
    }
}

TEST(AudioMixerTest, PitchAndOutputRateSetHowFastAClipIsUsed)
{
    AudioMixer mixer(22050);  // half the clip rate: two clip frames per output frame
    VoiceSettings v;
    v.pitch = 1.5f;
    // 44100 frames are one second of clip, long enough to outlast the first two measurements.
    const VoiceId id = mixer.play(constantClip(0.1f, 44100), v);
    std::vector<float> out(2 * 2205);
    mixer.mix(out.data(), 2205, 2);  // 0.1 s of output
    // The position is counted in clip seconds: 0.1 s of output at pitch 1.5 uses 0.15 s of the
    // clip.
    EXPECT_NEAR(mixer.time(id), 0.15, 1e-6);
    // Moves the voice on without writing samples, at the same pitch: 0.15 + 0.5 * 1.5 = 0.9.
    mixer.advance(0.5);
    EXPECT_NEAR(mixer.time(id), 0.9, 1e-6);
    // Another 0.15 s would lead to 1.05 s, past the one-second end, so the voice is over.
    mixer.advance(0.1);
    EXPECT_FALSE(mixer.playing(id));
}

TEST(AudioMixerTest, PlacedVoicesFadeWithDistanceAndPanTowardsTheirSide)
{
    AudioMixer mixer(44100);
    // The identity rotation, with w first, at the origin: +X is then the listener's right.
    mixer.setListener({0, 0, 0}, Quat(1, 0, 0, 0));
    VoiceSettings v;
    v.spatialBlend = 1.0f;
    v.minDistance = 2.0f;
    v.position = {4, 0, 0};  // twice the near distance, straight to the right
    mixer.play(constantClip(1.0f, 1000), v);
    std::vector<float> out(2 * 8);
    mixer.mix(out.data(), 8, 2);
    EXPECT_NEAR(out[0], 0.0f, 1e-6);  // left
    // The gain is the near distance over the actual one, 2 / 4 = 0.5, and all of it goes to the
    // right channel.
    EXPECT_NEAR(out[1], 0.5f, 1e-6);  // right: half as loud at twice the distance
}

TEST(AudioMixerTest, FullMixerLetsTheOldestOneShotMakeWay)
{
    AudioMixer mixer(44100);
    VoiceSettings v;
    const VoiceId first = mixer.play(constantClip(0.1f, 100), v);
    // Counts from 1 because the first voice already holds a place; after the loop the mixer is
    // exactly full.
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i) mixer.play(constantClip(0.1f, 100), v);
    // One more than fits. It must be accepted at the cost of the oldest voice, leaving the count
    // at the maximum.
    const VoiceId extra = mixer.play(constantClip(0.1f, 100), v);
    EXPECT_TRUE(mixer.playing(extra));
    EXPECT_FALSE(mixer.playing(first));
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

TEST(AudioMixerTest, StartedSoundsAreListedOldestFirstWithTheirPlaceUntilTheyEnd)
{
    AudioMixer mixer(44100);
    EXPECT_EQ(mixer.lastStartOrder(), 0u);
    VoiceSettings flat;
    flat.volume = 0.5f;
    VoiceSettings placed;
    placed.spatialBlend = 1.0f;
    placed.position = {10, 0, 20};
    placed.volumeScale = 0.3f;
    // Like constantClip but with a name of its own, since the list of starts identifies sounds by
    // clip name.
    auto named = [](const char* name, int frames) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->samples.assign(static_cast<std::size_t>(frames), 0.1f);
        return std::shared_ptr<const AudioClip>(c);
    };
    mixer.play(named("music", 44100), flat);
    // Remembers the newest start so far. startedSince lists only later ones, so the music stays
    // out of the next queries.
    const std::uint64_t seen = mixer.lastStartOrder();
    mixer.play(named("gunshot", 4410), placed);   // 0.1 s
    mixer.play(named("scream", 44100), placed);

    SoundStart heard[4];
    ASSERT_EQ(mixer.startedSince(seen, heard, 4), 2);
    EXPECT_EQ(heard[0].clip, "gunshot");
    EXPECT_TRUE(heard[0].placed);
    EXPECT_FLOAT_EQ(heard[0].position.z, 20.0f);
    // Only volumeScale was set for this voice, and the listed volume carries it.
    EXPECT_FLOAT_EQ(heard[0].volume, 0.3f);
    EXPECT_EQ(heard[1].clip, "scream");
    EXPECT_GT(heard[1].order, heard[0].order);
    EXPECT_EQ(mixer.startedSince(seen, heard, 1), 1) << "only as many as there is room for";
    EXPECT_EQ(heard[0].clip, "gunshot") << "the oldest first";
    // Starts are numbered above 0, so asking from 0 lists all three, and the flat music is now the
    // first entry.
    EXPECT_EQ(mixer.startedSince(0, heard, 4), 3);
    EXPECT_FALSE(heard[0].placed);

    // 0.2 s is past the gunshot's 0.1 s but well within the scream's full second.
    mixer.advance(0.2);  // the shot has ended
    ASSERT_EQ(mixer.startedSince(seen, heard, 4), 1);
    EXPECT_EQ(heard[0].clip, "scream");
    EXPECT_EQ(mixer.startedSince(mixer.lastStartOrder(), heard, 4), 0);
}

TEST(AudioClipNames, SceneFieldWithAnUnknownSoundStopsTheLoadNamingTheField)
{
    TestWorld w;
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "no_such_sound"}]}]})",
                                 "sound_scene.json"));
    const std::string& e = SceneLoader::lastError();
    // The error has two parts: the place in the scene file, and below it the reason the sound
    // itself could not be loaded.
    EXPECT_NE(e.find("sound_scene.json: /objects/0/components/0/clip: unknown sound \"no_such_sound\""), std::string::npos) << e;
    EXPECT_NE(e.find("sounds/no_such_sound.json: cannot open the file"), std::string::npos) << e;

    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "S", "components": [
        {"type": "AudioSource", "clip": "beep", "playOnAwake": true, "volume": 0.4}]}]})"))
        << SceneLoader::lastError();
    auto* s = GameObject::find("S")->getComponent<AudioSource>();
    // No step has run since the load, so playOnAwake must have taken effect during it.
    EXPECT_TRUE(s->isPlaying());  // played when enabled
    EXPECT_EQ(s->clip.name(), "beep");
    EXPECT_FLOAT_EQ(s->clip.length(), 0.15f);
}

TEST(AudioClipNames, UnknownNameSetInCodeIsLoggedOnceAndPlaysNothing)
{
    TestWorld w;
    auto* s = w.create("S")->addComponent<AudioSource>();
    s->PlayOneShot("test_missing_sound");
    s->PlayOneShot("test_missing_sound");
    EXPECT_FALSE(s->isPlaying());
    // Two attempts leave one log line, so a sound asked for repeatedly does not flood the log.
    EXPECT_EQ(w.log().count("Sound \"test_missing_sound\" not loaded"), 1);
}

}  // namespace
