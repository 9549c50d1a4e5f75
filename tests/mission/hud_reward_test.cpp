// The mission-complete screen: what it pays into the store, that it pays
// once, that its count-ups arrive at any frame rate, and reward doubling.
#include "hud_scene.h"

#include "mission/progress_store.h"
#include "mission/reward_count_up.h"
#include "platform/core/time.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// ---- The counter on its own ----------------------------------------------------

struct CountCase {
    int from, target;
    float rate, dt;
};

TEST(RewardCountUpRule, ArrivesExactlyWithoutPassingTheTarget)
{
    const CountCase cases[] = {
        {0, 600, 500, 1 / 60.f}, {0, 600, 500, 1 / 1000.f}, {740, 780, 100, 1 / 144.f},  // 0.69 a frame
        {700, 740, 100, 1 / 1000.f},                                                     // 0.1 a frame
        {0, 1, 100, 1 / 1000.f},  {5, 5, 100, 1 / 60.f},  {0, 37, 100, 0.5f},  // one big step lands on the target
    };
    for (const CountCase& c : cases) {
        RewardCountUp counter;
        counter.start(c.from, c.target, c.rate);
        int frames = 0, previous = c.from;
        while (!counter.done() && frames < 100000) {
            const int now = counter.step(c.dt);
            EXPECT_GE(now, previous) << c.target;
            EXPECT_LE(now, c.target);
            previous = now;
            ++frames;
        }
        EXPECT_EQ(counter.total(), c.target) << "from " << c.from << " at dt " << c.dt;
        // About (target - from) / rate seconds of frames, never stalled.
        const float expected = static_cast<float>(c.target - c.from) / c.rate / c.dt;
        EXPECT_LE(frames, static_cast<int>(expected) + 2) << c.target;
    }
}

TEST(RewardCountUpRule, ZeroRewardIsDoneAtOnceAndAPausedFrameHoldsIt)
{
    RewardCountUp counter;
    counter.start(120, 120, 100);
    EXPECT_TRUE(counter.done());
    counter.start(0, 50, 100);
    EXPECT_EQ(counter.step(0.0f), 0);  // time scale 0
    EXPECT_FALSE(counter.done());
}

// ---- The whole screen ------------------------------------------------------------

class MissionPay : public HudTest {
protected:
    // Wins a 3-kill level with one head shot, 27.5 damage taken, at dt.
    void winAt(float dt)
    {
        load();
        startMission(dt);
        gc().takePlayerDamage(27.5f);  // 72.5 health: bonus 36, shown 72 %
        kill(1, "Head");
        kill(2);
        const float completedAt = Time::time();
        ASSERT_TRUE(w().stepUntil([&] { return ui().rewardPaid(); }, 200000, dt));
        sequenceSeconds = Time::time() - completedAt;
    }
    float sequenceSeconds = 0;
};

TEST_F(MissionPay, PaysKillsHeadShotsAndHalfTheHealthAtEveryFrameRate)
{
    for (const float fps : {30.0f, 60.0f, 144.0f, 1000.0f}) {
        SCOPED_TRACE(fps);
        freshWorld();
        PlayerPrefs::SetInt(keys::Dollars, 1000);
        winAt(1.0f / fps);
        const int total = 3 * 100 + 1 * 50 + 36;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 1000 + total);
        EXPECT_EQ(ui().totalRewardEarned, total);
        EXPECT_EQ(text(ui().totalRewardText), std::to_string(total));
        EXPECT_EQ(text(ui().enemiesKilledVal), "3");
        EXPECT_EQ(text(ui().enemiesKilledBonus), "300");
        EXPECT_EQ(text(ui().headShotsVal), "1");
        EXPECT_EQ(text(ui().headShotsBonus), "50");
        EXPECT_EQ(text(ui().healthRemainingVal), "72%");
        EXPECT_EQ(text(ui().healthRemainingBonus), "36");
        EXPECT_TRUE(shown(ui().buttonParent));
        EXPECT_FALSE(shown(ui().hudParent));
        // The sequence's waits are 5.9 s; the count-ups take 300/500 and 36/100 s more.
        EXPECT_NEAR(sequenceSeconds, 5.9f + 0.6f + 0.36f, 0.6f);
    }
}

