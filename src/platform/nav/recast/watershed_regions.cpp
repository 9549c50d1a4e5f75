#include "platform/nav/recast/watershed_regions.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace WatershedRegions {

namespace {

constexpr unsigned short kBorder = RC_BORDER_REG;
constexpr int kLevelsPerStack = 2;  // distance steps one level stack holds
constexpr int kStacks = 8;          // level stacks sorted in one pass
constexpr int kExpandSteps = 8;     // how far a region grows into a lower level before new ones start
constexpr int kLongestContour = 40000;

struct Grown {
    int span;
    unsigned short region, distance;
};

// A region's outline as the regions met along it (0 for none), its floors
// (regions of spans above or below its own) and how it merges.
struct Region {
    int spans = 0;
    unsigned short id = 0;
    unsigned char area = 0;
    bool remap = false, visited = false, overlap = false;
    std::vector<int> neighbours;
    std::vector<int> floors;
};

using Cells = RecastVector<int>;  // span indices

// Working memory of one tile.
struct Scratch {
    RecastVector<unsigned short> region, distance;
    RecastVector<int> stacks[kStacks];
    RecastVector<int> flood, fill;
    RecastVector<int> byLevel, levelStart, cursor;  // walkable spans by distance level, in span order
    RecastVector<int> above, here;
    RecastVector<Grown> grown;
    std::vector<Region> regions;
    std::vector<int> visit, trace, merged;
};

class Watershed {
public:
    Watershed(rcCompactHeightfield& chf, const CompactField::Links& links, Scratch& scratch)
        : chf_(chf), across_(links.across.data()), areas_(chf.areas), field_(chf.dist), s_(scratch),
          reg_(nullptr), dist_(nullptr)
    {
        const std::size_t n = static_cast<std::size_t>(chf.spanCount);
        s_.region.assign(n, 0);
        s_.distance.assign(n, 0);
        reg_ = s_.region.data();
        dist_ = s_.distance.data();
    }

    bool run(int borderSize, int minRegionArea, int mergeRegionArea)
    {
        unsigned short next = 1;
        if (borderSize > 0) {
            const int w = chf_.width, h = chf_.height;
            const int bw = std::min(w, borderSize), bh = std::min(h, borderSize);
            paint(0, bw, 0, h, next++ | kBorder);
            paint(w - bw, w, 0, h, next++ | kBorder);
            paint(0, w, 0, bh, next++ | kBorder);
            paint(0, w, h - bh, h, next++ | kBorder);
        }
        chf_.borderSize = borderSize;

        // From the highest distance down, two steps a level: grow the regions
        // there are into the level, then start a region in what is left.
        int level = (chf_.maxDistance + 1) & ~1;
        sortOnce();
        bool sorted = false;
        int stack = -1;
        while (level > 0) {
            level = std::max(level - kLevelsPerStack, 0);
            stack = (stack + 1) % kStacks;
            Cells& cells = s_.stacks[stack];
            if (stack == 0)
                sortByLevel(level, !std::exchange(sorted, true));
            else
                carryOver(s_.stacks[stack - 1], cells);
            dropTaken(cells);
            grow(cells, level, kExpandSteps);
            for (int i : cells) {
                if (reg_[i] != 0 || !flood(i, level, next)) continue;
                if (next == 0xffff) return false;
                ++next;
            }
        }
        // Then let the regions take every walkable span they can reach.
        Cells& rest = s_.fill;
        rest.clear();
        for (int i = 0; i < chf_.spanCount; ++i)
            if (reg_[i] == 0 && areas_[i] != RC_NULL_AREA) rest.push_back(i);
        grow(rest, 0, 0);

        chf_.maxRegions = next;
        mergeAndFilter(minRegionArea, mergeRegionArea, chf_.maxRegions);
        for (int i = 0; i < chf_.spanCount; ++i) chf_.spans[i].reg = reg_[i];
        return true;
    }

private:
    int side(int i, int dir) const { return across_[i * 4 + dir]; }

