/*
 * Scales collider shapes and turns them into world-space triangles. Sizes must be scaled before
 * triangulation, since the pose built here holds only position and rotation. Spheres and capsules
 * share one ring builder, a sphere being a capsule without a cylinder. Output is appended, so
 * several shapes can go into the same pair of vectors.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr int kRingSegments = 12;  // around the axis
constexpr int kCapRings = 3;       // from a pole to the equator

Vec3 absolute(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A sphere or capsule as latitude rings: local Y is the axis, the upper half
// is lifted by halfCylinder and the lower half lowered by it.
void appendRounded(float radius, float halfCylinder, const Mat4& pose, std::vector<Vec3>& vertices,
                   std::vector<int>& indices)
{
    // Indices are offset by the vertices already present, which keeps earlier shapes in the
    // vectors intact.
    const int base = static_cast<int>(vertices.size());
    const auto place = [&](const Vec3& p) { vertices.push_back(Vec3(pose * Vec4(p, 1.0f))); };
    place({0, radius + halfCylinder, 0});  // top pole
    const int rings = kCapRings * 2;        // equator counted twice when there is a cylinder
    for (int r = 1; r < rings; ++r) {
        // With six steps from pole to pole, r = 1 to 5 gives latitudes of 60, 30, 0, -30 and -60
        // degrees; r = 3 is the equator.
        const float latitude = math::kPi * 0.5f - math::kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float y = radius * std::sin(latitude) + (r <= kCapRings ? halfCylinder : -halfCylinder);
        const float ringRadius = radius * std::cos(latitude);
        for (int s = 0; s < kRingSegments; ++s) {
            const float a = 2.0f * math::kPi * static_cast<float>(s) / kRingSegments;
            place({ringRadius * std::cos(a), y, ringRadius * std::sin(a)});
        }
        // At the equator y equals halfCylinder, so subtracting twice that puts the second ring at
        // -halfCylinder. It must be added here, between the halves, because the side triangles
        // join rings in the order they were stored.
        if (r == kCapRings && halfCylinder > 0) {  // the lower edge of the cylinder
            for (int s = 0; s < kRingSegments; ++s) {
                const float a = 2.0f * math::kPi * static_cast<float>(s) / kRingSegments;
                place({ringRadius * std::cos(a), y - 2 * halfCylinder, ringRadius * std::sin(a)});
            }
        }
    }
    place({0, -radius - halfCylinder, 0});  // bottom pole
    // Five rings for a sphere (62 vertices with the poles), six for a capsule with a cylinder
    // (74).
    const int ringCount = rings - 1 + (halfCylinder > 0 ? 1 : 0);
    const int top = base;
    const int bottom = static_cast<int>(vertices.size()) - 1;
    // Here r counts from 0 at the ring below the top pole. The modulo wraps segment 12 back to 0,
    // which closes the seam without duplicate vertices.
    const auto ring = [&](int r, int s) { return base + 1 + r * kRingSegments + (s % kRingSegments); };
    // The top fan takes s + 1 before s and the bottom fan the reverse; both then face outward.
    for (int s = 0; s < kRingSegments; ++s) indices.insert(indices.end(), {top, ring(0, s + 1), ring(0, s)});
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < kRingSegments; ++s)
            indices.insert(indices.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1), ring(r, s), ring(r + 1, s + 1),
                                           ring(r + 1, s)});
    for (int s = 0; s < kRingSegments; ++s)
        indices.insert(indices.end(), {bottom, ring(ringCount - 1, s), ring(ringCount - 1, s + 1)});
}

}  // namespace

ColliderShape ColliderShape::scaled(const Vec3& scale) const
{
    // A mirrored scale such as -2 counts as 2, so radii and extents do not turn negative.
    const Vec3 s = absolute(scale);
    ColliderShape out = *this;
    switch (kind) {
    case Kind::Box: out.halfExtents = halfExtents * s; break;
    case Kind::Sphere: out.radius = radius * std::max({s.x, s.y, s.z}); break;
    case Kind::Capsule: {
        // Example: radius 0.5, height 2, axis 1 and scale (1, 3, 2) give height 6 and radius 1.
        // The axis indexes the vector directly and must be 0 to 2.
        const float along = s[axis];
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        out.radius = radius * across;
        out.height = height * along;
        break;
    }
    case Kind::Mesh: out.meshScale = meshScale * s; break;
    }
    return out;
}

void ColliderShape::appendTriangles(const Vec3& position, const Quat& rotation, std::vector<Vec3>& vertices,
                                    std::vector<int>& indices) const
{
    Mat4 pose = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    switch (kind) {
    case Kind::Box: {
        const auto cube = TriangleMesh::primitive("box");
        const int base = static_cast<int>(vertices.size());
        // Doubled half extents are the full edge lengths, applied before the pose so that the box
        // stretches along its own axes.
        for (const Vec3& v : cube->vertices) vertices.push_back(Vec3(pose * Vec4(v * 2.0f * halfExtents, 1.0f)));
        for (int i : cube->indices) indices.push_back(base + i);
        break;
    }
    case Kind::Sphere: appendRounded(radius, 0.0f, pose, vertices, indices); break;
    case Kind::Capsule: {
        // Turn local Y onto the capsule's axis.
        if (axis == 0) pose = pose * glm::mat4_cast(glm::angleAxis(-math::kPi * 0.5f, math::kForward));
        // Multiplied on the right, the turn happens in local space before the collider's rotation.
        // Its sign does not matter, as both ends of a capsule are alike.
        if (axis == 2) pose = pose * glm::mat4_cast(glm::angleAxis(math::kPi * 0.5f, math::kRight));
        // Height includes the caps: height 2 and radius 0.5 leave a half cylinder of 0.5. A height
        // below twice the radius gives 0, hence a plain sphere.
        appendRounded(radius, std::max(0.0f, height * 0.5f - radius), pose, vertices, indices);
        break;
    }
    case Kind::Mesh: {
        if (!mesh) break;
        const int base = static_cast<int>(vertices.size());
        for (const Vec3& v : mesh->vertices) vertices.push_back(Vec3(pose * Vec4(v * meshScale, 1.0f)));
        // Only whole triples are copied: seven indices yield two triangles. Writing i + 2 on the
        // left also avoids unsigned wraparound when the list is empty.
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            indices.insert(indices.end(), {base + mesh->indices[i], base + mesh->indices[i + 1], base + mesh->indices[i + 2]});
        break;
    }
    }
}