TEST_F(MissionPay, LevelsClearedRisesToTheLevelButNeverFalls)
{
    struct Case {
        int stored, level, expected;
        const char* log;
    } cases[] = {{0, 1, 1, "LevelsCleared : 1"}, {7, 1, 7, "Already Cleared: 1"}};
    for (const Case& c : cases) {
        freshWorld();
        PlayerPrefs::SetInt(keys::LevelsCleared, c.stored);
        Globals::currentLevelNumber = c.level;
        winAt(TestWorld::kFrame);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelsCleared), c.expected);
        EXPECT_TRUE(w().log().contains(c.log)) << c.log;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 386) << "a replay still pays";
    }
}

TEST_F(MissionPay, RepeatedCompletionPaysOnce)
{
    winAt(TestWorld::kFrame);
    kill(2);  // kills past the quota judge the level again
    ui().showMissionCompleteUI(MissionReward::of(5, 1, 72.0f));  // and a direct second request
    w().stepSeconds(15.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 386);
}

TEST_F(MissionPay, NoHealthBonusAndNoKillsStillFinish)
{
    load(withConditions(""));  // no scenario: the first counted bomb or kill completes it
    startMission();
    gc().takePlayerDamage(99.1f);  // 0.9 health: 0 % and no bonus
    level().UpdateBombPlantedStatus();  // judged complete with nothing counted
    ASSERT_TRUE(w().stepUntil([&] { return ui().rewardPaid(); }, 3000));
    EXPECT_EQ(text(ui().healthRemainingVal), "0%");
    EXPECT_EQ(text(ui().totalRewardText), "0");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 0);
}

TEST_F(MissionPay, DoublingPaysTheTotalOnceMoreAndDisablesItsButton)
{
    winAt(TestWorld::kFrame);
    ASSERT_EQ(PlayerPrefs::GetInt(keys::Dollars), 386);
    // The button reaches the controller's doubling through the HUD's relay, and pays only after a watched video.
    Button* button = ui().doubleRewardBtn.get();
    ASSERT_TRUE(button && button->isInteractable());
    button->onClick.invoke();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 386) << "no video was ready: nothing paid";
    EXPECT_EQ(ads().rewardedRequests, 1);
    ads().videoReady = true;
    button->onClick.invoke();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 386 * 2);
    EXPECT_EQ(ui().totalRewardEarned, 772);
    EXPECT_EQ(text(ui().totalRewardText), "772");
    EXPECT_FALSE(button->isInteractable());
    gc().doubltTheReward();  // a second reward event changes nothing
    gc().doubleRewardOnClick();  // nor a second press after a watched video
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 386 * 2);
    EXPECT_EQ(ads().rewardedRequests, 2);
}

TEST_F(MissionPay, DoublingBeforeThePaymentIsSkipped)
{
    load();
    startMission();
    kill(3);
    w().stepSeconds(1.0f);
    gc().doubltTheReward();
    EXPECT_TRUE(w().log().contains("no reward paid yet"));
    ASSERT_TRUE(w().stepUntil([&] { return ui().rewardPaid(); }, 3000));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 350);
}

TEST_F(MissionPay, CompletionStopsTheCountdownAndAsksForOneInterstitial)
{
    load();
    startMission();
    kill(3);
    w().step();
    EXPECT_FALSE(level().isLevelTimer);
    const float left = level().levelTimer;
    w().stepSeconds(2.0f);
    EXPECT_EQ(level().levelTimer, left);
    EXPECT_EQ(ads().interstitialRequests, 1);
    EXPECT_TRUE(w().log().contains("Is Complete animation play"));
}

}  // namespace
