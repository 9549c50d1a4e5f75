#include "platform/render/shader_sources.h"

// Fog is linear in view depth, which interpolates exactly across a triangle,
// so it is worked out per vertex (uFog.y = 0 turns it off).
#define LONGSHOT_FOG_GLSL                                                           \
    "uniform vec3 uCameraPosition;\n"                                               \
    "uniform vec3 uCameraForward;\n"                                                \
    "uniform vec2 uFog;\n"                                                          \
    "float fogDepth(vec3 world) { return (dot(world - uCameraPosition, uCameraForward) - uFog.x) * uFog.y; }\n"

namespace shaders {

// Lighting is per vertex: exact on the flat faces most models are made of,
// and it keeps the fragment work (the cost on software GL) to one pattern
// sample and a fog mix. Built twice: with PATTERNED for meshes with a pattern.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iMaterial;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uCurved;  // round meshes lay patterns out along their uv, flat ones along their faces
)" LONGSHOT_FOG_GLSL R"(
#ifdef PATTERNED
out vec3 vShade;
out vec3 vPatternFog;  // repeats of the pattern, fog depth
flat out vec2 vLayerAlpha;
#else
out vec4 vShadeFog;
flat out float vAlpha;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The colour is the same all over an instance, so it is lit here: one
    // interpolated colour a pixel instead of colour and light.
    vec3 light;
    if (iMaterial.z > 0.5) {
        light = vec3(1.0);
    } else {
        vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
        light = uAmbient * (0.85 + 0.15 * n.y) + uLightColor * max(dot(n, -uLightDirection), 0.0);
    }
    vec3 shade = iColor.rgb * light;
    float fog = fogDepth(world.xyz);
#ifdef PATTERNED
    // Patterns are measured in metres on the object, so they follow it and keep their size when it is scaled.
    vec3 scale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vec2 p;
    if (uCurved > 0.5) {
        p = vec2(aUv.x * 3.14159 * scale.x, aUv.y * 2.0 * scale.y);
    } else {
        vec3 q = aPosition * scale;
        vec3 a = abs(aNormal);
        p = (a.y >= a.x && a.y >= a.z) ? q.xz : (a.x >= a.z ? q.zy : q.xy);
    }
    vShade = shade;
    vPatternFog = vec3(p * iMaterial.y, fog);
    vLayerAlpha = vec2(iMaterial.x, iColor.a);
#else
    vShadeFog = vec4(shade, fog);
    vAlpha = iColor.a;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
#ifdef PATTERNED
in vec3 vShade;
in vec3 vPatternFog;
flat in vec2 vLayerAlpha;  // pattern layer, alpha
#else
in vec4 vShadeFog;
flat in float vAlpha;
#endif
uniform vec3 uFogColor;
uniform highp sampler2DArray uPatterns;
out vec4 fragColor;
void main() {
#ifdef PATTERNED
    vec3 color = vShade * texture(uPatterns, vec3(vPatternFog.xy, vLayerAlpha.x)).r;
    fragColor = vec4(mix(color, uFogColor, clamp(vPatternFog.z, 0.0, 1.0)), vLayerAlpha.y);
#else
    fragColor = vec4(mix(vShadeFog.rgb, uFogColor, clamp(vShadeFog.a, 0.0, 1.0)), vAlpha);
#endif
}
)";

// A dome around the camera at the far plane: only pixels no mesh covered pass
// the depth test. The gradient is worked out per vertex (rings are dense near
// the horizon), so a sky pixel costs one interpolated colour.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uFogColor;
uniform float uSkyFog;
out vec3 vColor;
void main() {
    float t = aDirection.y;
    vec3 c = t > 0.0 ? mix(uHorizon, uTop, sqrt(t)) : mix(uHorizon, uBelow, clamp(-t * 6.0, 0.0, 1.0));
    vColor = mix(c, uFogColor, uSkyFog * (1.0 - smoothstep(0.0, 0.18, t)));
    gl_Position = (uViewRotationProjection * vec4(aDirection, 1.0)).xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const char* const kBillboardVertex = R"(
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iShape;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
)" LONGSHOT_FOG_GLSL R"(
out vec2 vUv;
out float vFog;
flat out vec4 vColor;
flat out float vSoft;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1) - 0.5, float((gl_VertexID >> 1) & 1) - 0.5);
    vec2 p = corner * iShape.xy;
    float c = cos(iShape.z), s = sin(iShape.z);
    p = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
    vec3 world = iCentre.xyz + uRight * p.x + uUp * p.y;
    vUv = corner * 2.0;
    vFog = fogDepth(world);
    vColor = iColor;
    vSoft = iShape.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kBillboardFragment = R"(
in vec2 vUv;
in float vFog;
flat in vec4 vColor;
flat in float vSoft;
uniform float uAdditive;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vSoft > 0.5) a *= 1.0 - smoothstep(0.15, 1.0, length(vUv));
    float fog = clamp(vFog, 0.0, 1.0);
    // Additive light fades into fog; blended smoke takes on its colour.
    if (uAdditive > 0.5) fragColor = vec4(vColor.rgb, a * (1.0 - fog));
    else fragColor = vec4(mix(vColor.rgb, uFogColor, fog), a);
}
)";

const char* const k2dVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aScope;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec3 vScope;
void main() {
    vUv = aUv;
    vColor = aColor;
    vScope = aScope;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// aScope.z marks the scope quad: uv is then the offset from the scope's centre in radii,
// x the crosshair half width and y the edge softness, both in radii.
const char* const k2dFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vScope;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vScope.z > 0.5) {
        float r = length(vUv);
        float outside = smoothstep(1.0 - vScope.y, 1.0, r);
        float cross = (abs(vUv.x) < vScope.x || abs(vUv.y) < vScope.x) ? 1.0 : 0.0;
        fragColor = vec4(vColor.rgb, vColor.a * max(outside, cross));
        return;
    }
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace shaders
