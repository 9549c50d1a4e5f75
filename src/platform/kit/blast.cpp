/*
 * Carries out an explosion: collects the colliders in reach, reduces them to one entry per victim,
 * pushes the rigid bodies, deals the damage and then sets off sound, hooks and effect. The order
 * matters, because damage calls and hooks may destroy objects or start another blast; that is why
 * the working lists are local and victims are held through Ref. distanceTo and falloff turn a
 * collider and the centre into a damage value. The settings are read from scene data by the codec.
 */
#include "platform/kit/blast.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/data/record_reader.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/player_body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <vector>

LONGSHOT_ENUM_NAMES(BlastKind, {{"Grenade", 0}, {"FlashBang", 1}, {"AirStrike", 2}, {"Other", 3}});

namespace {

// One entry per thing that can be hurt. The key only tells victims apart while they are being
// grouped and is never dereferenced, so it does not matter if its object goes away later.
struct Victim {
    const void* key;
    Ref<Collider> collider;  // a hook may destroy what an earlier call hit
    Ref<PlayerBody> body;    // set for the player's own colliders
    float distance;
};

// Decides which colliders count as the same victim. The player's body comes first, then the game's
// hook, whose answer is final: if it returns null, the collider is no victim at all. Without a
// hook, colliders sharing a Rigidbody count as one, and a collider without a body stands for its
// own object.
const void* victimKey(Collider& c, PlayerBody* body)
{
    if (body) return body;
    if (KitHooks::explosionVictim) return KitHooks::explosionVictim(c);
    if (Rigidbody* rb = c.attachedRigidbody()) return &rb->gameObject();
    return &c.gameObject();
}

Vec3 closestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p)
{
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the result between the ends: for a = (0,0,0), b = (0,2,0) and p = (1,3,0), t
    // is 6/4, cut to 1, which gives b. A segment of no length would divide by zero, so it yields
    // a.
    const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

void FieldCodec<BlastSettings>::read(const Json& j, BlastSettings& out, FieldReader& r)
{
    static const auto fields = LONGSHOT_RECORD(BlastSettings, damage, radius, force, upwardsModifier, playerDamageScale, isFlash,
                                               layers, effect, sound);
    fields.read(j, out, r);
    // Checked after the whole record is read, so it also covers a radius that was kept rather than
    // given. Zero is accepted and deals no damage.
    if (out.radius < 0.0f) r.fail("a blast radius cannot be negative");
}

namespace Blast {

// With damage 100 and radius 8, a distance of 2 gives 75. The clamp matters for meshes, which can
// be touched by the blast while their centre lies beyond the radius; they get 0 rather than a
// negative value.
float falloff(float damage, float distance, float radius)
{
    if (radius <= 0.0f) return 0.0f;
    return damage * std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

float distanceTo(const Collider& collider, const Vec3& point)
{
    const ColliderShape shape = collider.worldShape();
    const Vec3 center = collider.worldCenter();
    switch (shape.kind) {
    case ColliderShape::Kind::Sphere: return std::max(0.0f, glm::length(point - center) - shape.radius);
    case ColliderShape::Kind::Box: {
        // In the box's own frame its sides line up with the axes, so clamping each coordinate
        // gives the nearest point. A point inside is left unchanged by the clamp and has distance
        // 0.
        const Vec3 local = glm::inverse(collider.worldRotation()) * (point - center);
        const Vec3 clamped = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
        return glm::length(local - clamped);
    }
    case ColliderShape::Kind::Capsule: {
        Vec3 axis{0, 0, 0};
        axis[std::clamp(shape.axis, 0, 2)] = 1.0f;
        // The height includes the round caps, so the inner segment is shorter: height 2 and radius
        // 0.5 give half = 0.5. A capsule no taller than its diameter becomes a sphere.
        const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
        const Vec3 dir = collider.worldRotation() * axis;
        const Vec3 onAxis = closestOnSegment(center - dir * half, center + dir * half, point);
        return std::max(0.0f, glm::length(point - onAxis) - shape.radius);
    }
    case ColliderShape::Kind::Mesh: break;
    }
    return glm::length(point - center);
}

BlastReport detonate(const BlastSettings& s, const Vec3& center, BlastKind kind, Transform* source, bool isFlash)
{
    BlastReport report;
    // Locals, not shared scratch: a hook may set off another blast.
    std::vector<Collider*> found;
    Physics::overlapSphere(center, s.radius, found, s.layers.bits, QueryTriggers::Ignore);

    std::vector<Victim> victims;
    std::vector<Rigidbody*> bodies;
    for (Collider* c : found) {
        if (source && c->transform().isChildOf(*source)) continue;  // the grenade or shell itself
        // Bodies are gathered before the victim test, so one is pushed even if its collider has no
        // victim key. The search keeps a body with several colliders from being pushed more than
        // once.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic &&
                                                   std::find(bodies.begin(), bodies.end(), rb) == bodies.end())
            bodies.push_back(rb);
        PlayerBody* body = c->gameObject().getComponentInParent<PlayerBody>();
        const void* key = victimKey(*c, body);
        if (!key) continue;
        const float d = distanceTo(*c, center);
        auto it = std::find_if(victims.begin(), victims.end(), [&](const Victim& v) { return v.key == key; });
        if (it == victims.end()) victims.push_back({key, Ref<Collider>(c), Ref<PlayerBody>(body), d});
        else if (d < it->distance) {
            // The nearest collider wins whatever order the query returned them in. The body needs
            // no update, as the player's key is the body itself.
            it->collider.reset(c);
            it->distance = d;
        }
    }

    // Pushed before any damage call, while every body found is surely still there.
    for (Rigidbody* rb : bodies) {
        rb->addExplosionForce(s.force, center, s.radius, s.upwardsModifier, ForceMode::Impulse);
        ++report.pushed;
    }

    if (!isFlash) {
        // Nearest first, so the order of the calls does not depend on the physics world.
        std::stable_sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) { return a.distance < b.distance; });
        for (const Victim& v : victims) {
            const float damage = falloff(s.damage, v.distance, s.radius);
            // A victim at the edge of the radius or past it gets no call and is not counted.
            if (damage <= 0.0f) continue;
            if (PlayerBody* body = v.body.get()) {
                ++report.victims;
                // The scale applies on top of the falloff: damage 100 at half the radius with a
                // scale of 0.5 deals 25.
                body->ApplyDamage(damage * s.playerDamageScale, source);
                continue;
            }
            Collider* collider = v.collider.get();
            // An earlier call in this loop may have destroyed this victim.
            if (!collider) continue;
            // Counted before the hook is checked, so the report is the same when no hook is set.
            ++report.victims;
            if (KitHooks::onExplosionHit)
                KitHooks::onExplosionHit({collider, damage, s.damage, center, v.distance, s.radius, source, kind});
        }
    }

    if (!s.sound.empty()) AudioSource::PlayClipAtPoint(s.sound, center);
    // Called for both kinds of blast once the damage is done; only the step after it depends on
    // isFlash.
    if (KitHooks::onBlast) KitHooks::onBlast({center, s.radius, kind, isFlash});
    if (isFlash) {
        if (KitHooks::onFlash) KitHooks::onFlash({center, s.radius, source});
    } else if (!s.effect.empty()) {
        SceneLoader::instantiate(s.effect, center);
    }
    return report;
}

}  // namespace Blast
