// LockPanelTrigger: where the player reaches a level's lock. The first time
// the player walks into its trigger (or a HUD button calls OpenLockPanel) the
// HUD's main panel makes way for the lock's panel, and the panel's one result
// goes to the level's LockStatus: a solved lock releases the wave behind the
// door and brings the HUD back; a failed one fails the mission. A mission that
// ends while the panel is up (the countdown ran out) takes the panel down, so
// the result screens are not hidden behind it.
#pragma once

#include "platform/core/component.h"

class LevelController;

class LockPanelTrigger : public Component {
public:
    // Scene fields.
    Ref<GameObject> panel;  // inactive; carries a CodePanel, ComputerHack or LaserHack
    Ref<LevelController> level;  // default: the level it stands in, else the level being played
    Ref<GameObject> door;        // optional: the shut door, taken away once the lock is solved

    // Runtime state.
    bool opened = false;
    bool resolved = false;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OpenLockPanel();

private:
    void onResult(bool isUnlocked);
    void stopListening();
    LevelController* targetLevel() const;
};
