/*
 * Keeps every tween in a pool and steps the active ones once a frame. pool_ owns the objects,
 * active_ lists those in play and free_ holds the slots ready for reuse. Cancelling or finishing
 * only clears a tween's active flag and sets finishedSome_; release() later compacts the list and
 * recycles the slots. That delay lets setters and completion callbacks create or cancel tweens
 * while afterUpdate() is walking the list.
 */
#include "platform/motion/tween_service.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/runtime/runtime.h"

#include <cmath>

TweenService* TweenService::current()
{
    Engine* e = Engine::current();
    return e ? e->service<TweenService>() : nullptr;
}

Tween* TweenService::create()
{
    Tween* t;
    if (!free_.empty()) {
        t = pool_[free_.back()].get();
        free_.pop_back();
    } else {
        pool_.push_back(std::make_unique<Tween>());
        t = pool_.back().get();
        t->slot_ = static_cast<std::uint32_t>(pool_.size() - 1);
    }
    t->reset();
    // A new generation for each use makes ids from the slot's earlier tweens stop matching. After
    // wrapping round it skips 0, which means no tween.
    t->generation_ += 1;
    if (t->generation_ == 0) t->generation_ = 1;
    t->active_ = true;
    t->createdFrame_ = Time::frameCount();
    active_.push_back(t);
    return t;
}

// Gives null for an empty id, a slot out of range, a tween that has ended or a slot since given to
// another tween.
Tween* TweenService::find(TweenId id) const
{
    if (!id || id.slot >= pool_.size()) return nullptr;
    Tween* t = pool_[id.slot].get();
    return t->active_ && t->generation_ == id.generation ? t : nullptr;
}

void TweenService::cancel(TweenId id)
{
    if (Tween* t = find(id)) {
        t->active_ = false;
        finishedSome_ = true;
    }
}

void TweenService::cancelOwner(const GameObject* owner)
{
    if (!owner) return;
    for (Tween* t : active_)
        if (t->active_ && t->ownerSet_ && t->owner_.get() == owner) {
            t->active_ = false;
            finishedSome_ = true;
        }
}

bool TweenService::running(TweenId id) const { return find(id) != nullptr; }

bool TweenService::ownerBusy(const GameObject* owner) const
{
    if (!owner) return false;
    for (const Tween* t : active_)
        if (t->active_ && t->ownerSet_ && t->owner_.get() == owner) return true;
    return false;
}

std::size_t TweenService::runningCount() const
{
    std::size_t n = 0;
    for (const Tween* t : active_) n += t->active_ ? 1 : 0;
    return n;
}

// Moves the live tweens to the front in their old order. Clearing the callbacks of the dead ones
// frees what they captured now, not when the slot is next used.
void TweenService::release()
{
    // Slots go back to the pool only here, after the walk: a finished tween
    // reused by a completion callback mid-walk would otherwise run twice.
    std::size_t out = 0;
    for (Tween* t : active_) {
        if (t->active_) active_[out++] = t;
        else {
            t->onComplete_ = nullptr;
            t->floatSetter_ = nullptr;
            t->vectorSetter_ = nullptr;
            t->colorSetter_ = nullptr;
            free_.push_back(t->slot_);
        }
    }
    active_.resize(out);
    finishedSome_ = false;
}

void TweenService::afterUpdate(float dt)
{
    if (finishedSome_) release();
    const float unscaled = Time::unscaledDeltaTime();
    const std::int64_t frame = Time::frameCount();
    const std::size_t n = active_.size();  // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Indexing stays valid when a callback creates a tween and active_ reallocates, where an
        // iterator would not.
        Tween* t = active_[i];
        if (!t->active_) continue;
        if (!t->alive()) {
            t->active_ = false;
            finishedSome_ = true;
            continue;
        }
        // The frame a tween is made in does not count: its time starts then.
        if (t->createdFrame_ == frame) continue;
        t->elapsed_ += t->unscaled_ ? unscaled : dt;
        if (t->elapsed_ < t->delay_) continue;
        if (!t->started_) t->begin();
        const double run = t->elapsed_ - t->delay_;
        const double duration = t->duration_;
        // With delay 1, duration 0.5 and 2 loops the tween ends once elapsed_ reaches 2. A zero
        // duration ends on the first step past the delay, and a negative loop count never gets
        // here.
        if (t->loops_ >= 0 && run >= duration * t->loops_) {
            t->apply(ease::evaluate(t->ease_, 1.0f));
            t->active_ = false;
            finishedSome_ = true;
            // The tween is already inactive and its callback moved out, so the callback sees it as
            // ended and may start others.
            if (auto done = std::move(t->onComplete_)) done();
            continue;
        }
        // Position within the current loop: run 1.3 with duration 0.5 leaves 0.3, so 0.6 of the
        // way. An endless tween of no duration stays at 1, avoiding a division by zero.
        const double local = duration > 0 ? std::fmod(run, duration) / duration : 1.0;
        t->apply(ease::evaluate(t->ease_, static_cast<float>(local)));
    }
    if (finishedSome_) release();
}

LONGSHOT_SERVICE(TweenService, 45, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<TweenService>();
});
