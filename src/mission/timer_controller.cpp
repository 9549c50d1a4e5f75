/*
 * Counts a float down by frame time and rewrites the display only when its whole-second part
 * changes. OnEnable sets up the whole run from totalTime, so that field must be set before the
 * object is enabled. Update then ends the run once, through isCalculateTime, and hides the object.
 */
#include "mission/timer_controller.h"

#include "mission/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/ui/text.h"

namespace {
constexpr int kFastBeepSeconds = 5;
}

void TimerController::OnEnable()
{
    if (Text* text = timerText.get()) text->text = std::to_string(totalTime) + " sec";
    isCalculateTime = false;
    isCheckForFastBeep = false;
    timeLeft = static_cast<float>(totalTime);
    tempTime = totalTime;
    // Equal to the seconds just displayed, so the opening text stays until the count first
    // changes.
    previousTime = totalTime;
}

void TimerController::Update()
{
    if (isCalculateTime) return;
    if (tempTime <= 0) {
        // Expiry comes the frame after the display reached 0.
        if (GameController* c = controller()) c->TimeUpBalstTheBomb();
        isCalculateTime = true;
        gameObject().setActive(false);
        return;
    }
    timeLeft -= Time::deltaTime();
    // Truncated, not rounded: 19.98 shows as 19, and the display reaches 0 once less than one
    // second is left.
    tempTime = static_cast<int>(timeLeft);
    if (tempTime != previousTime) {
        previousTime = tempTime;
        if (Text* text = timerText.get()) text->text = std::to_string(tempTime) + " sec " + addtionalText;
    }
    // The flag limits the beep to one request per run. A run that starts at 5 or less asks for it
    // on its first counted frame.
    if (tempTime <= kFastBeepSeconds && timerType == TimerType::bombPlantingTimer && !isCheckForFastBeep) {
        isCheckForFastBeep = true;
        if (GameController* c = controller()) c->PlayFastBeep();
    }
}

// The controller set in the scene wins; the shared instance is looked up on each call, so it may
// appear after this timer was enabled.
GameController* TimerController::controller() const
{
    if (GameController* own = gc.get()) return own;
    return GameController::Instance.get();
}

using TimerType = TimerController::TimerType;
LONGSHOT_ENUM_NAMES(TimerType, {{"bombPlantingTimer", 0}, {"oneBombPlantingTime", 1}});

LONGSHOT_COMPONENT(TimerController)
{
    r.field("timerText", &TimerController::timerText);
    r.field("totalTime", &TimerController::totalTime);
    r.field("addtionalText", &TimerController::addtionalText);
    r.field("gc", &TimerController::gc);
    r.field("timerType", &TimerController::timerType);
}
