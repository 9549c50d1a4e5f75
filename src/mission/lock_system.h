// LockSystem: the marker of a level whose next wave waits behind a lock. On
// its first frame it clears the level's isLock, so kills release no wave until
// the lock's puzzle is solved (LevelController::LockStatus sets it again).
#pragma once

#include "platform/core/component.h"

class LockSystem : public Component {
public:
    void Start() override;
};
