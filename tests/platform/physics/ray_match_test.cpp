// The engine's own closest-hit ray (broadphase walk, exact sphere, capsule
// and box tests) against Bullet's world ray test on the same world: a busy
// sniper level (ground, 300 boxes, the player's sphere, soldiers' capsules on
// kinematic bodies) plus rotated boxes, bodies of several colliders, a mesh
// and triggers. Same hit or miss, same first collider, the distance and the
// normal within the stated tolerances; a ray may only disagree where it
// grazes a surface within that tolerance.
#include "physics_fixture.h"

#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Bullet's convex cast stops within 1 mm of the surface: distances agree to
// 3 mm (more along a glancing ray) and normals to 0.05 where it hits a face
// squarely. Elsewhere it strays: on the 200 m ground by centimetres, on
// boxes' 4 cm rounded edges and on turned boxes by up to the rounding, with
// normals off by up to 90 degrees, and a ray passing within 1 mm counts as
// a hit. Wherever the two part, each shape's exact distance field, sphere
// traced, decides (ours must match it to 0.1 mm).
constexpr float kDistanceTolerance = 0.003f;
constexpr float kNormalTolerance = 0.05f;  // |difference| of unit normals
constexpr float kGrazing = 0.2f;
constexpr double kTraceTolerance = 1e-4;
constexpr double kGraze = 0.002;  // what Bullet may count as touching

bool isLarge(const RaycastHit& h) { return h.gameObject->name == "Ground"; }

