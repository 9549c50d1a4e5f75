/*
 * Runs a bomb from its activation to its blast. OnEnable starts the slow beep and hands this bomb
 * to the GameController, SetString shows its code, and BlastBomb carries out the effects and
 * switches the object off. That last step leads to OnDisable, which empties the digit text, so a
 * bomb enabled again needs its code set anew.
 */
#include "controls/planted_bomb_behaviour.h"

#include "controls/camera_shake.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace {
// CameraShake's strength runs 0 to 1; the bomb's amount is on a 0 to 10 scale.
constexpr float kShakeAmountScale = 10.0f;
}  // namespace

void PlantedBombBehaviour::OnEnable()
{
    PlayBeepSound(false);
    // The latest bomb enabled replaces the one registered before.
    if (GameController* gc = GameController::Instance.get()) gc->plantedBombBehaviour.reset(this);
}

void PlantedBombBehaviour::OnDisable()
{
    if (Text* digits = showDigit.get()) digits->text.clear();
}

void PlantedBombBehaviour::PlayBeepSound(bool isFastBeep)
{
    AudioSource* source = audioSource.get();
    if (!source) return;
    // Both beeps share one source, so the clip must be set before Play.
    source->clip = isFastBeep ? fastBeepSound : beepSound;
    source->Play();
}

void PlantedBombBehaviour::SetString(const std::string& bombDigits)
{
    if (Text* digits = showDigit.get()) digits->text = bombDigits;
}

// The order matters: the level counts the bomb (and may be won) before the
// player is checked, so a player who stayed too close loses a won level only
// if the mission has not ended first; the mission keeps one ending.
void PlantedBombBehaviour::BlastBomb()
{
    const Vec3 at = transform().position();
    if (LevelController* level = LevelController::current()) level->UpdateBombPlantedStatus();
    if (CameraShake* shaker = findObjectOfType<CameraShake>()) {
        shaker->seconds = shakeCameraTime;
        // With the default 10 the strength is 10 / 10 = 1; 4 gives 0.4, and 25 would give 2.5 but
        // is held at 1.
        shaker->shake(std::clamp(shakeCameraAmount / kShakeAmountScale, 0.0f, 1.0f));
    }
    if (!blastEffect.empty()) SceneLoader::instantiate(blastEffect, at);
    OpenPath();
    if (GameController* gc = GameController::Instance.get()) gc->CheckForPlayer(this);
    // Comes last, so CheckForPlayer is called before the bomb is switched off.
    gameObject().setActive(false);
}

void PlantedBombBehaviour::OpenPath()
{
    Physics::overlapSphere(transform().position(), sphereRadiusForBlast, nearby_);
    // The tag is read on the collider's own object, so a tag on a parent alone does not open the
    // path. A hurdle with several colliders is just switched off again.
    for (Collider* c : nearby_)
        if (c && c->gameObject().compareTag("Hurdle")) c->gameObject().setActive(false);
}

void PlantedBombBehaviour::PlantBomd(Transform* bombPosition)
{
    gameObject().setActive(true);
    // A null position leaves the bomb active where it already is.
    if (bombPosition) transform().setPosition(bombPosition->position());
}

LONGSHOT_COMPONENT(PlantedBombBehaviour)
{
    r.field("blastEffect", &PlantedBombBehaviour::blastEffect);
    r.field("showDigit", &PlantedBombBehaviour::showDigit);
    r.field("audioSource", &PlantedBombBehaviour::audioSource);
    r.field("beepSound", &PlantedBombBehaviour::beepSound);
    r.field("fastBeepSound", &PlantedBombBehaviour::fastBeepSound);
    r.field("shakeCameraAmount", &PlantedBombBehaviour::shakeCameraAmount);
    r.field("shakeCameraTime", &PlantedBombBehaviour::shakeCameraTime);
    r.field("sphereRadiusForBlast", &PlantedBombBehaviour::sphereRadiusForBlast);
    r.field("bombExplosionTime", &PlantedBombBehaviour::bombExplosionTime);
    r.field("sphereRadiusForDetection", &PlantedBombBehaviour::sphereRadiusForDetection);
    r.field("isStartBombTime", &PlantedBombBehaviour::isStartBombTime);
    r.op("BlastBomb", &PlantedBombBehaviour::BlastBomb);
    r.op("OpenPath", &PlantedBombBehaviour::OpenPath);
}
