#include "autoplay/figure_look.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMatch = 0.06f;  // per colour channel

const Color kShirt{0.847f, 0.824f, 0.749f, 1.0f};  // #d8d2bf
const Color kJeans{0.239f, 0.353f, 0.502f, 1.0f};  // #3d5a80

bool opaque(const Color& c) { return c.a > 0.99f; }

bool near(const Color& a, const Color& b)
{
    return std::abs(a.r - b.r) < kMatch && std::abs(a.g - b.g) < kMatch && std::abs(a.b - b.b) < kMatch && opaque(a);
}

float brightest(const Color& c) { return std::max({c.r, c.g, c.b}); }

// Olive drab, whatever its shade: green at least as strong as red, clearly
// more than blue, and dark.
bool olive(const Color& c)
{
    return c.g >= c.r * 0.9f && c.g > c.b * 1.3f && c.g < c.r * 1.4f && brightest(c) < 0.45f && brightest(c) > 0.08f;
}

// Rope and timber: red over green over blue, a mid brown neither dark as
// hair nor light as skin.
bool wood(const Color& c)
{
    return c.r > c.g && c.g > c.b && c.r - c.b > 0.12f && brightest(c) > 0.33f && brightest(c) < 0.65f;
}

bool gunMetal(const Color& c)
{
    return brightest(c) < 0.2f && brightest(c) - std::min({c.r, c.g, c.b}) < 0.05f;
}
}  // namespace

const char* lookName(Look look)
{
    switch (look) {
    case Look::Soldier: return "soldier";
    case Look::Civilian: return "civilian";
    case Look::Hostage: return "hostage";
    case Look::Unknown: break;
    }
    return "unknown";
}

bool FigureLook::uniform(const MeshRenderer& piece)
{
    const Color& c = piece.material.color;
    return piece.mesh != MeshKind::Plane && piece.mesh != MeshKind::Quad && opaque(c) && olive(c);
}

bool FigureLook::gunBarrel(const MeshRenderer& piece)
{
    const Color& c = piece.material.color;
    return piece.mesh == MeshKind::Cylinder && opaque(c) && gunMetal(c);
}

bool FigureLook::streetClothes(const MeshRenderer& piece)
{
    if (piece.mesh != MeshKind::Capsule) return false;
    return near(piece.material.color, kShirt) || near(piece.material.color, kJeans);
}

bool FigureLook::restraint(const MeshRenderer& piece)
{
    const Color& c = piece.material.color;
    return (piece.mesh == MeshKind::Box || piece.mesh == MeshKind::Cylinder) && opaque(c) && wood(c);
}

Look FigureLook::of(const std::vector<MeshRenderer*>& pieces)
{
    int uniforms = 0, guns = 0, clothes = 0, ropes = 0;
    for (const MeshRenderer* p : pieces) {
        if (!p->isActiveAndEnabled()) continue;
        uniforms += uniform(*p) ? 1 : 0;
        guns += gunBarrel(*p) ? 1 : 0;
        clothes += streetClothes(*p) ? 1 : 0;
        ropes += restraint(*p) ? 1 : 0;
    }
    // Street clothes settle it: nobody in a shirt and jeans is shot at.
    if (clothes > 0) return ropes > 0 ? Look::Hostage : Look::Civilian;
    if (uniforms >= 2 || guns > 0) return Look::Soldier;
    return Look::Unknown;
}

Look FigureLook::of(const GameObject& figure, std::vector<MeshRenderer*>& scratch)
{
    scratch.clear();
    figure.getComponentsInChildren<MeshRenderer>(scratch);
    return of(scratch);
}
