#include "autoplay/auto_player.h"

#include "characters/terrorist_controller.h"
#include "controls/moble_input_controller.h"
#include "controls/mouse_look_smooth.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/level_meta.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/kit/input_control.h"
#include "platform/kit/throwables.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/screen.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSoldierRefresh = 0.5;   // seconds between looks for newly arrived soldiers
constexpr double kGiveUpUnseen = 1.5;     // a target out of sight this long is dropped
constexpr double kButtonGap = 0.25;       // a person does not tap two buttons in one instant
constexpr float kAimGain = 0.85f;         // share of the remaining turn swiped in one frame

float screenW() { return static_cast<float>(std::max(1, Screen::width())); }
float screenH() { return static_cast<float>(std::max(1, Screen::height())); }

float yawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float pitchOf(const Vec3& d) { return glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))); }

TerroristController* soldierOf(const GameObject* object)
{
    return object ? object->getComponentInParent<TerroristController>() : nullptr;
}

const LevelWithConditions* conditions(const GameController& gc)
{
    const GameObject* level = gc.levelObj.get();
    const LevelMeta* meta = level ? level->getComponent<LevelMeta>() : nullptr;
    return meta ? &meta->levelConditions : nullptr;
}

Weapon* currentGun(const GameController& gc)
{
    const WeaponSwitcher* switcher = gc.playerWeapons.get();
    return switcher ? switcher->currentWeaponComponent() : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed) : rng_(seed ^ 0x9e3779b97f4a7c15ull), menus_(seed) {}

// ---- Fingers ---------------------------------------------------------------------

void AutoPlayer::press(InputService& input, Finger& finger, const Vec2& pixels)
{
    finger.down = true;
    finger.position = pixels;
    finger.upFrame = -1;
    input.queueTouch(finger.id, TouchPhase::Began, pixels.x / screenW(), 1.0f - pixels.y / screenH());
}

void AutoPlayer::lift(InputService& input, Finger& finger)
{
    if (!finger.down) return;
    finger.down = false;
    finger.upFrame = -1;
    input.queueTouch(finger.id, TouchPhase::Ended, -1.0f, -1.0f);
}

bool AutoPlayer::tap(InputService& input, Finger& finger, const char* widget, int holdFrames)
{
    if (finger.down) return false;
    Vec2 centre;
    if (!widgetHooks().locate || !widgetHooks().locate(widget, centre)) return false;
    // A fingertip is never dead centre.
    centre += Vec2(uniform(-8.0f, 8.0f), uniform(-8.0f, 8.0f));
    press(input, finger, centre);
    if (holdFrames < 0) holdFrames = static_cast<int>(uniform(2.0f, 4.99f));
    finger.upFrame = holdFrames > 0 ? Time::frameCount() + holdFrames : -1;
    ++taps_;
    return true;
}

void AutoPlayer::releaseDueTaps(InputService& input)
{
    for (Finger* f : {&fire_, &button_})
        if (f->down && f->upFrame >= 0 && Time::frameCount() >= f->upFrame) lift(input, *f);
}

void AutoPlayer::handsOff(InputService& input)
{
    lift(input, look_);
    lift(input, fire_);
}

Vec2 AutoPlayer::freeScreenPoint()
{
    // Somewhere left of centre, where the thumb of the look hand rests, off every widget.
    Vec2 p{0, 0};
    for (int attempt = 0; attempt < 12; ++attempt) {
        p = {uniform(0.25f, 0.5f) * screenW(), uniform(0.35f, 0.65f) * screenH()};
        if (!UI::widgetAt(p)) break;
    }
    return p;
}

// ---- Looking at the scene ----------------------------------------------------------

bool AutoPlayer::findParts()
{
    if (!lookController_) lookController_.reset(findObjectOfType<MouseLookSmooth>());
    if (!touch_) touch_.reset(findObjectOfType<MobleInputController>());
    if (!eye_ && lookController_) eye_.reset(&lookController_->transform());
    return lookController_ && touch_ && eye_;
}

void AutoPlayer::refreshSoldiers()
{
    const double now = Time::timeAsDouble();
    if (now - soldiersRefreshedAt_ < kSoldierRefresh) return;
    soldiersRefreshedAt_ = now;
    soldiers_.clear();
    for (TerroristController* s : findObjectsOfType<TerroristController>())
        if (!s->dead) soldiers_.emplace_back(s);
}

