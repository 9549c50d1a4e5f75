/*
 * The civilian runs from point to point: Start() sends him to the first, and FixedUpdate() calls
 * Run() for the next whenever the agent has no distance left. When the points run out, Run() ends
 * the running animation. Die() swaps him for a ragdoll that takes over his pose and is then
 * pushed, and removes the original.
 */
#include "characters/civilian.h"

#include "mission/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/player_body.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <string_view>

void Civilian::Start()
{
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>();
    animator.reset(a);
    navMeshAgent.reset(gameObject().getComponent<NavMeshAgent>());
    if (const GameController* gc = GameController::Instance.get())
        if (const PlayerBody* body = gc->fpsPlayer.get()) player.reset(&body->gameObject());
    if (Animator* anim = animator.get()) anim->SetBool("Run", true);
    Run();
}

// currentRunningPoints names the next point to head for, and moves on even if that entry is empty.
// With three points, the first three calls head for 0, 1 and 2, the fourth clears "Run", and later
// calls do nothing.
void Civilian::Run()
{
    if (currentRunningPoints < static_cast<int>(runningPoints.size())) {
        const Transform* point = runningPoints[static_cast<std::size_t>(currentRunningPoints)].get();
        if (NavMeshAgent* agent = navMeshAgent.get(); agent && point) agent->setDestination(point->position());
        ++currentRunningPoints;
    } else if (Animator* anim = animator.get(); anim && anim->GetBool("Run")) {
        anim->SetBool("Run", false);
    }
}

void Civilian::FixedUpdate()
{
    const NavMeshAgent* agent = navMeshAgent.get();
    // A path still being worked out has no usable distance; without the pending test it could pass
    // for an arrival and skip a point.
    if (agent && !agent->pathPending() && agent->remainingDistance() == 0.0f) Run();
}

void Civilian::copyPose(Transform& copy, const Transform& source)
{
    for (Transform* part : copy.children()) {
        const Transform* same = nullptr;
        // The first sibling with the name is taken. A part without a match keeps the template's
        // pose, and so does everything under it.
        for (const Transform* s : source.children())
            if (s->gameObject().name == part->gameObject().name) {
                same = s;
                break;
            }
        if (!same) continue;
        // World poses are set parent first: moving a parent after its children would drag them out
        // of place again.
        part->setPositionAndRotation(same->position(), same->rotation());
        // Parts are only switched on to match, never off.
        if (same->gameObject().activeSelf()) part->gameObject().setActive(true);
        copyPose(*part, *same);
    }
}

void Civilian::Die()
{
    if (!deadTemplate.empty()) {
        const Vec3 at = transform().position();
        GameObject* ragdoll = SceneLoader::instantiate(deadTemplate, at, transform().rotation());
        deadRagdoll.reset(ragdoll);
        if (ragdoll) {
            // The pose has to be copied before any push and while this object still exists.
            copyPose(ragdoll->transform(), transform());
            const GameObject* p = player.get();
            // Without a player the distance becomes zero, so no cast is made and pushRagdoll()
            // sends the ragdoll straight up.
            const Vec3 playerPosition = p ? p->transform().position() : at;
            const Vec3 toPlayer = playerPosition - at;
            RaycastHit hit;
            // The body between the civilian and the player takes the blast
            // along the line to the player; else the ragdoll flies.
            const bool castHit = glm::length(toPlayer) > 0.00001f &&
                                 Physics::sphereCast(at, kCastRadius, glm::normalize(toPlayer), hit, kCastReach, raymask.bits);
            if (castHit && hit.rigidbody && at.x != 0.0f) hit.rigidbody->addImpulse(glm::normalize(toPlayer) * kCastPush);
            else pushRagdoll(*ragdoll, playerPosition);
        }
    }
    destroy(&gameObject());
}

void Civilian::pushRagdoll(GameObject& ragdoll, const Vec3& playerPosition)
{
    const Vec3 at = transform().position();
    // Aiming from 2.5 below the player gives the push some lift: from 10 away on level ground it
    // rises at about 14 degrees.
    const Vec3 away = at - (playerPosition - 2.5f * math::kUp);
    const Vec3 dir = glm::length(away) < 0.00001f ? Vec3(0) : glm::normalize(away);
    const Vec3 fromPlayer = at - playerPosition;
    const Vec3 spineDir = glm::length(fromPlayer) < 0.00001f ? Vec3(0) : glm::normalize(fromPlayer);
    std::vector<Rigidbody*> bodies;
    ragdoll.getComponentsInChildren(bodies, true);
    for (Rigidbody* body : bodies) {
        // Each body draws its own strength, so the limbs do not all move alike.
        body->addImpulse(dir * Random::range(5.0f, 10.0f));
        const std::string& name = body->gameObject().name;
        // With explosionCheck, a body whose name contains "Spine2" gets a second random push along
        // the same lifted line. Without it, only the exact kSpineName gets the fixed push, along
        // the direct line from the player.
        if (explosionCheck) {
            if (name.find("Spine2") != std::string::npos) body->addImpulse(dir * Random::range(4.5f, 7.5f));
        } else if (name == kSpineName) {
            body->addImpulse(spineDir * kSpinePush);
        }
    }
}

LONGSHOT_COMPONENT(Civilian)
{
    r.field("runningPoints", &Civilian::runningPoints);
    r.field("deadTemplate", &Civilian::deadTemplate);
    r.field("explosionCheck", &Civilian::explosionCheck);
    r.field("raymask", &Civilian::raymask);
    r.op("Die", &Civilian::Die);
}
