/*
 * Streams the frame's billboards into one instance buffer and draws them in at most two instanced
 * calls, alpha-blended first and additive second. init has to succeed before draw, since it makes
 * the program and the vertex array. draw counts on the queue holding its blended instances ahead
 * of the additive ones, and pointInstances moves the start of reading between the two ranges.
 * Culling, depth writes and blending end at fixed values, not at whatever the caller had set.
 */
#include "platform/render/gl_billboard_pass.h"

#include "platform/render/render_queue.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader_sources.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

GlBillboardPass::~GlBillboardPass()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlBillboardPass::init(bool gles, std::string& error)
{
    if (!program_.build(shaders::kBillboardVertex, shaders::kBillboardFragment, gles, error)) return false;
    uViewProjection_ = program_.uniform("uViewProjection");
    uRight_ = program_.uniform("uRight");
    uUp_ = program_.uniform("uUp");
    uAdditive_ = program_.uniform("uAdditive");
    uCameraPosition_ = program_.uniform("uCameraPosition");
    uCameraForward_ = program_.uniform("uCameraForward");
    uFogColor_ = program_.uniform("uFogColor");
    uFog_ = program_.uniform("uFog");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Divisor 1 advances these attributes once per quad. No per-vertex attribute is set up, so the
    // four corners differ only by vertex index.
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Shifts the attribute pointers because GL 3.3 and GLES 3.0 draws take no base instance:
// firstInstance 10 starts ten strides into the buffer. The vertex array and the instance buffer
// must both be bound, as each pointer call records them.
void GlBillboardPass::pointInstances(std::size_t firstInstance)
{
    const auto stride = static_cast<GLsizei>(sizeof(BillboardInstance));
    const std::size_t base = firstInstance * sizeof(BillboardInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(BillboardInstance, centre)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(BillboardInstance, shape)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(BillboardInstance, color)));
}

int GlBillboardPass::draw(const RenderQueue& queue, const SceneLighting& lighting)
{
    const auto& instances = queue.billboards();
    if (instances.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances.size() * sizeof(BillboardInstance);
    // Half as much again is reserved, so 1000 bytes ask for 1500 and a slowly growing count seldom
    // changes the size. The capacity does not shrink.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Null data gives the buffer fresh storage, so the upload need not wait for draws still
    // reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    program_.use();
    const RenderView& v = queue.view();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniform3fv(uRight_, 1, glm::value_ptr(v.right));
    glUniform3fv(uUp_, 1, glm::value_ptr(v.up));
    glUniform3fv(uCameraPosition_, 1, glm::value_ptr(v.position));
    glUniform3fv(uCameraForward_, 1, glm::value_ptr(v.forward));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(lighting.fogColor));
    glUniform2fv(uFog_, 1, glm::value_ptr(lighting.fog));

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // rotation may mirror the corner order
    int calls = 0;
    const int blended = queue.blendedBillboards();
    const int total = static_cast<int>(instances.size());
    if (blended > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(uAdditive_, 0.0f);
        pointInstances(0);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, blended);
        ++calls;
    }
    if (total > blended) {
        // Adding to the target gives the same sum in any order, so this range does not depend on
        // sorting.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glUniform1f(uAdditive_, 1.0f);
        pointInstances(static_cast<std::size_t>(blended));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, total - blended);
        ++calls;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}
