/*
 * Once a frame, look() turns the figures drawn in the scene into the list of soldiers on screen.
 * It first lets gatherPeople() refresh people_, which holds each figure's hit zones and the kind
 * his look suggests, and then tests the zones of those who look like soldiers with shows(). The
 * slow work of walking the scene and sorting zones is thus done seldom, while positions and
 * visibility are fresh on each call. seen_ is rebuilt by look(), so what seen() and find() hand
 * out holds only until the next call.
 */
#include "autoplay/sight.h"

#include "mission/body_part_damage_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/layer_mask.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <array>

namespace {
// The people drawn in the scene change rarely (a wave, a death): look the list over twice a second.
constexpr double kGatherEvery = 0.5;
constexpr float kLyingHead = 0.7f;    // a head this low over the feet belongs to a man down
constexpr float kSmallest = 3.0f;     // pixels tall: anything smaller goes unnoticed

// The layers left out cannot block the view: without this a ray starting at the eye could stop on
// the player's own colliders. The mask is worked out on the first call and kept.
std::uint32_t sightMask()
{
    static const std::uint32_t mask = LayerMask::everythingBut({"Ignore Raycast", "Player"}).bits;
    return mask;
}

Vec3 centreOf(const Collider& c) { return c.transform().transformPoint(c.center); }

// The character model a hit zone belongs to: the nearest animated object above it.
GameObject* modelOf(GameObject& zone)
{
    // The walk starts at the zone itself, so a zone that carries its own Animator counts as its
    // own model.
    for (Transform* t = &zone.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Animator>()) return &t->gameObject();
    return nullptr;
}
}  // namespace

Sight::Sight()
{
    // These lists are reused from frame to frame. The sizes only spare early regrowth and are no
    // upper limits.
    people_.reserve(64);
    seen_.reserve(64);
    zones_.reserve(16);
    pieces_.reserve(64);
}

// Finds the entry for a figure or adds one, so a model with three hit zones still becomes one
// person. The pointer returned goes stale once another person is added, since people_ may move its
// storage.
Sight::Person* Sight::personOf(GameObject& figure)
{
    for (Person& p : people_)
        if (p.who.get() == &figure) return &p;
    Person p;
    p.who.reset(&figure);
    people_.push_back(p);
    return &people_.back();
}

void Sight::sortZones(Person& person)
{
    // Head over body over legs, in the model's own upright: the order a
    // player reads a figure in, standing or fallen.
    GameObject* figure = person.who.get();
    zones_.clear();
    figure->getComponentsInChildren<Collider>(zones_);
    std::array<Collider*, 3> parts{};
    std::array<float, 3> heights{};
    int n = 0;
    for (Collider* c : zones_) {
        // A figure nested under this one with its own Animator, and its zones, belongs to somebody
        // else and is skipped.
        if (!c->gameObject().getComponent<BodyPartDamageManager>() || modelOf(c->gameObject()) != figure) continue;
        const float h = figure->transform().inverseTransformPoint(centreOf(*c)).y;
        // Only the first three zones found are kept; further ones are ignored, whatever their
        // height.
        if (n < 3) {
            parts[static_cast<std::size_t>(n)] = c;
            heights[static_cast<std::size_t>(n)] = h;
            ++n;
        }
    }
    // Lowest first.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && heights[static_cast<std::size_t>(j)] < heights[static_cast<std::size_t>(j - 1)]; --j) {
            // Both arrays swap together so each height stays with its collider. Heights 1.6, 0.4,
            // 1.1 become 0.4, 1.6, 1.1 and then 0.4, 1.1, 1.6.
            std::swap(heights[static_cast<std::size_t>(j)], heights[static_cast<std::size_t>(j - 1)]);
            std::swap(parts[static_cast<std::size_t>(j)], parts[static_cast<std::size_t>(j - 1)]);
        }
    if (n == 3) {
        person.legs.reset(parts[0]);
        person.body.reset(parts[1]);
        person.head.reset(parts[2]);
    } else if (n == 2) {
        // With two zones the lower is taken for the body and the legs stay empty; a single zone is
        // the body. look() fills the gaps with fixed heights.
        person.body.reset(parts[0]);
        person.head.reset(parts[1]);
    } else if (n == 1) {
        person.body.reset(parts[0]);
    }
}

