/*
 * Connects the level description to the data it is loaded from: a reader for the older task
 * records, the text names of the level types, and the table of fields on the component. The
 * component's four LevelTypeData fields depend on the reader, and its levelType on the names.
 */
#include "mission/level_meta.h"

#include "platform/data/component_registration.h"
#include "platform/data/record_reader.h"

// The field table is a static local, built on the first read and shared by later ones. A new
// member of LevelTypeData has to be listed here as well to be read.
void FieldCodec<LevelTypeData>::read(const Json& j, LevelTypeData& out, FieldReader& r)
{
    static const auto fields = LONGSHOT_RECORD(LevelTypeData, bombCount, enemyCount, mainTarget, isMainTaskAchieved);
    fields.read(j, out, r);
}

// The numbers repeat those of TypeOfLevel in the header, so a change there must be made here too.
LONGSHOT_ENUM_NAMES(TypeOfLevel, {{"none", 0},
                                  {"PlantBombAndOpenPath", 1},
                                  {"ShootASniper", 2},
                                  {"KillAllEnemies", 3},
                                  {"PlantOneBomb", 4},
                                  {"levelWithConditions", 5}});

LONGSHOT_COMPONENT(LevelMeta)
{
    r.field("levelType", &LevelMeta::levelType);
    r.field("gunType", &LevelMeta::gunType);
    r.field("initialGun", &LevelMeta::initialGun);
    r.field("levelConditions", &LevelMeta::levelConditions);
    r.field("plantBombAndFindData", &LevelMeta::plantBombAndFindData);
    r.field("shootASniper", &LevelMeta::shootASniper);
    r.field("killAllTheEnemies", &LevelMeta::killAllTheEnemies);
    r.field("plantABombData", &LevelMeta::plantABombData);
    r.field("showInitialGunPanel", &LevelMeta::showInitialGunPanel);
    r.field("showBombProperties", &LevelMeta::showBombProperties);
    r.field("showEnemiesProperties", &LevelMeta::showEnemiesProperties);
    r.field("showHeadShotProperties", &LevelMeta::showHeadShotProperties);
    r.field("showSpecificGunProperties", &LevelMeta::showSpecificGunProperties);
    r.field("showGrenadeProperties", &LevelMeta::showGrenadeProperties);
}
