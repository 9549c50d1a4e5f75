#include "platform/nav/recast/span_filters.h"

#include <RecastAlloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// No span reaches this high: the open sky above a column's top span.
constexpr int kSky = 0xffff;

inline int topOfGap(const rcSpan* s) { return s->next ? static_cast<int>(s->next->smin) : kSky; }

void lowHangingInColumn(rcSpan* s, int walkableClimb)
{
    const rcSpan* below = nullptr;
    bool belowWalkable = false;
    unsigned char belowArea = RC_NULL_AREA;
    for (; s; below = s, s = s->next) {
        const bool walkable = s->area != RC_NULL_AREA;
        if (!walkable && belowWalkable &&
            std::abs(static_cast<int>(s->smax) - static_cast<int>(below->smax)) <= walkableClimb)
            s->area = belowArea;
        // What this span was before, so a raised obstacle raises no other.
        belowWalkable = walkable;
        belowArea = static_cast<unsigned char>(s->area);
    }
}


// What the ledge test gathers over a span's neighbours: the deepest drop to
// a neighbour gap an agent fits in (relative to the span's floor), and the
// lowest and highest of the neighbour floors within a climb.
struct LedgeReach {
    int bot, top, walkableHeight, walkableClimb;
    int lowest = kSky, reachLow = bot, reachHigh = bot;

    // A neighbour gap from floor nbot up to ntop.
    void gap(int nbot, int ntop)
    {
        if (std::min(top, ntop) - std::max(bot, nbot) <= walkableHeight) return;
        lowest = std::min(lowest, nbot - bot);
        if (std::abs(nbot - bot) <= walkableClimb) {
            reachLow = std::min(reachLow, nbot);
            reachHigh = std::max(reachHigh, nbot);
        }
    }
    // Off the grid, or under a neighbour's first span: a drop of more than a climb.
    void drop(int ntop)
    {
        if (std::min(top, ntop) - std::max(bot, -walkableClimb) > walkableHeight)
            lowest = std::min(lowest, -walkableClimb - bot);
    }
    void column(const rcSpan* ns)
    {
        for (; ns; ns = ns->next) gap(static_cast<int>(ns->smax), topOfGap(ns));
    }
    bool decided() const { return lowest < -walkableClimb; }
    bool steep() const { return reachHigh - reachLow > walkableClimb; }
};

// Whether the walkable span s in column (x, y) stands at a ledge or on a slope too steep.
bool isLedge(const rcHeightfield& hf, int x, int y, const rcSpan* s, int walkableHeight, int walkableClimb)
{
    LedgeReach reach{static_cast<int>(s->smax), topOfGap(s), walkableHeight, walkableClimb};
    for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
        if (nx < 0 || ny < 0 || nx >= hf.width || ny >= hf.height) {
            reach.lowest = std::min(reach.lowest, -walkableClimb - reach.bot);
        } else {
            const rcSpan* ns = hf.spans[nx + ny * hf.width];
            reach.drop(ns ? static_cast<int>(ns->smin) : kSky);  // the gap from far below up to its first span
            reach.column(ns);
        }
        // A drop this deep decides it, whatever the other sides hold.
        if (reach.decided()) return true;
    }
    return reach.steep();
}

// What the ledge test needs of a column without walking it: most columns
// hold one span (the ground), so their neighbours are answered from here.
// Bits 0-12 the first span's bottom, 13-25 its top, 26-27 how many spans
// (0, 1, or 2 for two or more).
using ColumnSummary = std::uint32_t;
constexpr int kCountShift = 26;
constexpr ColumnSummary kHeightMask = 0x1fff;

ColumnSummary summarise(const rcSpan* s)
{
    if (!s) return 0;
    const ColumnSummary count = s->next ? 2 : 1;
    return s->smin | (ColumnSummary{s->smax} << 13) | (count << kCountShift);
}

// isLedge with the neighbours read from their summaries, walking only the
// columns of more than one span.
bool isLedgeSummarised(const rcHeightfield& hf, const ColumnSummary* summaries, int x, int y, const rcSpan* s,
                       int walkableHeight, int walkableClimb)
{
    LedgeReach reach{static_cast<int>(s->smax), topOfGap(s), walkableHeight, walkableClimb};
    for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
        if (nx < 0 || ny < 0 || nx >= hf.width || ny >= hf.height) {
            reach.lowest = std::min(reach.lowest, -walkableClimb - reach.bot);
            if (reach.decided()) return true;
            continue;
        }
        const ColumnSummary n = summaries[nx + ny * hf.width];
        const ColumnSummary count = n >> kCountShift;
        reach.drop(count ? static_cast<int>(n & kHeightMask) : kSky);
        if (count == 1)
            reach.gap(static_cast<int>((n >> 13) & kHeightMask), kSky);
        else if (count == 2)
            reach.column(hf.spans[nx + ny * hf.width]);
        if (reach.decided()) return true;
    }
    return reach.steep();
}

