/*
 * Generates the built-in meshes as indexed triangles with normals and texture coordinates. The
 * build picks a shape and its sizes, and a builder appends vertices, then joins them by index.
 * Triangles pass through one function that drops degenerate ones and fixes the winding from the
 * normals, so vertices need correct normals before they are joined. The half extents are a
 * separate table that has to agree with the generated sizes.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

namespace {

// Enough for round silhouettes at phone and desktop sizes; vertex work is a
// large part of a frame on software GL.
constexpr int kSlices = 16;
// Must stay even: roundBody takes ring kStacks / 2 as the equator.
constexpr int kStacks = 12;

// Collects one mesh. Vertices are only appended, so an index handed out by vertex() stays valid.
class MeshBuilder {
public:
    MeshData data;

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv)
    {
        data.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(data.vertices.size() - 1);
    }

    // Winding is made counter-clockwise around the vertex normals, so every
    // generator below can list corners in whatever order is natural for it.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const MeshVertex& va = data.vertices[a];
        const MeshVertex& vb = data.vertices[b];
        const MeshVertex& vc = data.vertices[c];
        // Perpendicular to the triangle, with a length of twice its area.
        const Vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
        // All vertices of a pole ring share practically one point, so one triangle of each quad
        // there has no area and the other closes the cap.
        if (glm::dot(n, n) < 1e-14f) return;  // pole slivers
        if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }

    // Corners must go around the outline, since both triangles share the diagonal from a to c.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat rectangle around centre with axes u and v (half sizes included).
    void face(const Vec3& centre, const Vec3& u, const Vec3& v, const Vec3& normal)
    {
        // Each face gets its own four vertices, so neighbouring faces can keep different normals
        // and a hard edge.
        const auto a = vertex(centre - u - v, normal, {0, 0});
        const auto b = vertex(centre + u - v, normal, {1, 0});
        const auto c = vertex(centre + u + v, normal, {1, 1});
        const auto d = vertex(centre - u + v, normal, {0, 1});
        quad(a, b, c, d);
    }

    // Rings of a sphere of radius r; rings above the equator are lifted by
    // +halfGap and rings below lowered by it (a capsule when halfGap > 0).
    void roundBody(float r, float halfGap)
    {
        std::vector<std::uint32_t> ring, previous;
        // A sphere has 13 rings, a capsule 14. In the capsule, i = 6 and i = 7 both use stack 6,
        // one lifted and one lowered, and the band between them is the straight wall.
        const int rings = kStacks + (halfGap > 0 ? 1 : 0);
        for (int i = 0; i <= rings; ++i) {
            // With a gap the equator appears twice: once for each half.
            const int stack = halfGap > 0 && i > kStacks / 2 ? i - 1 : i;
            const float theta = math::kPi * static_cast<float>(stack) / kStacks;
            const float lift = halfGap > 0 ? (i <= kStacks / 2 ? halfGap : -halfGap) : 0.0f;
            ring.clear();
            // Runs one past the last slice: the closing vertex repeats the first position but has
            // u = 1 instead of 0, so the texture does not run backwards across the final slice.
            for (int s = 0; s <= kSlices; ++s) {
                const float phi = 2.0f * math::kPi * static_cast<float>(s) / kSlices;
                const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                // v follows i rather than stack, so the two equator rings of a capsule get
                // different values and the wall is textured.
                const Vec2 uv{static_cast<float>(s) / kSlices, 1.0f - static_cast<float>(i) / static_cast<float>(rings)};
                ring.push_back(vertex(n * r + Vec3(0, lift, 0), n, uv));
            }
            // The first ring has nothing above it to join.
            if (!previous.empty())
                for (int s = 0; s < kSlices; ++s)
                    quad(previous[static_cast<std::size_t>(s)], previous[static_cast<std::size_t>(s) + 1],
                         ring[static_cast<std::size_t>(s) + 1], ring[static_cast<std::size_t>(s)]);
            previous = ring;
        }
    }

    void cylinder(float r, float halfHeight)
    {
        // Slices do not share vertices, but the normals on a common edge are equal, so the side
        // still shades smoothly.
        for (int s = 0; s < kSlices; ++s) {
            const float p0 = 2.0f * math::kPi * static_cast<float>(s) / kSlices;
            const float p1 = 2.0f * math::kPi * static_cast<float>(s + 1) / kSlices;
            const Vec3 n0{std::cos(p0), 0, std::sin(p0)}, n1{std::cos(p1), 0, std::sin(p1)};
            const float u0 = static_cast<float>(s) / kSlices, u1 = static_cast<float>(s + 1) / kSlices;
            const auto a = vertex(n0 * r + Vec3(0, -halfHeight, 0), n0, {u0, 0});
            const auto b = vertex(n1 * r + Vec3(0, -halfHeight, 0), n1, {u1, 0});
            const auto c = vertex(n1 * r + Vec3(0, halfHeight, 0), n1, {u1, 1});
            const auto d = vertex(n0 * r + Vec3(0, halfHeight, 0), n0, {u0, 1});
            quad(a, b, c, d);
        }
        // The caps repeat the rim positions with normals along Y, which keeps the rim sharp. The
        // same fan order serves both ends because triangle() turns it as needed.
        for (float side : {1.0f, -1.0f}) {
            const Vec3 n{0, side, 0};
            const auto centre = vertex({0, side * halfHeight, 0}, n, {0.5f, 0.5f});
            for (int s = 0; s < kSlices; ++s) {
                const float p0 = 2.0f * math::kPi * static_cast<float>(s) / kSlices;
                const float p1 = 2.0f * math::kPi * static_cast<float>(s + 1) / kSlices;
                // Maps the cap to the circle inscribed in the texture square.
                const auto a = vertex({std::cos(p0) * r, side * halfHeight, std::sin(p0) * r}, n,
                                      {0.5f + 0.5f * std::cos(p0), 0.5f + 0.5f * std::sin(p0)});
                const auto b = vertex({std::cos(p1) * r, side * halfHeight, std::sin(p1) * r}, n,
                                      {0.5f + 0.5f * std::cos(p1), 0.5f + 0.5f * std::sin(p1)});
                triangle(centre, a, b);
            }
        }
    }
};

}  // namespace

MeshData PrimitiveMesh::build(MeshKind kind)
{
    MeshBuilder b;
    switch (kind) {
    case MeshKind::Box: {
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (float side : {1.0f, -1.0f}) {
                const Vec3 n = axes[i] * side;
                const Vec3 u = axes[(i + 1) % 3] * 0.5f;
                // n is a unit vector perpendicular to u, so v is also 0.5 long. For +X, u is half
                // of Y and v half of Z.
                const Vec3 v = glm::cross(n, u);
                b.face(n * 0.5f, u, v, n);
            }
        break;
    }
    case MeshKind::Sphere: b.roundBody(0.5f, 0.0f); break;
    case MeshKind::Capsule: b.roundBody(0.5f, 0.5f); break;
    case MeshKind::Cylinder: b.cylinder(0.5f, 1.0f); break;
    case MeshKind::Plane: b.face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}); break;
    case MeshKind::Quad: b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); break;
    }
    // data is a member, so a plain return would copy it.
    return std::move(b.data);
}

// MeshRenderer derives its culling sphere from these values; if they were smaller than the mesh,
// it could vanish while still in view. The capsule's 1.0 is its radius 0.5 plus the half gap 0.5.
Vec3 PrimitiveMesh::halfExtents(MeshKind kind)
{
    switch (kind) {
    case MeshKind::Box: return {0.5f, 0.5f, 0.5f};
    case MeshKind::Sphere: return {0.5f, 0.5f, 0.5f};
    case MeshKind::Capsule: return {0.5f, 1.0f, 0.5f};
    case MeshKind::Cylinder: return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane: return {5.0f, 0.0f, 5.0f};
    case MeshKind::Quad: return {0.5f, 0.5f, 0.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}
