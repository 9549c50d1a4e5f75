/*
 * Turns input presses into thrown objects. Update finds the presses and calls selectNext or
 * throwSelected; the throws from code and from scene wiring also end in throwSlot. That method
 * makes its refusal checks first, then aims, creates the object and prepares it. Stock and the
 * waiting time change only once the object exists, so a failed throw costs nothing.
 */
#include "platform/kit/throwables.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/explosive.h"
#include "platform/kit/input_control.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/player_body.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

void Throwables::Start()
{
    input_.reset(gameObject().getComponentInParent<InputControl>());
    body_.reset(gameObject().getComponentInParent<PlayerBody>());
    // A camera set in the scene wins, then one in the parents, then one in the children. The main
    // camera is looked up at each throw instead, in aim.
    if (!throwCamera) throwCamera.reset(gameObject().getComponentInParent<Camera>());
    if (!throwCamera) throwCamera.reset(gameObject().getComponentInChildren<Camera>());
}

void Throwables::Update()
{
    const InputControl* in = input_.get();
    if (!in) return;
    // Edges only: the controls hold the flags for a while after a press.
    if (in->selectGrenPress && !selectWas_) selectNext();
    // Selection is handled first, so pressing both in one frame throws the newly selected kind.
    if (in->grenadeHold && !holdWas_) throwSelected();
    // Remembered even when the throw was refused: a press made too early is lost, not queued, and
    // needs a new press.
    selectWas_ = in->selectGrenPress;
    holdWas_ = in->grenadeHold;
}

void Throwables::selectSlot(int slot)
{
    if (slot != kGrenadeSlot && slot != kFlashSlot) {
        Log::warning("Throwables: no grenade slot ", slot);
        return;
    }
    currentSlot = slot;
}

void Throwables::selectNext() { currentSlot = currentSlot == kGrenadeSlot ? kFlashSlot : kGrenadeSlot; }

void Throwables::aim(Vec3& origin, Vec3& direction) const
{
    const Camera* cam = throwCamera.get();
    // With no camera at all, the throw starts from this object's own transform.
    if (!cam) cam = Camera::main();
    const Transform& from = cam ? cam->transform() : transform();
    origin = from.position();
    direction = from.forward();
    // Lobbed a little above the view, around the view's own right axis.
    direction = glm::angleAxis(-upwardAngle * math::kDeg2Rad, from.right()) * direction;
}

bool Throwables::throwSlot(int slot)
{
    if (body_ && body_->isDead()) return false;
    if (Time::timeAsDouble() < nextThrowTime_) return false;
    // A reference, so the decrement below reaches the member. Any slot other than the flash slot
    // counts as the grenade.
    int& stock = slot == kFlashSlot ? flashCount : grenadeCount;
    // Only exactly zero is out of stock; a negative count passes.
    if (stock == 0) return false;
    const std::string& name = slot == kFlashSlot ? flashTemplate : grenadeTemplate;

    Vec3 origin, direction;
    aim(origin, direction);
    GameObject* thrown = SceneLoader::instantiate(name, origin + direction * throwOffset, math::lookRotation(direction));
    if (!thrown) return false;  // the loader said why
    if (Explosive* e = thrown->getComponent<Explosive>()) {
        // The kind is the one selected as it leaves the hand: a selection made
        // while it flies is the next throw's.
        e->thrown = true;
        // When the hook is filled it alone decides the effect; the slot still decides which
        // template and which stock are used.
        e->thrownAsFlash = KitHooks::thrownIsFlash ? KitHooks::thrownIsFlash() : e->blast.isFlash;
    } else Log::warning("Throwables: template \"", name, "\" has no Explosive");
    // The resulting speed depends on the mass: an impulse of 6 gives a 0.5 kg body 12 m/s.
    if (Rigidbody* rb = thrown->getComponent<Rigidbody>()) rb->addImpulse(direction * throwImpulse);

    // An unlimited count of -1 must stay as it is.
    if (stock > 0) --stock;
    lastThrown_.reset(thrown);
    ++throws_;
    nextThrowTime_ = Time::timeAsDouble() + throwInterval;
    return true;
}

LONGSHOT_COMPONENT(Throwables)
{
    r.field("grenadeTemplate", &Throwables::grenadeTemplate);
    r.field("flashTemplate", &Throwables::flashTemplate);
    r.field("grenadeCount", &Throwables::grenadeCount);
    r.field("flashCount", &Throwables::flashCount);
    r.field("currentSlot", &Throwables::currentSlot);
    r.field("throwImpulse", &Throwables::throwImpulse);
    r.field("upwardAngle", &Throwables::upwardAngle);
    r.field("throwOffset", &Throwables::throwOffset);
    r.field("throwInterval", &Throwables::throwInterval);
    r.field("throwCamera", &Throwables::throwCamera);
    // The throw operations go through the void wrappers, which drop the success result.
    r.op("throwGrenade", &Throwables::throwGrenadeOp);
    r.op("throwFlash", &Throwables::throwFlashOp);
    r.op("selectSlot", &Throwables::selectSlot);
    r.op("selectNext", &Throwables::selectNext);
}
