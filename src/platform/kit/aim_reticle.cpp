/*
 * Casts one ray a frame from the aim camera and derives the target flag, the reticle colour and,
 * with auto-shoot, the held trigger from its result. Start looks up the input component above this
 * object and the camera below it; LateUpdate checks both before use, so either may be absent.
 */
#include "platform/kit/aim_reticle.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

#include <algorithm>

void AimReticle::Start()
{
    input_.reset(gameObject().getComponentInParent<InputControl>());
    if (!aimCamera) aimCamera.reset(gameObject().getComponentInChildren<Camera>());
}

void AimReticle::LateUpdate()
{
    const Camera* cam = aimCamera.get();
    if (!cam) cam = Camera::main();
    // Cleared before the cast, so having no camera or hitting nothing counts as off target.
    onTarget_ = false;
    if (cam) {
        RaycastHit hit;
        const Transform& t = cam->transform();
        if (Physics::raycast(t.position(), t.forward(), aimRange, hit, aimLayers.bits) && hit.gameObject)
            onTarget_ = std::any_of(targetTags.begin(), targetTags.end(),
                                    [&](const std::string& tag) { return hit.gameObject->compareTag(tag); });
    }
    reticleColor = onTarget_ ? Color(1, 0, 0, 1) : Color::white();
    // Written on both outcomes, so leaving a target also releases the trigger. With AutoShoot off,
    // fireHold is left as other code set it.
    if (InputControl* in = input_.get(); in && in->AutoShoot) in->fireHold = onTarget_;
    // At 0.75 per second a crosshair of 0.25 is back at 0.1 after 0.2 s.
    crosshairSize = math::moveTowards(crosshairSize, restingSize, sizeSpeed * Time::deltaTime());
}

LONGSHOT_COMPONENT(AimReticle)
{
    r.field("aimRange", &AimReticle::aimRange);
    r.field("aimLayers", &AimReticle::aimLayers);
    r.field("targetTags", &AimReticle::targetTags);
    r.field("restingSize", &AimReticle::restingSize);
    r.field("sizeSpeed", &AimReticle::sizeSpeed);
    r.field("aimCamera", &AimReticle::aimCamera);
}
