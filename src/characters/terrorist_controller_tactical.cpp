// The cover-fighting routines of the "Tactical" and "TacticalExpert" classes.
// They steer the soldier through CurrentBehave; its per-frame cases
// TacticalShoot, TacticalMove, TacticalCover and TacticalMoveAndFire do the
// turning and firing and clear the arrival flags the routines wait on.
#include "characters/soldier_animation.h"
#include "characters/terrorist_controller.h"
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <string_view>

namespace {
// Seconds between two looks at a flag, so a routine notices an arrival up to 0.2 s late.
constexpr float kArrivalPoll = 0.2f;
// Agent speed for the walks of MoveStaticAndFire; the other routines leave the agent's speed
// alone.
constexpr float kMoveAndFireSpeed = 2.0f;
}  // namespace

// The routines wait for arrival as `while (flag) co_await WaitForSeconds(kArrivalPoll);`
// after raising the flag; the per-frame behaviour lowers it when the agent arrives.

Routine TerroristController::TacticalEnemyBehaviour()
{
    // Raised only on the hold-and-fire path; it makes the end of the run wait out an AttackDelay,
    // which the cover path does without.
    bool isAttackDelay = false;

    if (AlertDelayTime) {
        // Only the first run hesitates.
        AlertDelayTime = false;
        CurrentBehave = Behave::AIMING_RANDOM;
        co_await WaitForSeconds(AlertTime);
    }

    // One run is an attack leg followed by a second leg, either firing again on the spot or going
    // to cover; the routine then starts itself anew. Progress between runs lives in members such
    // as AttackingCount and Hide_FireCount, because locals are lost with each run.
    reloadSound(true, 3);
    stoped();
    // An opening from cover also sets DontGoToAtack, so later runs skip the run to an alert point
    // for as long as that flag stays up.
    if (OnStartGoCover) {
        DontGoToAtack = true;
        runing("Cover");
    } else if (!DontGoToAtack) {
        runing("Alert");
    }

    // Without PingPong the soldier pauses once it has made as many attacks as it has alert points.
    // With three points, counts 0, 1 and 2 go straight on, and count 3 waits an AttackDelay first.
    // An empty list pauses from count 0.
    if (AttackingCount >= static_cast<int>(AlertPoints.size()) && !PingPong) {
        CurrentBehave = Behave::Select;
        setIsShoot(false);
        co_await WaitForSeconds(randomSeconds(AttackDelay, "AttackDelay"));
    }

    AttackingCount += 1;
    // Firing on the run needs no arrival: the flag is lowered and FireTime below starts while the
    // soldier may still be moving.
    if (isFireWhileRunning) {
        if (!OnStartGoCover) {
            CurrentBehave = Behave::TacticalShoot;
            WaitForAttackDelay = false;
        }
    } else if (OnStartGoCover) {
        CurrentBehave = Behave::TacticalMove;
        WaitForCoverDelay = true;
        while (WaitForCoverDelay) co_await WaitForSeconds(kArrivalPoll);
    } else {
        CurrentBehave = Behave::TacticalShoot;
        WaitForAttackDelay = true;
        while (WaitForAttackDelay) co_await WaitForSeconds(kArrivalPoll);
    }

    if (OnStartGoCover) {
        setBool(soldier_anim::isCrouch, true);
        // Lowered after use, so the opening from cover happens once and the next run takes the
        // standing, firing branch.
        OnStartGoCover = false;
        co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));
    } else {
        setBool(soldier_anim::isCrouch, false);
        co_await WaitForSeconds(0.5f);
        setFloat(soldier_anim::StandingPose, 0.1f);
        co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
    }

    // End of the attack leg.
    setIsShoot(false);
    CurrentBehave = Behave::Select;
    isAttackDelay = false;
    // With isCoverInOut alone the soldier starts leaning in and out where it stands. If
    // AttackToCover_Hide is set too, this is put off until it has reached cover further down.
    if (isCoverInOut && !AttackToCover_Hide) {
        // The stop must come before the start, or it would end the new routine as well.
        // TacticalCoverInOut restarts itself, so control does not come back here.
        stopAllRoutines();
        startRoutine(TacticalCoverInOut());
        co_return;
    }
    reloadSound(true, 2);
    // The clip is refilled only after the reload wait, so FireBurst stays at or below 0 while the
    // animation plays.
    if (FireBurst <= 0) {
        setTrigger(soldier_anim::ReloadTrg);
        co_await WaitForSeconds(2.0f);
        FireBurst = FireClipSize;
    }

    // A pattern value of 1 holds the position and any other value goes to cover. With {1, 0} the
    // runs alternate between the two, as Hide_FireCount goes 0, 1, 0.
    if (patternValue(Hide_And_Fire, Hide_FireCount, "Hide_And_Fire", false) == 1) {
        // Hold the position and fire again.
        CurrentBehave = Behave::Select;
        setBool(soldier_anim::isCrouch, true);
        co_await WaitForSeconds(randomSeconds(AttackDelay, "AttackDelay"));
        CurrentBehave = Behave::TacticalShoot;
        setBool(soldier_anim::isCrouch, false);
        co_await WaitForSeconds(0.5f);
        setFloat(soldier_anim::StandingPose, 0.1f);
        WaitForAttackDelay = false;
        co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
        setIsShoot(false);
        isAttackDelay = true;
        CurrentBehave = Behave::Select;
    } else {
        // Take cover.
        runing("Cover");
        if (HideFireAfterCover) DontGoToAtack = true;
        CurrentBehave = Behave::TacticalMove;
        setIsShoot(false);
        WaitForCoverDelay = true;
        while (WaitForCoverDelay) co_await WaitForSeconds(kArrivalPoll);
        if (patternValue(Up_Down, up_down_index, "Up_Down", true) == 1) setBool(soldier_anim::isCrouch, true);
        if (AttackToCover_Hide) {
            stopAllRoutines();
            startRoutine(TacticalCoverInOut());
            co_return;
        }
        if (isGoToCover) co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));
        // Leaves for a routine that repeats itself between alert point and cover; the pattern
        // index below is not advanced on this way out.
        if (AttackCoverThenAttack) {
            stopAllRoutines();
            startRoutine(CoverThenAlertAndAttack());
            co_return;
        }
    }

    // The size check also keeps the modulo from dividing by zero.
    if (!Hide_And_Fire.empty()) Hide_FireCount = (Hide_FireCount + 1) % static_cast<int>(Hide_And_Fire.size());
    // Firing again in the second leg can empty the clip after the first check, hence another one,
    // with a shorter wait of 1 s.
    if (FireBurst <= 0) {
        setTrigger(soldier_anim::ReloadTrg);
        co_await WaitForSeconds(1.0f);
        FireBurst = FireClipSize;
    }
    setBool(soldier_anim::isCrouch, true);
    if (isAttackDelay) co_await WaitForSeconds(randomSeconds(AttackDelay, "AttackDelay"));
    startRoutine(TacticalEnemyBehaviour());
}

