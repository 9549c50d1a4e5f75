/*
 * Reduces a run's samples to the figures of the report. The functions that sort take their input
 * by value, so the caller's samples keep their order, and empty input gives zeros.
 */
#include "w1_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace w1 {

double mean(const std::vector<std::int64_t>& values)
{
    if (values.empty()) return 0;
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    return sum / static_cast<double>(values.size());
}

std::int64_t p99(std::vector<std::int64_t> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // ceil(0.99 * n) in integers, so no rounding can move the rank.
    const std::size_t rank = (values.size() * 99 + 99) / 100;
    // The rank counts from 1: 1000 values give 99099 / 100 = 990, hence index 989, and a single
    // value gives rank 1.
    return values[rank - 1];
}

Spread spreadOf(std::vector<double> values)
{
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

}  // namespace w1
