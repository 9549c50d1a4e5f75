/*
 * Reads a level's task settings from its data record; the field table is built once, on first use,
 * and a new setting must be added to it.
 */
#include "mission/level_with_conditions.h"

#include "platform/data/record_reader.h"

void FieldCodec<LevelWithConditions>::read(const Json& j, LevelWithConditions& out, FieldReader& r)
{
    static const auto fields =
        LONGSHOT_RECORD(LevelWithConditions, isGiveInitialSpecialGun, isplantBomb, totalBombCount, isKillEnemies, totalEnemies,
                        isKillWithHeadShot, headShotCount, isKillWithSpecificGun, specificGunKillCount, specificGunName,
                        isKillWithGrenade, grenadeKillEnemyCount);
    fields.read(j, out, r);
}
