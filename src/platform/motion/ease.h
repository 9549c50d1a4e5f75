// Easing curves: progress 0..1 in, eased progress out. Every curve starts at
// 0; all but PingPong end at exactly 1. PingPong goes out and back within one
// run (0 -> 1 -> 0), so a looping ping-pong tween swings back and forth.
#pragma once

enum class Ease { Linear, OutBack, PingPong, InQuad, OutQuad, InOutQuad, InOutSine, InBack };

namespace ease {
float evaluate(Ease curve, float t);
}
