// LevelLock: a button that opens one mission is pressable only once the
// mission before it has been cleared ("LevelsCleared" + 1 is the next one).
#pragma once

#include "platform/core/component.h"

class LevelLock : public Component {
public:
    int level = 1;

    void OnEnable() override;

    // Mission `level` may be played with `cleared` missions behind the player.
    static bool isOpen(int level, int cleared) { return level >= 1 && level <= cleared + 1; }
    static bool isOpen(int level);
};
