#include "autoplay/auto_player.h"

#include "mission/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_service.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr double kButtonGap = 0.25;     // a person does not tap two buttons in one instant
constexpr float kScopedBelow = 3.0f;    // degrees narrower than the open view: the scope is up
constexpr float kScopeWithin = 15.0f;   // degrees: a target this near the crosshair is worth the scope
constexpr double kSearchUnscoped = 1.0; // seconds without a target before the scope comes down
constexpr double kTopUpAfter = 1.5;     // seconds of quiet before topping up a half-empty gun
constexpr float kStillDrift = 0.15f;    // screen pixels a frame: slower than this a target stands still
constexpr double kReloaded = 1.8;       // seconds after a reload tap the gun is taken to be full
constexpr double kReloadAgain = 3.0;    // seconds before a reload that showed nothing is tried again
// A crowd in sight is what a flash-bang is for: it blinds them all while the player picks them off.
constexpr int kFlashCrowd = 3;
constexpr double kFlashAgain = 12.0;    // seconds a blinding lasts, near enough: no second one before

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed, float skill)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      traits_(PlayerTraits::forSkill(skill_)),
      dice_(seed),
      menus_(seed),
      look_(dice_, traits_),
      engagement_(dice_, traits_),
      search_(dice_),
      bombs_(dice_, traits_)
{
    engagement_.mindCivilians(&civilians_);
}

void AutoPlayer::handsOff()
{
    look_.letGo(fingers_);
    fingers_.lift(fire_);
    bombs_.letGo(fingers_);
}

void AutoPlayer::feed(InputService& input)
{
    // It looks and touches; it moves no widget itself, so one layout answers its whole turn.
    const UiService::StillTurn still;
    // No mission on screen: the menus on the way to one.
    if (!GameController::Instance.get()) return menus_.feed(input);
    fingers_.begin(input);
    const double now = Time::timeAsDouble();
    hud_.read(Time::unscaledTimeAsDouble());  // a paused game's clock stands still, the eyes do not
    if (hud_.paused()) {
        paused();
        return;
    }
    // The hint panel of a hostage level pauses the game while it is read.
    if (pipe_.readHint(fingers_, button_, dice_, Time::unscaledTimeAsDouble())) {
        handsOff();
        return;
    }
    // Slow motion (the bullet camera) and the result screens: hands off the screen.
    if (Time::timeScale() < 0.99f || hud_.over()) {
        handsOff();
        return;
    }
    if (hud_.briefing()) {
        briefing(now);
        return;
    }
    // A lock's panel covers the HUD until it is solved.
    if (locks_.sees(now)) {
        handsOff();
        locks_.play(now, fingers_, button_, dice_, traits_);
        return;
    }
    screenSeenAt_ = -1.0;
    view_ = View::current();
    if (!hud_.playing() || !view_) {
        handsOff();
        return;
    }
    play(now);
}

void AutoPlayer::briefing(double now)
{
    // Read the briefing a moment, then press start.
    handsOff();
    if (screenSeenAt_ < 0.0) screenSeenAt_ = now + dice_.uniform(1.0f, 2.0f);
    else if (now >= screenSeenAt_ && fingers_.tap(button_, "Start", dice_, 3)) screenSeenAt_ = -1.0;
}

void AutoPlayer::paused()
{
    // Paused from outside (the app lost focus): carry on once the menu shows.
    handsOff();
    const double unscaled = Time::unscaledTimeAsDouble();
    if (screenSeenAt_ < 0.0) screenSeenAt_ = unscaled + dice_.uniform(0.5f, 1.0f);
    else if (unscaled >= screenSeenAt_ && fingers_.tap(button_, "Resume", dice_, 3)) screenSeenAt_ = -1.0;
}

bool AutoPlayer::gunInHandIs(const std::string& name)
{
    // The gun drawn in the player's hands.
    if (!guns_ && view_.camera)
        guns_.reset(view_.camera->gameObject().getComponentInChildren<WeaponSwitcher>());
    const WeaponSwitcher* guns = guns_.get();
    const Weapon* gun = guns ? guns->currentWeaponComponent() : nullptr;
    return gun && sameName(gun->gameObject().name, name);
}

void AutoPlayer::setScope(double now, bool wanted)
{
    const bool scoped = view_.fieldOfView < wideView_ - kScopedBelow;
    if (scoped == wanted || !hud_.zoomButton || now < nextScopeAt_ || now < nextButtonAt_ || button_.down) return;
    if (fingers_.tap(button_, "Zoom", dice_, 3)) {
        // The view takes a moment to zoom: look again before another tap.
        nextScopeAt_ = now + 0.6;
        nextButtonAt_ = now + kButtonGap;
    }
}

void AutoPlayer::pressButtons(double now, bool wrongGun, bool idle)
{
    if (now < nextButtonAt_ || button_.down) return;
    bool tapped = false;
    if (wrongGun && hud_.switchButton) {
        tapped = fingers_.tap(button_, "Switch", dice_, 3);
        if (tapped) nextButtonAt_ = now + 1.0;  // see the next gun come up first
    } else if (hud_.flashButton && !wrongGun && standingInSight() >= kFlashCrowd && now - flashedAt_ > kFlashAgain) {
        tapped = fingers_.tap(button_, "FlashBang", dice_, 3);
        if (tapped) {
            flashedAt_ = now;
            Log::info("Autoplayer: a flash-bang for ", standingInSight(), " soldiers in sight");
        }
    } else if (hud_.reloadButton && hud_.bullets == 0 && now - reloadedAt_ > kReloadAgain) {
        tapped = fingers_.tap(button_, "Reload", dice_, 3);
    } else if (hud_.reloadButton && idle && hud_.magazine > 0 && hud_.bullets > 0 && hud_.bullets * 3 < hud_.magazine &&
               now - reloadedAt_ > kReloadAgain) {
        tapped = fingers_.tap(button_, "Reload", dice_, 3);  // a quiet moment: top up
    }
    if (tapped && !wrongGun) reloadedAt_ = now;
    if (tapped) nextButtonAt_ = std::max(nextButtonAt_, now + kButtonGap + dice_.uniform(0.0f, 0.2f));
}

