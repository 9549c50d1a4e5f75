// Advances every enabled Animator and ClipPlayer once a frame, after the
// per-frame calls (so parameters set in Update take effect the same frame).
// Players add themselves when enabled; the service never searches the scene.
#pragma once

#include "platform/core/engine_service.h"

#include <vector>

class Engine;

// What the service drives: an Animator or a ClipPlayer.
class AnimatedComponent {
public:
    virtual ~AnimatedComponent() = default;
    // Both clocks of the frame; each player picks the one it runs on.
    virtual void advanceAnimation(float scaledDelta, float unscaledDelta) = 0;

protected:
    // Called from OnEnable / OnDisable (safe when there is no service).
    void joinAnimationService();
    void leaveAnimationService();

private:
    friend class AnimationService;
    int animationSlot_ = -1;
};

class AnimationService : public EngineService {
public:
    void add(AnimatedComponent& player);
    void remove(AnimatedComponent& player);
    std::size_t playerCount() const { return players_.size() - holes_; }

    void afterUpdate(float dt) override;

private:
    std::vector<AnimatedComponent*> players_;
    std::size_t holes_ = 0;  // removed while the list was being walked
    bool walking_ = false;
    void compact();
};
