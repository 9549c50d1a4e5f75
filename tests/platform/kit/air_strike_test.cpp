// The air strike: nothing lands before its delay, then its shells land one
// after another, the first on the target, each exploding as an air-strike
// blast; called from the aim it strikes where the camera looks.
#include "kit_fixture.h"

#include "platform/kit/air_strike.h"
#include "platform/physics/collider.h"

#include <vector>

namespace {

class AirStrikeTest : public KitWorldTest {
protected:
    AirStrikeTest()
    {
        KitHooks::onExplosionHit = [this](const ExplosionHit& h) {
            if (h.collider->gameObject().name == "Target") targetHits.push_back(h);
            EXPECT_EQ(h.kind, BlastKind::AirStrike);
        };
    }
    std::vector<ExplosionHit> targetHits;
};

// 1 s delay, 30 m at 60 m/s: the first shell lands 1.5 s after the call, then one every 0.2 s.
constexpr char kStrike[] = R"({"name": "Strike", "components": [{"type": "AirStrike", "targetFromAim": false,
    "shellCount": 3, "delay": 1.0, "shellInterval": 0.2, "dropHeight": 30, "shellSpeed": 60, "spreadRadius": 4}]})";

TEST_F(AirStrikeTest, ShellsLandAfterTheDelayOneAfterAnother)
{
    load(box("Ground", "[0, -0.5, 0]", "[100, 1, 100]") + ", " + box("Target", "[0, 0.5, 20]") + ", " + kStrike);
    w.step();
    AirStrike& strike = the<AirStrike>("Strike");
    strike.callAt({0, 0, 20});
    w.stepSeconds(1.4f);
    EXPECT_EQ(strike.shellsLanded(), 0);
    EXPECT_TRUE(targetHits.empty());
    w.stepSeconds(0.15f);
    EXPECT_EQ(strike.shellsLanded(), 1);
    ASSERT_FALSE(targetHits.empty()) << "the first shell lands on the target";
    EXPECT_NEAR(targetHits[0].damage, targetHits[0].fullDamage, 1e-3f) << "the target is at the centre";
    w.stepSeconds(0.3f);
    EXPECT_EQ(strike.shellsLanded(), 2);
    w.stepSeconds(0.15f);
    // Every shell lands within the blast radius of the target.
    EXPECT_EQ(targetHits.size(), 3u);
    EXPECT_FALSE(object("Strike")) << "the strike is gone once its last shell landed";
}

TEST_F(AirStrikeTest, CalledFromTheAimItStrikesWhereTheCameraLooks)
{
    // Looking down 45 degrees from 10 m high at the ground: the aim meets it 10 m ahead.
    load(box("Ground", "[0, -0.5, 0]", "[100, 1, 100]") +
         R"(, {"name": "Cam", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [45, 0, 0],
               "components": [{"type": "Camera"}]})");
    w.step();
    GameObject* o = w.create("Strike");
    AirStrike* strike = o->addComponent<AirStrike>();
    w.step();
    EXPECT_TRUE(strike->isRunning());
    EXPECT_NEAR(strike->target().z, 10.0f, 1e-3f);
    EXPECT_NEAR(strike->target().y, 0.0f, 1e-3f);
}

}  // namespace