void AutoPlayer::shoot(double now, bool wrongGun)
{
    const Vec2 aim = engagement_.aim(view_);
    const float tolerance = engagement_.tolerance(view_);
    // Near the spot: the scope; far off it: the scope comes down to turn.
    const float off = glm::length(view_.turnTo(aim));
    if (off < kScopeWithin) setScope(now, true);
    else if (off > view_.fieldOfView * 0.6f) setScope(now, false);

    Vec2 drift = engagement_.drift();
    if (glm::length(drift) < kStillDrift * view_.degreesPerScreenPixel()) drift = {0, 0};
    look_.lookAt(aim, drift, tolerance);

    // Never with a civilian in the way.
    const bool blocked = civilians_.inLineOfFire(aim, tolerance);
    if (blocked && !holding_) Log::info("Autoplayer: holding fire, a civilian in the way");
    holding_ = blocked;
    const bool ready = engagement_.canFire(now) && !wrongGun && loaded(now) && now >= nextShotAt_ && !blocked;
    if (ready && !fire_.down && look_.restsOn(view_, aim, tolerance) &&
        fingers_.tap(fire_, "Fire", dice_, static_cast<int>(dice_.uniform(2.0f, 4.99f)))) {
        ++shots_;
        shotAt_ = now;
        look_.kicked();
        engagement_.shotFired();
        nextShotAt_ = now + dice_.delay(0.2f);
    }
}

void AutoPlayer::shootPipe(double now, const Vec2& aim, float tolerance)
{
    setScope(now, false);
    look_.lookAt(aim, {0, 0}, tolerance);
    if (loaded(now) && now >= nextShotAt_ && !fire_.down && look_.restsOn(view_, aim, tolerance) &&
        !civilians_.inLineOfFire(aim, tolerance) && fingers_.tap(fire_, "Fire", dice_, 3)) {
        ++shots_;
        shotAt_ = now;
        look_.kicked();
        nextShotAt_ = now + dice_.delay(0.4f);
        Log::info("Autoplayer: a shot at the pipe");
    }
}

int AutoPlayer::standingInSight() const
{
    int n = 0;
    for (const SeenSoldier& s : sight_.seen()) n += s.down ? 0 : 1;
    return n;
}

bool AutoPlayer::loaded(double now) const
{
    // The counter shows the bullets as of the last trigger pull, so after a
    // reload it still reads empty until the next shot.
    return hud_.bullets != 0 || (reloadedAt_ > shotAt_ && now - reloadedAt_ > kReloaded);
}

void AutoPlayer::play(double now)
{
    wideView_ = std::max(wideView_, view_.fieldOfView);
    sight_.look(view_, now);
    civilians_.look(view_, now);
    hearing_.listen(view_, now, dice_, traits_.hearingErrorDegrees);
    look_.watch(view_, now);
    bombs_.see(view_, now);

    const bool wantHead = hud_.headShots.open();
    const bool wantGrenade = hud_.grenadeKills.open() && hud_.throwButton && hud_.grenades > 0;
    // A task's gun is brought to hand, and no kill is spent with another while it wants more.
    const bool wrongGun = hud_.gunKills.open() && !hud_.taskGun.empty() && !gunInHandIs(hud_.taskGun);
    const bool idle = now - lastTargetAt_ > kTopUpAfter;
    pressButtons(now, wrongGun, idle);

    bool thrown = false;
    if (wantGrenade && thrower_.play(sight_, view_, look_, fingers_, button_, dice_, now, thrown)) {
        if (thrown) nextButtonAt_ = now + kButtonGap;
        fingers_.lift(fire_);
        setScope(now, false);  // a grenade is lobbed with open eyes
        look_.act(fingers_, view_, now);
        return;
    }

    const GameObject* before = engagement_.target();
    engagement_.update(sight_, view_, now, wantHead);
    bombs_.play(view_, engagement_.active() && !wantGrenade, fingers_, now);
    // While grenades are wanted nobody is shot: the knots must stay together.
    if (engagement_.active() && !wantGrenade) {
        if (const GameObject* target = engagement_.target(); target != before)
            Log::info("Autoplayer: aiming at ", target->name, engagement_.aimsAtHead() ? " (head)" : "");
        lastTargetAt_ = now;
        search_.spotted(engagement_.aim(view_));
        // Until the player has reacted the thumb goes on with what it was doing.
        // A thumb on the plant button leaves one for the view, none for the trigger.
        if (engagement_.reacted(now) && !bombs_.planting()) shoot(now, wrongGun);
        else if (bombs_.planting()) fingers_.lift(fire_);
    } else if (Vec2 pipe{0, 0}; pipe_.find(view_, now, pipe, pipeTolerance_)) {
        shootPipe(now, pipe, pipeTolerance_);
    } else {
        fingers_.lift(fire_);
        if (now - lastTargetAt_ > kSearchUnscoped) setScope(now, false);
        look_.lookAt(bombs_.wantsLook() ? bombs_.lookAngles() : search_.where(view_, hearing_, look_, now), {0, 0},
                     Search::kTolerance);
    }
    look_.act(fingers_, view_, now);
}
