// The "raw" W1 variant: the workload written straight on Bullet and
// Recast/Detour with plain structs, the baseline our engine is compared to.
#pragma once

#include <memory>

#include "w1_variant.h"

namespace w1 {

std::unique_ptr<Variant> makeRawVariant();

}  // namespace w1
