// A blast shakes the player's view for a moment, harder the nearer it went
// off, a flash-bang less than a grenade, one far away not at all; the shake
// dies away on its own and tilts only the drawn view, never the aim.
#include "test_world.h"

#include "controls/camera_shake.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/blast.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct BlastCase {
    const char* name;
    float distance;
    bool flash;
    float minDegrees, maxDegrees;  // the largest tilt seen over the shake
};

class ShakeTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override
    {
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Eye", "position": [0, 1.6, 0], "rotation": [5, 30, 0],
            "components": [{"type": "Camera"}, {"type": "CameraShake", "maxDegrees": 2.5, "seconds": 0.5, "reach": 45}]}]})"));
        w.step();
    }
    Camera& eye() { return *GameObject::find("Eye")->getComponent<Camera>(); }
    // The full angle of a rotation, from its w part: w = 0.9998 gives about 2.3 degrees. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps a
    // rounding excess from turning acos into NaN.
    static float degrees(const Quat& q) { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w)))); }
};

class ShakeByBlast : public ShakeTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ShakeByBlast, TheViewShakesByHowNearTheBlastWasAndSettles)
{
    const BlastCase& c = GetParam();
    BlastSettings settings;
    settings.radius = 6.0f;
    settings.effect = "";
    settings.sound = "";
    // Taken before the blast, as the reference the eye's own rotation is compared with on each
    // frame.
    const Quat aim = eye().transform().rotation();
    // The blast lies at ground level and the eye 1.6 m up, so a distance of 2 is really about 2.56
    // m from the camera.
    Blast::detonate(settings, {0, 0, c.distance}, BlastKind::Grenade, nullptr, c.flash);
    float largest = 0.0f;
    bool aimKept = true;
    for (int frame = 0; frame < 30; ++frame) {  // the half second of the shake
        w.step();
        largest = std::max(largest, degrees(eye().shake));
        // Undoing the old aim from the present one leaves no rotation at all if the transform has
        // not turned.
        aimKept = aimKept && degrees(glm::inverse(aim) * eye().transform().rotation()) < 1e-3f;
    }
    EXPECT_GE(largest, c.minDegrees);
    EXPECT_LE(largest, c.maxDegrees);
    EXPECT_TRUE(aimKept) << "the aim never moves with the shake";
    w.stepSeconds(0.1f);
    EXPECT_LT(degrees(eye().shake), 1e-3f) << "it has died away";
}

// The two blasts at 2 m differ only in the flash flag. 30 m is still inside the camera's reach of
// 45, and 80 m is beyond it.
INSTANTIATE_TEST_SUITE_P(Blasts, ShakeByBlast,
                         ::testing::Values(BlastCase{"GrenadeAtTheFeet", 2.0f, false, 1.2f, 3.2f},
                                           BlastCase{"GrenadeAcrossTheYard", 30.0f, false, 0.2f, 1.0f},
                                           BlastCase{"FlashBangAtTheFeet", 2.0f, true, 0.5f, 1.6f},
                                           BlastCase{"GrenadeFarAway", 80.0f, false, 0.0f, 1e-3f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShakeTest, APausedGameHoldsTheShakeAndTheDrawnViewTiltsWithIt)
{
    BlastSettings settings;
    settings.effect = "";
    settings.sound = "";
    const Mat4 still = eye().viewMatrix();
    Blast::detonate(settings, {0, 0, 3}, BlastKind::Grenade, nullptr);
    w.step(3);
    // Compares two rotation columns of the view matrix and leaves out the translation column, so
    // only a turn of the view counts.
    EXPECT_GT(glm::length(eye().viewMatrix()[0] - still[0]) + glm::length(eye().viewMatrix()[2] - still[2]), 1e-3f)
        << "the view drawn is the shaken one";
    Time::setTimeScale(0.0f);
    // At full speed these 120 frames would last four times as long as the half-second shake, so
    // any tilt left afterwards proves the pause held it.
    w.step(120);
    Time::setTimeScale(1.0f);
    w.step();
    EXPECT_GT(degrees(eye().shake), 1e-4f) << "two paused seconds left the shake where it was";
}

}  // namespace
