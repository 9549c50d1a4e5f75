/*
 * Starts from the struct's defaults and overwrites them with what the camera, the active light and
 * the active settings provide, in that order, so settings replace the camera's background colour.
 */
#include "platform/render/scene_lighting.h"

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/render_settings.h"

namespace {
Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

SceneLighting SceneLighting::fromScene(const Camera* camera)
{
    SceneLighting s;
    if (camera) s.clearColor = camera->backgroundColor;
    if (const DirectionalLight* light = DirectionalLight::active()) {
        s.lightDirection = light->direction();
        s.lightColor = rgb(light->color) * light->intensity;
    }
    if (const RenderSettings* rs = RenderSettings::active()) {
        s.ambient = rgb(rs->ambientColor);
        s.fogColor = rgb(rs->fogColor);
        // With start 30 and end 200 the factor is 1/170, so a depth of 115 gives (115 - 30) / 170
        // = 0.5. An empty or reversed range leaves y at 0, meaning no fog, and avoids dividing by
        // zero.
        if (rs->fog && rs->fogEnd > rs->fogStart) s.fog = {rs->fogStart, 1.0f / (rs->fogEnd - rs->fogStart)};
        s.sky = true;
        s.skyTop = rgb(rs->skyTopColor);
        s.skyHorizon = rgb(rs->skyHorizonColor);
        s.skyBelow = s.fog.y > 0 ? s.fogColor : s.skyHorizon * 0.8f;
        s.clearColor = s.fog.y > 0 ? rs->fogColor : rs->skyHorizonColor;
    }
    return s;
}
