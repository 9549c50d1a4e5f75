/*
 * Builds the camera rotation each frame from a base heading, an accumulated yaw and pitch, and a
 * recoil offset that fades on its own. Guns reach it through global KitHooks callbacks, which a
 * single controller owns from OnEnable to OnDisable. Update first settles recoil, then takes in
 * any turn made by other code, then adds the look axes, clamps and writes the camera. That written
 * rotation is remembered, because the next frame compares against it to detect outside turns.
 */
#include "controls/mouse_look_smooth.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/kit_hooks.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/player_prefs.h"

#include <algorithm>
#include <cmath>

namespace {
// Shared by all instances; the callbacks look it up on each call instead of capturing a
// controller.
Ref<MouseLookSmooth> hookOwner;  // the look controller the kit's hooks feed
}

// std::fmod keeps the sign, so 370 becomes 10 and -400 becomes -40. With limits of -360 and 360
// the clamp never bites and yaw turns freely.
float MouseLookSmooth::ClampAngle(float angle, float min, float max)
{
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

void MouseLookSmooth::Start()
{
    myTransform.reset(&transform());
    if (!playerObj) playerObj.reset(&transform().root().gameObject());
    if (!InputComponent)
        if (GameObject* player = playerObj.get()) InputComponent.reset(player->getComponent<InputControl>());
    // Keeps physics from turning the body against the look.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->constraints.bits |= RigidbodyConstraints::FreezeRotation;
    const Transform* parent = transform().parent();
    const Vec3 e = parent ? parent->eulerAngles() : Vec3(0.0f);
    // The base is the parent's heading and pitch without its roll, or no rotation when there is no
    // parent. It is taken once, and all later angles are relative to it.
    originalRotation = math::fromEuler({e.x, e.y, 0.0f});
    sensitivityAmt = sensitivity;
}

void MouseLookSmooth::OnEnable()
{
    // The guns reach the look through the kit's hooks; the first live
    // controller owns them.
    if (hookOwner) return;
    hookOwner.reset(this);
    KitHooks::onRecoil = [](float pitch, float yaw) {
        if (MouseLookSmooth* look = hookOwner.get()) {
            look->recoilY += pitch;
            look->recoilX += yaw;
        }
    };
    KitHooks::onScopeLook = [](float factor) {
        if (MouseLookSmooth* look = hookOwner.get()) look->sensitivityAmt = look->sensitivity * factor;
    };
}

void MouseLookSmooth::OnDisable()
{
    // Only the owner may clear the hooks, or disabling a second controller would cut off the
    // first. OnDestroy calls this again, and the test makes that repeat harmless.
    if (hookOwner.get() != this) return;
    hookOwner.reset(nullptr);
    KitHooks::onRecoil = nullptr;
    KitHooks::onScopeLook = nullptr;
}

void MouseLookSmooth::updateSensitivity()
{
    // A stored 0.5 gives 1.75. Only the base speed changes here; sensitivityAmt, which Update
    // uses, takes it up in Start or at the next scope-look call.
    sensitivity = PlayerPrefs::GetFloat(keys::Sensitivity, defaults::Sensitivity) * 2.5f + 0.5f;
}

// A delta of 25 pixels becomes 2.5. The values are used only while OnUI is set, and they stay
// until the next call.
void MouseLookSmooth::setMouseData(const Vec2& data)
{
    pointerX = data.x / 10.0f;
    pointerY = data.y / 10.0f;
}

// Linear and without overshoot: at 10 degrees a second a 2 degree kick is gone in 0.2 s.
void MouseLookSmooth::settleRecoil()
{
    const float step = recoilRecovery * Time::deltaTime();
    recoilX = math::moveTowards(recoilX, 0.0f, step);
    recoilY = math::moveTowards(recoilY, 0.0f, step);
}

void MouseLookSmooth::Update()
{
    if (!canMouseLook) return;
    InputControl* in = InputComponent.get();
    // Overwrites whatever the touch controls put in the axes, so the drag area wins while OnUI is
    // set.
    if (OnUI && in) {
        in->lookX = pointerX;
        in->lookY = pointerY;
    }
    const float scale = Time::timeScale();
    const float smoothDt = Time::smoothDeltaTime();
    // Also protects the division by scale in the easing below.
    if (scale <= 0.0f || smoothDt <= 0.0f) return;  // paused: the view holds

    settleRecoil();
    // Must come before the new input is added, since it replaces rotationX and rotationY.
    adoptOutsideTurn();
    const float lookX = in ? in->lookX : 0.0f;
    const float lookY = in ? in->lookY : 0.0f;
    const float turnX = lookX * sensitivityAmt * scale;
    const float turnY = lookY * sensitivityAmt * scale;
    const float oldYaw = rotationX;
    if (!dzAiming) {
        rotationX += turnX;
        rotationY += invertVerticalLook ? -turnY : turnY;
    }
    // A kick that would pass the limit becomes part of the aim.
    if (recoilY > maximumY - turnY) {
        rotationY += recoilY;
        recoilY = 0.0f;
    }
    if (recoilX > maximumX - turnX) {
        rotationX += recoilX;
        recoilX = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // Limits shift by the recoil so that the sum stays in range: with 5 degrees of kick and a
    // maximum of 85, the aim stops at 80.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;

    xQuaternion = math::fromEuler({0.0f, rotationX + recoilX, 0.0f});
    // Pitch up is a negative turn about the right axis.
    yQuaternion = math::fromEuler({-(rotationY + recoilY), 0.0f, 0.0f});
    horizontalDelta = math::deltaAngle(oldYaw, rotationX);
    if (thirdPerson) return;

    Transform& t = myTransform ? *myTransform.get() : transform();
    const Quat target = originalRotation * xQuaternion * yQuaternion;
    if (Time::time() - playerMovedTime > 0.1f) {
        // With smoothSpeed 0.35, a 1/60 s frame at normal time scale covers 35% of the remaining
        // turn; the clamp stops long frames from overshooting.
        const float factor = std::clamp(smoothSpeed * smoothDt * 60.0f / scale, 0.0f, 1.0f);
        t.setRotation(glm::slerp(t.rotation(), target, factor));
    } else {
        t.setRotation(target);
    }
    // Strips any roll the interpolation brought in.
    const Vec3 e = t.eulerAngles();
    t.setRotation(math::fromEuler({e.x, e.y, 0.0f}));
    // Read back from the transform rather than taken from the computed value, so the next
    // comparison is with what the transform itself reports.
    written_ = t.rotation();
    wrote_ = true;
}

void MouseLookSmooth::adoptOutsideTurn()
{
    // Something else turned the camera since the last frame (a script or a
    // sequence aiming the view): that turn becomes the aim, so the look goes
    // on from there instead of easing back.
    if (!wrote_ || thirdPerson) return;
    const Transform& t = myTransform ? *myTransform.get() : transform();
    const Quat now = t.rotation();
    // The absolute value is needed because q and -q are the same rotation. The tolerance ignores
    // differences below roughly 0.16 degrees, which would otherwise be taken for outside turns.
    if (std::abs(glm::dot(now, written_)) > 1.0f - 1e-6f) return;
    const Vec3 e = math::toEuler(glm::inverse(originalRotation) * now);
    // Recoil is subtracted because Update adds it again, so the view stays where it was put.
    // deltaAngle brings Euler angles into the signed range: 350 reads as -10, which the negation
    // for pitch turns into 10 up.
    rotationX = ClampAngle(math::deltaAngle(0.0f, e.y) - recoilX, minimumX, maximumX);
    rotationY = ClampAngle(-math::deltaAngle(0.0f, e.x) - recoilY, minimumY - recoilY, maximumY - recoilY);
    written_ = now;
}

LONGSHOT_COMPONENT(MouseLookSmooth)
{
    r.field("InputComponent", &MouseLookSmooth::InputComponent);
    r.field("playerObj", &MouseLookSmooth::playerObj);
    r.field("sensitivity", &MouseLookSmooth::sensitivity);
    r.field("sensitivityAmt", &MouseLookSmooth::sensitivityAmt);
    r.field("minimumX", &MouseLookSmooth::minimumX);
    r.field("maximumX", &MouseLookSmooth::maximumX);
    r.field("minimumY", &MouseLookSmooth::minimumY);
    r.field("maximumY", &MouseLookSmooth::maximumY);
    r.field("smoothSpeed", &MouseLookSmooth::smoothSpeed);
    r.field("recoilRecovery", &MouseLookSmooth::recoilRecovery);
    r.field("invertVerticalLook", &MouseLookSmooth::invertVerticalLook);
    r.field("thirdPerson", &MouseLookSmooth::thirdPerson);
    r.field("tpIdleCamRotate", &MouseLookSmooth::tpIdleCamRotate);
    r.field("canMouseLook", &MouseLookSmooth::canMouseLook);
    r.field("OnUI", &MouseLookSmooth::OnUI);
    r.op("updateSensitivity", &MouseLookSmooth::updateSensitivity);
    r.op("allowAim", &MouseLookSmooth::allowAim);
}
