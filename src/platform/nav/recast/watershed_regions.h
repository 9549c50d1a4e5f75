// Splits a tile's walkable spans into regions by the watershed over their
// distance field, with the same regions rcBuildRegions gives (ids, merges,
// small regions dropped): Debian's Recast checks an assert on every access
// of its level stacks, which made this the slowest stage of a bake. Runs on
// the field CompactField built, with its links.
#pragma once

#include "platform/nav/recast/compact_field.h"

#include <Recast.h>

namespace WatershedRegions {

// Writes every span's region into chf.spans[i].reg and the count into
// chf.maxRegions. Cells within borderSize of the field's edge form the four
// border regions (a tile's overlap with its neighbours). False when a tile
// has more regions than their 16-bit ids can tell apart.
bool build(rcCompactHeightfield& chf, const CompactField::Links& links, int borderSize, int minRegionArea,
           int mergeRegionArea);

}  // namespace WatershedRegions
