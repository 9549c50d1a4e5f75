// Rasterises triangles into a Recast heightfield with the same spans, in the
// same column order, as Recast's own rasteriser merging flags within
// flagMergeThr cells, only without its generic per-cell work: a cell is cut
// on the two axes the spans depend on, a flat triangle (the ground) on x and
// z alone since every piece of it has the same height, and the run of cells
// a flat triangle covers wholly between its left and right corners is filled
// without cutting. Spans
// live in the heightfield's own pools and free list, so Recast's later
// stages and rcFreeHeightField take the result as theirs.
#pragma once

#include <Recast.h>

// False when a span pool could not be allocated (the heightfield then holds
// the spans of the triangles before the failing one).
bool rasteriseTriangles(const float* verts, const int* tris, const unsigned char* areas, int triangleCount,
                        rcHeightfield& hf, int flagMergeThr);