bool AutoPlayer::canSee(const Vec3& point, const TerroristController& soldier) const
{
    const Vec3 from = eye_->position();
    const Vec3 to = point - from;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    RaycastHit hit;
    const GameController* gc = GameController::Instance.get();
    const Weapon* gun = gc ? currentGun(*gc) : nullptr;
    const std::uint32_t mask = gun ? gun->layerMask.bits : LayerMask::everythingBut({"Ignore Raycast", "Player"}).bits;
    if (!Physics::raycast(from, to / distance, distance + 1.0f, hit, mask)) return false;
    return soldierOf(hit.gameObject) == &soldier;
}

AutoPlayer::Aim AutoPlayer::aimPoint(TerroristController& soldier, bool wantHead) const
{
    std::vector<Collider*>& colliders = colliders_;
    colliders.clear();
    soldier.gameObject().getComponentsInChildren<Collider>(colliders);
    Aim best;
    best.point = soldier.transform().position() + Vec3(0, 1.2f, 0);
    // Head first when it counts (or always: it drops a soldier fastest), then body, then legs.
    for (const char* zone : {"Head", "Body", "Legs"}) {
        for (Collider* c : colliders) {
            if (!c->gameObject().compareTag(zone)) continue;
            const Vec3 centre = c->transform().transformPoint(c->center);
            if (canSee(centre, soldier)) return Aim{centre, true, std::string(zone) == "Head"};
            if (std::string(zone) == "Head") best.point = centre;
        }
        if (wantHead) break;
    }
    return best;
}

bool AutoPlayer::chooseTarget(bool wantHead)
{
    const double now = Time::timeAsDouble();
    TerroristController* current = target_.get();
    if (current && !current->dead && now - lastSeenAt_ < kGiveUpUnseen) return true;

    // The soldier nearest the middle of the view among those in sight; if
    // none is in sight, the nearest one anyway, to be ready when he shows.
    const Vec3 from = eye_->position();
    const Vec3 forward = eye_->forward();
    TerroristController* best = nullptr;
    float bestScore = 1e9f;
    for (const Ref<TerroristController>& ref : soldiers_) {
        TerroristController* s = ref.get();
        if (!s || s->dead || !s->gameObject().activeInHierarchy()) continue;
        const Aim aim = aimPoint(*s, wantHead);
        const float angle = math::angleBetween(forward, glm::normalize(aim.point - from));
        const float score = angle + (aim.visible ? 0.0f : 1000.0f) + uniform(0.0f, 3.0f);
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best != current) {
        target_.reset(best);
        targetChosenAt_ = now;
        lastSeenAt_ = now;
        swipeSpeed_ = uniform(28.0f, 48.0f);
        reaction_ = uniform(0.15f, 0.45f);
        if (best) Log::info("Autoplayer: aiming at ", best->gameObject().name);
    }
    return best != nullptr;
}

TerroristController* AutoPlayer::onCrosshair(std::string& zone) const
{
    const GameController* gc = GameController::Instance.get();
    const Weapon* gun = gc ? currentGun(*gc) : nullptr;
    if (!gun) return nullptr;
    RaycastHit hit;
    if (!Physics::raycast(eye_->position(), eye_->forward(), gun->range, hit, gun->layerMask.bits)) return nullptr;
    TerroristController* s = soldierOf(hit.gameObject);
    if (!s || s->dead) return nullptr;
    zone = hit.gameObject->tag();
    return s;
}

// ---- Hands -----------------------------------------------------------------------

void AutoPlayer::swipeToward(InputService& input, const Vec3& point)
{
    steerView(input, glm::normalize(point - eye_->position()));
}

