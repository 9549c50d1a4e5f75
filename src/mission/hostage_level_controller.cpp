/*
 * Plays the level as two timed routines, one that lights the fires and one that bursts the pipe
 * and puts them out. Throwing the molotov sets the flag that GameController reads, both to accept
 * a shot on the pipe and to decide that the end of the countdown burns the hostages. The scene
 * lists are matched by index: a fire with its hostage, a pipe segment with its water and steam.
 */
#include "mission/hostage_level_controller.h"

#include "mission/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/physics/rigidbody.h"

namespace {
// Scene lists may be shorter than the level needs: a missing piece is skipped.
void show(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on)
{
    // Covers both a list that is too short and an entry left unset.
    if (i < list.size())
        if (GameObject* o = list[i].get()) o->setActive(on);
}
}  // namespace

void HostageLevelController::Start()
{
    if (GameObject* molotov = molotovObj.get()) molotov->setActive(false);
    // Each hostage from its own point of the loop, so they do not move in step.
    for (const Ref<Animator>& h : hostages)
        if (Animator* a = h.get()) a->Play("TiedUp", 0, Random::range(0.0f, 1.0f));
    // Three segments still need four streams, because the main stream has index 3; five segments
    // need five streams and five steam effects. This only warns, since show() skips what is not
    // there.
    if (waterStreams.size() <= static_cast<std::size_t>(kMainStream) || waterStreams.size() < breakablePipObjs.size() ||
        smokeObjs.size() < breakablePipObjs.size())
        Log::warning("Hostage level \"", gameObject().name, "\": ", breakablePipObjs.size(), " pipe segments, ",
                     waterStreams.size(), " water streams, ", smokeObjs.size(),
                     " steam effects (needs four streams and one stream and steam a segment); missing ones are skipped");
}

void HostageLevelController::fireMolotove()
{
    if (GameController* gc = GameController::Instance.get()) gc->takePlayerInput();
    if (GameObject* molotov = molotovObj.get()) {
        molotov->setActive(true);
        if (Rigidbody* body = molotov->getComponent<Rigidbody>()) {
            // A kinematic body does not react to forces, so this must come before the impulse and
            // the torque.
            body->isKinematic = false;
            body->addImpulse(kThrowImpulse);
            body->addTorque(kThrowSpin, ForceMode::Impulse);
        }
    }
    // Set at the throw, not at the first fire, so a shot on the pipe counts from this moment.
    molotovFired = true;
    startRoutine(fireSequence());
}

// With five fires the first lights 1.5 seconds after the throw, the last at 2.3, and the hint menu
// shows at 2.5.
Routine HostageLevelController::fireSequence()
{
    co_await WaitForSeconds(kFireDelay);
    for (std::size_t i = 0; i < fireObjs.size(); ++i) {
        show(fireObjs, i, true);
        // Hostages beyond the number of fires keep their normal animation speed.
        if (i < hostages.size())
            if (Animator* a = hostages[i].get()) a->speed = kStruggleSpeed;
        co_await WaitForSeconds(kFireSpread);
    }
    if (GameController* gc = GameController::Instance.get()) gc->showHintMenu();
}

void HostageLevelController::breakThePipe() { startRoutine(pipeSequence()); }

// With four segments and five fires the waits add up to 0.4 + 2.5 + 3.0 + 1.5 = 7.4 seconds before
// the level is reported complete.
Routine HostageLevelController::pipeSequence()
{
    for (std::size_t i = 0; i < breakablePipObjs.size(); ++i) {
        show(breakablePipObjs, i, false);
        show(waterStreams, i, true);
        show(smokeObjs, i, true);
        co_await WaitForSeconds(kSegmentBurst);
    }
    // With three segments the loop has not reached this stream; with four or more it is already on
    // and stays so.
    show(waterStreams, kMainStream, true);
    co_await WaitForSeconds(kWaterRuns);
    // The test comes before the decrement, so the unsigned index runs from the last fire down to 0
    // and an empty list is skipped.
    for (std::size_t i = fireObjs.size(); i-- > 0;) {
        show(fireObjs, i, false);
        co_await WaitForSeconds(kFireOut);
    }
    if (GameObject* molotov = molotovObj.get()) molotov->setActive(false);
    co_await WaitForSeconds(kBeforeComplete);
    // The controller ignores this if the mission has ended while the water was running.
    if (GameController* gc = GameController::Instance.get()) gc->setHostageLevelCompleted();
}

LONGSHOT_COMPONENT(HostageLevelController)
{
    using T = HostageLevelController;
    r.field("fireObjs", &T::fireObjs);
    r.field("molotovObj", &T::molotovObj);
    r.field("breakablePipObjs", &T::breakablePipObjs);
    r.field("waterStreams", &T::waterStreams);
    r.field("smokeObjs", &T::smokeObjs);
    r.field("hostages", &T::hostages);
    r.op("fireMolotove", &T::fireMolotove);
    r.op("breakThePipe", &T::breakThePipe);
}
