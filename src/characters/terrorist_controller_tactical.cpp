// The cover-fighting routines of the "Tactical" and "TacticalExpert" classes.
// They steer the soldier through CurrentBehave; its per-frame cases
// TacticalShoot, TacticalMove, TacticalCover and TacticalMoveAndFire do the
// turning and firing and clear the arrival flags the routines wait on.
#include "characters/soldier_animation.h"
#include "characters/terrorist_controller.h"
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {
// Agent speed for the walks of MoveStaticAndFire; the other routines leave the agent's speed
// alone.
constexpr float kMoveAndFireSpeed = 2.0f;
}  // namespace

// ---- Steps ------------------------------------------------------------------------------

void TerroristController::switchTo(Routine next)
{
    stopAllRoutines();
    startRoutine(std::move(next));
}

// Points the agent at a point of the list without moving on the list's index.
void TerroristController::sendAgentTo(const std::vector<Ref<Transform>>& points, int pointIndex,
                                      bool onlyWhenAgentActive)
{
    NavMeshAgent* agent = navAgent.get();
    if (points.empty() || !agent || (onlyWhenAgentActive && !agent->isActiveAndEnabled())) return;
    const int last = static_cast<int>(points.size()) - 1;
    if (const Transform* point = points[static_cast<std::size_t>(std::clamp(pointIndex, 0, last))].get())
        agent->setDestination(point->position());
}

// Only the first run after the alert hesitates.
Step TerroristController::firstAlertPause()
{
    if (!AlertDelayTime) co_return;
    AlertDelayTime = false;
    CurrentBehave = Behave::AIMING_RANDOM;
    co_await WaitForSeconds(AlertTime);
}

// Runs in aiming at the player; unless it fires while running it holds its
// fire until it arrives.
Step TerroristController::attackRun()
{
    CurrentBehave = Behave::TacticalShoot;
    if (isFireWhileRunning) WaitForAttackDelay = false;
    else co_await waitForArrival(WaitForAttackDelay);
}

// Gets up and fires, as its behaviour decides, for a FireTime draw.
Step TerroristController::riseAndFire()
{
    co_await rise();
    setFloat(soldier_anim::StandingPose, soldier_anim::kAimingPose);
    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
}

Step TerroristController::fireBurstThenReload()
{
    co_await riseAndFire();
    setIsShoot(false);
    reloadSound(true, 2);
    co_await reloadWhenEmpty(2.0f);
}

// Runs to cover without firing and, as Up_Down says, ducks once there.
Step TerroristController::runIntoCover()
{
    CurrentBehave = Behave::TacticalMove;
    setIsShoot(false);
    co_await waitForArrival(WaitForCoverDelay);
    if (patternValue(Up_Down, up_down_index, "Up_Down", true) == 1) setBool(soldier_anim::isCrouch, true);
}

// ---- TacticalEnemyBehaviour ------------------------------------------------------------------
// An attack leg, then either another burst from the same spot or a run to
// cover, then a crouch; a cover-in-and-out or cover-then-attack soldier hands
// over to that routine on the way.

Routine TerroristController::TacticalEnemyBehaviour()
{
    co_await firstAlertPause();
    co_await attackLeg();
    if (isCoverInOut && !AttackToCover_Hide) {
        switchTo(TacticalCoverInOut());
        co_return;
    }
    reloadSound(true, 2);
    co_await reloadWhenEmpty(2.0f);

    const bool holdPosition = patternValue(Hide_And_Fire, Hide_FireCount, "Hide_And_Fire", false) == 1;
    if (holdPosition) {
        co_await fireAgainFromHere();
    } else {
        runing("Cover");
        if (HideFireAfterCover) DontGoToAtack = true;
        co_await runIntoCover();
        if (AttackToCover_Hide) {
            switchTo(TacticalCoverInOut());
            co_return;
        }
        if (isGoToCover) co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));
        if (AttackCoverThenAttack) {
            switchTo(CoverThenAlertAndAttack());
            co_return;
        }
    }
    co_await regroup(holdPosition);
    startRoutine(TacticalEnemyBehaviour());
}

// Sets off for cover when told to go there first, else for its next alert
// point. Once every alert point was used (without PingPong) it first waits
// there for an AttackDelay draw.
Step TerroristController::setOff()
{
    reloadSound(true, 3);
    stoped();
    if (OnStartGoCover) {
        DontGoToAtack = true;
        runing("Cover");
    } else if (!DontGoToAtack) {
        runing("Alert");
    }
    if (AttackingCount >= static_cast<int>(AlertPoints.size()) && !PingPong) {
        holdFire();
        co_await WaitForSeconds(randomSeconds(AttackDelay, "AttackDelay"));
    }
    AttackingCount += 1;
}

