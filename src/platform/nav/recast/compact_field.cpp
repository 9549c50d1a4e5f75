#include "platform/nav/recast/compact_field.h"

#include <RecastAlloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace CompactField {

namespace {

// A connection names the neighbour's span by its layer in six bits.
constexpr int kMostLayers = RC_NOT_CONNECTED - 1;
constexpr int kOpenTop = 0xffff;
constexpr unsigned kNoConnections = 0xffffff;  // all four sides RC_NOT_CONNECTED

template <class T> T* allocate(int count)
{
    return static_cast<T*>(rcAlloc(sizeof(T) * static_cast<std::size_t>(count), RC_ALLOC_PERM));
}

int walkableSpans(const rcHeightfield& hf)
{
    int count = 0;
    for (int c = 0, n = hf.width * hf.height; c < n; ++c)
        for (const rcSpan* s = hf.spans[c]; s; s = s->next)
            if (s->area != RC_NULL_AREA) ++count;
    return count;
}

// The two chamfer sweeps (2 along a side, 3 across a corner) over a field
// whose borders are already 0, in Recast's order: forward in rows, then
// backward. T is the field's cell type, Cap the largest value it holds.
template <class T, int Cap> void sweep(const int* across, T* field, int count)
{
    const auto relax = [field](int i, int from, int step) {
        const int d = std::min(static_cast<int>(field[from]) + step, Cap);
        if (d < field[i]) field[i] = static_cast<T>(d);
    };
    for (int i = 0; i < count; ++i) {
        const int* side = &across[i * 4];
        if (const int a = side[0]; a >= 0) {  // -x, then its -z: the corner (-1,-1)
            relax(i, a, 2);
            if (const int c = across[a * 4 + 3]; c >= 0) relax(i, c, 3);
        }
        if (const int a = side[3]; a >= 0) {  // -z, then its +x: (1,-1)
            relax(i, a, 2);
            if (const int c = across[a * 4 + 2]; c >= 0) relax(i, c, 3);
        }
    }
    // Spans of one column never neighbour each other, so going backward span
    // by span is Recast's backward pass by column.
    for (int i = count - 1; i >= 0; --i) {
        const int* side = &across[i * 4];
        if (const int a = side[2]; a >= 0) {  // +x, then its +z: (1,1)
            relax(i, a, 2);
            if (const int c = across[a * 4 + 1]; c >= 0) relax(i, c, 3);
        }
        if (const int a = side[1]; a >= 0) {  // +z, then its -x: (-1,1)
            relax(i, a, 2);
            if (const int c = across[a * 4 + 0]; c >= 0) relax(i, c, 3);
        }
    }
}

}  // namespace

bool build(int walkableHeight, int walkableClimb, const rcHeightfield& hf, rcCompactHeightfield& chf)
{
    const int w = hf.width, h = hf.height;
    const int spanCount = walkableSpans(hf);
    chf.width = w;
    chf.height = h;
    chf.spanCount = spanCount;
    chf.walkableHeight = walkableHeight;
    chf.walkableClimb = walkableClimb;
    chf.maxRegions = 0;
    rcVcopy(chf.bmin, hf.bmin);
    rcVcopy(chf.bmax, hf.bmax);
    chf.bmax[1] += static_cast<float>(walkableHeight) * hf.ch;
    chf.cs = hf.cs;
    chf.ch = hf.ch;
    chf.cells = allocate<rcCompactCell>(w * h);
    chf.spans = allocate<rcCompactSpan>(spanCount);
    chf.areas = allocate<unsigned char>(spanCount);
    if (!chf.cells || (spanCount > 0 && (!chf.spans || !chf.areas))) return false;
    std::memset(chf.cells, 0, sizeof(rcCompactCell) * static_cast<std::size_t>(w * h));
    std::memset(chf.spans, 0, sizeof(rcCompactSpan) * static_cast<std::size_t>(spanCount));

    // A walkable span's floor is its top; its room reaches to the next span's bottom.
    int next = 0;
    for (int c = 0; c < w * h; ++c) {
        const rcSpan* s = hf.spans[c];
        if (!s) continue;  // empty columns keep index 0, count 0
        rcCompactCell& cell = chf.cells[c];
        cell.index = static_cast<unsigned>(next);
        cell.count = 0;
        for (; s; s = s->next) {
            if (s->area == RC_NULL_AREA) continue;
            const int bottom = static_cast<int>(s->smax);
            const int top = s->next ? static_cast<int>(s->next->smin) : kOpenTop;
            chf.spans[next].y = static_cast<unsigned short>(std::clamp(bottom, 0, 0xffff));
            chf.spans[next].h = static_cast<unsigned char>(std::clamp(top - bottom, 0, 0xff));
            chf.areas[next] = s->area;
            ++next;
            ++cell.count;
        }
    }

    // A side connects to the first span of the neighbour column with room
    // for the agent between both and a step no higher than it can climb.
    // Each pair of columns side by side is looked at once, for both ways.
    rcCompactSpan* spans = chf.spans;
    for (int i = 0; i < spanCount; ++i) spans[i].con = kNoConnections;
    const auto passable = [spans, walkableHeight, walkableClimb](int a, int b) {
        const int ay = spans[a].y, by = spans[b].y;
        const int room = std::min(ay + spans[a].h, by + spans[b].h) - std::max(ay, by);
        return room >= walkableHeight && std::abs(by - ay) <= walkableClimb;
    };
    // Every span of column `from` to the first passable span of column `to`.
    const auto connectColumn = [&](const rcCompactCell& from, int dir, const rcCompactCell& to) {
        const int first = static_cast<int>(to.index), last = first + std::min(static_cast<int>(to.count), kMostLayers + 1);
        for (int i = static_cast<int>(from.index), end = i + static_cast<int>(from.count); i < end; ++i)
            for (int k = first; k < last; ++k)
                if (passable(i, k)) {
                    rcSetCon(spans[i], dir, k - first);
                    break;
                }
    };
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& cell = chf.cells[x + z * w];
            if (cell.count == 0) continue;
            for (const int dir : {2, 1}) {  // Recast's +x and +z; the way back is -x and -z
                const int nx = x + rcGetDirOffsetX(dir), nz = z + rcGetDirOffsetY(dir);
                if (nx >= w || nz >= h) continue;
                const rcCompactCell& beside = chf.cells[nx + nz * w];
                if (beside.count == 0) continue;
                const int back = (dir + 2) & 3;
                if (cell.count == 1 && beside.count == 1) {
                    const int a = static_cast<int>(cell.index), b = static_cast<int>(beside.index);
                    if (passable(a, b)) rcSetCon(spans[a], dir, 0), rcSetCon(spans[b], back, 0);
                    continue;
                }
                connectColumn(cell, dir, beside);
                connectColumn(beside, back, cell);
            }
        }
    }
    return true;
}

