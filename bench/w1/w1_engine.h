// The engine W1 variant: the workload written as game code on our engine
// (a headless runtime with its physics and navigation services, game
// objects with colliders, navmesh sources and a W1Soldier component each).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "w1_variant.h"

namespace w1 {

// tileCells: cells along a side of a bake tile; 0 bakes the level as one tile.
std::unique_ptr<Variant> makeEngineVariant(int tileCells);

// Where the engine's own behaviour makes the workload differ from W1's text.
std::vector<std::string> engineDeviations();

}  // namespace w1
