// The soldier the player is after. He is chosen among the soldiers on
// screen (the one nearest the crosshair), but the player acts on him only
// after his reaction time. He aims at the head when the task asks for head
// shots and mostly at the body otherwise, each shot with its own aim error,
// so a shot can miss. A target that drops out of sight is watched for a
// moment where he was last seen, then given up. A civilian in front of
// the aimed part sends the aim to another part that is clear (the head
// over a shopper's shoulder); with none clear for a moment, the player
// turns to another soldier who can be shot, as one does rather than wait
// on a crowd.
#pragma once

#include "autoplay/player_skill.h"
#include "autoplay/sight.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class CivilianEye;
class GameObject;

class Engagement {
public:
    Engagement(Dice& dice, const PlayerTraits& traits) : dice_(dice), traits_(traits) {}

    // The eye for civilians: a part with one in the way is no mark.
    void mindCivilians(const CivilianEye* eye) { civilians_ = eye; }

    // Once a frame, after the sight: keep, drop or choose the target.
    void update(const Sight& sight, const View& view, double now, bool wantHead);

    bool active() const { return static_cast<bool>(target_); }
    const GameObject* target() const { return target_.get(); }
    bool inSight() const { return inSight_; }
    // The reaction time since the target was chosen has passed.
    bool reacted(double now) const { return active() && now >= reactAt_; }
    double chosenAt() const { return chosenAt_; }
    bool aimsAtHead() const { return part_ == Part::Head; }

    // Where to look to put this shot where the player believes it goes.
    Vec2 aim(const View& view) const;
    // Degrees a frame the aimed spot moves across the view.
    Vec2 drift() const { return drift_; }
    // Near enough to pull the trigger, in degrees.
    float tolerance(const View& view) const;
    // No part of him the task takes shows clear: a civilian near the line to
    // each, or his head hidden when heads are wanted.
    bool blocked() const { return blockedSince_ >= 0.0; }
    // In sight, the aimed part showing, and reacted to.
    bool canFire(double now) const { return reacted(now) && inSight_ && partShows_; }
    // A shot went: the next one has its own error.
    void shotFired();

private:
    enum class Part { Head, Body, Legs };
    void choose(const Sight& sight, const View& view, double now, bool wantHead, const GameObject* besides = nullptr);
    // The part shows, is one the task takes, and no civilian is near the line to it.
    bool clear(const SeenSoldier& s, Part part, const View& view, bool wantHead) const;
    bool anyClear(const SeenSoldier& s, const View& view, bool wantHead, Part& part) const;
    bool someoneElseClear(const Sight& sight, const View& view, bool wantHead) const;
    void drawError();
    static bool shows(const SeenSoldier& s, Part part);
    static bool anyStanding(const Sight& sight);
    static Vec3 pointOf(const SeenSoldier& s, Part part);

    Dice& dice_;
    const PlayerTraits& traits_;
    const CivilianEye* civilians_ = nullptr;
    Ref<GameObject> target_;
    Part part_ = Part::Body;
    bool inSight_ = false;
    bool partShows_ = false;
    double chosenAt_ = 0.0, reactAt_ = 0.0, lastSeenAt_ = 0.0;
    double blockedSince_ = -1.0;  // every part of him covered by a civilian since then
    Ref<GameObject> passedOver_;  // a soldier left for now, a civilian always in front of him
    double passedOverUntil_ = 0.0;
    Vec2 angles_{0, 0};       // of the aimed point, last seen
    Vec2 drift_{0, 0};
    bool trackingDrift_ = false;
    Vec2 errorPixels_{0, 0};  // where this shot strays, in screen pixels
    bool careful_ = false;    // the task wants heads: each shot is steadied first
};
