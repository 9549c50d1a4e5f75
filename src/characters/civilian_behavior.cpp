/*
 * A civilian walks a closed round of points, calls out at some of them, and ends the mission if he
 * is killed. The patrol() routine picks the destinations while Update() watches the agent and sets
 * the pose; they meet in isPathComplete, which is true while he is on his way and turns false on
 * arrival. DamageApply() takes health and, once it is gone, die() stops the patrol and schedules
 * both the removal and the game over.
 */
#include "characters/civilian_behavior.h"

#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>

void CivilianBehavior::Start()
{
    agent.reset(gameObject().getComponent<NavMeshAgent>());
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>();
    anim.reset(a);
    // Civilians of a crowd start their rounds at different points: any of the
    // first four, or of all of them on a shorter round.
    const int n = static_cast<int>(patrollingPoints.size());
    patrolIndex = n > 0 ? Random::range(0, std::min(n, 4)) : 0;
    startRoutine(patrol());
}

Routine CivilianBehavior::patrol()
{
    const int n = static_cast<int>(patrollingPoints.size());
    if (n == 0) co_return;
    for (;;) {
        // Set before the wait below, which lasts until Update() clears it on arrival.
        isPathComplete = true;
        if (const Transform* point = patrollingPoints[static_cast<std::size_t>(patrolIndex)].get()) GoToDest(point->position());
        // The index moves on as soon as he sets out, so on arrival it already names the following
        // stop. The remainder closes the round: with five points, 4 is followed by 0.
        patrolIndex = (patrolIndex + 1) % n;
        while (isPathComplete) co_await WaitForSeconds(0.1f);
        co_await WaitForSeconds(2.0f);
    }
}

void CivilianBehavior::GoToDest(const Vec3& targetPoint)
{
    if (NavMeshAgent* a = agent.get()) {
        // Update() stopped the agent at the last stop, so it has to be released before it can walk
        // again.
        a->Resume();
        a->setDestination(targetPoint);
    }
    setPose(civilian_anim::Walking);
}

void CivilianBehavior::Update()
{
    NavMeshAgent* a = agent.get();
    if (!a || isDead) return;
    // A path still being found has no distance yet: not an arrival.
    if (a->pathPending()) return;
    if (a->remainingDistance() > kArrivedWithin) {
        a->Resume();
        a->speed = speed;
        setPose(civilian_anim::Walking);
        isPathComplete = true;
        // Arms one call for the next arrival. Update() keeps running while he stands, and without
        // this flag the call would start again on each frame.
        isSound = true;
        return;
    }
    if (isSound) {
        if (AudioSource* source = audioSource.get())
            if (const AudioClipRef* call = callFor(patrolIndex)) source->PlayOneShot(*call, kCallVolume);
        isSound = false;
    }
    a->Stop();
    setPose(civilian_anim::Standing);
    isPathComplete = false;
}

// Picks the call by the index after the stop just reached: arriving at point 1 passes 2 and gives
// the scream. On a round of four, arriving at point 3 passes 0 and stays silent. An empty clip
// gives null, so nothing is played.
const AudioClipRef* CivilianBehavior::callFor(int nextIndex) const
{
    const AudioClipRef* call = nullptr;
    switch (nextIndex) {
    case 2: call = &screamingSound; break;
    case 3: call = &dontShootSound; break;
    case 4: call = &helpSound; break;
    case 5: call = &help2Sound; break;
    case 6: call = &helpSound; break;
    default: break;
    }
    return call && !call->empty() ? call : nullptr;
}

void CivilianBehavior::DamageApply(const DamageArgs& args)
{
    if (health > 0.0f) {
        health -= args.damage;
        setPose(civilian_anim::Hit);
    }
    // killCOunt lets the death run once, however many hits follow. From 100 health, two hits of 60
    // leave 40 and then -20, which is set to 0. isDead also keeps Update() from replacing the dead
    // pose.
    if (health <= 0.0f && !killCOunt) {
        killCOunt = true;
        isDead = true;
        health = 0.0f;
        die();
    }
}

void CivilianBehavior::die()
{
    if (AudioSource* source = audioSource.get())
        if (!deathSound.empty()) source->PlayOneShot(deathSound, kCallVolume);
    setPose(civilian_anim::Dead);
    // The patrol must end here, or its next step would set the walking pose on a dead man.
    stopAllRoutines();
    if (NavMeshAgent* a = agent.get()) destroy(a);
    agent.reset();
    destroy(&gameObject(), kRemovalDelay);
    // A mission already decided keeps its ending: the flag would only
    // change which failure message a game over shows.
    const GameController* gc = GameController::Instance.get();
    if (LevelController* level = LevelController::current())
        if (!gc || !gc->missionEnded()) level->isCivilianKill = true;
    invoke("GameOver", kGameOverDelay);
}

void CivilianBehavior::GameOver()
{
    if (GameController* gc = GameController::Instance.get()) gc->setGameOver();
}

// All poses share one integer parameter, so setting one replaces the last. Without an Animator
// nothing happens.
void CivilianBehavior::setPose(int pose)
{
    if (Animator* a = anim.get()) a->SetInteger(civilian_anim::Civilian, pose);
}

LONGSHOT_COMPONENT(CivilianBehavior)
{
    using T = CivilianBehavior;
    r.field("health", &T::health);
    r.field("speed", &T::speed);
    r.field("patrollingPoints", &T::patrollingPoints);
    r.field("audioSource", &T::audioSource);
    r.field("deathSound", &T::deathSound);
    r.field("dontShootSound", &T::dontShootSound);
    r.field("helpSound", &T::helpSound);
    r.field("screamingSound", &T::screamingSound);
    r.field("help2Sound", &T::help2Sound);
    r.op("GameOver", &T::GameOver);
}
