// How navmeshes are baked, in world units: the agent the mesh is cut for and
// the Recast grid. The defaults are the project's soldier (0.4 m radius,
// 1.8 m tall) on a 0.2 m grid.
#pragma once

#include "platform/core/math.h"

struct NavMeshSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.2f;
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    int regionMinSize = 8;        // cells along a side
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
    // Cells along a side of a bake tile; 0 bakes the whole level as one tile.
    // Tiles bake in parallel; polygons are split at tile edges.
    int tileSize = 0;

    // How far from the mesh agents, destinations and path ends are looked
    // for (half sizes). Short vertically, so a point on the ground does not
    // snap onto the top of a nearby box.
    Vec3 snapExtents{2.0f, 1.0f, 2.0f};

    bool operator==(const NavMeshSettings&) const = default;
};
