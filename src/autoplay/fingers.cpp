/*
 * Turns pixel positions into touches queued on the input service and ends taps when their time is
 * up. begin has to run first, since press, move and lift do nothing without the service it stores.
 * A timed tap goes through press, then leaves a pointer to its Finger in held_, so that Finger
 * must outlive the tap; a later begin lifts it.
 */
#include "autoplay/fingers.h"

#include "autoplay/player_skill.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/screen.h"

#include <algorithm>

namespace {
// At least 1, so the divisions below hold for a zero-sized screen.
float screenW() { return static_cast<float>(std::max(1, Screen::width())); }
float screenH() { return static_cast<float>(std::max(1, Screen::height())); }
}  // namespace

void Fingers::begin(InputService& input)
{
    input_ = &input;
    // A finger already lifted elsewhere only gives up its slot, as lift ignores one that is not
    // down.
    for (Finger*& f : held_)
        if (f && (!f->down || (f->upFrame >= 0 && Time::frameCount() >= f->upFrame))) {
            lift(*f);
            f = nullptr;
        }
}

void Fingers::press(Finger& finger, const Vec2& pixels)
{
    if (!input_) return;
    finger.down = true;
    finger.position = pixels;
    finger.upFrame = -1;
    // The service takes 0..1 from the top-left, as a person sees the screen.
    input_->queueTouch(finger.id, TouchPhase::Began, pixels.x / screenW(), 1.0f - pixels.y / screenH());
}

void Fingers::move(Finger& finger, const Vec2& pixels)
{
    if (!input_ || !finger.down) return;
    finger.position = pixels;
    input_->queueTouch(finger.id, TouchPhase::Moved, pixels.x / screenW(), 1.0f - pixels.y / screenH());
}

void Fingers::lift(Finger& finger)
{
    if (!input_ || !finger.down) return;
    finger.down = false;
    finger.upFrame = -1;
    input_->queueTouch(finger.id, TouchPhase::Ended, -1.0f, -1.0f);
}

bool Fingers::tap(Finger& finger, std::string_view widget, Dice& dice, int holdFrames)
{
    if (finger.down || !widgetHooks().locate) return false;
    Vec2 centre;
    if (!widgetHooks().locate(widget, centre)) return false;
    // A fingertip is never dead centre.
    press(finger, centre + Vec2(dice.uniform(-8.0f, 8.0f), dice.uniform(-8.0f, 8.0f)));
    // Set after press, which resets upFrame to -1: with holdFrames 3, a tap in frame 100 lifts in
    // frame 103.
    finger.upFrame = holdFrames > 0 ? Time::frameCount() + holdFrames : -1;
    if (holdFrames > 0) letGoLater(finger);
    ++taps_;
    return true;
}

void Fingers::letGoLater(Finger& finger)
{
    for (Finger*& f : held_)
        if (!f || f == &finger) {
            f = &finger;
            return;
        }
}
