// Heightfields filled from the same triangles by Recast's own rasteriser and
// filters and by ours, and a column-by-column comparison of their spans.
#pragma once

#include "platform/nav/recast/heightfield_rasteriser.h"
#include "platform/nav/recast/span_filters.h"

#include <Recast.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Turns one set of triangles into two Recast heightfields, one through Recast's rasteriser and one
// through rasteriseTriangles, and names the first span that differs. A caller fills a soup, may
// mark its areas by slope, rasterises it both ways on the same GridBox, may filter the fields, and
// compares them with firstDifference. The soup's arrays must stay in step, with three indices and
// one area per triangle, which add() ensures by giving each triangle its own three vertices.
struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;

    int count() const { return static_cast<int>(areas.size()); }
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }

    void add(const float a[3], const float b[3], const float c[3], unsigned char area)
    {
        for (const float* p : {a, b, c}) {
            // The index is taken before the vertex is appended, so it names the one about to be
            // added: 0, 1, 2 for the first triangle. The pointers must not point into verts, which
            // may reallocate as it grows.
            tris.push_back(vertexCount());
            verts.insert(verts.end(), p, p + 3);
        }
        areas.push_back(area);
    }

    // An axis-aligned box (lo, hi corners): top facing up, bottom down, sides
    // facing out; every face walkable-marked, for the slope to decide.
    void addBox(const float lo[3], const float hi[3], bool withBottom = true)
    {
        // Each bit of the index picks hi over lo on one axis: 1 for x, 2 for y, 4 for z. Corner 6
        // is low x, high y, high z.
        const auto corner = [&](int i, float out[3]) {
            out[0] = (i & 1) ? hi[0] : lo[0];
            out[1] = (i & 2) ? hi[1] : lo[1];
            out[2] = (i & 4) ? hi[2] : lo[2];
        };
        // Quads as corner indices, wound so Recast's normal points out.
        static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        for (int f = 0; f < 6; ++f) {
            // Face 1 is the bottom: none of its corners 0, 1, 5 and 4 has the y bit set.
            if (f == 1 && !withBottom) continue;
            float q[4][3];
            for (int k = 0; k < 4; ++k) corner(faces[f][k], q[k]);
            add(q[0], q[1], q[2], RC_WALKABLE_AREA);
            add(q[0], q[2], q[3], RC_WALKABLE_AREA);
        }
    }

    // Areas as a bake marks them: walkable up to this slope, the rest not.
    void markBySlope(float slopeDegrees)
    {
        // rcMarkWalkableTriangles writes only the triangles that are flat enough, so the rest must
        // start as RC_NULL_AREA. Areas given to add() are replaced.
        std::vector<unsigned char> marked(areas.size(), RC_NULL_AREA);
        rcContext ctx(false);
        rcMarkWalkableTriangles(&ctx, slopeDegrees, verts.data(), vertexCount(), tris.data(), count(), marked.data());
        areas = marked;
    }
};

struct GridBox {
    float bmin[3], bmax[3];
    float cs, ch;
};

// Recast allocates the field and its spans with its own allocator, so they must go back through
// rcFreeHeightField and not delete.
struct FreeHeightfield {
    void operator()(rcHeightfield* hf) const { rcFreeHeightField(hf); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, FreeHeightfield>;

inline HeightfieldPtr emptyHeightfield(const GridBox& g)
{
    int w = 0, h = 0;
    // Rounds to the nearest whole column: an extent of 10 with cs 0.3 gives 33.
    rcCalcGridSize(g.bmin, g.bmax, g.cs, &w, &h);
    rcContext ctx(false);
    HeightfieldPtr hf(rcAllocHeightfield());
    EXPECT_TRUE(rcCreateHeightfield(&ctx, *hf, w, h, g.bmin, g.bmax, g.cs, g.ch));
    return hf;
}

inline HeightfieldPtr rasterisedByRecast(const TriangleSoup& soup, const GridBox& g, int walkableClimb)
{
    HeightfieldPtr hf = emptyHeightfield(g);
    rcContext ctx(false);
    // The climb also matters here: when spans merge, it decides whether areas combine. Both
    // rasterisers must get the same value for the areas to match.
    EXPECT_TRUE(rcRasterizeTriangles(&ctx, soup.verts.data(), soup.vertexCount(), soup.tris.data(), soup.areas.data(),
                                     soup.count(), *hf, walkableClimb));
    return hf;
}

inline HeightfieldPtr rasterisedByUs(const TriangleSoup& soup, const GridBox& g, int walkableClimb)
{
    HeightfieldPtr hf = emptyHeightfield(g);
    EXPECT_TRUE(rasteriseTriangles(soup.verts.data(), soup.tris.data(), soup.areas.data(), soup.count(), *hf, walkableClimb));
    return hf;
}

inline void filterByRecast(int walkableHeight, int walkableClimb, rcHeightfield& hf)
{
    rcContext ctx(false);
    // This filter can make spans walkable again, so it runs before the two that take walkability
    // away; run last, it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, hf);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, hf);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, hf);
}

inline int spanCount(const rcHeightfield& hf)
{
    int n = 0;
    for (int i = 0; i < hf.width * hf.height; ++i)
        for (const rcSpan* s = hf.spans[i]; s; s = s->next) ++n;
    return n;
}

inline int walkableSpanCount(const rcHeightfield& hf)
{
    int n = 0;
    for (int i = 0; i < hf.width * hf.height; ++i)
        for (const rcSpan* s = hf.spans[i]; s; s = s->next) n += s->area != RC_NULL_AREA;
    return n;
}

inline std::string describe(const rcSpan* s)
{
    if (!s) return "none";
    return "[" + std::to_string(s->smin) + ", " + std::to_string(s->smax) + "] area " + std::to_string(s->area);
}

// Empty when every column holds the same spans (bottom, top, area) in the
// same order; otherwise the first column that differs.
inline std::string firstDifference(const rcHeightfield& want, const rcHeightfield& got)
{
    // Sizes come first because the loops below use want's range to index got's columns as well.
    if (want.width != got.width || want.height != got.height) return "grid sizes differ";
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const rcSpan* a = want.spans[x + y * want.width];
            const rcSpan* b = got.spans[x + y * got.width];
            // Walks both lists side by side until both end. If one is shorter, its pointer stays
            // null and the missing span is reported as "none": with 2 spans against 3, that is
            // span 2. The null tests come first so that the field comparisons never read through a
            // null pointer.
            for (int k = 0; a || b; ++k, a = a ? a->next : nullptr, b = b ? b->next : nullptr)
                if (!a || !b || a->smin != b->smin || a->smax != b->smax || a->area != b->area)
                    return "column (" + std::to_string(x) + ", " + std::to_string(y) + ") span " + std::to_string(k) +
                           ": Recast " + describe(a) + ", ours " + describe(b);
        }
    return "";
}
