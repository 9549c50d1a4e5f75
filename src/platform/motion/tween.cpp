/*
 * Builds tweens and holds the per-tween half of their playback. A builder takes a pooled tween
 * from the running service, or a shared idle one when there is none, and fills in its kind, end
 * value, duration and owner; the chained setters then adjust it. The service keeps the time: it
 * asks alive() each frame, calls begin() once when the delay has passed, then apply() with the
 * eased progress. All kinds share one Vec4 range, which apply() turns back into the type it needs.
 */
#include "platform/motion/tween.h"

#include "platform/core/game_object.h"
#include "platform/motion/tween_service.h"

namespace {

// Builders still return something to chain on when no service runs (tools
// without an engine); it never moves anything.
Tween* inert()
{
    // One tween is made and cancelled at once, and later calls return the same object. Nothing
    // here updates the spare service, so settings written to it have no effect, whichever caller
    // wrote them.
    static Tween* dummy = nullptr;
    static TweenService spare;
    if (!dummy) dummy = spare.create();
    spare.cancel(dummy->id());
    return dummy;
}

Tween* make()
{
    TweenService* s = TweenService::current();
    return s ? s->create() : inert();
}

// Exact at both ends, so a finished tween sits on its end value to the bit.
Vec4 mix(const Vec4& a, const Vec4& b, float t)
{
    // The formula alone can miss the end through rounding: from 1e8 to 1 in floats, b - a rounds
    // to -1e8 and the sum gives 0 instead of 1.
    if (t == 1.0f) return b;
    if (t == 0.0f) return a;
    return a + (b - a) * t;
}

}  // namespace

// Wipes what the slot's previous use left behind. slot_ and generation_ stay because they make up
// the id, and kind_ stays because each builder sets it.
void Tween::reset()
{
    started_ = false;
    elapsed_ = 0;
    target_.reset();
    owner_.reset();
    ownerSet_ = false;
    from_ = to_ = Vec4(0);
    axis_ = {0, 0, 1};
    startRotation_ = Quat(1, 0, 0, 0);
    floatSetter_ = nullptr;
    vectorSetter_ = nullptr;
    colorSetter_ = nullptr;
    duration_ = delay_ = 0;
    loops_ = 1;
    ease_ = Ease::Linear;
    unscaled_ = false;
    onComplete_ = nullptr;
}

// ownerSet_ tells a tween that never had an owner from one whose owner is gone, since owner_ is
// empty in both cases. Transform kinds also need their target, while value kinds can run with
// neither.
bool Tween::alive() const
{
    if (ownerSet_ && !owner_) return false;
    switch (kind_) {
    case Kind::LocalPosition:
    case Kind::Position:
    case Kind::Scale:
    case Kind::RotateAround: return static_cast<bool>(target_);
    default: return true;
    }
}

// Reading the start value here and not in the builder lets a delayed tween pick up wherever its
// transform has got to by then. Value and colour tweens have no target, so they leave early and
// keep the from_ their builder set.
void Tween::begin()
{
    started_ = true;
    Transform* t = target_.get();
    if (!t) return;
    switch (kind_) {
    case Kind::LocalPosition: from_ = Vec4(t->localPosition(), 0); break;
    case Kind::Position: from_ = Vec4(t->position(), 0); break;
    case Kind::Scale: from_ = Vec4(t->localScale(), 0); break;
    case Kind::RotateAround: startRotation_ = t->rotation(); break;
    default: break;
    }
}

// c is the eased progress and may go beyond 0..1 with an overshooting curve such as OutBack: from
// 0 to 10, c = 1.1 applies 11. Setters may be empty, so each is tested before the call.
void Tween::apply(float c)
{
    const Vec4 v = mix(from_, to_, c);
    Transform* t = target_.get();
    switch (kind_) {
    case Kind::LocalPosition:
        if (t) t->setLocalPosition(Vec3(v));
        break;
    case Kind::Position:
        if (t) t->setPosition(Vec3(v));
        break;
    case Kind::Scale:
        if (t) t->setLocalScale(Vec3(v));
        break;
    case Kind::RotateAround:
        // The angle in v.x is applied to the saved start rotation each time, so errors do not
        // build up over frames. Multiplying on the left turns about the world axis, and
        // interpolating the angle instead of two rotations allows more than a full turn: 720
        // degrees spins twice.
        if (t) t->setRotation(glm::normalize(glm::angleAxis(v.x * math::kDeg2Rad, axis_) * startRotation_));
        break;
    case Kind::Float:
        if (floatSetter_) floatSetter_(v.x);
        break;
    case Kind::Vector:
        if (vectorSetter_) vectorSetter_(Vec3(v));
        break;
    case Kind::Colour:
        if (colorSetter_) colorSetter_(Color(v.x, v.y, v.z, v.w));
        break;
    }
}