void AutoPlayer::steerView(InputService& input, const Vec3& wanted)
{
    MouseLookSmooth& look = *lookController_.get();
    // Where the look controller is turning to (the camera eases after it).
    const Vec3 aimed = look.originalRotation * look.xQuaternion * look.yQuaternion * Vec3(0, 0, 1);
    const float degreesPerPixel =
        MobleInputController::kLookFactor * touch_->sensitivity * look.sensitivityAmt * Time::timeScale();
    if (degreesPerPixel <= 0.0f) return;

    Vec2 move{math::deltaAngle(yawOf(aimed), yawOf(wanted)), pitchOf(wanted) - pitchOf(aimed)};
    move *= kAimGain / degreesPerPixel;
    const float length = glm::length(move);
    if (length > swipeSpeed_) move *= swipeSpeed_ / length;
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(move[axis]) <= MobleInputController::kDeadPixels) move[axis] = 0.0f;
    // A resting finger keeps turning the view by its last movement: on aim,
    // the thumb trembles by less than the controls count instead.
    if (move.x == 0.0f && move.y == 0.0f) {
        jitterSign_ = !jitterSign_;
        move.x = jitterSign_ ? 0.05f : -0.05f;
    }

    if (!look_.down) {
        press(input, look_, freeScreenPoint());
        ++swipes_;
        return;
    }
    const Vec2 next = look_.position + move;
    const bool offArea = next.x < 0.05f * screenW() || next.x > 0.7f * screenW() || next.y < 0.1f * screenH() ||
                         next.y > 0.85f * screenH() || UI::widgetAt(next);
    if (offArea) {
        lift(input, look_);  // out of room: lift and put the thumb back next frame
        return;
    }
    look_.position = next;
    input.queueTouch(look_.id, TouchPhase::Moved, next.x / screenW(), 1.0f - next.y / screenH());
}

// ---- Grenades --------------------------------------------------------------------------

bool AutoPlayer::groupCentre(Vec3& centre) const
{
    // The soldier with the most live comrades within a blast's reach of him.
    constexpr float kGroupRadius = 4.0f;
    int bestCount = 1;
    for (const Ref<TerroristController>& a : soldiers_) {
        if (!a || a->dead) continue;
        Vec3 sum{0, 0, 0};
        int count = 0;
        for (const Ref<TerroristController>& b : soldiers_)
            if (b && !b->dead && glm::distance(a->transform().position(), b->transform().position()) <= kGroupRadius) {
                sum += b->transform().position();
                ++count;
            }
        if (count > bestCount) {
            bestCount = count;
            centre = sum / static_cast<float>(count);
        }
    }
    return bestCount >= 2;
}

bool AutoPlayer::lobDirection(const Throwables& throwables, const Vec3& target, Vec3& view) const
{
    // The grenade leaves along the view tilted up by the kit's lob angle at
    // impulse / mass. Of the two arcs through the target take the high one
    // when it lands before the fuse runs out (it drops almost straight onto
    // the group), else the low one.
    float speed = 0.0f, fuse = 0.0f;
    if (!throwables.launchOf(Throwables::kGrenadeSlot, speed, fuse) || speed <= 0.0f) return false;
    if (fuse < 0.0f) fuse = 1e9f;  // no fuse: it goes off on landing
    const float g = std::max(0.1f, -Physics::gravity().y);
    const Vec3 from = eye_->position();
    const Vec3 flat{target.x - from.x, 0.0f, target.z - from.z};
    const float d = glm::length(flat);
    if (d < 3.0f) return false;  // too close to throw at
    const float h = target.y - from.y;
    const float v2 = speed * speed;
    const float disc = v2 * v2 - g * (g * d * d + 2.0f * h * v2);
    if (disc < 0.0f) return false;  // out of reach
    // Where each arc is when the fuse runs out: on the high arc that is just
    // above the group (the blast reaches them); a grenade that landed early
    // rolls on, so the one that is nearest the group then wins.
    auto missAtFuse = [&](float a) {
        const float t = std::min(fuse, d / (speed * std::cos(a)));
        const float x = speed * std::cos(a) * t;
        const float y = speed * std::sin(a) * t - 0.5f * g * t * t;
        const float rolled = fuse > t ? speed * std::cos(a) * 0.5f * (fuse - t) : 0.0f;  // a rough roll-on
        return std::hypot(x + rolled - d, y - h);
    };
    const float high = std::atan((v2 + std::sqrt(disc)) / (g * d));
    const float low = std::atan((v2 - std::sqrt(disc)) / (g * d));
    const float angle = missAtFuse(high) <= missAtFuse(low) ? high : low;
    const float pitch = angle - throwables.upwardAngle * math::kDeg2Rad;
    const Vec3 across = flat / d;
    view = glm::normalize(across * std::cos(pitch) + Vec3(0, std::sin(pitch), 0));
    return true;
}

