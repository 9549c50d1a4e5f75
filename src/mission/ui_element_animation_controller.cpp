/*
 * Animates a widget between two stored positions, or spins it in place. Enabling puts it at the
 * start and, unless custom movement is chosen, begins the animation after the wait; the two
 * registered operations move it in or out on demand. Each entry point first cancels the object's
 * running tweens, so two never write the position at once. Position reads and writes go through
 * one pair of helpers that choose between anchored and local coordinates.
 */
#include "mission/ui_element_animation_controller.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/motion/tween.h"
#include "platform/ui/rect_transform.h"

namespace {
// Three full turns; over 12 seconds that is 90 degrees per second, or one turn every 4 seconds.
constexpr float kSpinDegrees = -1080.0f;
constexpr float kSpinSeconds = 12.0f;
constexpr int kPingPongRuns = 100;
}  // namespace

void UIElementAnimationController::OnEnable()
{
    Tween::cancel(&gameObject());
    place(startPos);
    if (!isMoveCustom) animate(startWait);
}

void UIElementAnimationController::MoveIntoScreen()
{
    Tween::cancel(&gameObject());
    place(startPos);
    animate(0.0f);
}

void UIElementAnimationController::MoveOutFromScreen()
{
    Tween::cancel(&gameObject());
    // Starts from the current position rather than moveToPos, so interrupting a slide-in causes no
    // jump.
    Tween::value(&gameObject(), position(), startPos, speed, [this](const Vec3& p) { place(p); })->setEase(type);
}

void UIElementAnimationController::animate(float delay)
{
    if (isRotate) {
        Tween::rotateAround(transform(), {0, 0, 1}, kSpinDegrees, kSpinSeconds)->setDelay(delay);
        // A spinning widget never slides; it stays where place put it.
        return;
    }
    Tween* move = Tween::value(&gameObject(), startPos, moveToPos, speed, [this](const Vec3& p) { place(p); });
    move->setEase(type)->setDelay(delay);
    if (type == Ease::PingPong) move->setLoops(kPingPongRuns);
}

void UIElementAnimationController::place(const Vec3& p)
{
    // The anchored position is two-dimensional, so z is dropped here and read back as 0 by
    // position().
    if (RectTransform* rect = getComponent<RectTransform>()) rect->anchoredPosition = {p.x, p.y};
    else transform().setLocalPosition(p);
}

Vec3 UIElementAnimationController::position() const
{
    if (const RectTransform* rect = getComponent<RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return transform().localPosition();
}

LONGSHOT_COMPONENT(UIElementAnimationController)
{
    r.field("startPos", &UIElementAnimationController::startPos);
    r.field("moveToPos", &UIElementAnimationController::moveToPos);
    r.field("speed", &UIElementAnimationController::speed);
    r.field("startWait", &UIElementAnimationController::startWait);
    r.field("easeType", &UIElementAnimationController::type);  // "type" names the component in scene files
    r.field("isRotate", &UIElementAnimationController::isRotate);
    r.field("rotateSpeed", &UIElementAnimationController::rotateSpeed);
    r.field("isMoveCustom", &UIElementAnimationController::isMoveCustom);
    r.op("MoveIntoScreen", &UIElementAnimationController::MoveIntoScreen);
    r.op("MoveOutFromScreen", &UIElementAnimationController::MoveOutFromScreen);
}