    void paint(int x0, int x1, int z0, int z1, unsigned short id)
    {
        for (int z = z0; z < z1; ++z)
            for (int x = x0; x < x1; ++x) {
                const rcCompactCell& c = chf_.cells[x + z * chf_.width];
                for (int i = static_cast<int>(c.index), end = i + static_cast<int>(c.count); i < end; ++i)
                    if (areas_[i] != RC_NULL_AREA) reg_[i] = id;
            }
    }

    // Walkable spans by level (half their distance), each level in span order.
    void sortOnce()
    {
        int levels = 1;
        for (int i = 0; i < chf_.spanCount; ++i)
            if (areas_[i] != RC_NULL_AREA) levels = std::max(levels, field_[i] / kLevelsPerStack + 1);
        Cells& start = s_.levelStart;
        start.assign(static_cast<std::size_t>(levels) + 1, 0);
        for (int i = 0; i < chf_.spanCount; ++i)
            if (areas_[i] != RC_NULL_AREA) ++start[static_cast<std::size_t>(field_[i] / kLevelsPerStack) + 1];
        for (int l = 0; l < levels; ++l) start[static_cast<std::size_t>(l) + 1] += start[static_cast<std::size_t>(l)];
        s_.byLevel.resize(static_cast<std::size_t>(start.back()));
        Cells& cursor = s_.cursor;  // next free place per level
        cursor.assign(start.begin(), start.end() - 1);
        for (int i = 0; i < chf_.spanCount; ++i)
            if (areas_[i] != RC_NULL_AREA)
                s_.byLevel[static_cast<std::size_t>(cursor[static_cast<std::size_t>(field_[i] / kLevelsPerStack)]++)] = i;
    }

    // Unclaimed spans of one level, in span order, onto a stack.
    void addLevel(int l, Cells& to) const
    {
        if (l < 0 || l + 1 >= static_cast<int>(s_.levelStart.size())) return;
        for (int k = s_.levelStart[static_cast<std::size_t>(l)], end = s_.levelStart[static_cast<std::size_t>(l) + 1]; k < end; ++k)
            if (const int i = s_.byLevel[static_cast<std::size_t>(k)]; reg_[i] == 0) to.push_back(i);
    }

    // Unclaimed spans into the stacks by level, the first stack holding this
    // level and everything above it, each stack in span order. What is left
    // above this level is what the last stack of the round before carried.
    void sortByLevel(int level, bool first)
    {
        const int top = level / kLevelsPerStack;
        Cells& above = s_.above;
        above.clear();
        if (first) {
            for (int l = top + 1; l + 1 < static_cast<int>(s_.levelStart.size()); ++l) addLevel(l, above);
        } else {
            carryOver(s_.stacks[kStacks - 1], above);
        }
        std::sort(above.begin(), above.end());
        for (Cells& s : s_.stacks) s.clear();
        Cells& here = s_.here;
        here.clear();
        addLevel(top, here);
        std::merge(above.begin(), above.end(), here.begin(), here.end(), std::back_inserter(s_.stacks[0]));
        for (int k = 1; k < kStacks; ++k) addLevel(top - k, s_.stacks[k]);
    }

    // What a stack left unclaimed, onto another: the next level down takes it
    // after the spans sorted there.
    void carryOver(const Cells& from, Cells& to)
    {
        for (int i : from)
            if (reg_[i] == 0) to.push_back(i);
    }

    void dropTaken(Cells& cells)
    {
        cells.erase(std::remove_if(cells.begin(), cells.end(), [this](int i) { return reg_[i] != 0; }), cells.end());
    }

