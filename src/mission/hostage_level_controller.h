// HostageLevelController: the hostage rescue level, next to its
// LevelController. Quiet until the level's trigger calls fireMolotove: the
// molotov flies, the fires light one by one and the hint panel with its
// countdown shows. A shot on the pipe (GameController::hitPipe) bursts it:
// water and steam from each segment, the fires go out last to first, and the
// level is complete with no reward.
#pragma once

#include "mission/hostage_level.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

class Animator;

class HostageLevelController : public HostageLevel {
public:
    static constexpr float kFireDelay = 1.5f;      // from the throw to the first fire
    static constexpr float kFireSpread = 0.2f;     // between fires
    static constexpr float kStruggleSpeed = 1.5f;  // a hostage's animation speed once its fire burns
    static constexpr float kSegmentBurst = 0.1f;
    static constexpr float kWaterRuns = 2.5f;
    static constexpr float kFireOut = 0.6f;
    static constexpr float kBeforeComplete = 1.5f;
    static constexpr int kMainStream = 3;          // switched on once every segment burst
    static inline const Vec3 kThrowImpulse{15, 50, -120};
    static inline const Vec3 kThrowSpin{5, 5, 5};

    // Scene fields.
    std::vector<Ref<GameObject>> fireObjs;
    Ref<GameObject> molotovObj;
    std::vector<Ref<GameObject>> breakablePipObjs;
    std::vector<Ref<GameObject>> waterStreams;
    std::vector<Ref<GameObject>> smokeObjs;
    std::vector<Ref<Animator>> hostages;

    // Run time.
    bool molotovFired = false;

    void Start() override;

    void fireMolotove();
    bool isMolotovFired() const override { return molotovFired; }
    void breakThePipe() override;

private:
    Routine fireSequence();
    Routine pipeSequence();
};
