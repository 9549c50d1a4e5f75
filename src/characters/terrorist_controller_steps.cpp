// The small steps the soldier's alert routines are made of: getting up,
// crouching, aiming, reloading and waiting to arrive. Each runs inside the
// routine that awaits it, so a routine of steps keeps the frames of the same
// lines written out.
#include "characters/soldier_animation.h"
#include "characters/terrorist_controller.h"

namespace {
constexpr float kRiseSeconds = 0.5f;
constexpr float kReloadSeconds = 1.0f;
constexpr float kArrivalPoll = 0.2f;
}  // namespace

void TerroristController::holdFire()
{
    setIsShoot(false);
    CurrentBehave = Behave::Select;
}

void TerroristController::startReload(bool onlyIfQuiet, int oneIn)
{
    reloadSound(onlyIfQuiet, oneIn);
    setTrigger(soldier_anim::ReloadTrg);
}

Step TerroristController::rise()
{
    setBool(soldier_anim::isCrouch, false);
    co_await WaitForSeconds(kRiseSeconds);
}

Step TerroristController::stopAndRise()
{
    stoped();
    co_await rise();
}

Step TerroristController::crouchFor(float seconds)
{
    setBool(soldier_anim::isCrouch, true);
    co_await WaitForSeconds(seconds);
}

// Whether it fires meanwhile is up to the behaviour it aims with.
Step TerroristController::aimFor(Behave aiming, float seconds)
{
    setFloat(soldier_anim::StandingPose, soldier_anim::kAimingPose);
    CurrentBehave = aiming;
    co_await WaitForSeconds(seconds);
}

Step TerroristController::reload(bool onlyIfQuiet, int oneIn)
{
    startReload(onlyIfQuiet, oneIn);
    co_await WaitForSeconds(kReloadSeconds);
}

// The per-frame behaviour lowers the flag when the agent arrives; the step
// looks at it every kArrivalPoll seconds.
Step TerroristController::waitForArrival(bool& pending)
{
    pending = true;
    while (pending) co_await WaitForSeconds(kArrivalPoll);
}

// The magazine is refilled only once the bursts have used it up.
Step TerroristController::reloadWhenEmpty(float seconds)
{
    if (FireBurst > 0) co_return;
    setTrigger(soldier_anim::ReloadTrg);
    co_await WaitForSeconds(seconds);
    FireBurst = FireClipSize;
}
