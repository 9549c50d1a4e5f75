#include "autoplay/engagement.h"

#include "autoplay/civilian_eye.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"

#include <algorithm>

namespace {
constexpr double kForgetUnseen = 1.2;  // seconds a target out of sight is still waited for
constexpr double kSwitchUnseen = 0.4;  // ... unless another soldier is in sight meanwhile
constexpr float kHeadNow = 0.15f;      // share of targets a player goes for the head unasked
constexpr float kFirePixels = 1.5f;    // the crosshair looks on the spot when this close
// A player told to take heads breathes and steadies each shot: it strays half as far.
constexpr float kSteadiedShot = 0.5f;
// Seconds a player waits for a civilian to step out of the way before turning to another soldier...
constexpr double kBlockedSwitch = 0.8;
// ... or, with nobody else to shoot, before looking elsewhere and leaving this one for a while.
constexpr double kBlockedGiveUp = 4.0;
constexpr double kPassOverFor = 6.0;
constexpr float kCoveredPenalty = 30.0f;  // degrees: a soldier with a civilian in front is taken last
}  // namespace

bool Engagement::anyStanding(const Sight& sight)
{
    for (const SeenSoldier& s : sight.seen())
        if (!s.down) return true;
    return false;
}

bool Engagement::shows(const SeenSoldier& s, Part part)
{
    return part == Part::Head ? s.headShows : part == Part::Body ? s.bodyShows : s.legsShows;
}

Vec3 Engagement::pointOf(const SeenSoldier& s, Part part)
{
    return part == Part::Head ? s.head : part == Part::Body ? s.body : s.legs;
}

bool Engagement::clear(const SeenSoldier& s, Part part, const View& view, bool wantHead) const
{
    if ((wantHead && part != Part::Head) || !shows(s, part)) return false;
    if (!civilians_) return true;
    // Wide enough that the shot, strayed by this one's error, still passes clear.
    const float margin = tolerance(view) + glm::length(errorPixels_) * view.degreesPerScreenPixel();
    return !civilians_->inLineOfFire(view.anglesTo(pointOf(s, part)), margin);
}

bool Engagement::anyClear(const SeenSoldier& s, const View& view, bool wantHead, Part& part) const
{
    for (const Part p : {Part::Body, Part::Head, Part::Legs})
        if (clear(s, p, view, wantHead)) {
            part = p;
            return true;
        }
    return false;
}

bool Engagement::someoneElseClear(const Sight& sight, const View& view, bool wantHead) const
{
    Part part = Part::Body;
    for (const SeenSoldier& s : sight.seen())
        if (!s.down && s.who.get() != target_.get() && anyClear(s, view, wantHead, part)) return true;
    return false;
}

void Engagement::drawError()
{
    const float steadied = careful_ ? kSteadiedShot : 1.0f;
    const float spread = steadied * traits_.aimErrorPixels * static_cast<float>(Screen::height()) / 720.0f;
    errorPixels_ = {dice_.normal(spread), dice_.normal(spread)};
}

void Engagement::choose(const Sight& sight, const View& view, double now, bool wantHead, const GameObject* besides)
{
    const SeenSoldier* best = nullptr;
    float bestScore = 1e9f;
    Part clearPart = Part::Body;
    for (const SeenSoldier& s : sight.seen()) {
        if (s.down || (wantHead && !s.headShows) || s.who.get() == besides) continue;
        const bool open = anyClear(s, view, wantHead, clearPart);
        if (!open && s.who.get() == passedOver_.get() && now < passedOverUntil_) continue;
        const Vec3 point = s.bodyShows ? s.body : s.headShows ? s.head : s.legs;
        const float off = math::angleBetween(view.forward, glm::normalize(point - view.position));
        const float score = off + dice_.uniform(0.0f, 4.0f) + (open ? 0.0f : kCoveredPenalty);
        if (score < bestScore) {
            bestScore = score;
            best = &s;
        }
    }
    target_ = best ? best->who : Ref<GameObject>();
    blockedSince_ = -1.0;
    if (!best) return;
    chosenAt_ = lastSeenAt_ = now;
    reactAt_ = now + dice_.delay(traits_.reactionSeconds);
    if (wantHead || (best->headShows && dice_.chance(kHeadNow))) part_ = Part::Head;
    else part_ = best->bodyShows ? Part::Body : best->headShows ? Part::Head : Part::Legs;
    // The part a civilian stands in front of gives way to one that is clear.
    if (!clear(*best, part_, view, wantHead) && anyClear(*best, view, wantHead, clearPart)) part_ = clearPart;
    trackingDrift_ = false;
    drift_ = {0, 0};
    drawError();
}

void Engagement::update(const Sight& sight, const View& view, double now, bool wantHead)
{
    careful_ = wantHead;
    const SeenSoldier* seen = sight.find(target_.get());
    // Gone from the picture for good, down, or out of sight too long: look for someone else.
    const double unseen = seen ? 0.0 : now - lastSeenAt_;
    const bool lost = !target_ || (seen && seen->down) || unseen > kForgetUnseen ||
                      (unseen > kSwitchUnseen && anyStanding(sight)) || (wantHead && part_ != Part::Head);
    if (lost) {
        choose(sight, view, now, wantHead);
        seen = sight.find(target_.get());
    }
    inSight_ = seen != nullptr;
    partShows_ = false;
    if (!seen) {
        drift_ = {0, 0};
        trackingDrift_ = false;
        blockedSince_ = -1.0;
        return;
    }
    lastSeenAt_ = now;
    Part other = part_;
    if (clear(*seen, part_, view, wantHead)) {
        blockedSince_ = -1.0;
    } else if (anyClear(*seen, view, wantHead, other)) {
        // Another part of him is clear of civilians and showing: that one.
        blockedSince_ = -1.0;
    } else {
        // Covered all over: the part he goes for, or another that shows when it hides (never when heads are wanted).
        if (!shows(*seen, part_) && !wantHead) other = seen->bodyShows ? Part::Body : seen->headShows ? Part::Head : Part::Legs;
        if (blockedSince_ < 0.0) blockedSince_ = now;
        const double waited = now - blockedSince_;
        if (waited > kBlockedSwitch && someoneElseClear(sight, view, wantHead)) {
            choose(sight, view, now, wantHead, target_.get());
            seen = sight.find(target_.get());
            other = part_;
        } else if (waited > kBlockedGiveUp) {
            passedOver_ = target_;
            passedOverUntil_ = now + kPassOverFor;
            target_ = Ref<GameObject>();
            blockedSince_ = -1.0;
            seen = nullptr;
        }
        if (!seen) {
            inSight_ = false;
            drift_ = {0, 0};
            trackingDrift_ = false;
            return;
        }
    }
    if (other != part_) {
        part_ = other;
        trackingDrift_ = false;
    }
    partShows_ = shows(*seen, part_);
    const Vec2 angles = view.anglesTo(pointOf(*seen, part_));
    if (trackingDrift_) {
        const Vec2 moved{math::deltaAngle(angles_.x, angles.x), angles.y - angles_.y};
        drift_ = drift_ * 0.7f + moved * 0.3f;
    }
    trackingDrift_ = true;
    angles_ = angles;
}

Vec2 Engagement::aim(const View& view) const { return angles_ + errorPixels_ * view.degreesPerScreenPixel(); }

float Engagement::tolerance(const View& view) const { return kFirePixels * view.degreesPerScreenPixel(); }

void Engagement::shotFired() { drawError(); }
