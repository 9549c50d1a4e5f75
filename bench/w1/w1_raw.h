// The "raw" W1 variant: the workload written straight on Bullet and
// Recast/Detour with plain structs, the baseline our engine is compared to.
#pragma once

#include <memory>

#include "w1_variant.h"

namespace w1 {

// tileCells: cells along a side of a bake tile; 0 bakes the level as one tile.
std::unique_ptr<Variant> makeRawVariant(int tileCells);

}  // namespace w1
