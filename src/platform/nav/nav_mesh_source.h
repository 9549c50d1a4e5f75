// NavMeshSource: marks the colliders of this object and its children (up to a
// child with a source of its own) as navmesh input. Walkable sources give
// ground agents walk on; obstacles have their whole volume cut out. The mesh
// is baked again when a source is enabled or disabled, not when its
// colliders move.
#pragma once

#include "platform/core/component.h"

class NavMeshSource : public Component {
public:
    bool walkable = true;  // scene field

    void OnEnable() override;
    void OnDisable() override;
};