// Signed distance to a box of half extents `half` rounded by `margin`.
double roundedBoxDistance(const glm::dvec3& p, const glm::dvec3& half, double margin)
{
    const glm::dvec3 q = glm::abs(p) - (half - glm::dvec3(margin));
    return glm::length(glm::max(q, glm::dvec3(0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0) - margin;
}

// The collider's exact signed distance at a world point, its surface moved out by `grow`.
double distanceTo(const Collider& c, const glm::dvec3& world, double grow)
{
    const ColliderShape shape = c.worldShape();
    const glm::dquat turn(glm::inverse(c.worldRotation()));
    const glm::dvec3 p = turn * (world - glm::dvec3(c.worldCenter()));
    switch (shape.kind) {
    case ColliderShape::Kind::Sphere: return glm::length(p) - shape.radius - grow;
    case ColliderShape::Kind::Capsule: {
        const double half = std::max(0.0, shape.height / 2.0 - shape.radius);
        glm::dvec3 q = p;
        q[shape.axis] -= std::clamp(p[shape.axis], -half, half);
        return glm::length(q) - shape.radius - grow;
    }
    case ColliderShape::Kind::Box: {
        const glm::dvec3 half(shape.halfExtents);
        const double margin = std::min(0.04, std::min(half.x, std::min(half.y, half.z)));
        return roundedBoxDistance(p, half, margin) - grow;
    }
    case ColliderShape::Kind::Mesh: break;
    }
    return 1e9;
}

// Distance along the ray to the collider's (grown) surface by sphere tracing, or -1.
double traced(const Collider& c, const Vec3& origin, const Vec3& unit, double length, double grow)
{
    const glm::dvec3 o(origin), d(unit);
    double t = 0;
    for (int k = 0; k < 100000 && t <= length; ++k) {
        const double dist = distanceTo(c, o + d * t, grow);
        if (dist < 1e-7) return t;
        t += dist;
    }
    return -1;
}

std::string str(const Vec3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

struct Lcg {
    std::uint32_t s;
    double u()
    {
        s = 1664525u * s + 1013904223u;
        return s / 4294967296.0;
    }
    float in(double a, double b) { return static_cast<float>(a + (b - a) * u()); }
};

class RayMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lcg l{1};
        makeBox(world, "Ground", {0, -0.5f, 0}, {200, 1, 200}, "Static");
        for (int k = 0; k < 300; ++k) {
            const float sx = l.in(1, 4), sy = l.in(1, 4), sz = l.in(1, 4), cx = l.in(-95, 95), cz = l.in(-95, 95);
            makeBox(world, "Box " + std::to_string(k), {cx, sy / 2, cz}, {sx, sy, sz}, "Static");
        }
        makeSphere(world, "Player", {0, 1.6f, -110}, 0.5f, "Player");
        for (int i = 0; i < 60; ++i) {
            GameObject* s = world.create("Soldier " + std::to_string(i));
            s->setLayer(layerOf("Enemy"));
            s->transform().setPosition({l.in(-95, 95), 0, l.in(-95, 95)});
            s->transform().setRotation(glm::angleAxis(l.in(0, 6.28), Vec3(0, 1, 0)));
            auto* c = s->addComponent<CapsuleCollider>();
            c->radius = 0.4f;
            c->height = 1.8f;
            c->center = {0, 0.9f, 0};
            if (i % 3 == 0) {
                // A head and a thin plate (margin clamped) on the same body.
                GameObject* head = world.create("Head", &s->transform());
                head->setLayer(layerOf("Enemy"));
                head->transform().setLocalPosition({0, 1.95f, 0});
                head->addComponent<SphereCollider>()->radius = 0.15f;
                GameObject* plate = world.create("Plate", &s->transform());
                plate->setLayer(layerOf("Default"));
                plate->transform().setLocalPosition({0, 1.2f, 0.45f});
                plate->transform().setLocalRotation(glm::angleAxis(0.3f, Vec3(1, 0, 0)));
                plate->addComponent<BoxCollider>()->size = {0.5f, 0.6f, 0.03f};
            }
            auto* b = s->addComponent<Rigidbody>();
            b->isKinematic = true;
            b->useGravity = false;
        }
        for (int i = 0; i < 40; ++i) {
            GameObject* o = makeBox(world, "Crate " + std::to_string(i), {l.in(-60, 60), l.in(0.5, 3), l.in(-60, 60)},
                                    {l.in(0.2, 3), l.in(0.2, 3), l.in(0.2, 3)});
            o->transform().setRotation(glm::normalize(Quat(l.in(-1, 1), l.in(-1, 1), l.in(-1, 1), l.in(-1, 1))));
            l.u();
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* t = makeSphere(world, "Zone " + std::to_string(i), {l.in(-50, 50), 1, l.in(-50, 50)}, l.in(1, 4));
            t->getComponent<SphereCollider>()->isTrigger = true;
        }
        GameObject* ramp = world.create("Ramp");
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 4, 5}, {-5, 4, 5}};
        mesh->indices = {0, 2, 1, 0, 3, 2};
        ramp->transform().setPosition({20, 0, -30});
        ramp->addComponent<MeshCollider>()->setMesh(mesh);
        world.step(2);
        Physics::syncTransforms();
        bullet = &PhysicsWorld::current()->backend();
        bullet->setExactRayShapes(true);
    }

    struct Tally {
        int rays = 0, hits = 0, grazing = 0;
    };

    // Compares one ray; counts it grazing when the two disagree only within the tolerance.
    void compare(const Vec3& origin, const Vec3& dir, float length, std::uint32_t mask, QueryTriggers triggers, Tally& tally)
    {
        RaycastHit ours, plain;
        const bool a = bullet->raycast(origin, dir, length, &ours, mask, triggers);
        const bool b = bullet->raycastPlain(origin, dir, length, &plain, mask, triggers);
        ++tally.rays;
        if (a && b) ++tally.hits;
        const std::string where = "ray from " + str(origin) + " along " + str(dir);
        const Vec3 unit = glm::normalize(dir);
        // Where the two part, the shapes' exact distance fields decide: ours
        // must be the true first hit, and what only Bullet saw must be a
        // graze within 1 mm (or Bullet's own error).
        const auto oursIsExact = [&] { return std::abs(traced(*ours.collider, origin, unit, length, 0) - ours.distance) < kTraceTolerance; };
        const auto trulyMissed = [&](const Collider& c, float before) {
            const double t = traced(c, origin, unit, length, -kGraze);
            return t < 0 || t >= before - kTraceTolerance;
        };
        if (a != b) {
            ++tally.grazing;
            if (a) EXPECT_TRUE(oursIsExact()) << where << ": only ours hit " << ours.gameObject->name << " at " << ours.distance;
            else EXPECT_TRUE(trulyMissed(*plain.collider, length)) << where << ": only Bullet hit " << plain.gameObject->name << " at " << plain.distance;
            return;
        }
        if (!a) return;
        // From inside a shape both are Bullet's own answer.
        if (ours.collider == plain.collider && ours.distance == plain.distance && ours.normal == plain.normal) return;
        if (ours.collider != plain.collider) {
            ++tally.grazing;
            EXPECT_TRUE(oursIsExact() && trulyMissed(*plain.collider, ours.distance))
                << where << ": ours " << ours.gameObject->name << " at " << ours.distance << ", Bullet "
                << plain.gameObject->name << " at " << plain.distance;
            return;
        }
        const float incidence = std::min(std::abs(glm::dot(plain.normal, unit)), std::abs(glm::dot(ours.normal, unit)));
        // Along a glancing ray 1 mm off the surface is further.
        const float along = kDistanceTolerance / std::max(incidence, 0.001f);
        const bool agree = std::abs(ours.distance - plain.distance) < along;
        if (!agree) ++tally.grazing;
        EXPECT_TRUE(agree || oursIsExact()) << where << " on " << ours.gameObject->name << ": ours " << ours.distance
                                            << ", Bullet " << plain.distance << ", exact "
                                            << traced(*ours.collider, origin, unit, length, 0);
        // Normals: where Bullet hit a face squarely (its normals on boxes' rounded edges, large or turned boxes stray).
        const bool box = ours.collider->gameObject().getComponent<BoxCollider>() == ours.collider;
        const Vec3 local = glm::abs(glm::inverse(ours.transform->rotation()) * ours.normal);
        const bool turned = std::abs(std::abs(ours.transform->rotation().w) - 1.0f) > 1e-6f;
        const bool onFace = std::max(local.x, std::max(local.y, local.z)) > 0.9999f;
        if (agree && incidence > kGrazing && !isLarge(ours) && (!box || (onFace && !turned))) {
            EXPECT_LT(glm::length(ours.normal - plain.normal), kNormalTolerance)
                << where << " on " << ours.gameObject->name << ": ours " << str(ours.normal) << ", Bullet "
                << str(plain.normal);
        }
        EXPECT_EQ(ours.triangleIndex, plain.triangleIndex) << where;
        EXPECT_EQ(ours.rigidbody, plain.rigidbody) << where;
    }

    TestWorld world;
    BulletWorld* bullet = nullptr;
};

