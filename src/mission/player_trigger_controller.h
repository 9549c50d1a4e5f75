// PlayerTriggerController: a trigger inside a level. On a hostage level the
// player walking in has the level's hostage controller throw the molotov. On a
// plant-bomb level it is the plant zone: the player walking in with the bomb
// picked up makes the plant button pressable, and anything walking out makes it
// unpressable again; without a bomb in hand the zone does nothing.
// Elsewhere the player walking in enters the level (its soldiers become active).
// A player who stands in a hostage trigger from the briefing on sets the
// molotov off only once the mission starts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <vector>

class LevelController;

class PlayerTriggerController : public Component {
public:
    bool isHostageLevel = false;  // walking in throws the molotov
    bool isPlantBombLevel = false;
    bool isSpecialTrigger = false;
    std::vector<Ref<GameObject>> enemiesToActivate;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;

private:
    LevelController* parentLevel() const;
    void throwMolotov();

    bool throwPending_ = false;  // the player came in during the briefing
};