    // Each step, every unclaimed span joins the neighbouring region nearest
    // to its seed (all from the last step's state, so order cannot bias
    // it); claimed spans leave the list, the rest keep their order. At level
    // 0 it goes on until nothing more is claimed.
    void grow(Cells& cells, int level, int steps)
    {
        for (int step = 0; !cells.empty();) {
            s_.grown.clear();
            std::size_t kept = 0;
            for (std::size_t j = 0; j < cells.size(); ++j) {
                const int i = cells[j];
                unsigned short r = reg_[i], d = 0xffff;
                for (int dir = 0; dir < 4; ++dir) {
                    const int a = side(i, dir);
                    if (a < 0 || areas_[a] != areas_[i]) continue;
                    const unsigned short ra = reg_[a];
                    if (ra > 0 && (ra & kBorder) == 0 && dist_[a] + 2 < d) {
                        r = ra;
                        d = static_cast<unsigned short>(dist_[a] + 2);
                    }
                }
                if (r)
                    s_.grown.push_back({i, r, d});
                else
                    cells[kept++] = i;
            }
            cells.resize(kept);
            for (const Grown& g : s_.grown) {
                reg_[g.span] = g.region;
                dist_[g.span] = g.distance;
            }
            if (s_.grown.empty()) break;
            if (level > 0 && ++step >= steps) break;
        }
    }

    // A new region from span `start` over the connected spans of its area at
    // or above the level below; a span touching another region (sideways or
    // across a corner) stays out. False if not even the start span could join.
    bool flood(int start, int level, unsigned short r)
    {
        const unsigned char area = areas_[start];
        const int floor = std::max(level - 2, 0);
        Cells& open = s_.flood;
        open.clear();
        open.push_back(start);
        reg_[start] = r;
        dist_[start] = 0;
        int joined = 0;
        while (!open.empty()) {
            const int c = open.back();
            open.pop_back();
            if (touchesOther(c, area, r)) {
                reg_[c] = 0;
                continue;
            }
            ++joined;
            for (int dir = 0; dir < 4; ++dir) {
                const int a = side(c, dir);
                if (a < 0 || areas_[a] != area) continue;
                if (field_[a] >= floor && reg_[a] == 0) {
                    reg_[a] = r;
                    dist_[a] = 0;
                    open.push_back(a);
                }
            }
        }
        return joined > 0;
    }

    bool touchesOther(int c, unsigned char area, unsigned short r) const
    {
        for (int dir = 0; dir < 4; ++dir) {
            const int a = side(c, dir);
            if (a < 0 || areas_[a] != area) continue;
            const unsigned short ra = reg_[a];
            if (ra & kBorder) continue;
            if (ra != 0 && ra != r) return true;
            const int corner = side(a, (dir + 1) & 3);
            if (corner < 0 || areas_[corner] != area) continue;
            const unsigned short rc = reg_[corner];
            if (rc != 0 && rc != r) return true;
        }
        return false;
    }

    unsigned short beyond(int i, int dir) const
    {
        const int a = side(i, dir);
        return a >= 0 ? reg_[a] : 0;
    }

    // The regions met walking span i's region's outline, starting on side
    // dir and turning along the edge, neighbours repeated only when not adjacent.
    void walkOutline(int i, int dir, std::vector<int>& out) const
    {
        const int startSpan = i, startDir = dir;
        unsigned short current = beyond(i, dir);
        out.push_back(current);
        for (int iter = 1; iter < kLongestContour; ++iter) {
            const unsigned short r = beyond(i, dir);
            if (r != reg_[i]) {
                if (r != current) {
                    current = r;
                    out.push_back(current);
                }
                dir = (dir + 1) & 3;
            } else {
                const int a = side(i, dir);
                if (a < 0) return;
                i = a;
                dir = (dir + 3) & 3;
            }
            if (i == startSpan && dir == startDir) break;
        }
        if (out.size() > 1) removeRepeats(out, true);
    }

