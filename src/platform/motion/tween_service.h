// Runs the tweens once a frame after the per-frame calls. Tweens live in a
// pool that only grows when more run at once than ever before, so a frame
// allocates nothing.
#pragma once

#include "platform/core/engine_service.h"
#include "platform/motion/tween.h"

#include <memory>
#include <vector>

class TweenService : public EngineService {
public:
    static TweenService* current();

    Tween* create();
    void cancel(TweenId id);
    void cancelOwner(const GameObject* owner);
    bool running(TweenId id) const;
    bool ownerBusy(const GameObject* owner) const;
    std::size_t runningCount() const;

    void afterUpdate(float dt) override;

private:
    Tween* find(TweenId id) const;
    void release();

    std::vector<std::unique_ptr<Tween>> pool_;
    std::vector<std::uint32_t> free_;
    std::vector<Tween*> active_;
    bool finishedSome_ = false;
};
