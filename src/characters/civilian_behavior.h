// CivilianBehavior: a patrolling civilian who walks between points, calls
// for help at some of them, and must not be shot: its death fails the
// mission 1.5 s later with the civilian message. Hits reach it through the
// body-part relays of its "Civilian"-tagged colliders.
#pragma once

#include "mission/civilian_damage_receiver.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <vector>

class Animator;
class AudioSource;
class NavMeshAgent;

namespace civilian_anim {
// The one integer parameter of a patrolling civilian's animator.
inline constexpr const char* Civilian = "Civilian";
enum Pose : int { Hit = 0, Standing = 1, Dead = 2, Walking = 3 };
}  // namespace civilian_anim

class CivilianBehavior : public Component, public CivilianDamageReceiver {
public:
    static constexpr float kArrivedWithin = 1.5f;  // remaining distance that counts as arrived
    static constexpr float kCallVolume = 0.5f;
    static constexpr float kGameOverDelay = 1.5f;
    static constexpr float kRemovalDelay = 4.0f;

    // Scene fields.
    float health = 100.0f;
    float speed = 1.5f;
    std::vector<Ref<Transform>> patrollingPoints;
    Ref<AudioSource> audioSource;
    AudioClipRef deathSound, dontShootSound, helpSound, screamingSound, help2Sound;

    // Run time.
    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    int patrolIndex = 0;  // the point after the one being walked to
    bool isPathComplete = false;
    bool isSound = false;
    bool isDead = false;
    bool killCOunt = false;

    void Start() override;
    void Update() override;

    void DamageApply(const DamageArgs& args) override;
    void GoToDest(const Vec3& targetPoint);
    void GameOver();

    // The call played on arriving while `patrolIndex` is the next point (null: silent).
    const AudioClipRef* callFor(int nextIndex) const;

private:
    Routine patrol();
    void die();
    void setPose(int pose);
};