// Repeats a round trip: run to the alert point at runningIndex, fire for FireTime, reload if
// needed, run back to the cover point at CurrentCoverPoint and wait there. It sets both
// destinations itself and changes neither index.
Routine TerroristController::CoverThenAlertAndAttack()
{
    stoped();
    NavMeshAgent* agent = navAgent.get();
    // An index outside the list is pulled to its nearest end: with three points, 5 gives the last
    // and -1 the first. An empty list has to be caught before that, as the upper bound would be
    // -1.
    if (AlertPoints.empty()) warnOnce("AlertPoints", "CoverThenAlertAndAttack needs an alert point");
    else if (agent && agent->isActiveAndEnabled())
        if (const Transform* point = AlertPoints[static_cast<std::size_t>(std::clamp(
                runningIndex, 0, static_cast<int>(AlertPoints.size()) - 1))].get())
            agent->setDestination(point->position());
    RunningAnim();
    CurrentBehave = Behave::TacticalShoot;
    if (isFireWhileRunning) {
        WaitForAttackDelay = false;
    } else {
        WaitForAttackDelay = true;
        while (WaitForAttackDelay) co_await WaitForSeconds(kArrivalPoll);
    }

    setBool(soldier_anim::isCrouch, false);
    co_await WaitForSeconds(0.5f);

    setFloat(soldier_anim::StandingPose, 0.1f);
    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));

    setIsShoot(false);
    reloadSound(true, 2);
    if (FireBurst <= 0) {
        setTrigger(soldier_anim::ReloadTrg);
        co_await WaitForSeconds(2.0f);
        FireBurst = FireClipSize;
    }

    // Fetched again because seconds have passed in the waits above and the agent may have gone
    // meanwhile.
    agent = navAgent.get();
    if (!CoverPoints.empty() && agent)
        if (const Transform* point = CoverPoints[static_cast<std::size_t>(std::clamp(
                CurrentCoverPoint, 0, static_cast<int>(CoverPoints.size()) - 1))].get())
            agent->setDestination(point->position());
    RunningAnim();
    CurrentBehave = Behave::TacticalMove;
    setIsShoot(false);
    WaitForCoverDelay = true;
    while (WaitForCoverDelay) co_await WaitForSeconds(kArrivalPoll);

    if (patternValue(Up_Down, up_down_index, "Up_Down", true) == 1) setBool(soldier_anim::isCrouch, true);
    co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));
    startRoutine(CoverThenAlertAndAttack());
}

