// GLSL bodies of the renderer's programs, without the version line (see GlProgram).
#pragma once

namespace shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const k2dVertex;
extern const char* const k2dFragment;
}  // namespace shaders
