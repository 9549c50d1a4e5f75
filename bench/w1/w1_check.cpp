/*
 * Rebuilds the layout from its generator and writes its key figures as text lines, then pairs them
 * by position with a table of expected lines. The figures come from three places: a fresh
 * generator on the level seed, a 200-soldier layout, and the waypoint streams. Comparing formatted
 * text fixes the tolerance at the printed digits, so the format strings are as much part of the
 * check as the numbers.
 */
#include "w1_check.h"

#include <cstdarg>
#include <cstdio>

#include "w1_layout.h"

namespace w1 {

namespace {

// The order must follow the push_back calls in computeCheckLines(), since lines are matched by
// index. A line inserted on one side only shifts every later pair.
const char* const kExpected[] = {
    "first 3 u32 of seed 1: 1015568748, 1586005467, 2165703038",
    "box   0 centre (38.927820, 1.053906, -85.396711) size (1.709367, 2.107812, 2.512726)",
    "box   1 centre (-91.866285, 1.662144, 26.456748) size (2.108555, 3.324289, 2.668566)",
    "box   2 centre (64.017395, 1.133567, -50.335575) size (1.751353, 2.267133, 2.772071)",
    "box 299 centre (-51.123538, 1.485145, 77.494431) size (2.106646, 2.970289, 3.580023)",
    "sum over boxes of (cx + cz + sx + sy + sz): 2779.946711",
    "soldier   0 spawn (82.746070, 0, 47.840297), W_0 seed 1364076727, first waypoints (76.4940, 80.5114), (9.4318, -60.2227)",
    "soldier   1 spawn (-55.200138, 0, -55.260524), W_1 seed 821347078",
    "soldier   9 spawn (74.729410, 0, 5.901639)",
    "soldier 199 spawn (-64.994010, 0, -10.337644), W_199 seed 3192868402",
    "sum over first 10 soldiers of (x + z): -90.577119",
    "sum over first 50 soldiers of (x + z): -301.514231",
    "sum over all 200 soldiers of (x + z): -1567.889885",
};

// The attribute makes the compiler check the arguments from the second on against the format
// string in the first.
[[gnu::format(printf, 1, 2)]] std::string format(const char* fmt, ...);

std::string format(const char* fmt, ...)
{
    // Longer text would be cut to 255 characters and the terminator. The longest check line is put
    // together from two format() results, each well below that.
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

std::string boxLine(const Level& level, int k)
{
    const Box& b = level.boxes[static_cast<std::size_t>(k)];
    return format("box %3d centre (%.6f, %.6f, %.6f) size (%.6f, %.6f, %.6f)", k, b.centre.x, b.centre.y, b.centre.z, b.size.x,
                  b.size.y, b.size.z);
}

// The y coordinate is a literal 0 in the text, as makeLayout() puts all spawns on the ground.
std::string spawnText(const Layout& layout, int i)
{
    const Vec3d& p = layout.spawns[static_cast<std::size_t>(i)];
    return format("soldier %3d spawn (%.6f, 0, %.6f)", i, p.x, p.z);
}

// count must not exceed the number of spawns in the layout, as the index is not checked.
double spawnSum(const Layout& layout, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += layout.spawns[static_cast<std::size_t>(i)].x + layout.spawns[static_cast<std::size_t>(i)].z;
    return sum;
}

}  // namespace

std::vector<CheckLine> computeCheckLines()
{
    std::vector<std::string> actual;

    Lcg seedOne(kLevelSeed);
    // Three statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order. The first gives 1664525 * 1 + 1013904223 = 1015568748.
    const std::uint32_t a = seedOne.nextU32();
    const std::uint32_t b = seedOne.nextU32();
    const std::uint32_t c = seedOne.nextU32();
    actual.push_back(format("first 3 u32 of seed 1: %u, %u, %u", a, b, c));

    // 200 soldiers are needed because the lines below read spawn 199 and sum all 200.
    const Layout layout = makeLayout(200);
    for (int k : {0, 1, 2, 299}) actual.push_back(boxLine(layout.level, k));
    double boxSum = 0;
    for (const Box& box : layout.level.boxes) boxSum += box.centre.x + box.centre.z + box.size.x + box.size.y + box.size.z;
    actual.push_back(format("sum over boxes of (cx + cz + sx + sy + sz): %.6f", boxSum));

    // Both waypoints come from the same stream, so the second depends on how many draws the first
    // one used up.
    Lcg w0(waypointSeed(0));
    const Point2d first = drawFreePoint(w0, layout.level);
    const Point2d second = drawFreePoint(w0, layout.level);
    actual.push_back(spawnText(layout, 0) + format(", W_0 seed %u, first waypoints (%.4f, %.4f), (%.4f, %.4f)", waypointSeed(0),
                                                   first.x, first.z, second.x, second.z));
    actual.push_back(spawnText(layout, 1) + format(", W_1 seed %u", waypointSeed(1)));
    actual.push_back(spawnText(layout, 9));
    actual.push_back(spawnText(layout, 199) + format(", W_199 seed %u", waypointSeed(199)));
    actual.push_back(format("sum over first 10 soldiers of (x + z): %.6f", spawnSum(layout, 10)));
    actual.push_back(format("sum over first 50 soldiers of (x + z): %.6f", spawnSum(layout, 50)));
    actual.push_back(format("sum over all 200 soldiers of (x + z): %.6f", spawnSum(layout, 200)));

    std::vector<CheckLine> lines;
    const std::size_t expectedCount = sizeof kExpected / sizeof kExpected[0];
    // Runs to the longer of the two lists, so a surplus line on either side shows up as a mismatch
    // instead of being dropped. With 14 computed and 13 expected lines, the last pair would end in
    // "(none)".
    for (std::size_t i = 0; i < actual.size() || i < expectedCount; ++i)
        lines.push_back({i < actual.size() ? actual[i] : "(missing)", i < expectedCount ? kExpected[i] : "(none)"});
    return lines;
}

}  // namespace w1