TEST_F(RayMatch, WithoutTheExactTestsTheWalkGivesBulletsOwnHits)
{
    bullet->setExactRayShapes(false);
    Lcg l{13};
    for (int i = 0; i < 5000; ++i) {
        const Vec3 origin(l.in(-100, 100), l.in(-0.5, 8), l.in(-115, 100));
        const Vec3 dir(l.in(-1, 1), l.in(-0.6, 0.3), l.in(-1, 1));
        RaycastHit ours, plain;
        const std::uint32_t mask = i % 2 ? ~0u : TagsAndLayers::mask({"Static", "Player"});
        const bool a = bullet->raycast(origin, dir, 300.0f, &ours, mask, QueryTriggers::Ignore);
        ASSERT_EQ(a, bullet->raycastPlain(origin, dir, 300.0f, &plain, mask, QueryTriggers::Ignore)) << i;
        if (!a) continue;
        EXPECT_EQ(ours.collider, plain.collider) << i;
        EXPECT_EQ(ours.distance, plain.distance) << i;
        EXPECT_EQ(ours.normal, plain.normal) << i;
        EXPECT_EQ(ours.point, plain.point) << i;
    }
}

TEST_F(RayMatch, SightRaysOfTheBusyLevelMatchBullet)
{
    Lcg l{7};
    Tally t;
    const std::uint32_t sight = TagsAndLayers::mask({"Static", "Player"});
    const Vec3 player(0, 1.6f, -110);
    for (int i = 0; i < 3000; ++i) {
        const Vec3 head(l.in(-95, 95), l.in(1.0, 2.0), l.in(-95, 95));
        compare(head, glm::normalize(player - head), 1500.0f, sight, QueryTriggers::Ignore, t);
    }
    EXPECT_GT(t.hits, 2500);
    EXPECT_LE(t.grazing, t.rays / 200);
}

TEST_F(RayMatch, RandomRaysWithEveryMaskMatchBullet)
{
    Lcg l{11};
    Tally t;
    const std::uint32_t masks[] = {~0u, TagsAndLayers::mask({"Enemy"}), TagsAndLayers::mask({"Static", "Player"}),
                                   TagsAndLayers::mask({"Default"}), 0u};
    for (int i = 0; i < 20000; ++i) {
        const Vec3 origin(l.in(-100, 100), l.in(-0.5, 8), l.in(-115, 100));
        Vec3 dir(l.in(-1, 1), l.in(-0.6, 0.3), l.in(-1, 1));
        if (glm::length(dir) < 1e-3f) continue;
        const float length = l.in(1, 300);
        const QueryTriggers triggers = i % 4 == 0 ? QueryTriggers::Collide : QueryTriggers::Ignore;
        compare(origin, dir, length, masks[i % 5], triggers, t);
    }
    EXPECT_GT(t.hits, 4000);
    EXPECT_LE(t.grazing, t.rays / 200);
}

