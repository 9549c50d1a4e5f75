/*
 * Draws mesh instances in two passes that share one vertex array, one instance buffer and two
 * builds of the same shader. init packs the built-in meshes and pattern layers into GL objects
 * once. Each frame drawOpaque uploads the instances of both passes, sets the uniforms and binds
 * the patterns; drawTransparent then relies on all of that, so it must come second, with the same
 * queue. Both hand over to drawBatches, which aims the instance attributes at each group before
 * drawing it.
 */
#include "platform/render/gl_mesh_pass.h"

#include "platform/render/pattern_textures.h"
#include "platform/render/render_queue.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader_sources.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

// The GL context must still be current here. glDeleteBuffers ignores zero names, so buffers that
// init did not reach need no check.
GlMeshPass::~GlMeshPass()
{
    if (patterns_) glDeleteTextures(1, &patterns_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
    glDeleteBuffers(3, buffers);
}

bool GlMeshPass::Program::build(bool gles, bool withPatterns, std::string& error)
{
    // Both programs come from the same sources; only the PATTERNED define separates them. A
    // uniform that a variant does not use gets location -1, which the glUniform calls silently
    // ignore.
    if (!program.build(shaders::kMeshVertex, shaders::kMeshFragment, gles, error, withPatterns ? "#define PATTERNED\n" : ""))
        return false;
    uViewProjection = program.uniform("uViewProjection");
    uLightDirection = program.uniform("uLightDirection");
    uLightColor = program.uniform("uLightColor");
    uAmbient = program.uniform("uAmbient");
    uCameraPosition = program.uniform("uCameraPosition");
    uCameraForward = program.uniform("uCameraForward");
    uFogColor = program.uniform("uFogColor");
    uFog = program.uniform("uFog");
    uCurved = program.uniform("uCurved");
    uPatterns = program.uniform("uPatterns");
    return true;
}

// Uniform values belong to a program and outlast a switch to another, so one call per program
// serves both passes of the frame.
void GlMeshPass::Program::setFrame(const RenderQueue& queue, const SceneLighting& lighting) const
{
    program.use();
    const RenderView& v = queue.view();
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniform3fv(uLightDirection, 1, glm::value_ptr(lighting.lightDirection));
    glUniform3fv(uLightColor, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(uAmbient, 1, glm::value_ptr(lighting.ambient));
    glUniform3fv(uCameraPosition, 1, glm::value_ptr(v.position));
    glUniform3fv(uCameraForward, 1, glm::value_ptr(v.forward));
    glUniform3fv(uFogColor, 1, glm::value_ptr(lighting.fogColor));
    glUniform2fv(uFog, 1, glm::value_ptr(lighting.fog));
    // Texture unit 0, the unit on which drawOpaque binds the pattern array.
    glUniform1i(uPatterns, 0);
}

bool GlMeshPass::init(bool gles, std::string& error)
{
    if (!plain_.build(gles, false, error) || !patterned_.build(gles, true, error)) return false;

    const std::vector<std::uint8_t> layers = PatternTextures::build();
    glGenTextures(1, &patterns_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_);
    // The layers are one byte per texel with no row padding. The default alignment of 4 would
    // misread rows whose width is not a multiple of 4; it is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, PatternTextures::kSize, PatternTextures::kSize, PatternTextures::kLayers, 0,
                 GL_RED, GL_UNSIGNED_BYTE, layers.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The minifying filter below reads mip levels, and without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // Nearest mip level, filtered within it: most of the anti-shimmer of trilinear at half the cost.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    // Indices are absolute into the shared vertex buffer (GLES 3.0 has no base-vertex draws).
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData mesh = PrimitiveMesh::build(static_cast<MeshKind>(k));
        // Vertices already stored shift this mesh's indices: after a first mesh of 24 vertices,
        // index 0 of the second becomes 24.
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
    // The vertex array records this binding, so drawBatches need only bind vao_ to get the
    // indices. Unbinding the index buffer while vao_ is bound would lose it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Attributes 3 to 11 advance once per instance instead of once per vertex. Their pointers are
    // left to pointInstances, since they change with each group.
    for (GLuint a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Moves the instance attributes to start at firstInstance, because the draw call used has no
// base-instance argument. Both vao_ and instanceBuffer_ must be bound: each pointer call captures
// the current array buffer into the vertex array.
void GlMeshPass::pointInstances(std::size_t firstInstance)
{
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, model) + c * sizeof(Vec4)));
    // Normal matrix columns sit a Vec4 apart, but only three floats of each are read.
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal) + c * sizeof(Vec4)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, material)));
}

int GlMeshPass::drawOpaque(const RenderQueue& queue, const SceneLighting& lighting)
{
    const auto& instances = queue.meshInstances();
    // No uniforms are set for an empty queue; drawTransparent makes the same test and leaves early
    // too.
    if (instances.empty()) return 0;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    // Grows by half as much again, so small increases do not resize each time: 1000 bytes needed
    // reserves 1500, which still serves a later 1400.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Orphaning the old storage spares the driver a wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    plain_.setFrame(queue, lighting);
    patterned_.setFrame(queue, lighting);
    unflushedTriangles_ = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_);
    return drawBatches(queue, false);
}

// The pattern array is not bound again here, so whatever draws between the two passes must leave
// it on texture unit 0. Groups are blended in the order the queue lists them.
int GlMeshPass::drawTransparent(const RenderQueue& queue)
{
    if (queue.meshInstances().empty()) return 0;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const int calls = drawBatches(queue, true);
    glDisable(GL_BLEND);
    // Depth writes must come back on, as the mask would also block later depth clears.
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
        // Uniforms were set for the frame in drawOpaque.
        const Program& p = b.patterned ? patterned_ : plain_;
        p.program.use();
        const bool curved = b.mesh == MeshKind::Sphere || b.mesh == MeshKind::Capsule || b.mesh == MeshKind::Cylinder;
        // Set per group, since one program draws both curved and flat meshes.
        glUniform1f(p.uCurved, curved ? 1.0f : 0.0f);
        pointInstances(static_cast<std::size_t>(b.first));
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(r.firstIndex * sizeof(std::uint32_t)), b.count);
        if (flushEachGroup_ && !transparent) {
            // Counts triangles over all instances: 36 indices drawn 100 times add 12 * 100 = 1200.
            // Any remainder below the threshold is left unflushed, and drawOpaque resets the count
            // next frame.
            unflushedTriangles_ += static_cast<long>(r.count / 3) * b.count;
            if (unflushedTriangles_ >= flushTriangles_) {
                glFlush();
                unflushedTriangles_ = 0;
            }
        }
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}
