// The sky gradient, drawn after the opaque meshes into the pixels they left
// empty (depth still at the far plane).
#pragma once

#include "platform/render/gl_program.h"

#include <string>

struct RenderView;
struct SceneLighting;

class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool init(bool gles, std::string& error);
    void draw(const RenderView& view, const SceneLighting& lighting);

private:
    GlProgram program_;
    GLuint vao_ = 0;  // empty: the corners come from gl_VertexID
    GLint uForward_ = -1, uRight_ = -1, uUp_ = -1, uTop_ = -1, uHorizon_ = -1, uBelow_ = -1, uFogColor_ = -1, uSkyFog_ = -1;
};