TEST_F(RayMatch, RaysAimedAtSoldiersAndCratesMatchBullet)
{
    // Every ray ends near a round or rotated shape: the exact tests do all the work.
    Lcg l{5};
    Tally t;
    std::vector<const Collider*> targets;
    for (Collider* c : PhysicsWorld::current()->colliders())
        if (c->gameObject().name.rfind("Soldier", 0) == 0 || c->gameObject().name == "Head" ||
            c->gameObject().name == "Plate" || c->gameObject().name.rfind("Crate", 0) == 0)
            targets.push_back(c);
    ASSERT_GT(targets.size(), 100u);
    for (int i = 0; i < 20000; ++i) {
        const Collider* c = targets[static_cast<std::size_t>(i) % targets.size()];
        const Vec3 aim = c->transform().position() + Vec3(l.in(-0.8, 0.8), l.in(-0.2, 2.2), l.in(-0.8, 0.8));
        const Vec3 origin = aim + Vec3(l.in(-30, 30), l.in(0, 10), l.in(-30, 30));
        compare(origin, aim - origin, 100.0f, ~0u, QueryTriggers::Ignore, t);
    }
    EXPECT_GT(t.hits, 15000);
    EXPECT_LE(t.grazing, t.rays / 200);
}

struct ShapeCase {
    const char* what;
    glm::dvec3 origin, dir;
    bool hits;
    double t;
    glm::dvec3 normal;
};

TEST(RayShapes, ExactEntryPointsAndNormals)
{
    const double s = std::sqrt(0.5);
    const ShapeCase spheres[] = {
        {"head on", {0, 0, -5}, {0, 0, 1}, true, 4.5, {0, 0, -1}},
        {"offset half the radius", {0.25, 0, -5}, {0, 0, 1}, true, 5 - std::sqrt(0.1875), {0.5, 0, -std::sqrt(0.75)}},
        {"passes by", {0.51, 0, -5}, {0, 0, 1}, false, 0, {}},
        {"behind", {0, 0, 5}, {0, 0, 1}, false, 0, {}},
        {"inside heading in", {0.2, 0, 0}, {-1, 0, 0}, false, 0, {}},
        {"inside heading out", {0.2, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"too short", {0, 0, -5}, {0, 0, 1}, false, 0, {}},
    };
    for (const ShapeCase& c : spheres) {
        RayShapeHit h;
        const double maxT = std::string(c.what) == "too short" ? 4.0 : 100.0;
        ASSERT_EQ(RayShapes::sphere(c.origin, c.dir, 0.5, maxT, h) == RayShapes::Hit, c.hits) << c.what;
        if (!c.hits) continue;
        EXPECT_NEAR(h.t, c.t, 1e-9) << c.what;
        EXPECT_NEAR(glm::length(h.normal - c.normal), 0, 1e-9) << c.what;
    }
    const ShapeCase capsules[] = {
        {"side of the body", {-5, 0.3, 0}, {1, 0, 0}, true, 4.6, {-1, 0, 0}},
        {"top cap", {0, 5, 0}, {0, -1, 0}, true, 5 - 0.9, {0, 1, 0}},
        {"down the axis from below", {0, -5, 0}, {0, 1, 0}, true, 5 - 0.9, {0, -1, 0}},
        {"cap from the side", {-5, 0.5 + 0.4 * s, 0}, {1, 0, 0}, true, 5 - 0.4 * s, {-s, s, 0}},
        {"over the top", {-5, 0.95, 0}, {1, 0, 0}, false, 0, {}},
    };
    for (const ShapeCase& c : capsules) {
        RayShapeHit h;
        ASSERT_EQ(RayShapes::capsule(c.origin, c.dir, {0, -0.5, 0}, {0, 0.5, 0}, 0.4, 100.0, h) == RayShapes::Hit, c.hits) << c.what;
        if (!c.hits) continue;
        EXPECT_NEAR(h.t, c.t, 1e-9) << c.what;
        EXPECT_NEAR(glm::length(h.normal - c.normal), 0, 1e-9) << c.what;
    }
    const ShapeCase boxes[] = {
        {"face", {-5, 0.2, 0.1}, {1, 0, 0}, true, 4, {-1, 0, 0}},
        {"rounded edge", {-5, 0.99, 0}, {1, 0, 0}, true, 5 - (0.9 + std::sqrt(0.01 - 0.09 * 0.09)), {-std::sqrt(0.01 - 0.09 * 0.09) / 0.1, 0.9, 0}},
        {"cut-away corner misses", {-5, 0.999, 0.999}, {1, 0, 0}, false, 0, {}},
        {"along a face", {-5, 1.01, 0}, {1, 0, 0}, false, 0, {}},
        {"from inside", {0.5, 0.5, 0.5}, {1, 0, 0}, false, 0, {}},
        {"from a cut-away corner onto the rounded edge", {0.99, 0.99, 0.5}, {-1, 0, 0}, true,
         0.09 - std::sqrt(0.01 - 0.09 * 0.09), {std::sqrt(0.01 - 0.09 * 0.09) / 0.1, 0.9, 0}},
    };
    for (const ShapeCase& c : boxes) {
        RayShapeHit h;
        ASSERT_EQ(RayShapes::box(c.origin, c.dir, {1, 1, 1}, 0.1, 100.0, h) == RayShapes::Hit, c.hits) << c.what;
        if (!c.hits) continue;
        EXPECT_NEAR(h.t, c.t, 1e-9) << c.what;
        EXPECT_NEAR(glm::length(h.normal - c.normal), 0, 1e-9) << c.what;
    }
}

}  // namespace

