#include "autoplay/sight.h"

#include "characters/terrorist_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/layer_mask.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <algorithm>

namespace {
// The people drawn in the scene change rarely (a wave, a death): look the list over twice a second.
constexpr double kGatherEvery = 0.5;
constexpr float kLyingHead = 0.7f;    // a head this low over the feet belongs to a man down
constexpr float kSmallest = 3.0f;     // pixels tall: anything smaller goes unnoticed

std::uint32_t sightMask()
{
    static const std::uint32_t mask = LayerMask::everythingBut({"Ignore Raycast", "Player"}).bits;
    return mask;
}

Vec3 centreOf(const Collider& c) { return c.transform().transformPoint(c.center); }
}  // namespace

Sight::Sight()
{
    known_.reserve(64);
    seen_.reserve(64);
    scratch_.reserve(64);
    parts_.reserve(16);
}

void Sight::gatherSoldiers(double now)
{
    if (now - gatheredAt_ < kGatherEvery && now >= gatheredAt_) return;
    gatheredAt_ = now;
    scratch_.clear();
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy()) o->getComponents<TerroristController>(scratch_);
    known_.clear();
    for (TerroristController* s : scratch_) {
        Known k;
        k.who.reset(s);
        parts_.clear();
        s->gameObject().getComponentsInChildren<Collider>(parts_);
        for (Collider* c : parts_) {
            const GameObject& part = c->gameObject();
            if (part.compareTag("Head") && !k.head) k.head.reset(c);
            else if (part.compareTag("Body") && !k.body) k.body.reset(c);
            else if (part.compareTag("Legs") && !k.legs) k.legs.reset(c);
        }
        known_.push_back(k);
    }
}

bool Sight::shows(const View& view, const Vec3& point, const GameObject* own)
{
    if (!view.camera) return false;
    const Vec3 viewport = view.camera->worldToViewportPoint(point);
    if (viewport.z <= view.camera->nearClipPlane || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f ||
        viewport.y > 1.0f)
        return false;
    const Vec3 to = point - view.position;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    RaycastHit hit;
    if (!Physics::raycast(view.position, to / distance, distance, hit, sightMask())) return true;
    if (hit.distance >= distance - 0.05f) return true;
    // His own other parts in front do not hide him.
    for (const Transform* t = hit.transform; t && own; t = t->parent())
        if (&t->gameObject() == own) return true;
    return false;
}

void Sight::look(const View& view, double now)
{
    gatherSoldiers(now);
    seen_.clear();
    if (!view.camera) return;
    const float pixelsPerDegree = 1.0f / view.degreesPerScreenPixel();
    for (const Known& k : known_) {
        TerroristController* s = k.who.get();
        if (!s || !s->gameObject().activeInHierarchy()) continue;
        const GameObject* own = &s->gameObject();
        SeenSoldier seen;
        seen.who = k.who;
        seen.feet = s->transform().position();
        seen.head = k.head ? centreOf(*k.head.get()) : seen.feet + Vec3(0, 1.6f, 0);
        seen.body = k.body ? centreOf(*k.body.get()) : seen.feet + Vec3(0, 1.2f, 0);
        seen.legs = k.legs ? centreOf(*k.legs.get()) : seen.feet + Vec3(0, 0.5f, 0);
        seen.headShows = shows(view, seen.head, own);
        seen.bodyShows = shows(view, seen.body, own);
        seen.legsShows = shows(view, seen.legs, own);
        if (!seen.headShows && !seen.bodyShows && !seen.legsShows) continue;
        const float distance = std::max(0.1f, glm::distance(view.position, seen.body));
        const float tall = std::max(0.3f, glm::distance(seen.head, seen.feet) + 0.15f);
        seen.pixelsTall = glm::degrees(tall / distance) * pixelsPerDegree;
        if (seen.pixelsTall < kSmallest) continue;
        seen.down = seen.head.y - seen.feet.y < kLyingHead;
        seen_.push_back(seen);
    }
}

const SeenSoldier* Sight::find(const TerroristController* soldier) const
{
    if (!soldier) return nullptr;
    for (const SeenSoldier& s : seen_)
        if (s.who.get() == soldier) return &s;
    return nullptr;
}