// Runs in and fires for a FireTime draw; sent to cover first, it crouches
// there for a CoverDelay draw instead.
Step TerroristController::attackLeg()
{
    co_await setOff();
    if (OnStartGoCover) {
        if (!isFireWhileRunning) {
            CurrentBehave = Behave::TacticalMove;
            co_await waitForArrival(WaitForCoverDelay);
        }
        OnStartGoCover = false;
        co_await crouchFor(randomSeconds(CoverDelay, "CoverDelay"));
    } else {
        co_await attackRun();
        co_await riseAndFire();
    }
    holdFire();
}

// Stays where it is: crouches for an AttackDelay draw, then gets up and
// fires again for a FireTime draw.
Step TerroristController::fireAgainFromHere()
{
    CurrentBehave = Behave::Select;
    co_await crouchFor(randomSeconds(AttackDelay, "AttackDelay"));
    CurrentBehave = Behave::TacticalShoot;
    co_await rise();
    setFloat(soldier_anim::StandingPose, soldier_anim::kAimingPose);
    WaitForAttackDelay = false;
    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
    holdFire();
}

// Crouches before the next leg, reloading first if the magazine is empty;
// after holding its position it also waits an AttackDelay draw.
Step TerroristController::regroup(bool afterHoldingPosition)
{
    if (!Hide_And_Fire.empty()) Hide_FireCount = (Hide_FireCount + 1) % static_cast<int>(Hide_And_Fire.size());
    co_await reloadWhenEmpty(1.0f);
    setBool(soldier_anim::isCrouch, true);
    if (afterHoldingPosition) co_await WaitForSeconds(randomSeconds(AttackDelay, "AttackDelay"));
}

// ---- The other cover routines ---------------------------------------------------------------

Routine TerroristController::CoverThenAlertAndAttack()
{
    stoped();
    if (AlertPoints.empty()) warnOnce("AlertPoints", "CoverThenAlertAndAttack needs an alert point");
    sendAgentTo(AlertPoints, runningIndex, true);
    RunningAnim();
    co_await attackRun();
    co_await fireBurstThenReload();

    sendAgentTo(CoverPoints, CurrentCoverPoint, false);
    RunningAnim();
    co_await runIntoCover();
    co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));
    startRoutine(CoverThenAlertAndAttack());
}

Routine TerroristController::TacticalCoverInOut()
{
    CurrentBehave = Behave::TacticalCover;
    const int tempCoverValue = patternValue(CoverInOut, coverCount, "CoverInOut", false);
    const std::string_view side = tempCoverValue == 0 ? soldier_anim::isCoverLeft : soldier_anim::isCoverRight;
    setBool(side, true);
    co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));

    setBool(side, false);
    if (!CoverInOut.empty()) coverCount = (coverCount + 1) % static_cast<int>(CoverInOut.size());
    co_await WaitForSeconds(1.0f);

    CurrentBehave = Behave::TacticalShoot;
    co_await fireBurstThenReload();
    startRoutine(TacticalCoverInOut());
}

Routine TerroristController::TacticalExpertStatic()
{
    reloadSound(true, 2);
    co_await firstAlertPause();
    co_await stopAndRise();
    setFloat(soldier_anim::StandingPose, soldier_anim::kAimingPose);
    runing("Alert");
    co_await attackRun();
    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
    setIsShoot(false);
    startRoutine(MoveStaticAndFire());
}

Routine TerroristController::MoveStaticAndFire()
{
    stoped();
    movingPose(_walkSpeedAnim, 0.0f);
    if (NavMeshAgent* agent = navAgent.get(); agent && agent->isActiveAndEnabled()) {
        agent->speed = kMoveAndFireSpeed;
        agent->Resume();
    }
    SetNavMoveWhileFire();
    MoveAndFireWaitNext = false;
    CurrentBehave = Behave::TacticalMoveAndFire;
    // Walking, it turns towards the player without firing; once there it fires.
    co_await waitForArrival(WaitForAttackDelay);
    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
    setIsShoot(false);
    co_await reloadWhenEmpty(2.0f);
    startRoutine(MoveStaticAndFire());
}
