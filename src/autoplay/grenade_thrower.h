// Throwing grenades as a player does: pick the biggest knot of soldiers in
// sight, look up over it as high as GrenadeAim says for that distance, press
// the grenade button, then look back down at the knot and watch the grenade
// come down. Where it was last seen before it went off tells GrenadeAim how
// far that lob carried, for the next one.
#pragma once

#include "autoplay/fingers.h"
#include "autoplay/grenade_aim.h"
#include "autoplay/sight.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class Dice;
class LookHand;

class GrenadeThrower {
public:
    // Once a frame while the player wants grenade kills and has grenades:
    // false when there is nothing to throw at and nothing in the air, so the
    // player looks around instead. Sets buttonTapped when it pressed the
    // grenade button.
    bool play(const Sight& sight, const View& view, LookHand& hand, Fingers& fingers, Finger& button, Dice& dice,
              double now, bool& buttonTapped);
    const GrenadeAim& aim() const { return aim_; }
    int thrown() const { return thrown_; }

private:
    enum class Stage { Choosing, Aiming, Released, InFlight, Settling };
    // The middle of the biggest knot of standing soldiers in sight (at least `fewest`).
    bool knot(const Sight& sight, int fewest, Vec3& centre) const;
    void watchFlight(const View& view, double now);

    GrenadeAim aim_;
    Stage stage_ = Stage::Choosing;
    Vec3 spot_{0, 0, 0};
    Vec2 throwAngles_{0, 0};
    Vec3 from_{0, 0, 0};
    float thrownYaw_ = 0.0f, thrownPitch_ = 0.0f;
    Ref<GameObject> grenade_;
    bool grenadeSeen_ = false;
    Vec3 lastSeen_{0, 0, 0};
    double lastSeenAt_ = -1e9;
    double stageSince_ = 0.0;
    float settleFor_ = 1.0f;
    double noKnotSince_ = -1.0;
    int thrown_ = 0;
};
