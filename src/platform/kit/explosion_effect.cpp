/*
 * Drives the scale and transparency of the effect from one elapsed time. Start collects the
 * renderers with their initial alphas, Update advances the time and destroys the object at the
 * end, and both go through apply to set the current look.
 */
#include "platform/kit/explosion_effect.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>

void ExplosionEffect::Start()
{
    gameObject().getComponentsInChildren(billboards_);
    gameObject().getComponentsInChildren(meshes_);
    // Billboards come first and meshes second in startAlpha_. apply walks the list with a single
    // index in that same order, so the loops must change together.
    for (const Billboard* b : billboards_) startAlpha_.push_back(b->color.a);
    for (const MeshRenderer* m : meshes_) startAlpha_.push_back(m->material.color.a);
    // Sets the starting scale at once instead of waiting for the first Update.
    apply();
}

void ExplosionEffect::Update()
{
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= duration) {
        destroy(&gameObject());
        return;
    }
    apply();
}

void ExplosionEffect::apply()
{
    const float t = std::clamp(progress(), 0.0f, 1.0f);
    // Fast at first, like a real fireball.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, grow is 0.75, so the default scale is 0.5 + 5.5 * 0.75 = 4.625 while alpha
    // is at half.
    const float scale = startScale + (endScale - startScale) * grow;
    transform().setLocalScale({scale, scale, scale});
    const float fade = 1.0f - t;
    std::size_t i = 0;
    // Scaled from the stored alpha, not the current one, or the fade would compound from frame to
    // frame.
    for (Billboard* b : billboards_) b->color.a = startAlpha_[i++] * fade;
    for (MeshRenderer* m : meshes_) m->material.color.a = startAlpha_[i++] * fade;
}

LONGSHOT_COMPONENT(ExplosionEffect)
{
    r.field("duration", &ExplosionEffect::duration);
    r.field("startScale", &ExplosionEffect::startScale);
    r.field("endScale", &ExplosionEffect::endScale);
}
