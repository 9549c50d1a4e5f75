/*
 * Each frame Update turns the input axes into a wanted velocity, sweeps the horizontal part, then
 * the vertical part, and writes the transform once at the end. The sweep helpers are const and
 * only compute positions; the state that lasts between frames is changed in Update and move.
 * grounded_ links one frame to the next: it decides whether the following frame builds up falling
 * speed or just probes for a step down. Without an InputControl the player stands still but still
 * falls.
 */
#include "platform/kit/player_walker.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

void PlayerWalker::Start()
{
    // Input and body may sit higher in the rig, but the agent must be on this very object, because
    // it moves the same transform.
    input_.reset(gameObject().getComponentInParent<InputControl>());
    body_.reset(gameObject().getComponentInParent<PlayerBody>());
    agent_.reset(getComponent<NavMeshAgent>());
    if (!view)
        if (Camera* cam = gameObject().getComponentInChildren<Camera>()) view.reset(&cam->transform());
}

Vec2 PlayerWalker::inputVelocity() const
{
    const InputControl* in = input_.get();
    if (!in || (body_ && !body_->canMove())) return {0, 0};
    Vec2 axes{std::clamp(in->moveX, -1.0f, 1.0f), std::clamp(in->moveY, -1.0f, 1.0f)};
    // A diagonal is no faster than straight ahead.
    const float length = glm::length(axes);
    // The deadzone tests the combined length, not each axis: (0.2, 0.2) has length 0.28 and passes
    // a deadzone of 0.25.
    if (length < in->deadzone) return {0, 0};
    // Only lengths above 1 are scaled down, so (1, 1) becomes about (0.71, 0.71) while a
    // half-pushed stick keeps its half speed.
    if (length > 1.0f) axes /= length;
    // Crouching wins when crouch and sprint are held together.
    const float top = in->crouchHold ? crouchSpeed : in->sprintHold ? runSpeed : walkSpeed;
    return axes * top;
}

void PlayerWalker::Update()
{
    // speed(), verticalSpeed() and isGrounded() keep their last values while the agent drives.
    if (NavMeshAgent* agent = agent_.get(); agent && agent->isActiveAndEnabled()) return;
    const float dt = Time::deltaTime();
    // The speed below is divided by dt, so a frame without time must stop here.
    if (dt <= 0.0f) return;

    const Transform& heading = view ? *view.get() : transform();
    Vec3 forward = heading.forward();
    forward.y = 0.0f;
    const float len = glm::length(forward);
    // Looking straight up or down leaves almost no horizontal part; a fixed direction avoids
    // dividing by zero.
    forward = len > 1e-4f ? forward / len : math::kForward;
    const Vec3 right{forward.z, 0.0f, -forward.x};  // +X when looking along +Z
    const Vec2 wanted = inputVelocity();

    const Vec3 before = transform().position();
    Vec3 position = moveHorizontal(before, (forward * wanted.y + right * wanted.x) * dt);

    // Falling speed is negative, hence the max against -maxFallSpeed.
    if (!grounded_) verticalSpeed_ = std::max(verticalSpeed_ + Physics::gravity().y * dt, -maxFallSpeed);
    // Grounded, it still probes a step's height down, so it follows stairs and slopes.
    const float fall = grounded_ ? stepOffset : std::max(0.0f, -verticalSpeed_ * dt);
    bool grounded = false;
    const Vec3 landed = moveVertical(position, fall, grounded);
    if (grounded || anyFloorBelow(position)) position = landed;
    else verticalSpeed_ = 0.0f;  // no floor anywhere below: hold on where it is
    grounded_ = grounded;
    if (grounded_) verticalSpeed_ = 0.0f;

    transform().setPosition(position);
    // Measured from the distance really covered, so pushing against a wall gives no speed and no
    // footsteps.
    speed_ = glm::length(Vec3(position.x - before.x, 0.0f, position.z - before.z)) / dt;

    if (grounded_ && speed_ > 0.5f && !footstepSound.empty()) {
        // The timer runs faster with speed: with the default fields a step sounds every 0.5 s at 4
        // m/s and every 0.25 s at 8 m/s.
        stepTimer_ -= dt * speed_ / std::max(0.1f, walkSpeed);
        if (stepTimer_ <= 0.0f) {
            stepTimer_ = stepInterval;
            AudioSource::PlayClipAtPoint(footstepSound, position);
        }
    }
}

