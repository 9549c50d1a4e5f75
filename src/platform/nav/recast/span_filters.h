// The heightfield filters of a navmesh bake, with Recast's results on an
// rcHeightfield: each marks spans unwalkable (or, the first, walkable) in
// place and keeps every span.
#pragma once

#include <Recast.h>

// A non-walkable span whose top is within walkableClimb of the walkable span
// right below it becomes walkable with that span's area (a kerb, a step);
// it does not pass on up through a second obstacle.
void filterLowHangingObstacles(int walkableClimb, rcHeightfield& hf);

// A walkable span next to a drop deeper than walkableClimb (an edge, the
// grid's border), or whose reachable neighbours differ in height by more than
// walkableClimb (a steep slope), becomes unwalkable.
void filterLedges(int walkableHeight, int walkableClimb, rcHeightfield& hf);

// A span with no more than walkableHeight cells free above it becomes unwalkable.
void filterLowHeight(int walkableHeight, rcHeightfield& hf);

// The three above in that order, in one pass over the columns: a column's
// obstacles only look at the column, and the ledge and height tests only at
// heights, which no filter changes.
void filterSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf);
