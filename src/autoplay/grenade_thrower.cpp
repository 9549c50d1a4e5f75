#include "autoplay/grenade_thrower.h"

#include "autoplay/look_hand.h"
#include "autoplay/player_skill.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/kit/throwables.h"
#include "platform/render/camera.h"

namespace {
constexpr float kKnotRadius = 4.0f;      // metres: soldiers this close share one blast
constexpr double kWaitForKnot = 10.0;    // then a lone soldier is worth a grenade too
constexpr float kAimTolerance = 0.8f;    // degrees
constexpr float kTooClose = 6.0f;        // metres: nobody throws at his own feet
constexpr double kReleaseWait = 1.5;     // the grenade should leave the hand by then
constexpr double kLongestFlight = 8.0;
constexpr double kSeenJustBefore = 0.25; // a sighting this close to the blast marks where it went off

// The grenade the player threw last, as he sees it leave his hand.
GameObject* lastThrown(const View& view)
{
    if (!view.camera) return nullptr;
    const Transform* rig = &view.camera->transform();
    while (rig->parent()) rig = rig->parent();
    const Throwables* kit = rig->gameObject().getComponentInChildren<Throwables>();
    return kit ? kit->lastThrown() : nullptr;
}
}  // namespace

bool GrenadeThrower::knot(const Sight& sight, int fewest, Vec3& centre) const
{
    int best = 0;
    float bestDistance = 1e9f;
    for (const SeenSoldier& a : sight.seen()) {
        if (a.down) continue;
        Vec3 sum{0, 0, 0};
        int count = 0;
        for (const SeenSoldier& b : sight.seen())
            if (!b.down && glm::distance(a.feet, b.feet) <= kKnotRadius) {
                sum += b.feet;
                ++count;
            }
        const Vec3 middle = sum / static_cast<float>(count);
        const float distance = glm::distance(middle, a.feet);
        if (count > best || (count == best && distance < bestDistance)) {
            best = count;
            bestDistance = distance;
            centre = middle;
        }
    }
    return best >= fewest && best > 0;
}

void GrenadeThrower::watchFlight(const View& view, double now)
{
    GameObject* g = grenade_.get();
    if (!g) return;
    const Vec3 at = g->transform().position();
    if (Sight::shows(view, at, g)) {
        grenadeSeen_ = true;
        lastSeen_ = at;
        lastSeenAt_ = now;
    }
}

bool GrenadeThrower::play(const Sight& sight, const View& view, LookHand& hand, Fingers& fingers, Finger& button,
                          Dice& dice, double now, bool& buttonTapped)
{
    buttonTapped = false;
    switch (stage_) {
    case Stage::Choosing: {
        const bool waitedLong = noKnotSince_ >= 0.0 && now - noKnotSince_ > kWaitForKnot;
        Vec3 centre;
        if (!knot(sight, waitedLong ? 1 : 2, centre)) {
            if (noKnotSince_ < 0.0) noKnotSince_ = now;
            return false;
        }
        const Vec3 flat{centre.x - view.position.x, 0.0f, centre.z - view.position.z};
        if (glm::length(flat) < kTooClose) return false;
        noKnotSince_ = -1.0;
        spot_ = centre;
        throwAngles_ = {yawOf(flat), aim_.pitchFor(glm::length(flat))};
        stage_ = Stage::Aiming;
        stageSince_ = now;
        [[fallthrough]];
    }
    case Stage::Aiming:
        hand.lookAt(throwAngles_, {0, 0}, kAimTolerance);
        if (hand.restsOn(view, throwAngles_, kAimTolerance) && !button.down && fingers.tap(button, "Throw", dice, 3)) {
            buttonTapped = true;
            Log::info("Autoplayer: grenade at the knot around ", spot_.x, ", ", spot_.z, ", looking ", view.pitch, " up");
            from_ = view.position;
            thrownYaw_ = view.yaw;
            thrownPitch_ = view.pitch;
            stage_ = Stage::Released;
            stageSince_ = now;
        } else if (now - stageSince_ > 6.0) {
            stage_ = Stage::Choosing;  // the knot broke up or the view never got there
        }
        return true;
    case Stage::Released:
        // Eyes back down on the knot to see where it comes down.
        hand.lookAt(view.anglesTo(spot_), {0, 0}, 1.0f);
        if (GameObject* g = lastThrown(view)) {
            grenade_.reset(g);
            grenadeSeen_ = false;
            lastSeenAt_ = -1e9;
            stage_ = Stage::InFlight;
            stageSince_ = now;
            ++thrown_;
        } else if (now - stageSince_ > kReleaseWait) {
            stage_ = Stage::Choosing;  // the throw did not happen
        }
        return true;
    case Stage::InFlight:
        hand.lookAt(view.anglesTo(spot_), {0, 0}, 1.0f);
        watchFlight(view, now);
        if (!grenade_ || now - stageSince_ > kLongestFlight) {
            // It went off: where it was last seen is where it landed.
            if (grenadeSeen_ && now - lastSeenAt_ <= kSeenJustBefore) {
                const Vec3 out{lastSeen_.x - from_.x, 0.0f, lastSeen_.z - from_.z};
                const Vec3 ahead = directionOf(thrownYaw_, 0.0f);
                aim_.landed(thrownPitch_, glm::dot(out, ahead));
                const Vec3 wanted{spot_.x - from_.x, 0.0f, spot_.z - from_.z};
                Log::info("Autoplayer: the grenade went off ", glm::dot(out, ahead), " m out, ", glm::length(wanted),
                          " m wanted");
            }
            stage_ = Stage::Settling;
            stageSince_ = now;
            settleFor_ = dice.uniform(0.8f, 1.2f);
        }
        return true;
    case Stage::Settling:
        // The smoke clears and the panel counts the dead before the next throw.
        hand.lookAt(view.anglesTo(spot_), {0, 0}, 1.0f);
        if (now - stageSince_ > settleFor_) stage_ = Stage::Choosing;
        return true;
    }
    return false;
}
