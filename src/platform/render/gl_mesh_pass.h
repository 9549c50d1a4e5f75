// Draws the render queue's mesh instances: every built-in mesh lives in one
// vertex/index buffer pair, and each group is one instanced draw, with the
// plain program or the one that samples the pattern texture array.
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
    // On a software rasteriser the opaque groups are handed over as they are
    // drawn, once at least minTriangles have gathered, so their pixels are
    // filled while the next groups' vertices are still worked on (a hand-over
    // costs the rasteriser too much for a few triangles). Tiling GPUs would
    // pay for mid-frame flushes: off there.
    void setFlushEachGroup(bool on, int minTriangles)
    {
        flushEachGroup_ = on;
        flushTriangles_ = minTriangles;
    }
    // Uploads the frame's instances and draws the opaque groups; the
    // transparent ones follow (blended, no depth writes) once the sky is in.
    // Both return the draw calls made.
    int drawOpaque(const RenderQueue& queue, const SceneLighting& lighting);
    int drawTransparent(const RenderQueue& queue);

private:
    struct Program {
        GlProgram program;
        GLint uViewProjection = -1, uLightDirection = -1, uLightColor = -1, uAmbient = -1;
        GLint uCameraPosition = -1, uCameraForward = -1, uFogColor = -1, uFog = -1, uCurved = -1, uPatterns = -1;
        bool build(bool gles, bool patterned, std::string& error);
        void setFrame(const RenderQueue& queue, const SceneLighting& lighting) const;
    };
    void pointInstances(std::size_t firstInstance);
    int drawBatches(const RenderQueue& queue, bool transparent);

    Program plain_, patterned_;
    GLuint patterns_ = 0;  // texture array, one layer per pattern
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
    bool flushEachGroup_ = false;
    int flushTriangles_ = 0;
    long unflushedTriangles_ = 0;
    struct Range {
        GLsizei count = 0;
        std::size_t firstIndex = 0;
    };
    Range ranges_[kMeshKindCount];
};
