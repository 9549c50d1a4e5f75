// The thumb on the HUD's walk stick. It goes down on the stick's centre and
// slides toward where the player wants to go, worked out from the way the
// view faces (the stick walks along the view), so the player can walk one
// way while looking another. A walk that makes no headway for a while is
// noticed as stuck, as a person notices he is pressed against a wall.
#pragma once

#include "autoplay/fingers.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class Joystick;
struct View;

class StickWalker {
public:
    // Walks this frame toward `world` (x, z; length up to 1 for full speed).
    void walk(Fingers& fingers, const View& view, const Vec2& world, double now);
    // The thumb comes off the stick: the player stops.
    void stop(Fingers& fingers);
    bool walking() const { return thumb_.down; }
    // Steering, yet no more than half a metre further in the last 1.5 s.
    bool stuck(double now) const { return walking() && now - progressAt_ > 1.5; }

private:
    bool locate();

    Finger thumb_{3};
    Ref<Joystick> stick_;
    Vec2 centre_{0, 0};   // screen pixels from the bottom-left
    float reach_ = 0.0f;  // pixels from the centre to the rim
    Vec2 heldAt_{0, 0};   // where the thumb rests now, off the centre
    Vec3 progressFrom_{0, 0, 0};
    double progressAt_ = 0.0;
};
