#include "platform/nav/recast/heightfield_rasteriser.h"

#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// A triangle cut by axis-aligned lines stays within a few corners; points on
// a cut line may repeat, so leave room.
constexpr int kMaxCorners = 16;

// A convex polygon, one array per coordinate: coordinate 0 is the one the
// next cut is made across, the others are carried along.
template <int N>
struct Poly {
    float v[N][kMaxCorners];
    int n = 0;
};

template <int N>
inline void copyCorner(const Poly<N>& from, int i, Poly<N>& to, int& at)
{
    for (int c = 0; c < N; ++c) to.v[c][at] = from.v[c][i];
    ++at;
}

// Cuts `in` at coordinate 0 == line: the part at or below the line goes to
// `below`, the rest to `above`; corners on the line go to both. A cut corner
// is interpolated per coordinate from the edge's first end, as
// a + (b - a) * s with s the edge's fraction, so every coordinate comes out
// to the bit whatever else is carried.
template <int N>
inline void cut(const Poly<N>& in, float line, Poly<N>& below, Poly<N>& above)
{
    float d[kMaxCorners];
    const int n = in.n;
    for (int i = 0; i < n; ++i) d[i] = line - in.v[0][i];
    int m = 0, r = 0;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const bool jBelow = d[j] >= 0, iBelow = d[i] >= 0;
        if (jBelow != iBelow) {
            const float s = d[j] / (d[j] - d[i]);
            for (int c = 0; c < N; ++c) {
                const float p = in.v[c][j] + (in.v[c][i] - in.v[c][j]) * s;
                below.v[c][m] = p;
                above.v[c][r] = p;
            }
            ++m, ++r;
            // The crossing already stands for a corner on the line.
            if (d[i] > 0)
                copyCorner(in, i, below, m);
            else if (d[i] < 0)
                copyCorner(in, i, above, r);
        } else {
            if (d[i] >= 0) {
                copyCorner(in, i, below, m);
                if (d[i] != 0) continue;
            }
            copyCorner(in, i, above, r);
        }
    }
    below.n = m;
    above.n = r;
}

// The heightfield's span pools: spans are taken from and given back to its
// free list, and a new pool is linked into hf.pools when the list runs dry.
class Spans {
public:
    explicit Spans(rcHeightfield& hf) : hf_(hf) {}

    // False when no pool could be allocated.
    bool add(int column, unsigned short smin, unsigned short smax, unsigned char area, int flagMergeThr)
    {
        rcSpan* s = take();
        if (!s) return false;
        s->smin = smin;
        s->smax = smax;
        s->area = area;
        rcSpan** link = &hf_.spans[column];
        rcSpan* cur = *link;
        while (cur) {
            if (cur->smin > s->smax) break;
            if (cur->smax < s->smin) {
                link = &cur->next;
                cur = cur->next;
                continue;
            }
            // Overlapping or touching: one span over both; the walkable flag
            // survives when the tops are within the merge threshold.
            if (cur->smin < s->smin) s->smin = cur->smin;
            if (cur->smax > s->smax) s->smax = cur->smax;
            if (std::abs(static_cast<int>(s->smax) - static_cast<int>(cur->smax)) <= flagMergeThr && cur->area > s->area)
                s->area = cur->area;
            rcSpan* next = cur->next;
            give(cur);
            *link = next;
            cur = next;
        }
        s->next = *link;
        *link = s;
        return true;
    }

private:
    rcSpan* take()
    {
        if (!hf_.freelist) {
            auto* pool = static_cast<rcSpanPool*>(rcAlloc(sizeof(rcSpanPool), RC_ALLOC_PERM));
            if (!pool) return nullptr;
            pool->next = hf_.pools;
            hf_.pools = pool;
            rcSpan* head = nullptr;
            for (int i = RC_SPANS_PER_POOL - 1; i >= 0; --i) {
                pool->items[i].next = head;
                head = &pool->items[i];
            }
            hf_.freelist = head;
        }
        rcSpan* s = hf_.freelist;
        hf_.freelist = s->next;
        return s;
    }

    void give(rcSpan* s)
    {
        s->next = hf_.freelist;
        hf_.freelist = s;
    }

    rcHeightfield& hf_;
};

