// An aiming soldier's fire: one shot every fireRate seconds once the mission
// has started, half a point of the player's health for each shot with a clear
// line, nothing through a wall or with no firing sounds, and a flash-bang that
// scatters the tracers for its time without changing the damage.
#include "soldier_scene.h"

#include "characters/soldier_animation.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"

#include <cmath>
#include <fstream>

namespace {

// An aiming soldier 20 m in front of the player fires without an alert.
SoldierScene aimingSoldier(const std::string& fields = "")
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("CurrentBehave": "AIMING_PLAYER")" + (fields.empty() ? "" : ", " + fields);
    return scene;
}

class SoldierFiringTest : public SoldierTest {
protected:
    // Frame times at which the player lost health, over `seconds`.
    std::vector<double> hitTimes(float seconds)
    {
        std::vector<double> times;
        float hp = gc().playerHP;
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            w().step();
            if (gc().playerHP != hp) times.push_back(Time::timeAsDouble());
            hp = gc().playerHP;
        }
        return times;
    }
};

TEST_F(SoldierFiringTest, InLineOfSightEveryShotCostsHalfAPointEveryFireRateSeconds)
{
    load(aimingSoldier());
    EXPECT_TRUE(soldier().isShooting()) << "aiming at the player sets IsShoot";
    gc().startMissionOnClick();
    const double start = Time::timeAsDouble();
    const std::vector<double> hits = hitTimes(10.5f);
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_FLOAT_EQ(gc().playerHP, 97.5f);
    // The first frame on which more than 2 s have gathered, then every 2 s plus at most a frame.
    EXPECT_GT(hits[0] - start, 2.0);
    EXPECT_LE(hits[0] - start, 2.0 + 2 * TestWorld::kFrame + 1e-4);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GT(hits[i] - hits[i - 1], 2.0 - 1e-4);
        EXPECT_LE(hits[i] - hits[i - 1], 2.0 + TestWorld::kFrame + 1e-4);
    }
    EXPECT_EQ(soldier().FireBurst, 15 - 5);
}

TEST_F(SoldierFiringTest, NothingBeforeTheMissionStarts)
{
    load(aimingSoldier());
    w().stepSeconds(6.0f);
    EXPECT_FLOAT_EQ(gc().playerHP, 100.0f);
    EXPECT_EQ(soldier().FireBurst, 15);
    EXPECT_FLOAT_EQ(soldier().bulletTime, 0.0f) << "the shot count waits for the mission";
}

TEST_F(SoldierFiringTest, WallInTheWayCostsNothingButStillEmptiesTheMagazine)
{
    SoldierScene scene = aimingSoldier();
    scene.extraObjects = R"({"name": "Wall", "position": [0, 1.5, -5], "layer": "Static",
                             "components": [{"type": "BoxCollider", "size": [6, 3, 0.5]}]})";
    load(scene);
    gc().startMissionOnClick();
    int tracers = 0;
    for (int i = 0; i < 60 * 7; ++i) {
        w().step();
        tracers += count("SoldierTracer");
    }
    EXPECT_FLOAT_EQ(gc().playerHP, 100.0f);
    EXPECT_EQ(soldier().FireBurst, 15 - 3);
    EXPECT_EQ(tracers, 0);
    EXPECT_TRUE(soldier().isShooting());
}

TEST_F(SoldierFiringTest, EmptyFireSoundListMakesTheShotsHarmless)
{
    load(aimingSoldier(R"("FireSound": [])"));
    gc().startMissionOnClick();
    w().stepSeconds(4.5f);
    EXPECT_FLOAT_EQ(gc().playerHP, 100.0f);
    EXPECT_EQ(soldier().FireBurst, 15 - 2);
}