void PlayerWalker::move(const Vec3& displacement)
{
    Vec3 position = moveHorizontal(transform().position(), Vec3(displacement.x, 0.0f, displacement.z));
    bool grounded = false;
    if (displacement.y < 0.0f) position = moveVertical(position, -displacement.y, grounded);
    else position.y += displacement.y;  // nothing above it is checked: the player never jumps
    grounded_ = grounded;
    transform().setPosition(position);
}

Vec3 PlayerWalker::moveHorizontal(Vec3 position, Vec3 displacement) const
{
    // Two sweeps stand for the capsule: a sphere lifted by the step height
    // (lower things are stepped onto) and the head sphere.
    const float lower = radius + stepOffset;
    // With the default sizes the sphere centres are at 0.7 and 1.4 m, covering 0.3 to 1.8 m above
    // the feet. The max keeps the head sphere from dropping below the lower one on a short
    // capsule.
    const float upper = std::max(lower, height - radius);
    // One pass for the straight move and two for slides, enough for a corner; what is left after
    // that is dropped.
    for (int pass = 0; pass < 3; ++pass) {
        const float distance = glm::length(displacement);
        if (distance < 1e-5f) break;
        const Vec3 dir = displacement / distance;
        float allowed = distance;
        Vec3 normal{0, 0, 0};
        for (const float up : {lower, upper}) {
            RaycastHit hit;
            if (Physics::sphereCast(position + math::kUp * up, radius, dir, hit, distance + skinWidth, collideWith.bits) &&
                hit.distance - skinWidth < allowed) {
                // For a wall 0.08 m away, a 0.10 m move is cut to 0.06 m, leaving the 0.02 m skin.
                // Inside the skin already, the player stays put rather than being pushed back.
                allowed = std::max(0.0f, hit.distance - skinWidth);
                normal = hit.normal;
            }
        }
        position += dir * allowed;
        if (allowed >= distance) break;
        // What is left slides along the wall.
        displacement = dir * (distance - allowed);
        normal.y = 0.0f;
        if (glm::length(normal) < 1e-4f) break;
        normal = glm::normalize(normal);
        // Takes out the part heading into the wall and keeps the part along it.
        displacement -= normal * glm::dot(displacement, normal);
        displacement.y = 0.0f;
    }
    return position;
}

Vec3 PlayerWalker::moveVertical(Vec3 position, float fall, bool& grounded) const
{
    // From a step's height up, so a step in the way lifts the player onto it.
    const Vec3 start = position + math::kUp * (radius + stepOffset);
    // The player rests one skin above the floor, so even with no fall the sweep must reach past
    // stepOffset; the second skin is margin.
    const float reach = stepOffset + fall + skinWidth * 2.0f;
    RaycastHit hit;
    if (Physics::sphereCast(start, radius, -math::kUp, hit, reach, collideWith.bits)) {
        grounded = true;
        // The sweep starts stepOffset above the feet. Over a 0.2 m step, with the feet at 0.02, it
        // travels 0.12 m, and 0.02 + 0.3 - 0.12 + 0.02 puts them at 0.22, one skin above the step.
        position.y = position.y + stepOffset - hit.distance + skinWidth;
        return position;
    }
    grounded = false;
    position.y -= fall;
    return position;
}

bool PlayerWalker::anyFloorBelow(const Vec3& position) const
{
    return Physics::raycast(position + math::kUp * radius, -math::kUp, groundProbe, collideWith.bits);
}

LONGSHOT_COMPONENT(PlayerWalker)
{
    r.field("walkSpeed", &PlayerWalker::walkSpeed);
    r.field("runSpeed", &PlayerWalker::runSpeed);
    r.field("crouchSpeed", &PlayerWalker::crouchSpeed);
    r.field("radius", &PlayerWalker::radius);
    r.field("height", &PlayerWalker::height);
    r.field("stepOffset", &PlayerWalker::stepOffset);
    r.field("skinWidth", &PlayerWalker::skinWidth);
    r.field("maxFallSpeed", &PlayerWalker::maxFallSpeed);
    r.field("groundProbe", &PlayerWalker::groundProbe);
    r.field("collideWith", &PlayerWalker::collideWith);
    r.field("view", &PlayerWalker::view);
    r.field("footstepSound", &PlayerWalker::footstepSound);
    r.field("stepInterval", &PlayerWalker::stepInterval);
}
