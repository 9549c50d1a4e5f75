#include "autoplay/civilian_eye.h"

#include "autoplay/figure_look.h"
#include "autoplay/sight.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace {
// Who is about changes rarely (a death, a wave): the drawn clothes are looked over twice a second.
constexpr double kGatherEvery = 0.5;

// The figure a piece of clothing is worn by: a sleeve or a leg hangs from a
// limb, a limb from the figure.
const GameObject* wearer(const MeshRenderer& r)
{
    const Transform* t = r.transform().parent();
    if (t && t->parent()) t = t->parent();
    return t ? &t->gameObject() : &r.gameObject();
}
}  // namespace

CivilianEye::CivilianEye()
{
    clothes_.reserve(256);
    scratch_.reserve(64);
    seen_.reserve(256);
}

void CivilianEye::gather(double now)
{
    if (now - gatheredAt_ < kGatherEvery && now >= gatheredAt_) return;
    gatheredAt_ = now;
    clothes_.clear();
    for (GameObject* o : Engine::get().objects()) {
        if (!o->activeInHierarchy()) continue;
        scratch_.clear();
        o->getComponents<MeshRenderer>(scratch_);
        for (MeshRenderer* r : scratch_)
            if (FigureLook::streetClothes(*r)) clothes_.emplace_back(r);
    }
}

void CivilianEye::look(const View& view, double now)
{
    gather(now);
    seen_.clear();
    view_ = view;
    if (!view) return;
    // Nothing moves between this look and the shots of the same frame, so
    // the rays wait until a shot asks about a piece.
    for (const Ref<MeshRenderer>& ref : clothes_) {
        const MeshRenderer* r = ref.get();
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        const Vec3 at = r->transform().position();
        seen_.push_back({at, view.anglesTo(at), glm::distance(view.position, at), wearer(*r)});
    }
}

bool CivilianEye::showing(const Seen& s) const
{
    if (s.shows == Shows::Unknown) s.shows = Sight::shows(view_, s.at, s.wearer) ? Shows::Yes : Shows::No;
    return s.shows == Shows::Yes;
}

int CivilianEye::civiliansInSight() const
{
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [this](const Seen& s) { return showing(s); }));
}

bool CivilianEye::inLineOfFire(const Vec2& aim, float aimError) const
{
    for (const Seen& s : seen_) {
        const Vec2 off(math::deltaAngle(aim.x, s.angles.x) * std::cos(glm::radians(aim.y)), s.angles.y - aim.y);
        const float clear = glm::degrees(std::atan2(kClearance, std::max(0.1f, s.distance))) + aimError;
        if (glm::length(off) < clear && showing(s)) return true;
    }
    return false;
}
