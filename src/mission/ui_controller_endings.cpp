// The three endings: mission complete with its reveals, count-ups and one
// payment, reward doubling, game over with its failure message, and the
// hostage and bomb completion panels.
#include "mission/ui_controller.h"

#include "mission/ad_requests.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/motion/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
constexpr float kEnemyCountRate = 500.0f;   // reward per second
constexpr float kHealthCountRate = 100.0f;  // reward per second
// An index into levelFailedMessage, so a civilian kill needs a list of at least six messages;
// showGameOver checks the count before using it.
constexpr int kCivilianMessage = 5;

void setText(const Ref<Text>& t, int value)
{
    if (Text* text = t.get()) text->text = std::to_string(value);
}

void playSound(const Ref<AudioSource>& s)
{
    if (AudioSource* source = s.get()) source->Play();
}

void stopSound(const Ref<AudioSource>& s)
{
    if (AudioSource* source = s.get()) source->Stop();
}
}  // namespace

// ---- Mission complete --------------------------------------------------------

void UIController::showMissionCompleteUI(const MissionReward& reward)
{
    // A repeated completion must not pay the reward a second time.
    if (missionCompleteStarted_) {
        Log::warning("UIController: mission complete asked for again; the reward is paid once");
        return;
    }
    // Set before the routine starts, because the sequence runs for several seconds and a second
    // call in that time would start another count over the first.
    missionCompleteStarted_ = true;

    if (LevelController* lvl = level()) lvl->isLevelTimer = false;  // the countdown stops here
    // The sequence shows 0 first. With -1 here showTotal sees a change and writes the text; with 0
    // it would skip the write and leave whatever the text held.
    shownTotal_ = -1;
    setHudVisible(false);
    Log::info("Is Complete animation play");

    setText(enemiesKilledVal, reward.enemiesKilled);
    setText(enemiesKilledBonus, reward.enemiesReward);
    setText(headShotsVal, reward.headShots);
    setText(headShotsBonus, reward.headshotsReward);
    if (Text* text = healthRemainingVal.get()) text->text = std::to_string(reward.healthRemaining) + "%";
    setText(healthRemainingBonus, reward.healthBonusReward);
    startRoutine(missionCompleteSequence(reward.enemiesReward, reward.headshotsReward, reward.healthBonusReward));
}

// With 300 for enemies, 100 for headshots and 50 for health, the total runs from 0 to 300, jumps
// to 400, then runs to 450, and 450 is what gets paid. Payment is the closing step, so the routine
// has to run to its end for the reward to arrive.
Routine UIController::missionCompleteSequence(int enemiesReward, int headshotsReward, int healthBonusReward)
{
    RewardCountUp counter;
    counter.start(0, 0, 0);
    showTotal(0);
    co_await WaitForSeconds(2.0f);

    if (GameObject* panel = missionCompleteParent.get()) panel->setActive(true);
    co_await WaitForSeconds(1.0f);

    if (GameObject* heading = levelClearHeading.get()) {
        // The heading is enlarged before it becomes active, so its first visible frame is the big
        // one and it then snaps down to normal size.
        heading->transform().setLocalScale({2.5f, 2.5f, 2.5f});
        heading->setActive(true);
        Tween::scale(heading->transform(), {1, 1, 1}, 0.05f);
    }
    co_await WaitForSeconds(0.5f);

    reveal(totalRewardParent.get());
    co_await WaitForSeconds(0.5f);
    reveal(centerLine.get());
    co_await WaitForSeconds(0.4f);
    reveal(enemiesKilledRow.get());
    co_await WaitForSeconds(0.2f);

    counter.start(0, enemiesReward, kEnemyCountRate);
    // The counter lives in this routine's own frame, which stays alive while countUp is awaited,
    // so passing it by reference holds across the frames in between.
    co_await countUp(counter);
    co_await WaitForSeconds(0.3f);

    reveal(headShotsRow.get());
    co_await WaitForSeconds(0.2f);
    // Headshots are added in one step without counting. The sum has to be carried in a local,
    // because the next count must start from it or the shown number would drop back.
    int total = counter.total() + headshotsReward;
    showTotal(total);
    co_await WaitForSeconds(0.3f);

    reveal(healtBonusRow.get());
    co_await WaitForSeconds(0.2f);
    counter.start(total, total + healthBonusReward, kHealthCountRate);
    co_await countUp(counter);
    co_await WaitForSeconds(0.3f);

    reveal(buttonParent.get());
    // Stored first because payReward reads this member. Nothing is awaited between revealing the
    // buttons and paying, so rewardPaid_ is set before a later frame can deliver a press.
    totalRewardEarned = counter.total();
    payReward();
    co_await NextFrame{};
}