struct Grid {
    int w, h;
    float bmin[3], bmax[3];
    float cs, ics, ich, by;
};

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Span heights in cells from world heights: the span is dropped when it lies
// wholly outside the grid's height range.
inline bool snap(const Grid& g, float lo, float hi, unsigned short& smin, unsigned short& smax)
{
    lo -= g.bmin[1];
    hi -= g.bmin[1];
    if (hi < 0.0f || lo > g.by) return false;
    if (lo < 0.0f) lo = 0;
    if (hi > g.by) hi = g.by;
    const int ilo = clampInt(static_cast<int>(std::floor(lo * g.ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int ihi = clampInt(static_cast<int>(std::ceil(hi * g.ich)), ilo + 1, RC_SPAN_MAX_HEIGHT);
    smin = static_cast<unsigned short>(ilo);
    smax = static_cast<unsigned short>(ihi);
    return true;
}

inline bool outside(const Grid& g, const float lo[3], const float hi[3])
{
    for (int a = 0; a < 3; ++a)
        if (lo[a] > g.bmax[a] || hi[a] < g.bmin[a]) return true;
    return false;
}

// The columns a row polygon covers, from the x extent of its corners.
inline void columnRange(const Grid& g, const float* xs, int n, int& x0, int& x1)
{
    float minX = xs[0], maxX = xs[0];
    for (int i = 1; i < n; ++i) {
        if (minX > xs[i]) minX = xs[i];
        if (maxX < xs[i]) maxX = xs[i];
    }
    x0 = clampInt(static_cast<int>((minX - g.bmin[0]) * g.ics), 0, g.w - 1);
    x1 = clampInt(static_cast<int>((maxX - g.bmin[0]) * g.ics), 0, g.w - 1);
}

inline float lineAt(float origin, int cell, float cs) { return origin + static_cast<float>(cell) * cs + cs; }

// Any triangle: rows are cut on z carrying x and y, cells on x carrying y.
bool rasteriseSloped(const float* a, const float* b, const float* c, int y0, int y1, unsigned char area, const Grid& g,
                     Spans& spans, int flagMergeThr)
{
    Poly<3> first, row, second;  // z, x, y
    Poly<3>* rest = &first;
    Poly<3>* next = &second;
    const float* corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        first.v[0][i] = corners[i][2];
        first.v[1][i] = corners[i][0];
        first.v[2][i] = corners[i][1];
    }
    first.n = 3;
    Poly<2> rowRest, cell, rowNext;  // x, y
    for (int y = y0; y <= y1; ++y) {
        cut(*rest, lineAt(g.bmin[2], y, g.cs), row, *next);
        std::swap(rest, next);
        if (row.n < 3) continue;
        int x0, x1;
        columnRange(g, row.v[1], row.n, x0, x1);
        for (int i = 0; i < row.n; ++i) rowRest.v[0][i] = row.v[1][i], rowRest.v[1][i] = row.v[2][i];
        rowRest.n = row.n;
        Poly<2>* left = &rowRest;
        Poly<2>* spare = &rowNext;
        for (int x = x0; x <= x1; ++x) {
            cut(*left, lineAt(g.bmin[0], x, g.cs), cell, *spare);
            std::swap(left, spare);
            if (cell.n < 3) continue;
            float lo = cell.v[1][0], hi = cell.v[1][0];
            for (int i = 1; i < cell.n; ++i) {
                lo = lo < cell.v[1][i] ? lo : cell.v[1][i];
                hi = hi > cell.v[1][i] ? hi : cell.v[1][i];
            }
            unsigned short smin, smax;
            if (!snap(g, lo, hi, smin, smax)) continue;
            if (!spans.add(x + y * g.w, smin, smax, area, flagMergeThr)) return false;
        }
    }
    return true;
}

// A triangle of one height: every piece of it has that height exactly (the
// carried height is a + 0 * s), so only x and z need cutting and every cell
// it covers gets the same span.
bool rasteriseFlat(const float* a, const float* b, const float* c, int y0, int y1, unsigned char area, const Grid& g,
                   Spans& spans, int flagMergeThr)
{
    unsigned short smin, smax;
    if (!snap(g, a[1], a[1], smin, smax)) return true;
    // Cut corners land within a few float steps of their line; this far
    // from the origin those steps stay far below a cell.
    const float reach = g.cs * 4096.0f;
    bool nearOrigin = std::fabs(g.bmin[0]) <= reach && std::fabs(g.bmax[0]) <= reach;
    for (const float* p : {a, b, c}) nearOrigin = nearOrigin && std::fabs(p[0]) <= reach && std::fabs(p[2]) <= reach;
    Poly<2> first, row, second;  // z, x
    Poly<2>* rest = &first;
    Poly<2>* next = &second;
    const float* corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) first.v[0][i] = corners[i][2], first.v[1][i] = corners[i][0];
    first.n = 3;
    Poly<1> rowRest, cell, rowNext;  // x
    for (int y = y0; y <= y1; ++y) {
        cut(*rest, lineAt(g.bmin[2], y, g.cs), row, *next);
        std::swap(rest, next);
        if (row.n < 3) continue;
        int x0, x1;
        columnRange(g, row.v[1], row.n, x0, x1);
        for (int i = 0; i < row.n; ++i) rowRest.v[0][i] = row.v[1][i];
        rowRest.n = row.n;
        Poly<1>* left = &rowRest;
        Poly<1>* spare = &rowNext;
        for (int x = x0; x <= x1; ++x) {
            const float line = lineAt(g.bmin[0], x, g.cs);
            float* xs = left->v[0];
            int lefts = 0, firstLeft = -1, lastLeft = -1;
            float nearest = INFINITY;
            for (int i = 0; i < left->n; ++i) {
                if (xs[i] < line) {
                    ++lefts;
                    if (firstLeft < 0) firstLeft = i;
                    lastLeft = i;
                } else if (xs[i] > line) {
                    nearest = std::min(nearest, xs[i]);
                } else {
                    lefts = -1;  // a corner on the line: cut it the long way
                    break;
                }
            }
            const bool neighbours = lastLeft == firstLeft + 1 || (firstLeft == 0 && lastLeft == left->n - 1);
            if (nearOrigin && left->n >= 3 && lefts == 2 && neighbours) {
                // Two neighbouring corners left of the line, the rest right of
                // it: the cut gives a four-cornered cell and puts two crossings
                // on the line in their place, so every cell up to the one a
                // right-hand corner falls in is covered the same way.
                int col = x;
                do {
                    if (!spans.add(col + y * g.w, smin, smax, area, flagMergeThr)) return false;
                    ++col;
                } while (col <= x1 && lineAt(g.bmin[0], col, g.cs) < nearest);
                // The crossings sit on the last line, give or take rounding
                // far below a cell, which no later cut tells apart.
                xs[firstLeft] = xs[lastLeft] = lineAt(g.bmin[0], col - 1, g.cs);
                x = col - 1;
                continue;
            }
            cut(*left, line, cell, *spare);
            std::swap(left, spare);
            if (cell.n < 3) continue;
            if (!spans.add(x + y * g.w, smin, smax, area, flagMergeThr)) return false;
        }
    }
    return true;
}

}  // namespace

