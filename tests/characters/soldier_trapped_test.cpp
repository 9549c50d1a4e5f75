// The bullet camera's kill in each shooting mode, on a real soldier: his slow
// bullet leaves the shared trapped soldier, facing the player, in that mode's
// trap, and the trap shows what the mode does: the bubble floats him off, the
// net drops over him where he stood, the rope hangs him head down and swings.
#include "soldier_scene.h"

#include "controls/action_camera.h"
#include "controls/bullet_travel.h"
#include "mission/body_part_damage_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

#include <algorithm>

namespace {

const char* kActionCamera = R"({"name": "ActionCamera", "components": [{"type": "ActionCamera",
    "bubbleBullet": "bullet_bubble", "netBullet": "bullet_net", "hangonBullet": "bullet_hang",
    "Camera": {"ref": "trapCam"}, "ShotDistance": 50, "impactViewSeconds": 2, "maxFlightSeconds": 12,
    "actioncamsettings": [
      {"Stepdistance": 100, "SteptimeScale": 0.2, "StepCamDistance": [0, 0.2, -1], "StepBulletScale": [0.2, 0.2, 0.2], "BulletSpeed": 40},
      {"Stepdistance": 100, "SteptimeScale": 0.2, "BulletSpeed": 40}]}],
    "children": [{"id": "trapCam", "name": "Bullet Camera", "active": false, "components": [{"type": "Camera"}]}]})";

// One row per mode: flag is used both as a key in the level's JSON and as the test's name, so it
// must be spelled as the level reads it and hold only letters, digits and underscores.
struct ModeCase {
    const char* flag;
    const char* trap;  // the trap's name
};

class TrappedByMode : public SoldierTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override
    {
        SoldierScene scene;
        scene.soldiers = {SoldierSetup{"S1", {2, 0, 14}, ""}};
        scene.level = std::string("\"") + GetParam().flag + "\": true";
        scene.extraObjects = kActionCamera;
        load(scene);
        pastSetUp();
        camera_ = object("ActionCamera")->getComponent<ActionCamera>();
        ASSERT_TRUE(camera_);
    }
    // The slow bullet from the player's muzzle to the middle of the soldier's body.
    GameObject* shootAndWait()
    {
        // Works once per test: the kill removes S1, so a second call would find no soldier to take
        // the parts from. Failure is told by a null return, because ASSERT macros cannot be used
        // in a function that returns a value.
        std::vector<BodyPartDamageManager*> parts;
        object("S1")->getComponentsInChildren(parts);
        const auto body = std::find_if(parts.begin(), parts.end(), [](auto* p) { return p->gameObject().name == "BodyZone"; });
        if (body == parts.end()) return nullptr;
        CarriedShot shot;
        shot.part = &(*body)->gameObject();
        shot.point = shot.part->transform().position();
        shot.muzzle = player().transform().position() + Vec3(0.2f, 1.4f, 0.4f);
        shot.gunNumber = 2;
        hitAt_ = shot.point;
        camera_->startForShot(shot);
        // bulletTravel is empty until the bullet exists, so it is tested before the flag is read.
        if (!w().stepUntil([&] { return camera_->bulletTravel && camera_->bulletTravel->isLastPartActive; })) return nullptr;
        // The trap is read a frame after the arrival, once the camera has finished the flight.
        w().step();
        return camera_->bubbleEnemy.get();
    }
    static Vec3 at(GameObject& trap, const char* path)
    {
        // A path that is not found gives a point a billion units out rather than a crash, so near
        // and below checks fail on it; a lone "greater than" would pass, so such a check needs an
        // upper bound beside it.
        const Transform* t = trap.transform().find(path);
        return t ? t->position() : Vec3(1e9f);
    }

    ActionCamera* camera_ = nullptr;
    Vec3 hitAt_{0, 0, 0};
};

