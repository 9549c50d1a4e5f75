/*
 * Opens a lock puzzle for the player and passes its one result on to the level. OpenLockPanel
 * subscribes to the event of the puzzle it finds on the panel, then shows the panel; the puzzle's
 * event leads to onResult. Update watches for the mission ending first. Whichever comes first sets
 * resolved and stops listening, so the other has no effect.
 */
#include "controls/lock_panel_trigger.h"

#include "controls/code_panel.h"
#include "controls/computer_hack.h"
#include "controls/laser_hack.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/level_host.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/physics/collider.h"

void LockPanelTrigger::OnTriggerEnter(Collider& other)
{
    if (other.gameObject().compareTag("Player")) OpenLockPanel();
}

void LockPanelTrigger::Update()
{
    if (!opened || resolved) return;
    const GameController* game = GameController::Instance.get();
    if (!game || !(game->isGameover || game->isMissionCompleted)) return;
    // Too late for this lock: whatever the panel says now reaches nobody.
    resolved = true;
    stopListening();
    if (GameObject* lockPanel = panel.get()) lockPanel->setActive(false);
}

// Returning early on a missing panel or puzzle leaves opened false, so a later call tries again.
// Once opened is set, the panel does not open a second time.
void LockPanelTrigger::OpenLockPanel()
{
    if (opened || resolved) return;
    GameObject* lockPanel = panel.get();
    if (!lockPanel) {
        Log::warning("Lock \"", gameObject().name, "\" has no panel to open");
        return;
    }
    // The puzzles' events are static: listen only while this lock's panel is open.
    auto forward = [this](bool isUnlocked) { onResult(isUnlocked); };
    if (lockPanel->getComponent<CodePanel>()) CodePanel::OnCodeOverCallBack.subscribe(this, forward);
    else if (lockPanel->getComponent<ComputerHack>()) ComputerHack::OnSystemHackCallBack.subscribe(this, forward);
    else if (lockPanel->getComponent<LaserHack>()) LaserHack::OnLaserHackCallBack.subscribe(this, forward);
    else {
        Log::warning("Lock \"", gameObject().name, "\": panel \"", lockPanel->name, "\" holds no lock puzzle");
        return;
    }
    opened = true;
    if (LevelController* lockLevel = targetLevel())
        if (LevelHost* mission = lockLevel->host.get()) mission->setHudVisible(false);
    // Shown last, so the subscription already stands when the puzzle starts up.
    lockPanel->setActive(true);
}

// Runs inside the puzzle's own invoke, so the unsubscribing happens while that event is still
// being sent.
void LockPanelTrigger::onResult(bool isUnlocked)
{
    if (resolved) return;
    resolved = true;
    stopListening();
    if (isUnlocked)
        if (GameObject* shut = door.get()) shut->setActive(false);
    if (LevelController* lockLevel = targetLevel()) lockLevel->LockStatus(isUnlocked);
}

// Names all three events because the kind subscribed to is not recorded.
void LockPanelTrigger::stopListening()
{
    CodePanel::OnCodeOverCallBack.unsubscribe(this);
    ComputerHack::OnSystemHackCallBack.unsubscribe(this);
    LaserHack::OnLaserHackCallBack.unsubscribe(this);
}

// A level set in the scene wins over a parent, and a parent over the current level. Callers test
// for null.
LevelController* LockPanelTrigger::targetLevel() const
{
    if (LevelController* set = level.get()) return set;
    if (LevelController* parent = gameObject().getComponentInParent<LevelController>()) return parent;
    return LevelController::current();
}

LONGSHOT_COMPONENT(LockPanelTrigger)
{
    r.field("panel", &LockPanelTrigger::panel);
    r.field("level", &LockPanelTrigger::level);
    r.field("door", &LockPanelTrigger::door);
    r.op("OpenLockPanel", &LockPanelTrigger::OpenLockPanel);
}
