/*
 * Gives the test components their out-of-line behaviour and registers them by type name, which
 * lets scene JSON and addComponent create them. Both ways a soldier can be hit end in one shared
 * kill report, which passes body part, gun and grenade flag to the mission controller's current
 * level. The bomb double hands itself to that same controller, while the briefing double flattens
 * its arguments into one comparable string.
 */
#include "mission_doubles.h"

#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/core/engine.h"
#include "platform/data/component_registration.h"

namespace {
// Marks the soldier dead before reporting, so a hit landing during the 0.01 s destroy delay cannot
// report a second kill. Without a controller or a current level the soldier still dies, just
// unreported.
void reportTestKill(TestSoldier& soldier, const DamageArgs& args)
{
    soldier.Health = 0.0f;
    soldier.dead = true;
    if (GameController* gc = GameController::Instance.get()) {
        if (LevelController* level = gc->currentLevel.get())
            level->EnemyKilled(&soldier.transform(), args.isHead ? "Head" : "Body", args.gunNumber, args.isGrenade);
        if (args.isHead) gc->AddHeadShot();
    }
    ::destroy(&soldier.gameObject(), 0.01f);
}
}  // namespace

void TestSoldier::damageHit(const DamageArgs& args)
{
    ++hits;
    last = args;
    Health -= args.damage;
    // Health 100 hit for 80 leaves 20 and returns here; a second 80 gives -60 and goes on to the
    // report, which sets Health to 0.
    if (Health > 0.0f || dead) return;
    reportTestKill(*this, args);
}

void TestSoldier::bulletCameraHit(const DamageArgs& args)
{
    ++trappedHits;
    last = args;
    // Kills whatever Health is left, since the damage is recorded but not subtracted.
    if (!dead) reportTestKill(*this, args);
}

void TestBriefing::SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                             int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                             bool isGrenade, int grenadeCount)
{
    // Bools print as 1 or 0, and an empty gunName leaves two spaces in a row.
    lastCall = std::to_string(isBombPlant) + " " + std::to_string(bombCount) + " " + std::to_string(isTotalEnemies) +
               " " + std::to_string(enemiesCount) + " " + std::to_string(isHeadShot) + " " +
               std::to_string(headShotCount) + " " + std::to_string(isGunProperties) + " " +
               std::to_string(gunKillCount) + " " + gunName + " " + std::to_string(isGrenade) + " " +
               std::to_string(grenadeCount);
}

void TestPlantedBomb::OnEnable()
{
    if (GameController* gc = GameController::Instance.get()) gc->plantedBombBehaviour.reset(this);
}

LONGSHOT_COMPONENT(TestPlantedBomb) {}
LONGSHOT_COMPONENT(TestBombPlanting) {}
LONGSHOT_COMPONENT(TestSoldier) { r.field("Health", &TestSoldier::Health); }
LONGSHOT_COMPONENT(TestCivilian) {}
LONGSHOT_COMPONENT(TestTaskPanel) {}
LONGSHOT_COMPONENT(TestBriefing) {}
LONGSHOT_COMPONENT(TestTouchControls) {}
LONGSHOT_COMPONENT(TestBulletCamera) {}
LONGSHOT_COMPONENT(TestHostageLevel) { r.field("molotovFired", &TestHostageLevel::molotovFired); }