void link(const rcCompactHeightfield& chf, Links& links)
{
    const int w = chf.width, h = chf.height;
    links.across.resize(static_cast<std::size_t>(chf.spanCount) * 4);
    int* across = links.across.data();
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& cell = chf.cells[x + z * w];
            for (int i = static_cast<int>(cell.index), end = i + static_cast<int>(cell.count); i < end; ++i) {
                const rcCompactSpan& s = chf.spans[i];
                for (int dir = 0; dir < 4; ++dir) {
                    const int layer = rcGetCon(s, dir);
                    across[i * 4 + dir] = layer == RC_NOT_CONNECTED
                                              ? -1
                                              : static_cast<int>(chf.cells[(x + rcGetDirOffsetX(dir)) + (z + rcGetDirOffsetY(dir)) * w].index) + layer;
                }
            }
        }
    }
}

void erode(int radius, rcCompactHeightfield& chf, const Links& links)
{
    const int n = chf.spanCount;
    const int* across = links.across.data();
    const unsigned char* areas = chf.areas;
    RecastVector<unsigned char> erosion(static_cast<std::size_t>(n));
    unsigned char* dist = erosion.data();
    // Unwalkable spans, and walkable ones missing a walkable neighbour, are the edge.
    for (int i = 0; i < n; ++i) {
        bool inside = areas[i] != RC_NULL_AREA;
        for (int dir = 0; dir < 4 && inside; ++dir) {
            const int a = across[i * 4 + dir];
            inside = a >= 0 && areas[a] != RC_NULL_AREA;
        }
        dist[i] = inside ? 0xff : 0;
    }
    sweep<unsigned char, 255>(across, dist, n);
    const int threshold = static_cast<unsigned char>(radius * 2);
    for (int i = 0; i < n; ++i)
        if (dist[i] < threshold) chf.areas[i] = RC_NULL_AREA;
}

bool buildDistances(rcCompactHeightfield& chf, const Links& links)
{
    const int n = chf.spanCount;
    const int* across = links.across.data();
    const unsigned char* areas = chf.areas;
    if (chf.dist) {
        rcFree(chf.dist);
        chf.dist = nullptr;
    }
    unsigned short* blurred = allocate<unsigned short>(n);
    if (n > 0 && !blurred) return false;
    RecastVector<unsigned short> unblurred(static_cast<std::size_t>(n));
    unsigned short* dist = unblurred.data();
    // The border: a side open to nothing or to another area.
    for (int i = 0; i < n; ++i) {
        bool inside = true;
        for (int dir = 0; dir < 4 && inside; ++dir) {
            const int a = across[i * 4 + dir];
            inside = a >= 0 && areas[a] == areas[i];
        }
        dist[i] = inside ? 0xffff : 0;
    }
    // A sum below the cap never reaches it: the cap only keeps the type.
    sweep<unsigned short, 0x1ffff>(across, dist, n);
    unsigned short most = 0;
    for (int i = 0; i < n; ++i) most = std::max(most, dist[i]);
    chf.maxDistance = most;

    // A 3 x 3 box blur; where a neighbour is missing, the span's own distance stands in.
    constexpr int kKeep = 2;  // distances this small stay sharp
    for (int i = 0; i < n; ++i) {
        const int own = dist[i];
        if (own <= kKeep) {
            blurred[i] = static_cast<unsigned short>(own);
            continue;
        }
        int sum = own;
        for (int dir = 0; dir < 4; ++dir) {
            const int a = across[i * 4 + dir];
            if (a < 0) {
                sum += own * 2;
                continue;
            }
            sum += dist[a];
            const int corner = across[a * 4 + ((dir + 1) & 3)];
            sum += corner >= 0 ? dist[corner] : own;
        }
        blurred[i] = static_cast<unsigned short>((sum + 5) / 9);
    }
    chf.dist = blurred;
    return true;
}

}  // namespace CompactField
