// Tweens: a value moved from where it is to a target over a time with an
// easing curve, in scaled or real time, then exactly the end value.
//
//   Tween::moveLocal(button, {0, 0, 0}, 0.3f)->setEase(Ease::OutBack)->setDelay(0.5f)->onComplete([] { ... });
//   Tween::scale(panel, {1, 1, 1}, 0.2f)->setEase(Ease::OutBack)->setUnscaledTime();
//   Tween::value(&gameObject(), 0.0f, 1.0f, 1.0f, [this](float a) { group->alpha = a; });
//
// Transform tweens start from the transform's value when their delay ends.
// A tween belongs to an owner object (the transform's own by default):
// Tween::cancel(owner) stops them all, and they stop by themselves when the
// owner or the transform is destroyed. Cancelled tweens do not complete. The
// pointer a builder returns is for chaining now; keep id() to refer to a
// tween later.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/motion/ease.h"

#include <cstdint>
#include <functional>

class GameObject;
class TweenService;

struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: none
    explicit operator bool() const { return generation != 0; }
};

class Tween {
public:
    // Builders.
    static Tween* moveLocal(Transform& target, const Vec3& to, float seconds);
    static Tween* move(Transform& target, const Vec3& to, float seconds);  // world position
    static Tween* scale(Transform& target, const Vec3& to, float seconds);  // local scale
    // Turns by `degrees` about a world axis (negative: the other way).
    static Tween* rotateAround(Transform& target, const Vec3& axis, float degrees, float seconds);
    static Tween* value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);
    static Tween* value(GameObject* owner, const Vec3& from, const Vec3& to, float seconds, std::function<void(const Vec3&)> setter);
    static Tween* color(GameObject* owner, const Color& from, const Color& to, float seconds, std::function<void(const Color&)> setter);

    static void cancel(GameObject* owner);
    static void cancel(TweenId id);
    static bool isTweening(GameObject* owner);
    static bool isTweening(TweenId id);

    // Settings, chained.
    Tween* setEase(Ease curve);
    Tween* setDelay(float seconds);
    Tween* setLoops(int count);  // runs this many times (< 0: until cancelled)
    Tween* setUnscaledTime(bool unscaled = true);
    Tween* setOwner(GameObject* owner);
    Tween* onComplete(std::function<void()> callback);

    TweenId id() const { return {slot_, generation_}; }

private:
    friend class TweenService;
    enum class Kind { LocalPosition, Position, Scale, RotateAround, Float, Vector, Colour };

    void reset();
    bool alive() const;
    void begin();
    void apply(float curveValue);

    // Identity and state.
    std::uint32_t slot_ = 0, generation_ = 0;
    bool active_ = false;
    bool started_ = false;
    std::int64_t createdFrame_ = 0;
    double elapsed_ = 0;

    // What moves.
    Kind kind_ = Kind::Float;
    Ref<Transform> target_;
    Ref<GameObject> owner_;
    bool ownerSet_ = false;
    Vec4 from_{0}, to_{0};
    Vec3 axis_{0, 0, 1};
    Quat startRotation_{1, 0, 0, 0};
    std::function<void(float)> floatSetter_;
    std::function<void(const Vec3&)> vectorSetter_;
    std::function<void(const Color&)> colorSetter_;

    // How.
    float duration_ = 0, delay_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::Linear;
    bool unscaled_ = false;
    std::function<void()> onComplete_;
};
