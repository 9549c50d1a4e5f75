// The hittable zones of a soldier (and a civilian): colliders tagged "Head",
// "Body" or "Legs", each with a damage relay to its owner.
#pragma once

#include "platform/physics/physics.h"

#include <vector>

class GameObject;

bool isSoldierPart(const GameObject& object);

// The nearest soldier part among the hits no farther than maxDistance (the
// first of equally near ones); null when none. distance, when given, receives
// how far it is.
GameObject* nearestSoldierPart(const std::vector<RaycastHit>& hits, float maxDistance, float* distance = nullptr);
