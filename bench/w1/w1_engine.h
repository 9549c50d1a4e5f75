// The engine W1 variant: the workload written as game code on our engine
// (a headless runtime with its physics and navigation services, game
// objects with colliders, navmesh sources and a W1Soldier component each).
#pragma once

#include <memory>

#include "w1_variant.h"

namespace w1 {

std::unique_ptr<Variant> makeEngineVariant();

}  // namespace w1
