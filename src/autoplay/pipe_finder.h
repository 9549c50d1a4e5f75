// The hostage rescue, as a player plays it: the hint panel comes up, he taps
// HINT, reads it and taps GOT IT. When the hint says to shoot a pipe and
// names its colour, he looks for a long pipe of that colour drawn on screen
// and shoots the part of it nearest the crosshair.
#pragma once

#include "autoplay/view.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

class Dice;
class Fingers;
class MeshRenderer;
struct Finger;

class PipeFinder {
public:
    PipeFinder();
    // The hint panel, before anything else on screen: true while it has the hands.
    bool readHint(Fingers& fingers, Finger& button, Dice& dice, double unscaledNow);
    // A pipe to shoot was named.
    bool wanted() const { return wanted_; }
    const std::string& hint() const { return hint_; }
    // Once a frame while wanted: the shown pipe piece nearest the crosshair.
    bool find(const View& view, double now, Vec2& aim, float& tolerance);

    // Whether a drawn piece looks like a long pipe of this colour (r, g, b).
    static bool looksLikePipe(const MeshRenderer& renderer, const Vec3& colour);

private:
    void gather(double now);

    std::string hint_;
    bool wanted_ = false;
    Vec3 colour_{0, 0, 0};
    double readUntil_ = -1.0;  // reading the hint until then
    double gatheredAt_ = -1e9;
    std::vector<Ref<MeshRenderer>> pipes_;
    std::vector<MeshRenderer*> scratch_;
};
