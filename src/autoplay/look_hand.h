// The thumb that turns the view. It swipes toward where the player wants to
// look, lets the picture come to rest, and corrects what is left after a
// short pause, as a person aims: a quick swipe, then smaller ones. How far
// to swipe comes from LookCalibration, which learns from every swipe how far
// the picture turned. A spot that drifts across the view is followed by a
// steady drag. Between swipes the thumb stays down and trembles by less than
// the controls count, so it never leaves the view turning on its own, and it
// never relies on a still finger doing anything.
#pragma once

#include "autoplay/fingers.h"
#include "autoplay/look_calibration.h"
#include "autoplay/player_skill.h"
#include "platform/core/math.h"

struct View;

class LookHand {
public:
    LookHand(Dice& dice, const PlayerTraits& traits);

    // Once a frame, before deciding: what the picture did since the last frame.
    void watch(const View& view, double now);
    // Where to look this frame (world yaw, pitch), how fast that spot drifts
    // (degrees a frame) and how near is near enough.
    void lookAt(const Vec2& angles, const Vec2& drift, float toleranceDegrees);
    // The gun kicked the view: what it does next is not the thumb's doing.
    void kicked();
    // This frame's thumb movement, toward the spot set this frame.
    void act(Fingers& fingers, const View& view, double now);
    // Hands off the screen (the briefing, slow motion, the result): the thumb
    // lifts and waits for the next spot to look at.
    void letGo(Fingers& fingers);

    // The picture has come to rest (or moves only with the followed drift).
    bool settled() const { return stillFrames_ >= kStillFrames; }
    // At rest and within `tolerance` degrees of these angles.
    bool restsOn(const View& view, const Vec2& angles, float toleranceDegrees) const;
    const LookCalibration& calibration() const { return calibration_; }
    int swipes() const { return swipes_; }

private:
    // The picture answers a drag a frame or two late (the controls, then the
    // look, then the camera easing after it): rest is this many still frames
    // after the last drag.
    static constexpr int kStillFrames = 3;
    struct Stroke {
        bool active = false;
        Vec2 step{0, 0};  // pixels a frame
        int framesLeft = 0;
    };
    // A stretch of dragging watched from one rest to the next.
    struct Watch {
        bool valid = false;
        bool followed = false;  // a drift was followed: the ends are not at rest
        Vec2 start{0, 0};       // yaw, pitch at the rest it started from
        Vec2 pixels{0, 0};
        float fieldOfView = 0.0f;
    };

    void startStroke(const Vec2& turn, float degreesPerPixel, bool known);
    Vec2 gripPoint(const Vec2& heading);
    bool roomFor(const Vec2& next) const;

    Dice& dice_;
    const PlayerTraits& traits_;
    LookCalibration calibration_;
    Finger thumb_{0};
    bool hasGoal_ = false;
    Vec2 goal_{0, 0}, drift_{0, 0};
    float tolerance_ = 0.1f;
    Stroke stroke_;
    Vec2 carry_{0, 0};      // drag too small to count yet, sent with the next
    Vec2 driftSent_{0, 0};  // pixels of following drag sent last frame
    bool trembleSign_ = false;
    // The picture frame to frame.
    bool seen_ = false;
    Vec2 lastAngles_{0, 0};
    Vec3 lastPosition_{0, 0, 0};
    float lastFieldOfView_ = 0.0f;
    int stillFrames_ = 0;
    bool awaitingRest_ = false;  // a stroke ended; the next waits for the picture to settle
    double strokeEndedAt_ = -1e9;
    double nextStrokeAt_ = 0.0;
    Watch watch_;
    int swipes_ = 0;
};
