/*
 * Turns reported hits into HUD images that fade by themselves. The static calls find the scene's
 * instance and merely record the kind or side of the hit and the time its display ends. LateUpdate
 * works out every image's alpha from the time left, so no step is needed to switch an effect off.
 * The visibility getters compare the same end times with the clock and so keep in step with the
 * picture.
 */
#include "mission/hit_feedback.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace {

// Callers may pass a strength outside 0 to 1 and an image the scene left unset.
void setAlpha(Image* image, float alpha)
{
    if (image) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

void HitFeedback::enemyHit(bool head)
{
    if (HitFeedback* feedback = instance()) feedback->showEnemyHit(head);
}

void HitFeedback::playerHitFrom(const Vec3& attacker)
{
    if (HitFeedback* feedback = instance()) feedback->showPlayerHit(attacker);
}

void HitFeedback::OnEnable()
{
    registerInstance(*this);
    // Run once at once, so the images take their computed alpha instead of the one they were saved
    // with; with no hit recorded that is zero.
    LateUpdate();
}

void HitFeedback::showEnemyHit(bool head)
{
    const double now = Time::unscaledTimeAsDouble();
    // A body hit right after a head shot does not hide the head shot's marker.
    if (head || !headMarkerVisible()) {
        // Kind and end time change together, because LateUpdate divides the time left by the
        // duration that belongs to head_. A new head shot restarts the marker.
        head_ = head;
        markerUntil_ = now + (head ? headMarkerSeconds : markerSeconds);
    }
}

void HitFeedback::showPlayerHit(const Vec3& attacker)
{
    side_ = sideOf(attacker);
    hurtUntil_ = Time::unscaledTimeAsDouble() + hurtSeconds;
}

// Compares the attacker's offset along the view's right with that along its level forward; the
// larger one decides. With 3 across and 2 ahead the side is Right; with 2 and 2 the tie goes to
// Front.
HitFeedback::Side HitFeedback::sideOf(const Vec3& attacker)
{
    const Camera* camera = Camera::main();
    if (!camera) return Side::Front;
    const Transform& view = camera->transform();
    const Vec3 to = attacker - view.position();
    const float across = glm::dot(to, view.right());
    Vec3 ahead = view.forward();
    ahead.y = 0.0f;
    // Looking straight up or down leaves almost no level forward, and normalizing a zero vector
    // gives no usable numbers, so it is then used as it is and `along` stays near zero.
    const float along = glm::dot(Vec3(to.x, 0.0f, to.z), glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : ahead);
    if (std::abs(across) > std::abs(along)) return across > 0.0f ? Side::Right : Side::Left;
    return along >= 0.0f ? Side::Front : Side::Back;
}

bool HitFeedback::markerVisible() const { return Time::unscaledTimeAsDouble() < markerUntil_; }

bool HitFeedback::headMarkerVisible() const { return head_ && markerVisible(); }

HitFeedback::Side HitFeedback::hurtSide() const
{
    return Time::unscaledTimeAsDouble() < hurtUntil_ ? side_ : Side::None;
}

void HitFeedback::LateUpdate()
{
    const double now = Time::unscaledTimeAsDouble();
    const float markerLeft = static_cast<float>(markerUntil_ - now);
    // With 0.2 seconds in all, 0.1 left gives 0.5, which times three is capped at full; 0.04 left
    // gives 0.2 and so an alpha of 0.6.
    const float markerFade = markerLeft > 0.0f ? markerLeft / (head_ ? headMarkerSeconds : markerSeconds) : 0.0f;
    // Full strength for most of its time, then a quick fade.
    const float markerAlpha = std::min(1.0f, markerFade * 3.0f);
    setAlpha(marker.get(), head_ ? 0.0f : markerAlpha);
    setAlpha(headMarker.get(), head_ ? markerAlpha : 0.0f);

    const float hurtLeft = static_cast<float>(hurtUntil_ - now);
    // Full strength lasts for the first third of the time only: with 0.7 seconds in all, 0.35 left
    // gives 0.75.
    const float hurt = hurtLeft > 0.0f ? std::min(1.0f, hurtLeft / hurtSeconds * 1.5f) : 0.0f;
    setAlpha(vignette.get(), hurt * vignetteAlpha);
    // side_ keeps its last value after the fade; it is `hurt` at zero that darkens the arc.
    setAlpha(arcLeft.get(), side_ == Side::Left ? hurt : 0.0f);
    setAlpha(arcRight.get(), side_ == Side::Right ? hurt : 0.0f);
    setAlpha(arcFront.get(), side_ == Side::Front ? hurt : 0.0f);
    setAlpha(arcBack.get(), side_ == Side::Back ? hurt : 0.0f);
}

LONGSHOT_COMPONENT(HitFeedback)
{
    r.field("marker", &HitFeedback::marker);
    r.field("headMarker", &HitFeedback::headMarker);
    r.field("vignette", &HitFeedback::vignette);
    r.field("arcLeft", &HitFeedback::arcLeft);
    r.field("arcRight", &HitFeedback::arcRight);
    r.field("arcFront", &HitFeedback::arcFront);
    r.field("arcBack", &HitFeedback::arcBack);
    r.field("markerSeconds", &HitFeedback::markerSeconds);
    r.field("headMarkerSeconds", &HitFeedback::headMarkerSeconds);
    r.field("hurtSeconds", &HitFeedback::hurtSeconds);
    r.field("vignetteAlpha", &HitFeedback::vignetteAlpha);
}
