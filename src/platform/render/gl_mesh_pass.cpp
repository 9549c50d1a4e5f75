#include "platform/render/gl_mesh_pass.h"

#include "platform/render/render_queue.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader_sources.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

GlMeshPass::~GlMeshPass()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
    glDeleteBuffers(3, buffers);
}

bool GlMeshPass::init(bool gles, std::string& error)
{
    if (!program_.build(shaders::kMeshVertex, shaders::kMeshFragment, gles, error)) return false;
    uViewProjection_ = program_.uniform("uViewProjection");
    uLightDirection_ = program_.uniform("uLightDirection");
    uLightColor_ = program_.uniform("uLightColor");
    uAmbient_ = program_.uniform("uAmbient");
    uCameraPosition_ = program_.uniform("uCameraPosition");
    uFogColor_ = program_.uniform("uFogColor");
    uFog_ = program_.uniform("uFog");

    // Indices are absolute into the shared vertex buffer (GLES 3.0 has no base-vertex draws).
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData mesh = PrimitiveMesh::build(static_cast<MeshKind>(k));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        ranges_[k].firstIndex = indices.size();
        ranges_[k].count = static_cast<GLsizei>(mesh.indices.size());
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
    }

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));

    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

void GlMeshPass::pointInstances(std::size_t firstInstance)
{
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, model) + c * sizeof(Vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal) + c * sizeof(Vec4)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, material)));
}

int GlMeshPass::drawOpaque(const RenderQueue& queue, const SceneLighting& lighting)
{
    const auto& instances = queue.meshInstances();
    if (instances.empty()) return 0;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Orphaning the old storage spares the driver a wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    program_.use();
    const RenderView& v = queue.view();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniform3fv(uLightDirection_, 1, glm::value_ptr(lighting.lightDirection));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(lighting.ambient));
    glUniform3fv(uCameraPosition_, 1, glm::value_ptr(v.position));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(lighting.fogColor));
    glUniform2fv(uFog_, 1, glm::value_ptr(lighting.fog));
    return drawBatches(queue, false);
}

int GlMeshPass::drawTransparent(const RenderQueue& queue)
{
    if (queue.meshInstances().empty()) return 0;
    program_.use();  // uniforms stay from drawOpaque
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const int calls = drawBatches(queue, true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

int GlMeshPass::drawBatches(const RenderQueue& queue, bool transparent)
{
    int calls = 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (const MeshBatch& b : queue.meshBatches()) {
        if (b.transparent != transparent) continue;
        const Range& r = ranges_[static_cast<int>(b.mesh)];
        pointInstances(static_cast<std::size_t>(b.first));
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(r.firstIndex * sizeof(std::uint32_t)), b.count);
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}
