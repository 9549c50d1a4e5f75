// The tasks of one level as its designer sets them: which scenarios it has
// (plant bombs, kill a quota) and which kill qualities refine the quota.
#pragma once

#include "platform/data/field_reader.h"

#include <string>

struct LevelWithConditions {
    bool isGiveInitialSpecialGun = false;
    bool isplantBomb = false;
    int totalBombCount = 2;
    bool isKillEnemies = false;  // the three kill qualities count only with this
    int totalEnemies = 5;
    bool isKillWithHeadShot = false;
    int headShotCount = 0;
    bool isKillWithSpecificGun = false;
    int specificGunKillCount = 0;
    std::string specificGunName;
    bool isKillWithGrenade = false;
    int grenadeKillEnemyCount = 0;
};

template <> struct FieldCodec<LevelWithConditions> {
    static void read(const Json& j, LevelWithConditions& out, FieldReader& r);
};