// The common ground cell: one span in the column and one in each of its four
// neighbours, all inside the grid. Open sky above every span, so each
// neighbour's span is a gap an agent fits in, and the only other gap is the
// one under it. Straight-line code for isLedge's answer in that case.
inline bool isLedgeAmongSingles(const ColumnSummary n[4], int bot, int walkableHeight, int walkableClimb)
{
    bool gapUnder = false;
    int lowestTop = kSky, reachLow = bot, reachHigh = bot;
    for (int dir = 0; dir < 4; ++dir) {
        const int nmin = static_cast<int>(n[dir] & kHeightMask), nbot = static_cast<int>((n[dir] >> 13) & kHeightMask);
        gapUnder |= nmin - bot > walkableHeight;
        lowestTop = std::min(lowestTop, nbot);
        const bool reachable = std::abs(nbot - bot) <= walkableClimb;
        reachLow = std::min(reachLow, reachable ? nbot : bot);
        reachHigh = std::max(reachHigh, reachable ? nbot : bot);
    }
    if (gapUnder && -walkableClimb - bot < -walkableClimb) return true;
    if (lowestTop - bot < -walkableClimb) return true;
    return reachHigh - reachLow > walkableClimb;
}

}  // namespace

void filterLowHangingObstacles(int walkableClimb, rcHeightfield& hf)
{
    const int columns = hf.width * hf.height;
    for (int i = 0; i < columns; ++i) lowHangingInColumn(hf.spans[i], walkableClimb);
}

void filterLedges(int walkableHeight, int walkableClimb, rcHeightfield& hf)
{
    for (int y = 0; y < hf.height; ++y)
        for (int x = 0; x < hf.width; ++x)
            for (rcSpan* s = hf.spans[x + y * hf.width]; s; s = s->next)
                if (s->area != RC_NULL_AREA && isLedge(hf, x, y, s, walkableHeight, walkableClimb))
                    s->area = RC_NULL_AREA;
}

void filterLowHeight(int walkableHeight, rcHeightfield& hf)
{
    const int columns = hf.width * hf.height;
    for (int i = 0; i < columns; ++i)
        for (rcSpan* s = hf.spans[i]; s; s = s->next)
            if (topOfGap(s) - static_cast<int>(s->smax) <= walkableHeight) s->area = RC_NULL_AREA;
}

void filterSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf)
{
    const std::size_t columns = static_cast<std::size_t>(hf.width) * static_cast<std::size_t>(hf.height);
    // Through Recast's allocator: a bake's block cache hands the same block
    // to every tile instead of fresh pages.
    struct Free {
        void operator()(ColumnSummary* p) const { rcFree(p); }
    };
    const std::unique_ptr<ColumnSummary[], Free> held(
        static_cast<ColumnSummary*>(rcAlloc(columns * sizeof(ColumnSummary), RC_ALLOC_TEMP)));
    if (!held) {
        // No room for the summary: the plain filters give the same marks.
        filterLowHangingObstacles(walkableClimb, hf);
        filterLedges(walkableHeight, walkableClimb, hf);
        filterLowHeight(walkableHeight, hf);
        return;
    }
    ColumnSummary* summaries = held.get();
    for (std::size_t i = 0; i < columns; ++i) summaries[i] = summarise(hf.spans[i]);
    // With climbs not negative and heights far below the sky, a lone span
    // has nothing below to take walkability from and room above it.
    const bool singlesPlain = walkableClimb >= 0 && walkableHeight < kSky - RC_SPAN_MAX_HEIGHT;
    const int w = hf.width;
    for (int y = 0; y < hf.height; ++y)
        for (int x = 0; x < w; ++x) {
            rcSpan* column = hf.spans[x + y * w];
            if (singlesPlain && x > 0 && y > 0 && x < w - 1 && y < hf.height - 1 &&
                (summaries[static_cast<std::size_t>(x + y * w)] >> kCountShift) == 1) {
                const ColumnSummary* at = &summaries[static_cast<std::size_t>(x + y * w)];
                const ColumnSummary n[4] = {at[-1], at[w], at[1], at[-w]};
                if (((n[0] & n[1] & n[2] & n[3]) >> kCountShift) == 1 && ((n[0] | n[1] | n[2] | n[3]) >> kCountShift) == 1) {
                    if (column->area != RC_NULL_AREA &&
                        isLedgeAmongSingles(n, static_cast<int>(column->smax), walkableHeight, walkableClimb))
                        column->area = RC_NULL_AREA;
                    continue;
                }
            }
            lowHangingInColumn(column, walkableClimb);
            for (rcSpan* s = column; s; s = s->next) {
                if (s->area == RC_NULL_AREA) continue;
                if (topOfGap(s) - static_cast<int>(s->smax) <= walkableHeight ||
                    isLedgeSummarised(hf, summaries, x, y, s, walkableHeight, walkableClimb))
                    s->area = RC_NULL_AREA;
            }
        }
}
