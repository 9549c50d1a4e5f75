/*
 * Reads a level's task settings from JSON by pairing each key with the struct member it fills and
 * handing the pairs to readRecord.
 */
#include "mission/level_with_conditions.h"

#include "mission/record_codec.h"

void FieldCodec<LevelWithConditions>::read(const Json& j, LevelWithConditions& out, FieldReader& r)
{
    using L = LevelWithConditions;
    // The keys copy the members' spelling, down to the small p in isplantBomb. A new member needs
    // a pair here before level data can set it.
    readRecord<L>(j, out, r, "LevelWithConditions",
                  {{"isGiveInitialSpecialGun", &L::isGiveInitialSpecialGun},
                   {"isplantBomb", &L::isplantBomb},
                   {"totalBombCount", &L::totalBombCount},
                   {"isKillEnemies", &L::isKillEnemies},
                   {"totalEnemies", &L::totalEnemies},
                   {"isKillWithHeadShot", &L::isKillWithHeadShot},
                   {"headShotCount", &L::headShotCount},
                   {"isKillWithSpecificGun", &L::isKillWithSpecificGun},
                   {"specificGunKillCount", &L::specificGunKillCount},
                   {"specificGunName", &L::specificGunName},
                   {"isKillWithGrenade", &L::isKillWithGrenade},
                   {"grenadeKillEnemyCount", &L::grenadeKillEnemyCount}});
}
