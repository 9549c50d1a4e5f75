// Camera-facing quads from the render queue, instanced: blended ones (far to
// near) and then additive ones, depth-tested but not written.
#pragma once

#include "platform/render/gl_program.h"

#include <string>

class RenderQueue;
struct SceneLighting;

class GlBillboardPass {
public:
    GlBillboardPass() = default;
    ~GlBillboardPass();
    GlBillboardPass(const GlBillboardPass&) = delete;
    GlBillboardPass& operator=(const GlBillboardPass&) = delete;

    bool init(bool gles, std::string& error);
    int draw(const RenderQueue& queue, const SceneLighting& lighting);  // draw calls made

private:
    void pointInstances(std::size_t firstInstance);

    GlProgram program_;
    GLuint vao_ = 0, instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLint uViewProjection_ = -1, uRight_ = -1, uUp_ = -1, uAdditive_ = -1;
    GLint uCameraPosition_ = -1, uCameraForward_ = -1, uFogColor_ = -1, uFog_ = -1;
};
