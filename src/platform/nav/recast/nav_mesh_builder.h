// Bakes navmesh input into a Detour navmesh tile (the bytes dtNavMesh loads),
// with Recast: rasterise, filter, cut volumes, erode by the agent radius,
// watershed regions, contours, polygons and height detail. The stages up to
// the regions are our own loops (Debian's Recast runs them with its asserts
// on); Recast's own functions stay as the reference: the same bytes, slower. With a tile size
// set, a level wider than one tile bakes as square tiles side by side, on
// every core the process may use (tiled bytes: tiled_nav_mesh_data.h). The
// bytes do not depend on how many threads baked them.
#pragma once

#include "platform/nav/nav_mesh_input.h"
#include "platform/nav/nav_mesh_settings.h"

#include <string>
#include <vector>

struct NavMeshBuildResult {
    std::vector<unsigned char> data;  // empty when the bake failed
    std::string error;                // why it failed
    int polygons = 0;
};

enum class BakeStages { Own, Recast };

// threads: at most this many tiles at once; 0 for every usable core.
NavMeshBuildResult buildNavMeshData(const NavMeshInput& input, const NavMeshSettings& settings, int threads = 0,
                                    BakeStages stages = BakeStages::Own);