namespace {

TEST(RayShapes, RoundedBoxesAgreeWithSphereTracingTheirDistance)
{
    {
        // From 40 m onto a long rounded edge at a slant (a turned crate of the level below).
        const glm::dvec3 origin(18.683712835845142, 7.25034520495511, 33.115418665519677);
        const glm::dvec3 dir(-0.48249271719363662, -0.1734048112294424, -0.85856388359583313);
        const glm::dvec3 half(1.304849, 0.784562, 1.137627);
        RayShapeHit h;
        ASSERT_EQ(RayShapes::box(origin, dir, half, 0.04, 100.0, h), RayShapes::Hit);
        EXPECT_NEAR(roundedBoxDistance(origin + dir * h.t, half, 0.04), 0.0, 1e-9);
        EXPECT_NEAR(glm::length(h.normal), 1.0, 1e-9);
    }
    Lcg l{3};
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const glm::dvec3 half(l.in(0.05, 2), l.in(0.05, 2), l.in(0.05, 2));
        const double margin = std::min(0.04, std::min(half.x, std::min(half.y, half.z)));
        const double far = i % 2 ? 4 : 40;
        glm::dvec3 origin(l.in(-far, far), l.in(-far, far), l.in(-far, far));
        // Aimed near the box so edges and corners are met often.
        const glm::dvec3 aim = half * glm::dvec3(l.in(-1.2, 1.2), l.in(-1.2, 1.2), l.in(-1.2, 1.2));
        glm::dvec3 dir = glm::normalize(aim - origin);
        if (i % 3 == 0) {
            // Nearly along an edge, from far off: the edges' round sides meet the ray at a glancing angle.
            const int k = i % 9 / 3;
            glm::dvec3 along(l.in(-0.02, 0.02), l.in(-0.02, 0.02), l.in(-0.02, 0.02));
            along[k] = 1;
            dir = glm::normalize(along);
            origin = aim - dir * far;
        }
        if (roundedBoxDistance(origin, half, margin) <= 1e-6) continue;
        double t = 0;
        bool traced = false;
        for (int k = 0; k < 20000 && t < 200; ++k) {
            const double d = roundedBoxDistance(origin + dir * t, half, margin);
            if (d < 1e-9) {
                traced = true;
                break;
            }
            t += d;
        }
        RayShapeHit h;
        const bool hit = RayShapes::box(origin, dir, half, margin, 200.0, h) == RayShapes::Hit;
        // A ray tracing within 1e-6 of the surface without touching is a graze either way.
        if (hit != traced) {
            double closest = 1e9;
            for (double s = 0; s < 200; s += 1e-4) closest = std::min(closest, roundedBoxDistance(origin + dir * s, half, margin));
            EXPECT_LT(closest, 1e-6) << "ray " << i << (hit ? ": hit, tracing missed" : ": missed, tracing hit");
            continue;
        }
        if (!hit) continue;
        ++hits;
        EXPECT_NEAR(h.t, t, 1e-6) << "ray " << i;
        EXPECT_NEAR(roundedBoxDistance(origin + dir * h.t + h.normal * 1e-4, half, margin), 1e-4, 1e-6) << "ray " << i;
    }
    EXPECT_GT(hits, 8000);
}

}  // namespace
