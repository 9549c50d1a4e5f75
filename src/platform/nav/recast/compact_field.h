// The middle of a tile bake -- the compact heightfield, the erosion by the
// agent's radius and the distance field the watershed climbs -- done in our
// own loops. Debian's Recast is built with its asserts on, and these stages
// walk every span of a tile through four neighbours, so they were a third of
// a bake; the results are the same as rcBuildCompactHeightfield,
// rcErodeWalkableArea and rcBuildDistanceField give, byte for byte, so
// Recast's later stages see the field they would have built themselves.
#pragma once

#include "platform/nav/recast/recast_vector.h"

#include <Recast.h>

namespace CompactField {

// Each span's neighbour across each of the four sides (Recast's direction
// order), as a span index, or -1: worked out once from the connections and
// shared by the stages that follow.
struct Links {
    RecastVector<int> across;  // 4 per span
};

// Fills chf from the solid heightfield: walkable spans only, their open
// height above and their connections to the side.
bool build(int walkableHeight, int walkableClimb, const rcHeightfield& hf, rcCompactHeightfield& chf);

// Each span's neighbours from chf's connections. Made once the solid
// heightfield is freed, so the two never take memory at the same time.
void link(const rcCompactHeightfield& chf, Links& links);

// Spans closer than radius cells to an edge of the walkable area become
// unwalkable. links must come from linking chf.
void erode(int radius, rcCompactHeightfield& chf, const Links& links);

// Distance to the nearest area border for every span, blurred, into
// chf.dist, and its largest value before the blur into chf.maxDistance.
bool buildDistances(rcCompactHeightfield& chf, const Links& links);

}  // namespace CompactField
