// The layout's check values: computed from the generator, printed with the
// published digits and compared text for text with the published ones.
#pragma once

#include <string>
#include <vector>

namespace w1 {

struct CheckLine {
    std::string actual;
    std::string expected;
    bool matches() const { return actual == expected; }
};

std::vector<CheckLine> computeCheckLines();

}  // namespace w1
