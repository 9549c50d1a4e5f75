/*
 * Keeps the enabled settings in a list, in the order they were enabled, and treats the last as the
 * active one. Disabling it brings back the one enabled before it, or null when none is left.
 */
#include "platform/render/render_settings.h"

#include "platform/data/component_registration.h"

#include <algorithm>
#include <vector>

namespace {
// A local static is built on first use, so it does not depend on initialisation order between
// source files.
std::vector<RenderSettings*>& settings()
{
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

RenderSettings* RenderSettings::active() { return settings().empty() ? nullptr : settings().back(); }

void RenderSettings::OnEnable() { settings().push_back(this); }
void RenderSettings::OnDisable() { std::erase(settings(), this); }

LONGSHOT_COMPONENT(RenderSettings)
{
    r.field("ambientColor", &RenderSettings::ambientColor);
    r.field("fog", &RenderSettings::fog);
    r.field("fogColor", &RenderSettings::fogColor);
    r.field("fogStart", &RenderSettings::fogStart);
    r.field("fogEnd", &RenderSettings::fogEnd);
    r.field("skyTopColor", &RenderSettings::skyTopColor);
    r.field("skyHorizonColor", &RenderSettings::skyHorizonColor);
}