TEST_P(TrappedByMode, TheSlowBulletLeavesTheTrappedSoldierFacingThePlayerInTheModesTrap)
{
    GameObject* trap = shootAndWait();
    ASSERT_TRUE(trap) << "the bullet arrived and left a trap";
    EXPECT_EQ(trap->name, GetParam().trap);
    EXPECT_EQ(object("S1"), nullptr) << "the soldier himself is taken away";
    // The hanging trap puts a Pivot between its root and the soldier; in the other two he sits
    // directly under the root.
    const char* soldier = std::string(GetParam().flag) == "isHangOnShooting" ? "Pivot/Trapped Soldier" : "Trapped Soldier";
    const std::string face = std::string(soldier) + "/Face", torso = std::string(soldier) + "/Torso";
    ASSERT_LT(at(*trap, face.c_str()).z, 1e8f) << "the shared trapped soldier is inside";
    // He was placed at z 14 and the player's side is the smaller z, so the face must come before
    // the torso.
    EXPECT_LT(at(*trap, face.c_str()).z, at(*trap, torso.c_str()).z) << "he faces the player's side";
}

INSTANTIATE_TEST_SUITE_P(Modes, TrappedByMode,
                         ::testing::Values(ModeCase{"isBubbleShooting", "Trapped Enemy Bubble"},
                                           ModeCase{"isNetShooting", "Trapped Enemy Net"},
                                           ModeCase{"isHangOnShooting", "Trapped Enemy Hang"}),
                         [](const auto& p) { return std::string(p.param.flag); });

// A class of its own gives this test its own suite and so its own list of modes below; the set-up
// and the shot are inherited unchanged.
class TrapShows : public TrappedByMode {};

TEST_P(TrapShows, WhatTheModeDoesInTheSecondsTheCameraWatches)
{
    GameObject* trap = shootAndWait();
    ASSERT_TRUE(trap);
    const std::string mode = GetParam().flag;
    // The durations below are meant at normal speed; slow motion left over from the flight would
    // stretch the motion and shift each limit.
    ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);
    if (mode == "isBubbleShooting") {
        const float startY = trap->transform().position().y;
        w().stepSeconds(1.5f);
        EXPECT_GT(trap->transform().position().y - startY, 0.3f) << "the bubble floats him up";
        EXPECT_LT(glm::distance(at(*trap, "Trapped Soldier/Face"), at(*trap, "Bubble")), 0.7f) << "inside the bubble";
    } else if (mode == "isNetShooting") {
        EXPECT_NEAR(trap->transform().position().y, 0.0f, 0.05f) << "the net lies where he stood, not under the hit";
        EXPECT_GT(at(*trap, "Net/Top Knot").y, 2.5f) << "the net comes down from above";
        w().stepSeconds(0.6f);
        // Kept to compare with a second later: a net still falling, or sinking through him, would
        // move by more than a millimetre.
        const float knot = at(*trap, "Net/Top Knot").y;
        EXPECT_GT(knot, at(*trap, "Trapped Soldier/Helmet").y) << "over his head";
        EXPECT_LT(knot, 1.8f) << "and down on him";
        w().stepSeconds(1.0f);
        EXPECT_NEAR(at(*trap, "Net/Top Knot").y, knot, 1e-3f) << "at rest";
    } else {
        EXPECT_LT(glm::distance(trap->transform().position(), hitAt_), 0.01f) << "hung where the shot hit";
        float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
        bool headDown = true;
        // The whole swing is sampled, because one frame could catch him at either end or in the
        // middle; headDown stays false once a single frame breaks it.
        for (int frame = 0; frame < 150; ++frame) {
            w().step();
            const Vec3 face = at(*trap, "Pivot/Trapped Soldier/Face");
            headDown = headDown && face.y < at(*trap, "Pivot/Trapped Soldier/ShinL").y;
            lowest = std::min(lowest, face.y);
            highest = std::max(highest, face.y);
            left = std::min(left, face.x);
            right = std::max(right, face.x);
        }
        EXPECT_TRUE(headDown) << "head down, tied by the feet";
        EXPECT_GT(highest - lowest, 0.5f) << "jerked up by the rope";
        EXPECT_GT(right - left, 0.3f) << "swinging";
        // The swing is bounded above too: a body flung off its rope would also pass the lower
        // limit.
        EXPECT_LT(right - left, 2.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TrapShows,
                         ::testing::Values(ModeCase{"isBubbleShooting", "Trapped Enemy Bubble"},
                                           ModeCase{"isNetShooting", "Trapped Enemy Net"},
                                           ModeCase{"isHangOnShooting", "Trapped Enemy Hang"}),
                         [](const auto& p) { return std::string(p.param.flag); });

}  // namespace
