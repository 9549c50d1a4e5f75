#include "platform/render/shader_sources.h"

// Shared by the lit passes: linear distance fog (uFog.y = 0 turns it off).
#define LONGSHOT_FOG_GLSL                                                           \
    "uniform vec3 uCameraPosition;\n"                                               \
    "uniform vec3 uFogColor;\n"                                                     \
    "uniform vec2 uFog;\n"                                                          \
    "float fogAmount(vec3 world) {\n"                                               \
    "    return clamp((length(world - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);\n" \
    "}\n"

namespace shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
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
out vec3 vWorld;
out vec3 vNormal;
out vec3 vPattern;
out vec3 vLocalNormal;
flat out vec4 vColor;
flat out vec4 vMaterial;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    // Patterns are laid out in metres on the object, so they follow it and keep their size when it is scaled.
    vPattern = aPosition * vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vLocalNormal = aNormal;
    vColor = iColor;
    vMaterial = iMaterial;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPattern;
in vec3 vLocalNormal;
flat in vec4 vColor;
flat in vec4 vMaterial;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
)" LONGSHOT_FOG_GLSL R"(
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Project onto the face the local normal points out of most.
vec2 patternCoord(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}

float pattern(float kind, vec2 p) {
    if (kind < 0.5) return 1.0;
    if (kind < 1.5) {  // checker
        vec2 c = floor(p);
        return mod(c.x + c.y, 2.0) < 0.5 ? 1.0 : 0.7;
    }
    if (kind < 2.5)  // noise
        return 0.8 + 0.3 * (0.65 * valueNoise(p * 4.0) + 0.35 * valueNoise(p * 11.0)) - 0.15;
    if (kind < 3.5)  // stripes
        return fract(p.y) < 0.5 ? 1.0 : 0.75;
    // brick: a tile is one brick long and two courses high, every other course shifted by half
    vec2 b = vec2(p.x, p.y * 2.0);
    float course = floor(b.y);
    b.x += mod(course, 2.0) * 0.5;
    vec2 f = fract(b);
    bool mortar = f.x < 0.04 || f.y < 0.08;
    return mortar ? 0.6 : 0.92 + 0.12 * hash(floor(b));
}

void main() {
    vec3 base = vColor.rgb * pattern(vMaterial.x, patternCoord(vPattern, vLocalNormal) / vMaterial.y);
    vec3 color = base;
    if (vMaterial.z < 0.5) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        color = base * (ambient + uLightColor * diffuse);
    }
    color = mix(color, uFogColor, fogAmount(vWorld));
    fragColor = vec4(color, vColor.a);
}
)";

// One triangle over the whole screen at the far plane: only pixels no mesh covered pass the depth test.
const char* const kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by tan(half fov) * aspect
uniform vec3 uUp;     // scaled by tan(half fov)
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vDirection = uForward + corner.x * uRight + corner.y * uUp;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uFogColor;
uniform float uSkyFog;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float t = d.y;
    vec3 c = t > 0.0 ? mix(uHorizon, uTop, pow(t, 0.55)) : mix(uHorizon, uBelow, clamp(-t * 6.0, 0.0, 1.0));
    c = mix(c, uFogColor, uSkyFog * (1.0 - smoothstep(0.0, 0.18, t)));
    fragColor = vec4(c, 1.0);
}
)";

const char* const kBillboardVertex = R"(
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iShape;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
flat out float vSoft;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1) - 0.5, float((gl_VertexID >> 1) & 1) - 0.5);
    vec2 p = corner * iShape.xy;
    float c = cos(iShape.z), s = sin(iShape.z);
    p = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
    vec3 world = iCentre.xyz + uRight * p.x + uUp * p.y;
    vUv = corner * 2.0;
    vWorld = world;
    vColor = iColor;
    vSoft = iShape.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kBillboardFragment = R"(
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
flat in float vSoft;
uniform float uAdditive;
)" LONGSHOT_FOG_GLSL R"(
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vSoft > 0.5) a *= 1.0 - smoothstep(0.15, 1.0, length(vUv));
    float fog = fogAmount(vWorld);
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