bool AutoPlayer::lobGrenade(InputService& input, InputControl& kit)
{
    const double now = Time::timeAsDouble();
    Throwables* throwables = kit.getComponent<Throwables>();
    if (!throwables) return false;
    // One in the air: hands still until it goes off.
    if (throwables->lastThrown() || now < nextThrowAt_) {
        lift(input, look_);
        lift(input, fire_);
        return true;
    }
    Vec3 centre;
    Vec3 view;
    if (!groupCentre(centre) || !lobDirection(*throwables, centre, view)) return false;
    lift(input, fire_);
    steerView(input, view);
    const bool aimed = math::angleBetween(eye_->forward(), view) < 0.3f;
    if (aimed && !button_.down && now >= nextButtonAt_ && tap(input, button_, "Throw")) {
        Log::info("Autoplayer: grenade at the group around ", centre.x, ", ", centre.z);
        nextThrowAt_ = now + 1.5;
        nextButtonAt_ = now + kButtonGap;
    }
    return true;
}

// ---- Playing -------------------------------------------------------------------------

void AutoPlayer::feed(InputService& input)
{
    releaseDueTaps(input);
    GameController* gc = GameController::Instance.get();
    if (!gc) return menus_.feed(input);  // the menus on the way to a mission
    if (!findParts()) return;
    // Results, pause and the slow-motion bullet camera: hands off the screen.
    if (gc->missionEnded() || Time::timeScale() < 0.99f) {
        handsOff(input);
        return;
    }
    const double now = Time::timeAsDouble();
    if (!gc->isMissionStarted) {
        // Read the briefing a moment, then press start.
        Vec2 centre;
        const bool shown = widgetHooks().locate && widgetHooks().locate("Start", centre);
        if (!shown) startSeenAt_ = -1.0;
        else if (startSeenAt_ < 0.0) startSeenAt_ = now + uniform(0.6f, 1.4f);
        else if (now >= startSeenAt_) tap(input, button_, "Start");
        return;
    }
    play(input, *gc);
}

void AutoPlayer::play(InputService& input, GameController& gc)
{
    const double now = Time::timeAsDouble();
    InputControl* kit = gc.kitInput();
    Weapon* gun = currentGun(gc);
    if (!kit || !gun) return;

    const LevelWithConditions* task = conditions(gc);
    const bool wantHead = task && task->isKillWithHeadShot && gc.headShots < task->headShotCount;
    const LevelController* level = gc.currentLevel.get();
    const bool wantGrenade = task && task->isKillWithGrenade && gc.grenadeCount > 0 && level &&
                             level->killedWithGrenade < level->grenadeKillCount;

    // The gun a task asks for, brought to hand with the gun button.
    const bool wrongGun = level && level->isSpecialGunKill && level->specialGunKilled < level->specialGunCount &&
                          gun->weaponNumber != level->SpecialGunId;

    // Buttons first: the right gun, scope up, an empty gun reloaded.
    if (now >= nextButtonAt_ && !button_.down) {
        bool tapped = false;
        if (wrongGun) {
            tapped = tap(input, button_, "Switch");
            if (tapped) nextButtonAt_ = now + 0.8;  // the switch takes its time
        } else if (gun->canZoom && !kit->zoomHold) tapped = tap(input, button_, "Zoom");
        else if (gun->bulletsLeft == 0 && gun->ammo > 0 && !gun->isReloading()) tapped = tap(input, button_, "Reload");
        if (tapped) nextButtonAt_ = std::max(nextButtonAt_, now + kButtonGap + uniform(0.0f, 0.2f));
    }

    refreshSoldiers();
    if (wantGrenade && lobGrenade(input, *kit)) return;
    if (!chooseTarget(wantHead)) {
        handsOff(input);
        return;
    }
    TerroristController& target = *target_.get();
    const Aim aim = aimPoint(target, wantHead);
    if (aim.visible) lastSeenAt_ = now;
    swipeToward(input, aim.point);

    // Fire when the crosshair rests on the soldier (on his head when heads count).
    std::string zone;
    TerroristController* under = onCrosshair(zone);
    const bool settled = now - targetChosenAt_ >= reaction_;
    // No kills with the wrong gun while a task still wants another.
    const bool onTarget = under && settled && !wrongGun && (!wantHead || zone == "Head");
    if (gun->automatic) {
        if (onTarget && !fire_.down) {
            tap(input, fire_, "Fire", 0);  // held until the crosshair leaves
        } else if (!onTarget && fire_.down) {
            lift(input, fire_);
        }
        return;
    }
    if (onTarget && !fire_.down && now >= nextShotAt_ && gun->bulletsLeft > 0 && !gun->isReloading()) {
        if (tap(input, fire_, "Fire")) nextShotAt_ = now + gun->fireRate + uniform(0.05f, 0.2f);
    }
}
