// Draws the render queue's mesh instances: every built-in mesh lives in one
// vertex/index buffer pair, and each mesh group is one instanced draw.
#pragma once

#include "platform/render/gl_program.h"
#include "platform/render/primitive_mesh.h"

#include <string>

class RenderQueue;
struct SceneLighting;

class GlMeshPass {
public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool init(bool gles, std::string& error);
    // Uploads the frame's instances and draws the opaque groups; the
    // transparent ones follow (blended, no depth writes) once the sky is in.
    // Both return the draw calls made.
    int drawOpaque(const RenderQueue& queue, const SceneLighting& lighting);
    int drawTransparent(const RenderQueue& queue);

private:
    void pointInstances(std::size_t firstInstance);
    int drawBatches(const RenderQueue& queue, bool transparent);

    GlProgram program_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
    struct Range {
        GLsizei count = 0;
        std::size_t firstIndex = 0;
    };
    Range ranges_[kMeshKindCount];
    GLint uViewProjection_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    GLint uCameraPosition_ = -1, uFogColor_ = -1, uFog_ = -1;
};
