// The Warehouse fire on the real Gameplay scene: the hostages watch the
// player at the bay; the molotov comes once the mission starts (not while
// the briefing is read), the fires take the hostages one by one and the hint
// comes up with its countdown. A shot on the blue pipe in time puts the fires
// out and completes the level with no reward; a player who does nothing
// loses the hostages when the countdown runs out, and one who walks into a
// fire is burnt.
#include "gameplay_scenario.h"

#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

namespace {

class WarehouseFire : public ::testing::Test {
protected:
    void SetUp() override
    {
        number_ = GameplayScenario::levelNumberOf("Warehouse fire");
        ASSERT_GT(number_, 0) << "no Warehouse fire level";
        s_ = std::make_unique<GameplayScenario>(number_);
    }
    GameplayScenario& s() { return *s_; }
    // Under the level, inactive ones too.
    GameObject& part(const std::string& name)
    {
        Transform* t = s().level().transform().find(name);
        EXPECT_TRUE(t) << name;
        return t->gameObject();
    }
    bool hintShown() const
    {
        const UIController& ui = *UIController::Instance.get();
        return ui.hintMenuParent && ui.hintMenuParent->activeInHierarchy();
    }

    int number_ = 0;
    std::unique_ptr<GameplayScenario> s_;
};

TEST_F(WarehouseFire, TheThrowWaitsForTheBriefingThenTheFiresAndTheHintFollow)
{
    s().world().stepSeconds(4.0f);
    EXPECT_FALSE(part("Molotov").activeSelf()) << "the player at the bay is still reading the briefing";
    EXPECT_FALSE(part("Fire 1").activeSelf());
    // The hostages keep their eyes on the player: off to one side, they turn to him.
    Transform& rig = GameObject::findWithTag("Player")->transform();
    const Vec3 bay = rig.position();
    rig.setPosition(bay + Vec3(15, 0, 0));
    s().world().stepSeconds(3.0f);
    const Transform& head = *part("Hostage 1").transform().find("Body/Head/Gaze");
    const Vec3 toEye = glm::normalize(s().eye().position() - head.position());
    EXPECT_GT(glm::dot(head.forward(), toEye), 0.98f);
    rig.setPosition(bay);
    s().world().step();
    s().startMission();
    s().world().step(3);
    EXPECT_TRUE(part("Molotov").activeSelf());
    ASSERT_TRUE(s().world().stepUntil([&] { return hintShown(); }, 300));
    for (const char* fire : {"Fire 1", "Fire 2", "Fire 3"}) EXPECT_TRUE(part(fire).activeSelf()) << fire;
}

TEST_F(WarehouseFire, ThePipeShotInTimeCompletesTheLevelWithoutAReward)
{
    const int cash = PlayerPrefs::GetInt("Dollars");
    s().startMission();
    ASSERT_TRUE(s().world().stepUntil([&] { return hintShown(); }, 300));
    // As a player: read the hint, then back to the gun.
    s().press("HintButton");
    s().press("GotIt");
    s().world().step(5);
    ASSERT_FALSE(hintShown());
    const Vec3 pipe = part("Water Main 2").transform().position();
    ASSERT_TRUE(s().tapFireAt([&] { return pipe; }, [&] { return !part("Water Main 1").activeSelf(); }, 10.0f));
    EXPECT_TRUE(part("Water 1").activeSelf() && part("Steam 1").activeSelf());
    ASSERT_TRUE(s().world().stepUntil([&] { return s().gc().isMissionCompleted; }, 600));
    for (const char* fire : {"Fire 1", "Fire 2", "Fire 3"}) EXPECT_FALSE(part(fire).activeSelf()) << fire;
    EXPECT_TRUE(part("Water 4").activeSelf()) << "the main stream";
    s().world().step(3);
    EXPECT_EQ(RunReport::endResult(), "complete");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), number_);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), cash) << "no reward for a rescue";
    ASSERT_TRUE(RunReport::figures());
    EXPECT_EQ(RunReport::figures()->reward, 0) << "and the report says so";
}

TEST_F(WarehouseFire, WithNoShotTheCountdownRunsOutAndTheHostagesBurn)
{
    s().startMission();
    ASSERT_TRUE(s().world().stepUntil([&] { return hintShown(); }, 300));
    const double shown = Time::timeAsDouble();
    ASSERT_TRUE(s().world().stepUntil([&] { return s().ended(); }, 60 * 40));
    EXPECT_EQ(RunReport::endResult(), "gameover");
    EXPECT_FALSE(s().gc().isMissionCompleted);
    EXPECT_NEAR(Time::timeAsDouble() - shown, 20.0, 1.5) << "the countdown beside the hint, well inside the mission time";
    EXPECT_GT(s().level().levelTimer, 1.0f);
}

TEST_F(WarehouseFire, APlayerWhoWalksIntoAFireIsBurnt)
{
    s().startMission();
    ASSERT_TRUE(s().world().stepUntil([&] { return hintShown(); }, 300));
    const float before = s().gc().playerHP;
    GameObject::findWithTag("Player")->transform().setPosition(part("Fire 1").transform().position());
    s().world().stepSeconds(2.0f);
    EXPECT_NEAR(before - s().gc().playerHP, 20.0f, 2.0f);
    const UIController& ui = *UIController::Instance.get();
    EXPECT_TRUE(ui.flameWarning && ui.flameWarning->activeSelf());
}

}  // namespace
