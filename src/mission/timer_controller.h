// TimerController: a whole-seconds countdown display ("20 sec", then "19 sec
// " and the added text). It starts over each time its object is enabled;
// at expiry it asks the mission controller to blast the planted bomb and
// hides itself, and a bomb countdown asks for the fast beep in its last
// five seconds.
#pragma once

#include "platform/core/component.h"

#include <string>

class GameController;
class Text;

class TimerController : public Component {
public:
    enum class TimerType { bombPlantingTimer = 0, oneBombPlantingTime = 1 };

    // Scene fields.
    Ref<Text> timerText;
    int totalTime = 20;
    std::string addtionalText;
    Ref<GameController> gc;  // the scene's controller when not set
    TimerType timerType = TimerType::bombPlantingTimer;

    // State.
    float timeLeft = 0;
    int tempTime = 0, previousTime = 0;
    bool isCalculateTime = false;  // expired
    bool isCheckForFastBeep = false;
    bool detonateBomb = false;

    void OnEnable() override;
    void Update() override;

private:
    GameController* controller() const;
};