// ------------------------------------------------------------------ builders

namespace {
Tween* transformTween(Transform& target)
{
    Tween* t = make();
    t->setOwner(&target.gameObject());
    return t;
}
}  // namespace

Tween* Tween::moveLocal(Transform& target, const Vec3& to, float seconds)
{
    Tween* t = transformTween(target);
    t->kind_ = Kind::LocalPosition;
    t->target_.reset(&target);
    t->to_ = Vec4(to, 0);
    t->duration_ = seconds;
    return t;
}

// Switching the kind after moveLocal() is enough because the start value is not read until
// begin(), which then takes the world position.
Tween* Tween::move(Transform& target, const Vec3& to, float seconds)
{
    Tween* t = moveLocal(target, to, seconds);
    t->kind_ = Kind::Position;
    return t;
}

Tween* Tween::scale(Transform& target, const Vec3& to, float seconds)
{
    Tween* t = moveLocal(target, to, seconds);
    t->kind_ = Kind::Scale;
    return t;
}

Tween* Tween::rotateAround(Transform& target, const Vec3& axis, float degrees, float seconds)
{
    Tween* t = transformTween(target);
    t->kind_ = Kind::RotateAround;
    t->target_.reset(&target);
    // A near-zero axis cannot be normalised without giving NaN, so it is replaced by the forward
    // axis.
    t->axis_ = glm::length(axis) > 1e-6f ? glm::normalize(axis) : math::kForward;
    t->from_ = Vec4(0);
    t->to_ = Vec4(degrees, 0, 0, 0);
    t->duration_ = seconds;
    return t;
}

// Without an owner, no object's destruction stops this tween, so whatever the setter captures must
// outlive it or the tween must be cancelled by id.
Tween* Tween::value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter)
{
    Tween* t = make();
    t->kind_ = Kind::Float;
    if (owner) t->setOwner(owner);
    t->from_ = Vec4(from, 0, 0, 0);
    t->to_ = Vec4(to, 0, 0, 0);
    t->duration_ = seconds;
    t->floatSetter_ = std::move(setter);
    return t;
}

Tween* Tween::value(GameObject* owner, const Vec3& from, const Vec3& to, float seconds, std::function<void(const Vec3&)> setter)
{
    Tween* t = make();
    t->kind_ = Kind::Vector;
    if (owner) t->setOwner(owner);
    t->from_ = Vec4(from, 0);
    t->to_ = Vec4(to, 0);
    t->duration_ = seconds;
    t->vectorSetter_ = std::move(setter);
    return t;
}

Tween* Tween::color(GameObject* owner, const Color& from, const Color& to, float seconds, std::function<void(const Color&)> setter)
{
    Tween* t = make();
    t->kind_ = Kind::Colour;
    if (owner) t->setOwner(owner);
    t->from_ = Vec4(from.r, from.g, from.b, from.a);
    t->to_ = Vec4(to.r, to.g, to.b, to.a);
    t->duration_ = seconds;
    t->colorSetter_ = std::move(setter);
    return t;
}

void Tween::cancel(GameObject* owner)
{
    if (TweenService* s = TweenService::current()) s->cancelOwner(owner);
}

void Tween::cancel(TweenId id)
{
    if (TweenService* s = TweenService::current()) s->cancel(id);
}

bool Tween::isTweening(GameObject* owner)
{
    TweenService* s = TweenService::current();
    return s && s->ownerBusy(owner);
}

bool Tween::isTweening(TweenId id)
{
    TweenService* s = TweenService::current();
    return s && s->running(id);
}

// ------------------------------------------------------------------ settings

Tween* Tween::setEase(Ease curve)
{
    ease_ = curve;
    return this;
}

Tween* Tween::setDelay(float seconds)
{
    delay_ = seconds > 0 ? seconds : 0;
    return this;
}

Tween* Tween::setLoops(int count)
{
    // A count of 0 would make the service's end test true on the first step after the delay, just
    // as 1 does with no duration, so it is raised to one full run. Negative counts pass through
    // and mean endless.
    loops_ = count == 0 ? 1 : count;
    return this;
}

Tween* Tween::setUnscaledTime(bool unscaled)
{
    unscaled_ = unscaled;
    return this;
}

Tween* Tween::setOwner(GameObject* owner)
{
    // Passing null detaches the tween: cancel(owner) no longer finds it, though a transform tween
    // still ends with its target.
    owner_.reset(owner);
    ownerSet_ = owner != nullptr;
    return this;
}

Tween* Tween::onComplete(std::function<void()> callback)
{
    onComplete_ = std::move(callback);
    return this;
}
