// Order statistics for the W1 report: mean, nearest-rank p99, median and spread.
#pragma once

#include <cstdint>
#include <vector>

namespace w1 {

double mean(const std::vector<std::int64_t>& values);

// Nearest rank: sorted ascending, element ceil(0.99 * count) (the 990th of 1000).
std::int64_t p99(std::vector<std::int64_t> values);

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

Spread spreadOf(std::vector<double> values);

}  // namespace w1