Routine UIController::countUp(RewardCountUp& counter)
{
    // Shown before the check for an empty count, so a reward of zero still leaves the right number
    // on screen.
    showTotal(counter.total());
    if (counter.done()) co_return;  // nothing to count: no sound, no wait
    playSound(counterSound);
    while (!counter.done()) {
        co_await NextFrame{};
        showTotal(counter.step(Time::deltaTime()));
    }
    stopSound(counterSound);
}

void UIController::showTotal(int total)
{
    // A slow count can stay on the same whole number for several frames; those frames leave the
    // text alone.
    if (total == shownTotal_) return;
    shownTotal_ = total;
    setText(totalRewardText, total);
}

void UIController::reveal(GameObject* element, float seconds)
{
    if (!element) return;
    // Shrunk to nothing before activation, otherwise the element could flash at full size before
    // the tween takes hold.
    element->transform().setLocalScale({0, 0, 0});
    element->setActive(true);
    Tween::scale(element->transform(), {1, 1, 1}, seconds)->setEase(Ease::OutBack);
}

void UIController::payReward()
{
    if (rewardPaid_) return;
    // Set whatever payMissionReward answers, so a mission reported as already cleared is not tried
    // a second time.
    rewardPaid_ = true;
    const int number = Globals::currentLevelNumber;
    if (payMissionReward(totalRewardEarned, number)) Log::info("LevelsCleared : ", number);
    else Log::info("Already Cleared: ", number);
}

void UIController::ShowMissionCompleted()
{
    if (GameObject* panel = missionCompleteParent.get()) panel->setActive(true);
}

void UIController::doubleReward()
{
    if (!rewardPaid_) {
        Log::warning("UIController: no reward paid yet to double");
        return;
    }
    if (rewardDoubled_) {
        Log::warning("UIController: the reward was already doubled");
        return;
    }
    rewardDoubled_ = true;
    // Adds the same sum once more, before the total is doubled: after a reward of 450, another 450
    // is added and 900 is shown. Doubling first would add 900.
    addDollars(totalRewardEarned);
    totalRewardEarned *= 2;
    showTotal(totalRewardEarned);
    if (Button* button = doubleRewardBtn.get()) button->interactable = false;
}

// ---- Game over ---------------------------------------------------------------

void UIController::showGameOver()
{
    if (AdRequests* ads = AdRequests::instance()) ads->ShowInterstitial();

    const LevelController* lvl = level();
    const int count = static_cast<int>(levelFailedMessage.size());
    // Stays -1 when the list has no usable message; the text then keeps what it had, and the game
    // over panel still opens.
    int pick = -1;
    if (lvl && lvl->isCivilianKill) {
        if (count > kCivilianMessage) pick = kCivilianMessage;
        else Log::warning("UIController: no civilian failure message ", kCivilianMessage, " (", count, " messages)");
    } else if (count > 1) {
        // The last message is kept for civilian kills.
        pick = Random::range(0, count - 1);
    } else {
        Log::warning("UIController: no failure message to pick from (", count, " messages)");
    }
    if (pick >= 0)
        if (Text* text = levelFailedText.get()) text->text = levelFailedMessage[static_cast<std::size_t>(pick)];

    setHudVisible(false);
    if (GameObject* panel = gameOverParent.get()) panel->setActive(true);
}

// ---- Hostage and bomb levels -------------------------------------------------

void UIController::showHostageLevelComplete()
{
    setHudVisible(false);
    raiseLevelsCleared(Globals::currentLevelNumber);  // no reward on hostage levels
    if (GameObject* panel = hostageLevelCompleteParent.get()) panel->setActive(true);
}

void UIController::showBombLevelComplete()
{
    setHudVisible(false);
    if (GameObject* panel = plantBombCompletedParent.get()) panel->setActive(true);
}
