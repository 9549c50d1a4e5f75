// PlayerWalker: the first-person player's feet. Walks (or runs, or creeps
// while crouched) along the view's heading from the forward axis of the
// player's InputControl, sideways from its side axis, and falls under gravity. The body is a capsule
// standing on the object's position, moved by sphere sweeps: it slides along
// walls, steps over anything up to stepOffset and keeps a thin skin off every
// surface. Where there is nothing at all below it (a level without floor
// colliders) it stays put instead of falling forever. While a navigation
// agent on the same object is enabled, the agent moves the player instead.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/kit/layer_mask.h"

class InputControl;
class NavMeshAgent;
class PlayerBody;

class PlayerWalker : public Component {
public:
    // Scene fields.
    float walkSpeed = 4.0f;   // metres per second
    float runSpeed = 8.0f;
    float crouchSpeed = 2.0f;
    float radius = 0.4f;
    float height = 1.8f;
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    float maxFallSpeed = 40.0f;
    float groundProbe = 50.0f;  // how far below it looks for any floor before it lets itself fall
    LayerMask collideWith = LayerMask::everythingBut({"Ignore Raycast", "Player"});
    Ref<Transform> view;        // its heading is the walking direction; the camera below when not set
    AudioClipRef footstepSound = "footstep";
    float stepInterval = 0.5f;  // seconds between footsteps at walking speed

    void Start() override;
    void Update() override;

    // Moves by a world displacement with collisions: the horizontal part
    // slides along what it meets, the vertical part stops on the ground.
    void move(const Vec3& displacement);

    bool isGrounded() const { return grounded_; }
    float verticalSpeed() const { return verticalSpeed_; }
    // Horizontal speed of the last frame, metres per second.
    float speed() const { return speed_; }

private:
    Vec3 moveHorizontal(Vec3 position, Vec3 displacement) const;
    Vec3 moveVertical(Vec3 position, float fall, bool& grounded) const;
    bool anyFloorBelow(const Vec3& position) const;
    // Forward and sideways speeds wanted by the input (metres per second).
    Vec2 inputVelocity() const;

    Ref<InputControl> input_;
    Ref<PlayerBody> body_;
    Ref<NavMeshAgent> agent_;
    float verticalSpeed_ = 0.0f;
    float speed_ = 0.0f;
    float stepTimer_ = 0.0f;
    bool grounded_ = false;
};
