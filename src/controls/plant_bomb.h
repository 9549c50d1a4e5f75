// PlantBomb: hold-to-plant. Held for bombPlantTime seconds on a "BombPlant"
// spot, the button has the animated hands type a code into a bomb and throw
// it; the bomb then appears on the hurdle the spot guards and the countdown
// starts. Letting go early starts nothing and leaves the spot usable.
#pragma once

#include "mission/bomb_planting.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include <string>
#include <vector>

class Animator;
class AnimationEventsReceiver;
class GameController;
class GameplayHud;
class HurdleBehaviour;
class PlantedBombBehaviour;
class Text;

class PlantBomb : public BombPlanting {
public:
    float bombPlantTime = 5.0f;
    Ref<GameObject> animatedBombWitghHands;  // Animator: bool "startBombPlant", trigger "throwBomb"
    Ref<GameObject> BombwithInAnimatedHands;
    Ref<GameObject> magicBomb;
    Ref<GameObject> justBomb;
    Ref<Text> justBombText;
    Ref<GameObject> fpsPlayer;
    std::vector<Ref<GameObject>> fpsStuffToBeDisable;
    Ref<AnimationEventsReceiver> eventsReceiver;

    // Runtime state.
    float currentTime = 0.0f;
    float requiredTime = 0.0f;
    bool isPlant = false;
    std::string plantedBombDigits;
    Ref<GameObject> bombTriggerObj;
    Ref<HurdleBehaviour> hurdleBehaviour;
    Ref<PlantedBombBehaviour> plantedBomb;

    void Update() override;
    void EnableBombScenerio(bool isEnable) override;
    void StartBombPlanting(bool isStartPlant, GameObject* triggerObj) override;

private:
    Routine placingSequence();
    void placeTheBomb();
    Animator* hands() const;
    GameplayHud* hud() const;
};
