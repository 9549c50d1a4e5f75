// What every soldier of the scene reacts to besides damage: the alert that
// each player shot raises, and a flash-bang.
#pragma once

class SoldierReactions {
public:
    virtual ~SoldierReactions() = default;
    virtual void getAlert() = 0;
    virtual void MakeEnemyFlash() = 0;
};