bool rasteriseTriangles(const float* verts, const int* tris, const unsigned char* areas, int triangleCount,
                        rcHeightfield& hf, int flagMergeThr)
{
    Grid g{};
    g.w = hf.width;
    g.h = hf.height;
    for (int a = 0; a < 3; ++a) g.bmin[a] = hf.bmin[a], g.bmax[a] = hf.bmax[a];
    g.cs = hf.cs;
    g.ics = 1.0f / hf.cs;
    g.ich = 1.0f / hf.ch;
    g.by = hf.bmax[1] - hf.bmin[1];
    Spans spans(hf);
    for (int t = 0; t < triangleCount; ++t) {
        const float* a = &verts[tris[t * 3 + 0] * 3];
        const float* b = &verts[tris[t * 3 + 1] * 3];
        const float* c = &verts[tris[t * 3 + 2] * 3];
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = a[k], hi[k] = a[k];
            lo[k] = lo[k] < b[k] ? lo[k] : b[k];
            lo[k] = lo[k] < c[k] ? lo[k] : c[k];
            hi[k] = hi[k] > b[k] ? hi[k] : b[k];
            hi[k] = hi[k] > c[k] ? hi[k] : c[k];
        }
        if (outside(g, lo, hi)) continue;
        const int y0 = clampInt(static_cast<int>((lo[2] - g.bmin[2]) * g.ics), 0, g.h - 1);
        const int y1 = clampInt(static_cast<int>((hi[2] - g.bmin[2]) * g.ics), 0, g.h - 1);
        const bool flat = a[1] == b[1] && a[1] == c[1] && std::isfinite(a[1]) && std::isfinite(lo[0]) &&
                          std::isfinite(hi[0]) && std::isfinite(lo[2]) && std::isfinite(hi[2]);
        const bool ok = flat ? rasteriseFlat(a, b, c, y0, y1, areas[t], g, spans, flagMergeThr)
                             : rasteriseSloped(a, b, c, y0, y1, areas[t], g, spans, flagMergeThr);
        if (!ok) return false;
    }
    return true;
}
