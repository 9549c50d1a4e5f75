#include "autoplay/look_hand.h"

#include "autoplay/view.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFirstGuess = 0.1f;       // degrees a pixel, before the first swipe was watched
constexpr float kProbePixels = 80.0f;     // the first swipe at a new view is a short one
constexpr float kCountedPixels = 0.12f;   // the controls ignore a frame's drag of 0.1 pixel or less
constexpr float kTremble = 0.05f;         // a resting thumb's shake, below what counts
constexpr double kRestTimeout = 0.3;      // a picture that never settles: correct anyway

float screenW() { return static_cast<float>(std::max(1, Screen::width())); }
float screenH() { return static_cast<float>(std::max(1, Screen::height())); }
}  // namespace

LookHand::LookHand(Dice& dice, const PlayerTraits& traits)
    : dice_(dice), traits_(traits), calibration_(kFirstGuess * std::exp(dice.normal(0.4f)))
{
}

void LookHand::watch(const View& view, double now)
{
    const Vec2 angles{view.yaw, view.pitch};
    if (!seen_) {
        seen_ = true;
        lastAngles_ = angles;
        lastPosition_ = view.position;
        lastFieldOfView_ = view.fieldOfView;
        return;
    }
    const Vec2 change{math::deltaAngle(lastAngles_.x, angles.x), angles.y - lastAngles_.y};
    // The view jumped (a new firing point, the scope easing, slow motion): not the thumb's doing.
    const bool jumped = glm::distance(view.position, lastPosition_) > 0.3f ||
                        std::abs(view.fieldOfView - lastFieldOfView_) > 0.05f || Time::timeScale() < 0.99f;
    lastAngles_ = angles;
    lastPosition_ = view.position;
    lastFieldOfView_ = view.fieldOfView;
    if (jumped) {
        watch_.valid = false;
        stillFrames_ = 0;
        return;
    }
    // At rest when the picture moves no more than the followed drift, by a tenth of a screen pixel.
    const Vec2 expected = driftSent_ * calibration_.degreesPerPixel(view.fieldOfView);
    const float still = 0.1f * view.degreesPerScreenPixel();
    if (!stroke_.active && glm::length(change - expected) < still) ++stillFrames_;
    else stillFrames_ = 0;

    if (awaitingRest_ && (settled() || now - strokeEndedAt_ > kRestTimeout)) {
        awaitingRest_ = false;
        nextStrokeAt_ = now + dice_.delay(traits_.correctionSeconds);
    }
    if (!settled()) return;
    // From rest to rest: how far the picture turned for the pixels dragged.
    if (watch_.valid && !watch_.followed && watch_.fieldOfView == view.fieldOfView && std::abs(view.pitch) < 80.0f) {
        const Vec2 turned{math::deltaAngle(watch_.start.x, angles.x), angles.y - watch_.start.y};
        calibration_.learn(view.fieldOfView, watch_.pixels, turned);
    }
    watch_ = Watch{true, false, angles, {0, 0}, view.fieldOfView};
}

void LookHand::lookAt(const Vec2& angles, const Vec2& drift, float toleranceDegrees)
{
    hasGoal_ = true;
    goal_ = angles;
    drift_ = drift;
    tolerance_ = toleranceDegrees;
}

void LookHand::kicked()
{
    watch_.valid = false;
    stillFrames_ = 0;
}

bool LookHand::restsOn(const View& view, const Vec2& angles, float toleranceDegrees) const
{
    return settled() && glm::length(view.turnTo(angles)) <= toleranceDegrees;
}

void LookHand::startStroke(const Vec2& turn, float degreesPerPixel, bool known)
{
    Vec2 pixels = turn / degreesPerPixel;
    const float length = glm::length(pixels);
    if (!known && length > kProbePixels) pixels *= kProbePixels / length;
    // A swipe is never exactly as long as meant.
    pixels *= 1.0f + dice_.normal(traits_.swipeError);
    const int frames = std::max(1, static_cast<int>(std::ceil(glm::length(pixels) / traits_.swipePixelsPerFrame)));
    stroke_ = Stroke{true, pixels / static_cast<float>(frames), frames};
    ++swipes_;
}

Vec2 LookHand::gripPoint(const Vec2& heading)
{
    // The thumb goes down on the side it will swipe away from, off every widget.
    Vec2 p{0, 0};
    for (int attempt = 0; attempt < 12; ++attempt) {
        const float x = heading.x > 1.0f ? dice_.uniform(0.1f, 0.3f) : heading.x < -1.0f ? dice_.uniform(0.45f, 0.65f)
                                                                                      : dice_.uniform(0.25f, 0.5f);
        const float y = heading.y > 1.0f ? dice_.uniform(0.15f, 0.4f) : heading.y < -1.0f ? dice_.uniform(0.55f, 0.8f)
                                                                                       : dice_.uniform(0.35f, 0.65f);
        p = {x * screenW(), y * screenH()};
        if (!UI::widgetAt(p)) break;
    }
    return p;
}

bool LookHand::roomFor(const Vec2& next) const
{
    return next.x >= 0.05f * screenW() && next.x <= 0.7f * screenW() && next.y >= 0.1f * screenH() &&
           next.y <= 0.85f * screenH() && !UI::widgetAt(next);
}

void LookHand::act(Fingers& fingers, const View& view, double now)
{
    driftSent_ = {0, 0};
    if (!hasGoal_) return;

    const float k = calibration_.degreesPerPixel(view.fieldOfView);
    Vec2 pixels{0, 0};
    if (!stroke_.active && !awaitingRest_ && now >= nextStrokeAt_) {
        const Vec2 turn = view.turnTo(goal_);
        if (glm::length(turn) > tolerance_ * 0.7f) startStroke(turn, k, calibration_.known(view.fieldOfView));
    }
    if (stroke_.active) {
        pixels += stroke_.step;
        if (--stroke_.framesLeft <= 0) {
            stroke_.active = false;
            awaitingRest_ = true;
            strokeEndedAt_ = now;
        }
    }
    const Vec2 follow = drift_ / k;
    if (glm::length(follow) > 0.0f) watch_.followed = true;

    // The controls take a frame's drag only above a tenth of a pixel: smaller
    // parts wait until they add up.
    Vec2 send = pixels + follow + carry_;
    carry_ = {0, 0};
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(send[axis]) < kCountedPixels) {
            carry_[axis] = send[axis];
            send[axis] = 0.0f;
        }

    if (!thumb_.down) {
        carry_ += send;  // the thumb first has to touch down
        fingers.press(thumb_, gripPoint(carry_ + stroke_.step * static_cast<float>(stroke_.framesLeft)));
        return;
    }
    if (send.x == 0.0f && send.y == 0.0f) {
        trembleSign_ = !trembleSign_;
        send.x = trembleSign_ ? kTremble : -kTremble;
    }
    const Vec2 next = thumb_.position + send;
    if (!roomFor(next)) {
        // Out of room: lift, put the thumb back down and go on from there.
        carry_ += send;
        fingers.lift(thumb_);
        return;
    }
    const bool dragged = std::abs(send.x) > kTremble || std::abs(send.y) > 0.0f;
    driftSent_ = dragged ? follow : Vec2{0, 0};
    if (dragged && glm::length(follow) == 0.0f) stillFrames_ = 0;
    watch_.pixels += send;
    fingers.move(thumb_, next);
}

void LookHand::letGo(Fingers& fingers)
{
    stroke_.active = false;
    carry_ = {0, 0};
    hasGoal_ = false;
    fingers.lift(thumb_);
}
