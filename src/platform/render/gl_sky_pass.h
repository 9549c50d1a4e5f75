// The sky gradient: a dome around the camera drawn after the opaque meshes
// into the pixels they left empty (depth still at the far plane).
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
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    GLint uViewRotationProjection_ = -1, uTop_ = -1, uHorizon_ = -1, uBelow_ = -1, uFogColor_ = -1, uSkyFog_ = -1;
};
