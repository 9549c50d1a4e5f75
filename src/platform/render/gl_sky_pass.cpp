#include "platform/render/gl_sky_pass.h"

#include "platform/render/render_queue.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shader_sources.h"

#include <glm/gtc/type_ptr.hpp>

GlSkyPass::~GlSkyPass()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSkyPass::init(bool gles, std::string& error)
{
    if (!program_.build(shaders::kSkyVertex, shaders::kSkyFragment, gles, error)) return false;
    uForward_ = program_.uniform("uForward");
    uRight_ = program_.uniform("uRight");
    uUp_ = program_.uniform("uUp");
    uTop_ = program_.uniform("uTop");
    uHorizon_ = program_.uniform("uHorizon");
    uBelow_ = program_.uniform("uBelow");
    uFogColor_ = program_.uniform("uFogColor");
    uSkyFog_ = program_.uniform("uSkyFog");
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlSkyPass::draw(const RenderView& view, const SceneLighting& lighting)
{
    if (!lighting.sky) return;
    program_.use();
    const Vec3 right = view.right * (view.tanHalfFovY * view.aspect);
    const Vec3 up = view.up * view.tanHalfFovY;
    glUniform3fv(uForward_, 1, glm::value_ptr(view.forward));
    glUniform3fv(uRight_, 1, glm::value_ptr(right));
    glUniform3fv(uUp_, 1, glm::value_ptr(up));
    glUniform3fv(uTop_, 1, glm::value_ptr(lighting.skyTop));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(lighting.skyHorizon));
    glUniform3fv(uBelow_, 1, glm::value_ptr(lighting.skyBelow));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(lighting.fogColor));
    glUniform1f(uSkyFog_, lighting.fog.y > 0 ? 1.0f : 0.0f);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}