// Leans out to one side, comes back, stands up and fires, then starts over. There is no travel in
// it, so it waits on no arrival flag, only on times.
Routine TerroristController::TacticalCoverInOut()
{
    CurrentBehave = Behave::TacticalCover;
    const int tempCoverValue = patternValue(CoverInOut, coverCount, "CoverInOut", false);
    // Pattern value 0 picks the left side and everything else the right. With {0, 1}, coverCount
    // goes 0, 1, 0 and the sides alternate.
    const std::string_view side = tempCoverValue == 0 ? soldier_anim::isCoverLeft : soldier_anim::isCoverRight;
    setBool(side, true);
    co_await WaitForSeconds(randomSeconds(CoverDelay, "CoverDelay"));

    // The same side that was raised must be lowered, which is why it is kept in a local;
    // coverCount moves on only afterwards.
    setBool(side, false);
    if (!CoverInOut.empty()) coverCount = (coverCount + 1) % static_cast<int>(CoverInOut.size());
    co_await WaitForSeconds(1.0f);

    CurrentBehave = Behave::TacticalShoot;
    setBool(soldier_anim::isCrouch, false);
    co_await WaitForSeconds(0.5f);

    setFloat(soldier_anim::StandingPose, 0.1f);
    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));

    setIsShoot(false);
    reloadSound(true, 2);
    if (FireBurst <= 0) {
        setTrigger(soldier_anim::ReloadTrg);
        co_await WaitForSeconds(2.0f);
        FireBurst = FireClipSize;
    }
    startRoutine(TacticalCoverInOut());
}

// A one-time opening: hesitate, stand up, run to the alert position and fire once. It then passes
// to MoveStaticAndFire, which keeps itself going.
Routine TerroristController::TacticalExpertStatic()
{
    reloadSound(true, 2);
    if (AlertDelayTime) {
        AlertDelayTime = false;
        CurrentBehave = Behave::AIMING_RANDOM;
        co_await WaitForSeconds(AlertTime);
    }

    stoped();
    setBool(soldier_anim::isCrouch, false);
    co_await WaitForSeconds(0.5f);

    setFloat(soldier_anim::StandingPose, 0.1f);
    runing("Alert");
    CurrentBehave = Behave::TacticalShoot;
    if (isFireWhileRunning) {
        WaitForAttackDelay = false;
    } else {
        WaitForAttackDelay = true;
        while (WaitForAttackDelay) co_await WaitForSeconds(kArrivalPoll);
    }

    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));
    setIsShoot(false);
    startRoutine(MoveStaticAndFire());
}

// Each round walks to a new firing place, fires for FireTime once there, reloads if the clip is
// empty and starts the next round.
Routine TerroristController::MoveStaticAndFire()
{
    stoped();
    setFloat(soldier_anim::Vertical, _walkSpeedAnim);
    setFloat(soldier_anim::Horizontal, 0.0f);
    setFloat(soldier_anim::InputMagnitude, 1.0f);
    setFloat(soldier_anim::StandingPose, 0.0f);
    setBool(soldier_anim::IsStopRU, false);
    setBool(soldier_anim::IsStopLU, false);
    if (NavMeshAgent* agent = navAgent.get(); agent && agent->isActiveAndEnabled()) {
        agent->speed = kMoveAndFireSpeed;
        agent->Resume();
    }
    SetNavMoveWhileFire();
    MoveAndFireWaitNext = false;
    // Must be up before the loop below, which would otherwise fall through and spend FireTime on
    // the walk.
    WaitForAttackDelay = true;
    CurrentBehave = Behave::TacticalMoveAndFire;
    // Walking, it turns towards the player without firing; once there it fires.
    while (WaitForAttackDelay) co_await WaitForSeconds(kArrivalPoll);

    co_await WaitForSeconds(randomSeconds(FireTime, "FireTime"));

    setIsShoot(false);
    if (FireBurst <= 0) {
        setTrigger(soldier_anim::ReloadTrg);
        co_await WaitForSeconds(2.0f);
        FireBurst = FireClipSize;
    }
    startRoutine(MoveStaticAndFire());
}
