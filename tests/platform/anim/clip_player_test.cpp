// Plain clip playback without a state machine, relative tracks, and the
// soldiers' controller from the game's data folder.
#include "test_world.h"

#include "platform/anim/animation_library.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

// Counts calls of Ring, so a test can tell whether a clip event fired and how many times. It sits
// on the same object as the ClipPlayer, which is where the clip's event looks for its operation.
class Bell : public Component {
public:
    int rings = 0;
    void Ring() { ++rings; }
};

// The text "Ring" has to match the "operation" in test_lid_open's event, since the clip refers to
// the method by this name alone.
LONGSHOT_COMPONENT(Bell) { r.op("Ring", &Bell::Ring); }

namespace {

class ClipPlayerTest : public ::testing::Test {
protected:
    // Clips are added before the scene loads, because the scene names test_lid_open and its player
    // starts as soon as it is enabled. A failed load ends SetUp with a fatal failure, and the test
    // body is then skipped, so the pointers below are not used while null.
    void SetUp() override
    {
        // Lid opens 0 -> 1 on y over 1 s; a bell at the end.
        AnimationLibrary::addClipText("test_lid_open", R"({"length": 1.0,
          "tracks": [{"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}],
          "events": [{"time": 1.0, "operation": "Ring"}]})");
        // Both keys hold y = 3, so the pose is the same at any point of the loop and a cross-fade
        // result depends on the blend weight alone.
        AnimationLibrary::addClipText("test_lid_wobble", R"({"length": 0.5, "loop": true,
          "tracks": [{"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 3, 0]}, {"time": 0.5, "value": [0, 3, 0]}]}]})");
        // Offsets from whatever pose the object was built with.
        AnimationLibrary::addClipText("test_nudge", R"({"length": 1.0,
          "tracks": [{"path": "Lid", "property": "position", "relative": true, "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]},
                     {"path": "Lid", "property": "rotation", "relative": true, "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
                     {"path": "Missing/Part", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})");
        // The lid is built at x = 5 so that an absolute and a relative track give different
        // answers: a key of 2 would put it at 2 or at 7.
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
          {"name": "Box", "components": [{"type": "ClipPlayer", "clip": "test_lid_open"}, {"type": "Bell"}],
           "children": [{"name": "Lid", "position": [5, 0, 0], "rotation": [0, 0, 0]}]}]})"))
            << SceneLoader::lastError();
        box = GameObject::find("Box");
        player = box->getComponent<ClipPlayer>();
        lid = box->transform().find("Lid");
    }
    TestWorld w;
    // These three point into objects of the world and own nothing.
    GameObject* box = nullptr;
    ClipPlayer* player = nullptr;
    Transform* lid = nullptr;
};

TEST_F(ClipPlayerTest, PlaysOnEnableReachesTheLastKeyFiresTheEndEventOnceAndStops)
{
    // Checked before any frame has run: loading the scene was enough to start the clip.
    EXPECT_TRUE(player->IsPlaying("test_lid_open"));
    // A default step is 1/60 s, so 30 of them reach 0.5 s, half way between the keys at y = 0 and
    // y = 1.
    w.step(30);
    EXPECT_NEAR(lid->localPosition().y, 0.5f, 1e-3);
    w.step(30);
    EXPECT_FLOAT_EQ(lid->localPosition().y, 1.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(box->getComponent<Bell>()->rings, 1);
    // Half a second past the end would show an end event that fires again.
    w.step(30);
    EXPECT_EQ(box->getComponent<Bell>()->rings, 1);
    EXPECT_FLOAT_EQ(lid->localPosition().y, 1.0f);  // stays at the end pose
}

TEST_F(ClipPlayerTest, CrossFadeMovesBetweenTwoClipsOverItsDuration)
{
    // The first clip has ended by now, so the fade starts from its held end pose and not from a
    // moving one.
    w.step(60);  // open: lid at 1
    player->CrossFade("test_lid_wobble", 0.4f);
    w.step(12);  // 0.2 s: half way from 1 towards 3
    EXPECT_NEAR(lid->localPosition().y, 2.0f, 1e-3);
    // 24 steps make up the whole 0.4 s, so nothing of the old pose may remain in y.
    w.step(12);
    EXPECT_FLOAT_EQ(lid->localPosition().y, 3.0f);
    EXPECT_TRUE(player->IsPlaying("test_lid_wobble"));
    // Two seconds are four passes of the 0.5 s clip.
    w.step(120);
    EXPECT_TRUE(player->isPlaying());  // the wobble loops
}

TEST_F(ClipPlayerTest, RelativeTracksOffsetTheBuiltPoseAndMissingPathsAreReportedOnce)
{
    // No frame has run since loading, so the opening clip is replaced before it has played any
    // time.
    player->Play("test_nudge");
    w.step(60);
    EXPECT_NEAR(lid->localPosition().x, 7.0f, 1e-4);  // built at 5, nudged by 2
    // Built at 0 and turned by 90. The wider tolerance leaves room for the conversion from
    // quaternion to Euler angles.
    EXPECT_NEAR(math::toEuler(lid->localRotation()).y, 90.0f, 0.01f);
    // The second run meets the same missing path, and the count must still be 1. The missing part
    // also did not keep the other two tracks from moving the lid.
    player->Play("test_nudge");
    w.step(2);
    EXPECT_EQ(w.log().count("Animation clip \"test_nudge\": no child \"Missing/Part\" under \"Box\""), 1);
}

TEST_F(ClipPlayerTest, UnknownClipIsLoggedOnceAndNothingPlays)
{
    // Lets the opening clip finish first; otherwise isPlaying could still be true because of it.
    w.step(60);
    for (int i = 0; i < 3; ++i) player->Play("test_no_such_clip");
    EXPECT_EQ(w.log().count("ClipPlayer on \"Box\": unknown clip \"test_no_such_clip\""), 1);
    EXPECT_FALSE(player->isPlaying());
}

// The soldier controller that scene data uses, with its parameter names.
class SoldierAnimator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
          {"name": "Soldier", "components": [{"type": "Animator", "controller": "soldier"}],
           "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "Head"}, {"name": "ArmL"}, {"name": "ArmR"}]},
                        {"name": "LegL"}, {"name": "LegR"}]}]})"))
            << SceneLoader::lastError();
        anim = GameObject::find("Soldier")->getComponent<Animator>();
        // One frame runs before a test sets parameters, so the controller has already been updated
        // once.
        w.step();
    }
    TestWorld w;
    Animator* anim = nullptr;
};

