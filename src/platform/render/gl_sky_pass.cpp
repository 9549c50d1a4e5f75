/*
 * Draws the sky as a dome of unit directions around the camera. init builds the rings and segments
 * once into static buffers, with the elevations spaced by kRings. draw sets the matrix and colours
 * for the frame and leaves depth writes, culling and the depth function at the values the other
 * passes expect. It does nothing when the lighting has no sky.
 */
#include "platform/render/gl_sky_pass.h"

#include "platform/render/render_queue.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader_sources.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace {
// Elevations of the dome's rings in degrees: the colour changes fastest just above the horizon.
constexpr float kRings[] = {-90, -30, -10, -3, 0, 1, 2.5f, 5, 8, 12, 18, 26, 36, 50, 68, 90};
// Each segment spans 15 degrees.
constexpr int kSegments = 24;
}  // namespace

GlSkyPass::~GlSkyPass()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

bool GlSkyPass::init(bool gles, std::string& error)
{
    if (!program_.build(shaders::kSkyVertex, shaders::kSkyFragment, gles, error)) return false;
    uViewRotationProjection_ = program_.uniform("uViewRotationProjection");
    uTop_ = program_.uniform("uTop");
    uHorizon_ = program_.uniform("uHorizon");
    uBelow_ = program_.uniform("uBelow");
    uFogColor_ = program_.uniform("uFogColor");
    uSkyFog_ = program_.uniform("uSkyFog");

    std::vector<Vec3> directions;
    for (float elevation : kRings) {
        const float e = elevation * math::kDeg2Rad;
        // The last step repeats the first direction, so a ring has 25 vertices and the index loop
        // needs no wrap at the seam. Sixteen rings make 400 vertices, well within 16-bit indices.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
            directions.emplace_back(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
        }
    }
    std::vector<std::uint16_t> indices;
    constexpr int rings = static_cast<int>(std::size(kRings));
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // a is a vertex on the lower ring and b the one above it. For r 1 and s 0 they are 25
            // and 50, giving triangles 25, 50, 26 and 26, 50, 51.
            const auto a = static_cast<std::uint16_t>(r * (kSegments + 1) + s);
            const auto b = static_cast<std::uint16_t>(a + kSegments + 1);
            // At the two poles a whole ring falls on one point, so one triangle of each cell there
            // has no area and draws nothing.
            indices.insert(indices.end(), {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                                           static_cast<std::uint16_t>(b + 1)});
        }
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(Vec3)), directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glGenBuffers(1, &indexBuffer_);
    // Bound while vao_ is, so the vertex array keeps it and draw need not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void GlSkyPass::draw(const RenderView& view, const SceneLighting& lighting)
{
    if (!lighting.sky) return;
    program_.use();
    // Rotation only: the dome stays centred on the camera, infinitely far away.
    Mat4 rotation = view.view;
    // The fourth column holds the translation; clearing it keeps camera movement from shifting the
    // dome.
    rotation[3] = Vec4(0, 0, 0, 1);
    const Mat4 m = view.projection * rotation;
    glUniformMatrix4fv(uViewRotationProjection_, 1, GL_FALSE, glm::value_ptr(m));
    glUniform3fv(uTop_, 1, glm::value_ptr(lighting.skyTop));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(lighting.skyHorizon));
    glUniform3fv(uBelow_, 1, glm::value_ptr(lighting.skyBelow));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(lighting.fogColor));
    glUniform1f(uSkyFog_, lighting.fog.y > 0 ? 1.0f : 0.0f);
    // A dome fragment exactly at the cleared depth of 1 would fail GL_LESS. Geometry already drawn
    // nearer still hides the sky, so the pass can follow the opaque meshes.
    glDepthFunc(GL_LEQUAL);
    // The sky leaves the depth buffer alone, so transparent objects drawn afterwards are tested
    // only against real geometry.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // seen from inside
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // GL_LESS is the GL default, and the mesh and billboard passes do not set a depth function
    // themselves.
    glDepthFunc(GL_LESS);
}
