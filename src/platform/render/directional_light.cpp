/*
 * Lists the enabled lights in the order they were enabled and treats the last as active. Disabling
 * that one hands over to the latest of those still enabled; with none left, active returns null.
 */
#include "platform/render/directional_light.h"

#include "platform/core/transform.h"
#include "platform/data/component_registration.h"

#include <algorithm>

namespace {
std::vector<DirectionalLight*>& lights()
{
    static std::vector<DirectionalLight*> list;
    return list;
}
}  // namespace

Vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }

DirectionalLight* DirectionalLight::active() { return lights().empty() ? nullptr : lights().back(); }

void DirectionalLight::OnEnable() { lights().push_back(this); }
void DirectionalLight::OnDisable() { std::erase(lights(), this); }

LONGSHOT_COMPONENT(DirectionalLight)
{
    r.field("color", &DirectionalLight::color);
    r.field("intensity", &DirectionalLight::intensity);
}
