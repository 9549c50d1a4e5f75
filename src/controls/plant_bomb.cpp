/*
 * Times a held plant and then runs the throw and placing steps as a routine. StartBombPlanting
 * starts or cancels the hold through isPlant, Update adds up the time, and placingSequence takes
 * over once the hold is long enough. The code read from the keypad is kept in plantedBombDigits,
 * which feeds both the thrown prop's text and the real bomb. bombTriggerObj leads placeTheBomb
 * from the spot to that bomb.
 */
#include "controls/plant_bomb.h"

#include "controls/animation_events_receiver.h"
#include "controls/planted_bomb_behaviour.h"
#include "mission/game_controller.h"
#include "mission/gameplay_hud.h"
#include "mission/hurdle_behaviour.h"
#include "mission/trigger_object_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/ui/text.h"

namespace {
constexpr float kThrowAfter = 0.1f;
constexpr float kCountdownAfter = 1.0f;
constexpr float kPlaceAfter = 1.5f;

void setActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

Animator* PlantBomb::hands() const
{
    const GameObject* o = animatedBombWitghHands.get();
    return o ? o->getComponent<Animator>() : nullptr;
}

GameplayHud* PlantBomb::hud() const
{
    const GameController* gc = GameController::Instance.get();
    return gc ? gc->ui.get() : nullptr;
}

void PlantBomb::StartBombPlanting(bool isStartPlant, GameObject* triggerObj)
{
    // Press and release share this path: both zero the timer, so a hold that was cut short starts
    // again from nothing.
    isPlant = isStartPlant;
    currentTime = 0.0f;
    requiredTime = bombPlantTime;
    if (Animator* anim = hands()) anim->SetBool("startBombPlant", isStartPlant);
    if (AnimationEventsReceiver* keypad = eventsReceiver.get()) keypad->EmptyString();
    bombTriggerObj.reset(triggerObj);
    if (GameplayHud* ui = hud()) ui->EnableBombFiller(isStartPlant);
}

void PlantBomb::Update()
{
    if (!isPlant) return;
    // The test runs before this frame's time is added, so the sequence starts on the frame after
    // the total passes requiredTime. Clearing isPlant first keeps Update from starting a second
    // routine for the same hold.
    if (currentTime > requiredTime) {
        isPlant = false;
        startRoutine(placingSequence());
        return;
    }
    currentTime += Time::deltaTime();
    if (GameplayHud* ui = hud()) ui->FillBombTimer(requiredTime, currentTime, currentTime);
}

Routine PlantBomb::placingSequence()
{
    // Hidden first, so the spot cannot be planted twice.
    setActive(bombTriggerObj, false);
    if (const AnimationEventsReceiver* keypad = eventsReceiver.get()) plantedBombDigits = keypad->GetBombDigits();

    // The three waits add up: the throw comes 0.1 s after the hold completes, the planted-bomb UI
    // at about 1.1 s and the real bomb at about 2.6 s.
    co_await WaitForSeconds(kThrowAfter);
    if (Animator* anim = hands()) {
        anim->SetTrigger("throwBomb");
        anim->SetBool("startBombPlant", false);
    }
    setActive(BombwithInAnimatedHands, false);
    if (GameplayHud* ui = hud()) ui->EnableBombFiller(false);
    if (GameObject* shown = justBomb.get()) {
        // The prop takes over from the bomb in the hands, so it is moved to the mark before it is
        // shown.
        if (const GameObject* mark = magicBomb.get()) shown->transform().setPosition(mark->transform().position());
        shown->setActive(true);
    }
    if (Text* code = justBombText.get()) code->text = plantedBombDigits;

    co_await WaitForSeconds(kCountdownAfter);
    if (GameplayHud* ui = hud()) {
        ui->WaitForPress();
        ui->ShowNewBombButton(false, nullptr);
    }
    if (GameController* gc = GameController::Instance.get()) gc->ShowBombPlantedUi();

    co_await WaitForSeconds(kPlaceAfter);
    setActive(BombwithInAnimatedHands, true);
    setActive(justBomb, false);
    placeTheBomb();
}

void PlantBomb::placeTheBomb()
{
    const GameObject* spot = bombTriggerObj.get();
    // Follows spot, guard, hurdle and bomb, each step passing null on, so the one check on bomb
    // covers a break anywhere in the chain.
    const TriggerObjectBehaviour* guard = spot ? spot->getComponent<TriggerObjectBehaviour>() : nullptr;
    HurdleBehaviour* hurdle = guard ? guard->hurdleBehaviour.get() : nullptr;
    hurdleBehaviour.reset(hurdle);
    GameObject* bomb = hurdle ? hurdle->bomb.get() : nullptr;
    if (!bomb) {
        Log::info("no script found on the parent of trigger");
        return;
    }
    bomb->setActive(true);  // it registers itself as the bomb the countdown blasts
    plantedBomb.reset(bomb->getComponent<PlantedBombBehaviour>());
    if (PlantedBombBehaviour* planted = plantedBomb.get()) planted->SetString(plantedBombDigits);
}

void PlantBomb::EnableBombScenerio(bool isEnable)
{
    if (GameObject* animated = animatedBombWitghHands.get()) {
        // Moved only on the way in, before activation, so the hands appear where the player
        // stands; leaving does not move the player.
        if (isEnable)
            if (const GameObject* player = fpsPlayer.get()) animated->transform().setPosition(player->transform().position());
        animated->setActive(isEnable);
    }
    setActive(fpsPlayer, !isEnable);
    for (const Ref<GameObject>& stuff : fpsStuffToBeDisable) setActive(stuff, !isEnable);
}

LONGSHOT_COMPONENT(PlantBomb)
{
    r.field("bombPlantTime", &PlantBomb::bombPlantTime);
    r.field("animatedBombWitghHands", &PlantBomb::animatedBombWitghHands);
    r.field("BombwithInAnimatedHands", &PlantBomb::BombwithInAnimatedHands);
    r.field("magicBomb", &PlantBomb::magicBomb);
    r.field("justBomb", &PlantBomb::justBomb);
    r.field("justBombText", &PlantBomb::justBombText);
    r.field("fpsPlayer", &PlantBomb::fpsPlayer);
    r.field("fpsStuffToBeDisable", &PlantBomb::fpsStuffToBeDisable);
    r.field("eventsReceiver", &PlantBomb::eventsReceiver);
    r.op("EnableBombScenerio", &PlantBomb::EnableBombScenerio);
}
