/*
 * Runs four separate props that share no state. The pickups are driven by trigger contacts, each
 * one reporting to the current level and handing over to the next. The gun and the floating item
 * work from a time or position saved in Start, so Start must come before their first Update. The
 * material switch acts when it is called.
 */
#include "characters/level_props.h"

#include "characters/look_at.h"
#include "mission/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

#include <cmath>
#include <numbers>

namespace {

// The arrow is the level's own: the first one below it, inactive or not.
LookAtPoint* pointerArrowOf(const LevelController& level)
{
    return level.gameObject().getComponentInChildren<LookAtPoint>(true);
}

}  // namespace

void InWaterPickups::Start()
{
    if (Lp) return;
    if (LevelController* level = LevelController::current()) Lp.reset(pointerArrowOf(*level));
}

void InWaterPickups::OnTriggerEnter(Collider& other)
{
    // A pickup that has already switched itself off ignores further contacts, so it cannot be
    // counted twice.
    if (!other.gameObject().compareTag("Player") || !gameObject().activeSelf()) return;
    if (LevelController* level = LevelController::current()) level->EnemyKilled(nullptr, "", 0, false);
    GameObject* next = nextPickup.get();
    if (next) next->setActive(true);
    gameObject().setActive(false);
    // The last pickup leaves the arrow where it was.
    if (LookAtPoint* arrow = Lp.get(); arrow && next) arrow->target.reset(&next->transform());
}

void DropGun::Start() { dropAt_ = Time::timeAsDouble() + kDropAfter; }

void DropGun::Update()
{
    if (dropped_ || Time::timeAsDouble() < dropAt_) return;
    dropped_ = true;
    if (!gameObject().getComponent<Rigidbody>()) gameObject().addComponent<Rigidbody>();
    transform().setParent(nullptr);
}

void Floater::Start() { start_ = transform().position(); }

void Floater::Update()
{
    transform().rotate(Vec3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f), true);
    // A full bob takes 2 / frequency seconds: with frequency 1 and amplitude 0.5 the item is 0.5
    // up after half a second, back at 0 after one and 0.5 down after one and a half.
    const float bob = amplitude * std::sin(std::numbers::pi_v<float> * frequency * Time::fixedTime());
    // Set from the saved start rather than added to the current position, so errors do not build
    // up.
    transform().setPosition(start_ + Vec3(0.0f, bob, 0.0f));
}

void terroristMaterial::MaterialChange(const Material& material)
{
    for (const Ref<MeshRenderer>& renderer : AllMat)
        if (MeshRenderer* mesh = renderer.get()) mesh->material = material;
}

LONGSHOT_COMPONENT(InWaterPickups)
{
    r.field("nextPickup", &InWaterPickups::nextPickup);
    r.field("Lp", &InWaterPickups::Lp);
}
LONGSHOT_COMPONENT(DropGun) {}
LONGSHOT_COMPONENT(Floater)
{
    r.field("degreesPerSecond", &Floater::degreesPerSecond);
    r.field("amplitude", &Floater::amplitude);
    r.field("frequency", &Floater::frequency);
}
LONGSHOT_COMPONENT(terroristMaterial) { r.field("AllMat", &terroristMaterial::AllMat); }
