// The per-frame lighting, fog and sky values the GL passes share, taken from
// the scene's DirectionalLight and RenderSettings (or defaults without them).
#pragma once

#include "platform/core/math.h"

class Camera;

struct SceneLighting {
    Vec3 lightDirection{0.3f, -0.8f, 0.5f};  // unit, the way the light travels
    Vec3 lightColor{0, 0, 0};                // colour * intensity; black without a light
    Vec3 ambient{0.35f, 0.37f, 0.42f};
    Vec3 fogColor{0.7f, 0.75f, 0.8f};
    Vec2 fog{0, 0};                          // start, 1 / (end - start); y = 0: no fog
    bool sky = false;                        // gradient sky, else a flat clear colour
    Vec3 skyTop{0, 0, 0}, skyHorizon{0, 0, 0}, skyBelow{0, 0, 0};
    Color clearColor = Color::black();

    static SceneLighting fromScene(const Camera* camera);
};