TEST_F(SoldierFiringTest, ShotTracerStartsAtTheMuzzleAndFliesAtThePlayer)
{
    load(aimingSoldier(R"("bulletInaccuracy": 0)"));
    gc().startMissionOnClick();
    ASSERT_TRUE(w().stepUntil([&] { return gc().playerHP < 100.0f; }, 60 * 3));
    GameObject* tracer = object("SoldierTracer");
    ASSERT_TRUE(tracer);
    const Vec3 muzzle = soldier().bulletSpawnPoint->position();
    const Vec3 aim = player().transform().position() + Vec3(0, 1.6f, 0);
    EXPECT_LT(math::angleBetween(tracer->transform().forward(), aim - muzzle), 0.5f);
    EXPECT_LT(glm::length(glm::cross(glm::normalize(aim - muzzle), tracer->transform().position() - muzzle)), 0.01f)
        << "on the line from the muzzle to the player";
    w().stepSeconds(1.0f);
    EXPECT_EQ(count("SoldierTracer"), 0) << "tracers go after a moment";
}

// Tracers replaced by a marker that stays where it was put, to see the scatter.
class SoldierFlashTest : public SoldierFiringTest {
protected:
    SoldierFlashTest()
    {
        std::ofstream(w().dataDir() / "test_marker.json") << R"({"name": "Marker"})";
        SceneLoader::setExtraTemplateFolder(w().dataDir().string());
    }
    ~SoldierFlashTest() override { SceneLoader::setExtraTemplateFolder(""); }

    // Squared distances of every marker from the muzzle.
    std::vector<float> markerOffsets()
    {
        std::vector<float> out;
        const Vec3 muzzle = soldier().bulletSpawnPoint->position();
        for (const GameObject* o : Engine::get().objects())
            if (o->name == "Marker" && !o->destroyed()) {
                const Vec3 d = o->transform().position() - muzzle;
                out.push_back(glm::dot(d, d));
            }
        return out;
    }
};

TEST_F(SoldierFlashTest, FlashBangLastsItsTimeOnceAndScattersTracersButNotTheDamage)
{
    load(aimingSoldier(R"("bullet": "test_marker", "bulletInaccuracyWhileFlashed": 3, "flashTime": 9)"));
    TerroristController& s = soldier();
    gc().startMissionOnClick();
    gc().CustomFlashBang();
    EXPECT_TRUE(s.isFlashed);
    EXPECT_TRUE(s.Anim->GetBool(soldier_anim::isFlash));

    w().stepSeconds(4.0f);
    gc().CustomFlashBang();  // a second one keeps the first one's end
    w().stepSeconds(4.9f);
    EXPECT_TRUE(s.isFlashed);
    EXPECT_FLOAT_EQ(gc().playerHP, 98.0f) << "a flashed soldier still hits with every shot";
    const std::vector<float> scattered = markerOffsets();
    ASSERT_EQ(scattered.size(), 4u);
    int moved = 0;
    for (const float d2 : scattered) {
        EXPECT_NEAR(d2, std::round(d2), 1e-3) << "whole units on the tracer's axes";
        EXPECT_LE(d2, 3 * 9 + 1e-3);
        moved += d2 > 0.5f ? 1 : 0;
    }
    EXPECT_GE(moved, 1);

    w().stepSeconds(0.2f);
    EXPECT_FALSE(s.isFlashed);
    EXPECT_FALSE(s.Anim->GetBool(soldier_anim::isFlash));
    EXPECT_FLOAT_EQ(s.flashTime, 9.0f) << "ready for the next flash-bang";
}

TEST_F(SoldierFlashTest, UnflashedTracersStartAtTheMuzzle)
{
    load(aimingSoldier(R"("bullet": "test_marker", "bulletInaccuracyWhileFlashed": 3)"));
    gc().startMissionOnClick();
    w().stepSeconds(4.1f);
    const std::vector<float> offsets = markerOffsets();
    ASSERT_EQ(offsets.size(), 2u);
    for (const float d2 : offsets) EXPECT_LT(d2, 1e-4f);
}

TEST_F(SoldierFiringTest, LastBulletStopsEverySoldier)
{
    load(aimingSoldier());
    gc().startMissionOnClick();
    level().isLastBullet = true;
    w().stepSeconds(5.0f);
    EXPECT_FLOAT_EQ(gc().playerHP, 100.0f);
    EXPECT_EQ(soldier().FireBurst, 15);
}

}  // namespace