TEST_F(SoldierAnimator, VerticalPicksIdleWalkOrRun)
{
    struct Case {
        float vertical;
        const char* state;
    };
    // The cases share one animator and run in order, so they also cover the way down: 0.8 to 0.2
    // must leave Run for Walk, and 0 must leave Walk for Idle.
    for (const Case c : {Case{0.2f, "Walk"}, Case{0.8f, "Run"}, Case{0.2f, "Walk"}, Case{0.0f, "Idle"}}) {
        anim->SetFloat("Vertical", c.vertical);
        w.step(30);
        EXPECT_EQ(anim->GetCurrentStateName(0), c.state) << "Vertical " << c.vertical;
    }
}

TEST_F(SoldierAnimator, ReloadTriggerPlaysTheReloadStateOnLayerThreeForAboutASecond)
{
    anim->SetTrigger("ReloadTrg");
    // The first frames take the trigger and move the state's time off 0, which the next two checks
    // need.
    w.step(2);
    EXPECT_TRUE(anim->IsInState("Rifle_Reload_2", 3));
    EXPECT_GT(anim->GetNormalizedTime(3), 0.0f);
    w.stepSeconds(1.0f);
    EXPECT_FALSE(anim->IsInState("Rifle_Reload_2", 3));
}

TEST_F(SoldierAnimator, DeadFromAnyStateStaysDeadAndTheBodyLiesDown)
{
    // Crouching and shooting are switched on first and stay on, so Dead has to win over both and
    // not be left again because of them.
    anim->SetBool("isCrouch", true);
    anim->SetBool("IsShoot", true);
    w.step(20);
    anim->SetTrigger("Dead");
    w.stepSeconds(1.5f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Dead");
    const Transform* body = GameObject::find("Soldier")->transform().find("Body");
    EXPECT_LT(body->localPosition().y, 0.3f);  // built at 1, dropped by 0.9
}

TEST_F(SoldierAnimator, FlashBangTakesOverUntilItIsCleared)
{
    anim->SetBool("isFlash", true);
    w.step(2);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Flashed");
    // The flag, not a fixed clip length, holds the state, so it is kept set for a while before the
    // release is tried.
    w.stepSeconds(0.5f);
    anim->SetBool("isFlash", false);
    w.step(2);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
}

}  // namespace