    // Drops a neighbour equal to the one after it, the last compared with
    // the first; emptyAllowed lets a lone survivor compare with itself.
    static void removeRepeats(std::vector<int>& list, bool emptyAllowed)
    {
        for (std::size_t j = 0; j < list.size() && (emptyAllowed || list.size() > 1);) {
            const std::size_t n = (j + 1) % list.size();
            if (list[j] == list[n])
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }

    static void addFloor(Region& reg, int id)
    {
        if (std::find(reg.floors.begin(), reg.floors.end(), id) == reg.floors.end()) reg.floors.push_back(id);
    }

    static bool canMerge(const Region& a, const Region& b)
    {
        if (a.area != b.area) return false;
        if (std::count(a.neighbours.begin(), a.neighbours.end(), b.id) > 1) return false;
        return std::find(a.floors.begin(), a.floors.end(), b.id) == a.floors.end();
    }

    // b's outline spliced into a's where they meet; b is left empty.
    bool merge(Region& a, Region& b)
    {
        std::vector<int>& own = s_.merged;
        own = a.neighbours;
        const auto at = std::find(own.begin(), own.end(), b.id);
        const auto bt = std::find(b.neighbours.begin(), b.neighbours.end(), a.id);
        if (at == own.end() || bt == b.neighbours.end()) return false;
        const std::size_t ia = static_cast<std::size_t>(at - own.begin());
        const std::size_t ib = static_cast<std::size_t>(bt - b.neighbours.begin());
        a.neighbours.clear();
        for (std::size_t k = 0; k + 1 < own.size(); ++k) a.neighbours.push_back(own[(ia + 1 + k) % own.size()]);
        const std::size_t nb = b.neighbours.size();
        for (std::size_t k = 0; k + 1 < nb; ++k) a.neighbours.push_back(b.neighbours[(ib + 1 + k) % nb]);
        removeRepeats(a.neighbours, false);
        for (int f : b.floors) addFloor(a, f);
        a.spans += b.spans;
        b.spans = 0;
        b.neighbours.clear();
        return true;
    }

    static void rename(Region& reg, unsigned short from, unsigned short to)
    {
        bool changed = false;
        for (int& n : reg.neighbours)
            if (n == from) n = to, changed = true;
        for (int& f : reg.floors)
            if (f == from) f = to;
        if (changed) removeRepeats(reg.neighbours, false);
    }

    static bool live(const Region& r) { return r.id != 0 && (r.id & kBorder) == 0; }

    void mergeAndFilter(int minRegionArea, int mergeRegionArea, unsigned short& maxRegions)
    {
        const int nreg = maxRegions + 1;
        std::vector<Region>& regions = s_.regions;
        regions.resize(static_cast<std::size_t>(nreg));
        for (int i = 0; i < nreg; ++i) {
            Region& r = regions[static_cast<std::size_t>(i)];
            r.spans = 0;
            r.id = static_cast<unsigned short>(i);
            r.area = 0;
            r.remap = r.visited = r.overlap = false;
            r.neighbours.clear();
            r.floors.clear();
        }

        // Sizes, floors, and each region's outline from its first span on an edge.
        for (int c = 0, cells = chf_.width * chf_.height; c < cells; ++c) {
            const rcCompactCell& cell = chf_.cells[c];
            const int first = static_cast<int>(cell.index), end = first + static_cast<int>(cell.count);
            for (int i = first; i < end; ++i) {
                const unsigned short r = reg_[i];
                if (r == 0 || r >= nreg) continue;
                Region& reg = regions[r];
                ++reg.spans;
                for (int j = first; j < end; ++j) {
                    const unsigned short f = reg_[j];
                    if (j == i || f == 0 || f >= nreg) continue;
                    if (f == r) reg.overlap = true;
                    addFloor(reg, f);
                }
                if (!reg.neighbours.empty()) continue;
                reg.area = areas_[i];
                for (int dir = 0; dir < 4; ++dir) {
                    if (beyond(i, dir) == r) continue;
                    walkOutline(i, dir, reg.neighbours);
                    break;
                }
            }
        }

        // Islands of connected regions smaller than the minimum go, unless they
        // reach the tile's border: their true size lies partly in the next tile.
        std::vector<int>& visit = s_.visit;
        std::vector<int>& trace = s_.trace;
        for (int i = 0; i < nreg; ++i) {
            Region& reg = regions[static_cast<std::size_t>(i)];
            if (!live(reg) || reg.spans == 0 || reg.visited) continue;
            bool toBorder = false;
            int spans = 0;
            visit.clear();
            trace.clear();
            reg.visited = true;
            visit.push_back(i);
            while (!visit.empty()) {
                const int ri = visit.back();
                visit.pop_back();
                Region& cur = regions[static_cast<std::size_t>(ri)];
                spans += cur.spans;
                trace.push_back(ri);
                for (int n : cur.neighbours) {
                    if (n & kBorder) {
                        toBorder = true;
                        continue;
                    }
                    Region& nb = regions[static_cast<std::size_t>(n)];
                    if (nb.visited || !live(nb)) continue;
                    visit.push_back(nb.id);
                    nb.visited = true;
                }
            }
            if (spans < minRegionArea && !toBorder)
                for (int t : trace) regions[static_cast<std::size_t>(t)].spans = 0, regions[static_cast<std::size_t>(t)].id = 0;
        }

        // Small regions, and ones touching nothing but regions, join their
        // smallest neighbour that can take them, until none is left to join.
        for (int merges = 1; merges > 0;) {
            merges = 0;
            for (int i = 0; i < nreg; ++i) {
                Region& reg = regions[static_cast<std::size_t>(i)];
                if (!live(reg) || reg.overlap || reg.spans == 0) continue;
                const bool toNothing = std::find(reg.neighbours.begin(), reg.neighbours.end(), 0) != reg.neighbours.end();
                if (reg.spans > mergeRegionArea && toNothing) continue;
                int smallest = 0xfffffff;
                unsigned short into = reg.id;
                for (int n : reg.neighbours) {
                    if (n & kBorder) continue;
                    const Region& other = regions[static_cast<std::size_t>(n)];
                    if (!live(other) || other.overlap) continue;
                    if (other.spans < smallest && canMerge(reg, other) && canMerge(other, reg)) {
                        smallest = other.spans;
                        into = other.id;
                    }
                }
                if (into == reg.id) continue;
                const unsigned short old = reg.id;
                if (!merge(regions[into], reg)) continue;
                for (Region& other : regions) {
                    if (!live(other)) continue;
                    if (other.id == old) other.id = into;
                    rename(other, old, into);
                }
                ++merges;
            }
        }

        // Ids renumbered from 1 in order of first use.
        for (Region& r : regions) r.remap = live(r);
        unsigned short fresh = 0;
        for (int i = 0; i < nreg; ++i) {
            if (!regions[static_cast<std::size_t>(i)].remap) continue;
            const unsigned short old = regions[static_cast<std::size_t>(i)].id;
            ++fresh;
            for (int j = i; j < nreg; ++j) {
                Region& r = regions[static_cast<std::size_t>(j)];
                if (r.id == old) r.id = fresh, r.remap = false;
            }
        }
        maxRegions = fresh;
        for (int i = 0; i < chf_.spanCount; ++i)
            if ((reg_[i] & kBorder) == 0) reg_[i] = regions[reg_[i]].id;
    }

    rcCompactHeightfield& chf_;
    const int* across_;
    const unsigned char* areas_;
    const unsigned short* field_;
    Scratch& s_;
    unsigned short* reg_;
    unsigned short* dist_;
};

}  // namespace

bool build(rcCompactHeightfield& chf, const CompactField::Links& links, int borderSize, int minRegionArea,
           int mergeRegionArea)
{
    Scratch scratch;
    return Watershed(chf, links, scratch).run(borderSize, minRegionArea, mergeRegionArea);
}

}  // namespace WatershedRegions
