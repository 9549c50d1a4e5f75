// One path for every kill of an enemy: the soldier's own death, the bullet
// camera's delivered kill and a part with no soldier behind it all report
// here, so the head-shot count, the level's tasks and the reward agree.
#pragma once

#include "platform/core/math.h"

class GameObject;
class Transform;

struct KillReport {
    Transform* enemy = nullptr;  // where the enemy died (for the death sound); may be null
    bool headShot = false;
    int gunNumber = 0;  // kit weapon number of the killing gun; 0: none
    bool grenade = false;
};

// Counts the kill in the mission and the level being played. The head shot
// is counted before the level hears of the kill: the kill that completes the
// level opens the result screen, whose reward must already include it.
void reportKill(const KillReport& kill);

// How the soldier behind a part dies of the bullet camera's shot.
enum class PartKill {
    OwnDeath,  // its normal death, as from any lethal hit (no bullet was flown)
    Trapped,   // taken away whole by the slow bullet, which shows it trapped
};

// The soldier that owns this part is killed by the shot of this gun: a head
// part makes it a head shot. A part with no soldier behind it is reported
// here and its whole enemy removed.
void killSoldierPart(GameObject& part, const Vec3& from, int gunNumber, PartKill how);
