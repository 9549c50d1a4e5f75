// Civilian: a fleeing civilian who runs along a fixed route and stops at its
// end. A mine's blast (Die) leaves a ragdoll in its pose, pushed away from
// the player, in its place.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/kit/layer_mask.h"

#include <string>
#include <vector>

class Animator;
class NavMeshAgent;

class Civilian : public Component {
public:
    static constexpr float kCastRadius = 0.2f;
    static constexpr float kCastReach = 750.0f;
    static constexpr float kCastPush = 50.0f;    // the body the cast hits
    static constexpr float kSpinePush = 50.0f;   // the ragdoll's spine, without explosionCheck
    static constexpr const char* kSpineName = "mixamorig:Spine2";

    // Scene fields.
    std::vector<Ref<Transform>> runningPoints;
    std::string deadTemplate;  // the ragdoll to copy
    bool explosionCheck = false;
    LayerMask raymask{0};

    // Run time.
    Ref<Animator> animator;
    Ref<NavMeshAgent> navMeshAgent;
    Ref<GameObject> player;
    int currentRunningPoints = 0;
    Ref<GameObject> deadRagdoll;

    void Start() override;
    void FixedUpdate() override;

    void Run();
    void Die();

    // Poses `copy`'s parts like the same-named parts under `source`, recursively.
    static void copyPose(Transform& copy, const Transform& source);

private:
    void pushRagdoll(GameObject& ragdoll, const Vec3& playerPosition);
};
