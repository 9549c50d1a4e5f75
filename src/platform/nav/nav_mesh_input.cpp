/*
 * Collects the geometry for a navmesh bake and reduces it to a hash that changes with the input.
 * Triangles are appended to flat arrays with one walkable flag each, and volumes are stored as a
 * convex outline in XZ with a height range. The hash covers both, in the order they were added, so
 * the same geometry added in another order hashes differently.
 */
#include "platform/nav/nav_mesh_input.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over the raw bytes: floats count by their bits, so 0.0 and -0.0 hash differently.
void mix(std::uint64_t& h, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
}

// The length goes in first so that neighbouring arrays cannot blur together: {1, 2} then {3}
// differs from {1} then {2, 3}.
template <class T> void mixAll(std::uint64_t& h, const std::vector<T>& v)
{
    const std::uint64_t n = v.size();
    mix(h, &n, sizeof n);
    if (!v.empty()) mix(h, v.data(), v.size() * sizeof(T));
}

// Positive when the path from o through a to b turns left, zero when the three lie on a line.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

// With no vertices the result stays inverted, min above max.
void NavMeshInput::bounds(float min[3], float max[3]) const
{
    for (int k = 0; k < 3; ++k) {
        min[k] = std::numeric_limits<float>::max();
        max[k] = std::numeric_limits<float>::lowest();
    }
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], vertices[i + static_cast<std::size_t>(k)]);
            max[k] = std::max(max[k], vertices[i + static_cast<std::size_t>(k)]);
        }
}

void NavMeshInput::addTriangles(const std::vector<Vec3>& verts, const std::vector<int>& indices, bool walkableSurface)
{
    // Taken before the new vertices go in, because the indices count from the start of verts: with
    // 10 vertices present, index 2 becomes 12.
    const int base = vertexCount();
    for (const Vec3& v : verts) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    for (int i : indices) triangles.push_back(base + i);
    walkable.insert(walkable.end(), indices.size() / 3, walkableSurface ? 1 : 0);
}

void NavMeshInput::addVolume(const std::vector<Vec3>& points, float minY, float maxY)
{
    // Monotone chain hull in XZ.
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (const Vec3& v : points) p.push_back({v.x, v.z});
    std::sort(p.begin(), p.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, so this drops duplicates; fewer than three left
    // cannot enclose an area.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return;
    std::vector<Vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The way back builds the upper side. t stops it from removing points of the finished lower
    // side, and the <= 0 test drops points in the middle of a straight edge.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The last point repeats the first. Points all on one line leave only two here and add no
    // volume.
    hull.resize(k - 1);
    if (hull.size() < 3) return;
    Volume v;
    // The y of a hull point holds world z, so the corner is written as x, minY, z.
    for (const Vec2& h : hull) v.hull.insert(v.hull.end(), {h.x, minY, h.y});
    v.minY = minY;
    v.maxY = maxY;
    volumes.push_back(std::move(v));
}

std::uint64_t NavMeshInput::hash(std::uint64_t seed) const
{
    std::uint64_t h = 14695981039346656037ull ^ seed;
    mixAll(h, vertices);
    mixAll(h, triangles);
    mixAll(h, walkable);
    for (const Volume& v : volumes) {
        mixAll(h, v.hull);
        mix(h, &v.minY, sizeof v.minY);
        mix(h, &v.maxY, sizeof v.maxY);
    }
    return h;
}
