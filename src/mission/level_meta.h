// LevelMeta: the level designer's description of what the player must do on
// one level. Only the gun settings and the conditions are read at run time;
// the rest is authoring help kept with the level.
#pragma once

#include "mission/gun_type.h"
#include "mission/level_with_conditions.h"
#include "platform/core/component.h"

enum class TypeOfLevel { none = 0, PlantBombAndOpenPath = 1, ShootASniper = 2, KillAllEnemies = 3, PlantOneBomb = 4,
                         levelWithConditions = 5 };

// Authoring record of the older level types: bomb and enemy counts, a main target.
struct LevelTypeData {
    int bombCount = 0;
    int enemyCount = 0;
    Ref<GameObject> mainTarget;
    bool isMainTaskAchieved = false;
};

template <> struct FieldCodec<LevelTypeData> {
    static void read(const Json& j, LevelTypeData& out, FieldReader& r);
};

class LevelMeta : public Component {
public:
    TypeOfLevel levelType = TypeOfLevel::none;  // authoring label
    GunType gunType = GunType::none;            // the special gun of the special-gun task
    InitialGun initialGun = InitialGun::none;
    LevelWithConditions levelConditions;

    LevelTypeData plantBombAndFindData, shootASniper, killAllTheEnemies, plantABombData;
    bool showInitialGunPanel = false, showBombProperties = false, showEnemiesProperties = false,
         showHeadShotProperties = false, showSpecificGunProperties = false, showGrenadeProperties = false;
};