void Sight::gatherPeople(double now)
{
    // Gathered at 10.0, a call at 10.3 returns here and one at 10.5 gathers again. The second test
    // catches a clock that has gone back, which would otherwise block gathering until it caught
    // up.
    if (now - gatheredAt_ < kGatherEvery && now >= gatheredAt_) return;
    gatheredAt_ = now;
    people_.clear();
    for (GameObject* o : Engine::get().objects()) {
        if (!o->activeInHierarchy() || !o->getComponent<BodyPartDamageManager>()) continue;
        if (GameObject* figure = modelOf(*o)) personOf(*figure);
    }
    // Zones and look are read after the list is complete, so this runs once per figure and not
    // once per hit zone.
    for (Person& p : people_) {
        sortZones(p);
        p.look = FigureLook::of(*p.who.get(), pieces_);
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
    // A point practically at the eye shows, and returning here avoids dividing by a distance of
    // zero below.
    if (distance < 1e-3f) return true;
    RaycastHit hit;
    if (!Physics::raycast(view.position, to / distance, distance, hit, sightMask())) return true;
    // A hit within 5 cm of the point counts as the point itself. For a point 20 m off, a hit at
    // 19.97 m does not block, while one at 19.9 m does unless it belongs to `own`.
    if (hit.distance >= distance - 0.05f) return true;
    // His own other parts in front do not hide him.
    for (const Transform* t = hit.transform; t && own; t = t->parent())
        if (&t->gameObject() == own) return true;
    return false;
}

void Sight::look(const View& view, double now)
{
    gatherPeople(now);
    seen_.clear();
    if (!view.camera) return;
    const float pixelsPerDegree = 1.0f / view.degreesPerScreenPixel();
    for (const Person& p : people_) {
        if (p.look != Look::Soldier) continue;
        GameObject* own = p.who.get();
        // The list can be half a second old, so a figure may have gone or been switched off since
        // it was gathered.
        if (!own || !own->activeInHierarchy()) continue;
        SeenSoldier seen;
        seen.who = p.who;
        seen.feet = own->transform().position();
        seen.head = p.head ? centreOf(*p.head.get()) : seen.feet + Vec3(0, 1.6f, 0);
        seen.body = p.body ? centreOf(*p.body.get()) : seen.feet + Vec3(0, 1.2f, 0);
        seen.legs = p.legs ? centreOf(*p.legs.get()) : seen.feet + Vec3(0, 0.5f, 0);
        seen.headShows = shows(view, seen.head, own);
        seen.bodyShows = shows(view, seen.body, own);
        seen.legsShows = shows(view, seen.legs, own);
        if (!seen.headShows && !seen.bodyShows && !seen.legsShows) continue;
        const float distance = std::max(0.1f, glm::distance(view.position, seen.body));
        const float tall = std::max(0.3f, glm::distance(seen.head, seen.feet) + 0.15f);
        // The angle he spans, in radians, is about height over distance. A man 1.8 m tall at 100 m
        // spans 1.03 degrees; with a 60 degree view on 720 lines, 12 pixels a degree, that is
        // about 12 pixels. He drops under kSmallest at roughly 410 m.
        seen.pixelsTall = glm::degrees(tall / distance) * pixelsPerDegree;
        if (seen.pixelsTall < kSmallest) continue;
        // Measured along the world's up, unlike the sorting of zones. A figure without a head zone
        // has the 1.6 fallback as his head and so is never taken as down.
        seen.down = seen.head.y - seen.feet.y < kLyingHead;
        seen_.push_back(seen);
    }
}

const SeenSoldier* Sight::find(const GameObject* soldier) const
{
    if (!soldier) return nullptr;
    for (const SeenSoldier& s : seen_)
        if (s.who.get() == soldier) return &s;
    return nullptr;
}

Look Sight::lookOf(const GameObject* figure) const
{
    for (const Person& p : people_)
        if (figure && p.who.get() == figure) return p.look;
    return Look::Unknown;
}
