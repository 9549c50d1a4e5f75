// Whether bytes are a Detour tile Detour can take without reading or writing
// past them: Detour trusts every count and index in a tile, so a damaged cache
// file would otherwise crash the level on every start.
#pragma once

bool isSoundDetourTile(const unsigned char* data, int size);
