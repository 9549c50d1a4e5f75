// The monotonic clock every W1 timing uses, in nanoseconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace w1 {

inline std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace w1
