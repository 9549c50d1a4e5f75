/*
 * Each walk() call turns a wish in world directions into a place on the stick and moves the thumb
 * toward it, pressing first if it is up. The same call notes when the player last got somewhere,
 * which stuck() compares with the clock.
 */
#include "autoplay/stick_walker.h"

#include "autoplay/view.h"
#include "platform/core/game_object.h"
#include "platform/input/widget_hooks.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSlidePixels = 30.0f;  // a thumb slides this far a frame at most
constexpr float kHeadway = 0.5f;       // metres that count as getting somewhere
}  // namespace

// Finds the stick once and keeps its centre and reach. Nothing is pressed until this succeeds, and
// a failed search is tried again on the next walk().
bool StickWalker::locate()
{
    if (stick_ && reach_ > 0.0f) return true;
    const UiService* ui = UiService::current();
    GameObject* widget = ui ? ui->findWidget("MoveStick") : nullptr;
    const Joystick* stick = widget ? widget->getComponent<Joystick>() : nullptr;
    const RectTransform* rect = widget ? widget->getComponent<RectTransform>() : nullptr;
    if (!stick || !rect || !widgetHooks().locate || !widgetHooks().locate("MoveStick", centre_)) return false;
    stick_.reset(widget->getComponent<Joystick>());
    reach_ = stick->radius * rect->pixelsPerUnit().x;
    return reach_ > 0.0f;
}

void StickWalker::walk(Fingers& fingers, const View& view, const Vec2& world, double now)
{
    if (!locate()) return;
    // The stick walks along the view: its up is the view's forward on the ground, its right the view's right.
    const float yaw = glm::radians(view.yaw);
    // At yaw 90, forward is (1, 0) and right is (0, -1), so a wish to go along world +X becomes
    // (0, 1), straight up the stick.
    const Vec2 forward{std::sin(yaw), std::cos(yaw)}, right{std::cos(yaw), -std::sin(yaw)};
    Vec2 want{glm::dot(world, right), glm::dot(world, forward)};
    if (glm::length(want) > 1.0f) want = glm::normalize(want);
    const Vec2 target = want * reach_;
    // The first frame only puts the thumb down at the centre; sliding starts on the next call. The
    // progress clock restarts too, so an earlier walk cannot make this one look stuck.
    if (!thumb_.down) {
        fingers.press(thumb_, centre_);
        heldAt_ = {0, 0};
        progressFrom_ = view.position;
        progressAt_ = now;
        return;
    }
    const Vec2 step = target - heldAt_;
    const float length = glm::length(step);
    // With 100 pixels to go the thumb rests at 30, 60, 90 and then 100.
    heldAt_ += length > kSlidePixels ? step * (kSlidePixels / length) : step;
    fingers.move(thumb_, centre_ + heldAt_);
    Vec3 moved = view.position - progressFrom_;
    moved.y = 0.0f;
    // A stick held near its centre also resets the clock, since standing still on purpose is not
    // being stuck. Height was dropped above, so only ground covered counts.
    if (glm::length(moved) > kHeadway || glm::length(want) < 0.1f) {
        progressFrom_ = view.position;
        progressAt_ = now;
    }
}

void StickWalker::stop(Fingers& fingers)
{
    fingers.lift(thumb_);
    heldAt_ = {0, 0};
}
