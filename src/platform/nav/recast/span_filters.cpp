#include "platform/nav/recast/span_filters.h"

#include <algorithm>
#include <cstdlib>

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

constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

// Whether the walkable span s in column (x, y) stands at a ledge or on a slope too steep.
bool isLedge(const rcHeightfield& hf, int x, int y, const rcSpan* s, int walkableHeight, int walkableClimb)
{
    const int bot = static_cast<int>(s->smax);
    const int top = topOfGap(s);
    int lowest = kSky;  // the deepest drop to a neighbour gap an agent fits in, relative to bot
    int reachLow = bot, reachHigh = bot;
    for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + kDx[dir], ny = y + kDy[dir];
        if (nx < 0 || ny < 0 || nx >= hf.width || ny >= hf.height) {
            lowest = std::min(lowest, -walkableClimb - bot);
        } else {
            const rcSpan* ns = hf.spans[nx + ny * hf.width];
            // The gap from far below up to the neighbour's first span.
            const int firstTop = ns ? static_cast<int>(ns->smin) : kSky;
            if (std::min(top, firstTop) - std::max(bot, -walkableClimb) > walkableHeight)
                lowest = std::min(lowest, -walkableClimb - bot);
            for (; ns; ns = ns->next) {
                const int nbot = static_cast<int>(ns->smax);
                const int ntop = topOfGap(ns);
                if (std::min(top, ntop) - std::max(bot, nbot) > walkableHeight) {
                    lowest = std::min(lowest, nbot - bot);
                    if (std::abs(nbot - bot) <= walkableClimb) {
                        reachLow = std::min(reachLow, nbot);
                        reachHigh = std::max(reachHigh, nbot);
                    }
                }
            }
        }
        // A drop this deep decides it, whatever the other sides hold.
        if (lowest < -walkableClimb) return true;
    }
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
    for (int y = 0; y < hf.height; ++y)
        for (int x = 0; x < hf.width; ++x) {
            rcSpan* column = hf.spans[x + y * hf.width];
            lowHangingInColumn(column, walkableClimb);
            for (rcSpan* s = column; s; s = s->next) {
                if (s->area == RC_NULL_AREA) continue;
                if (topOfGap(s) - static_cast<int>(s->smax) <= walkableHeight ||
                    isLedge(hf, x, y, s, walkableHeight, walkableClimb))
                    s->area = RC_NULL_AREA;
            }
        }
}
