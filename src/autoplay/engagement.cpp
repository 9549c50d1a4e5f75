#include "autoplay/engagement.h"

#include "platform/render/screen.h"

#include <algorithm>

namespace {
constexpr double kForgetUnseen = 1.2;  // seconds a target out of sight is still waited for
constexpr double kSwitchUnseen = 0.4;  // ... unless another soldier is in sight meanwhile
constexpr float kHeadNow = 0.15f;      // share of targets a player goes for the head unasked
constexpr float kFirePixels = 1.5f;    // the crosshair looks on the spot when this close
// A player told to take heads breathes and steadies each shot: it strays half as far.
constexpr float kSteadiedShot = 0.5f;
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

void Engagement::drawError()
{
    const float steadied = careful_ ? kSteadiedShot : 1.0f;
    const float spread = steadied * traits_.aimErrorPixels * static_cast<float>(Screen::height()) / 720.0f;
    errorPixels_ = {dice_.normal(spread), dice_.normal(spread)};
}

void Engagement::choose(const Sight& sight, const View& view, double now, bool wantHead)
{
    const SeenSoldier* best = nullptr;
    float bestScore = 1e9f;
    for (const SeenSoldier& s : sight.seen()) {
        if (s.down || (wantHead && !s.headShows)) continue;
        const Vec3 point = s.bodyShows ? s.body : s.headShows ? s.head : s.legs;
        const float off = math::angleBetween(view.forward, glm::normalize(point - view.position));
        const float score = off + dice_.uniform(0.0f, 4.0f);
        if (score < bestScore) {
            bestScore = score;
            best = &s;
        }
    }
    target_ = best ? best->who : Ref<TerroristController>();
    if (!best) return;
    chosenAt_ = lastSeenAt_ = now;
    reactAt_ = now + dice_.delay(traits_.reactionSeconds);
    if (wantHead || (best->headShows && dice_.chance(kHeadNow))) part_ = Part::Head;
    else part_ = best->bodyShows ? Part::Body : best->headShows ? Part::Head : Part::Legs;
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
        return;
    }
    lastSeenAt_ = now;
    // The part he goes for, or another that shows when it hides (never when heads are wanted).
    if (!shows(*seen, part_) && !wantHead) {
        const Part other = seen->bodyShows ? Part::Body : seen->headShows ? Part::Head : Part::Legs;
        if (other != part_) {
            part_ = other;
            trackingDrift_ = false;
        }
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
