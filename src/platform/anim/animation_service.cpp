/*
 * Keeps a flat list of enabled players and advances each one per frame. Every player stores its
 * own index in the list, so leaving needs no search. While the list is being walked, removal only
 * blanks an entry, and compact closes the gaps afterwards.
 */
#include "platform/anim/animation_service.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/runtime/runtime.h"

void AnimatedComponent::joinAnimationService()
{
    if (Engine* e = Engine::current())
        if (auto* s = e->service<AnimationService>()) s->add(*this);
}

void AnimatedComponent::leaveAnimationService()
{
    if (animationSlot_ < 0) return;
    if (Engine* e = Engine::current())
        if (auto* s = e->service<AnimationService>()) s->remove(*this);
    // Also covers the case where the engine or service is already gone and remove was not called.
    animationSlot_ = -1;
}

void AnimationService::add(AnimatedComponent& player)
{
    if (player.animationSlot_ >= 0) return;
    player.animationSlot_ = static_cast<int>(players_.size());
    players_.push_back(&player);
}

void AnimationService::remove(AnimatedComponent& player)
{
    const int slot = player.animationSlot_;
    // The slot counts only if the list really holds this player there.
    if (slot < 0 || slot >= static_cast<int>(players_.size()) || players_[static_cast<std::size_t>(slot)] != &player) return;
    player.animationSlot_ = -1;
    if (walking_) {
        // An animation event switched a player off mid-walk: leave a hole.
        players_[static_cast<std::size_t>(slot)] = nullptr;
        ++holes_;
        return;
    }
    // Swap with the last one: order between players does not matter.
    AnimatedComponent* last = players_.back();
    players_[static_cast<std::size_t>(slot)] = last;
    if (last) last->animationSlot_ = slot;
    players_.pop_back();
}

void AnimationService::compact()
{
    std::size_t out = 0;
    for (AnimatedComponent* p : players_) {
        if (!p) continue;
        // The write position never passes the read position, so packing in place works: A, null, C
        // becomes A, C and C moves from slot 2 to 1.
        p->animationSlot_ = static_cast<int>(out);
        players_[out++] = p;
    }
    players_.resize(out);
    holes_ = 0;
}

void AnimationService::afterUpdate(float dt)
{
    const float unscaled = Time::unscaledDeltaTime();
    walking_ = true;
    // Players enabled by an event this frame join at the end and wait a frame.
    const std::size_t n = players_.size();
    // Indexed, because a player joining during the walk may reallocate the list.
    for (std::size_t i = 0; i < n; ++i)
        if (AnimatedComponent* p = players_[i]) p->advanceAnimation(dt, unscaled);
    walking_ = false;
    if (holes_) compact();
}

LONGSHOT_SERVICE(AnimationService, 40, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<AnimationService>();
});
