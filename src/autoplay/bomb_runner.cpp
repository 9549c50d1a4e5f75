#include "autoplay/bomb_runner.h"
#include "autoplay/hud_reader.h"

#include "autoplay/sight.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/widget_hooks.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

#include <cmath>

namespace {
constexpr double kLookAgain = 0.25;    // seconds between looks for HUD widgets not found yet
constexpr double kGatherEvery = 0.5;   // the markers drawn change rarely (a bomb set)
constexpr float kLookDown = -4.0f;     // degrees: walking, the eyes are a little below the horizon
constexpr float kArrived = 0.6f;       // metres from a marker: on the spot, whatever the button says
constexpr double kSidestep = 1.2;      // seconds spent stepping round what blocks the way
constexpr double kStandAndFight = 5.0; // seconds of shooting from where he stands before pressing on
constexpr double kPlacing = 2.5;       // seconds from a full bar until the countdown shows, and some
constexpr double kPressAgain = 1.0;    // seconds before a press that brought no countdown is tried again
constexpr float kGreyedOut = 0.75f;    // a button drawn fainter than this cannot be pressed yet
constexpr int kTapFrames = 3;

bool shown(const Ref<GameObject>& o) { return o && o.get()->activeInHierarchy(); }

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }
}  // namespace

BombRunner::BombRunner(Dice& dice, const PlayerTraits& traits) : dice_(dice), traits_(traits)
{
    marks_.reserve(8);
}

void BombRunner::readHud(double now)
{
    if (now - resolvedAt_ >= kLookAgain || now < resolvedAt_) {
        resolvedAt_ = now;
        if (const UiService* ui = UiService::current()) {
            if (!hud_) hud_.reset(ui->findWidget("HUD"));
            if (!holdButton_) holdButton_.reset(ui->findWidget("HoldToPlant"));
            if (!bombProgress_) bombProgress_.reset(ui->findWidget("BombProgress"));
            if (!countdown_) countdown_.reset(ui->findWidget("Countdown"));
            if (!plantButton_)
                if (GameObject* button = ui->findWidget("PlantBomb")) {
                    plantButton_.reset(button);
                    plantLook_.reset(button->getComponent<Graphic>());
                }
            if (!bombRow_ && hud_)
                if (Transform* row = hud_.get()->transform().find("TaskPanel/Rows/Bomb")) {
                    bombRow_.reset(&row->gameObject());
                    if (Transform* progress = row->find("Progress")) bombCount_.reset(progress->gameObject().getComponent<Text>());
                }
        }
    }
    buttonShown_ = shown(holdButton_);
    barShown_ = shown(bombProgress_);
    ticking_ = shown(countdown_);
    plantShown_ = shown(plantButton_);
    const Graphic* look = plantLook_.get();
    plantPressable_ = plantShown_ && look && look->drawColor().a > kGreyedOut;
    bool open = false;
    if (shown(bombRow_)) {
        const Text* text = bombCount_.get();
        int done = 0, total = 0;
        open = text && readCount(text->text, done, total) && done < total;
    }
    active_ = open || ticking_ || plantThumb_.down || plantShown_;
}

void BombRunner::gatherMarks(double now)
{
    if (now - gatheredAt_ < kGatherEvery && now >= gatheredAt_) return;
    gatheredAt_ = now;
    // Markers drawn now that are not yet on the list; the ones on it stay until their place shows empty.
    for (GameObject* o : Engine::get().objects()) {
        if (!o->activeInHierarchy()) continue;
        Kind kind = Kind::Spot;
        if (o->name == "Pickup Marker") kind = Kind::Pickup;
        else if (o->name == "Plant Marker") kind = Kind::Zone;
        else if (o->name != "Bomb Marker") continue;
        bool listed = false;
        for (const Mark& m : marks_) listed = listed || m.drawn.get() == o;
        if (!listed) {
            Mark m;
            m.drawn.reset(o);
            m.kind = kind;
            marks_.push_back(m);
        }
    }
}

void BombRunner::watchMarks(const View& view)
{
    for (auto it = marks_.begin(); it != marks_.end();) {
        const GameObject* drawn = it->drawn.get();
        const bool there = drawn && drawn->activeInHierarchy();
        if (there && Sight::shows(view, drawn->transform().position(), drawn)) {
            it->known = true;
            it->at = drawn->transform().position();
        }
        // Its place in plain view with nothing drawn there: the spot is gone.
        if (!there && (!it->known || Sight::shows(view, it->at, nullptr))) {
            it = marks_.erase(it);
            continue;
        }
        ++it;
    }
}

const BombRunner::Mark* BombRunner::nearestKnown(const Vec3& from, bool bombInHand) const
{
    const Mark* best = nullptr;
    for (const Mark& m : marks_) {
        if (!m.known || (m.kind == Kind::Zone) != bombInHand) continue;
        if (!best || glm::distance(flat(m.at), flat(from)) < glm::distance(flat(best->at), flat(from))) best = &m;
    }
    return best;
}

void BombRunner::forgetNearest(const Vec3& at)
{
    if (const Mark* m = nearestKnown(at, false)) marks_.erase(marks_.begin() + (m - marks_.data()));
}

void BombRunner::bombSet(const View& view, double now)
{
    const Vec3 me = view.position;
    ++planted_;
    bombAt_ = me;
    Vec2 back = flat(cameFrom_) - flat(me);
    back = glm::length(back) > 1.0f ? glm::normalize(back) : -flat(view.forward);
    clearTo_ = me + Vec3(back.x, 0, back.y) * (kSafeDistance + 3.0f);
    Log::info("Autoplayer: bomb ", planted_, " set; backing away");
    setStep(Step::Clearing, now);
}

void BombRunner::setStep(Step step, double now)
{
    if (step == step_) return;
    step_ = step;
    actAt_ = now + dice_.delay(traits_.reactionSeconds);
}

void BombRunner::see(const View& view, double now)
{
    readHud(now);
    if (!active_) return;
    if (!started_) {
        started_ = true;
        cameFrom_ = view.position;
    }
    gatherMarks(now);
    watchMarks(view);
}

void BombRunner::walkTo(const View& view, const Vec3& to, Fingers& fingers, double now)
{
    Vec2 way = flat(to) - flat(view.position);
    const float distance = glm::length(way);
    if (distance < 0.05f) {
        walker_.stop(fingers);
        return;
    }
    way /= distance;
    if (walker_.stuck(now) && now > sidestepUntil_) {
        sidestepUntil_ = now + kSidestep;
        sidestepSign_ = dice_.chance(0.5f) ? 1.0f : -1.0f;
    }
    // Round whatever blocks the way: sideways and a little back, then on again.
    if (now < sidestepUntil_) way = glm::normalize(Vec2(-way.y, way.x) * sidestepSign_ - way * 0.3f);
    // Slow down for the last metre so as not to walk through the spot.
    walker_.walk(fingers, view, way * std::clamp(distance, 0.35f, 1.0f), now);
}

void BombRunner::play(const View& view, bool fighting, Fingers& fingers, double now)
{
    looking_ = false;
    if (!active_) {
        letGo(fingers);
        return;
    }
    const Vec3 me = view.position;
    // The hands place the bomb and the countdown comes up: nothing to do but wait for it.
    if (now < settleUntil_ && !ticking_) {
        walker_.stop(fingers);
        return;
    }
    // PLANT BOMB pressed in the zone: the countdown coming up says it took.
    if (step_ == Step::Pressing) {
        walker_.stop(fingers);
        if (ticking_) {
            bombSet(view, now);
        } else if (plantPressable_) {
            if (now >= actAt_ && fingers.tap(plantThumb_, "PlantBomb", dice_, kTapFrames)) {
                actAt_ = now + kPressAgain;
                pressedAt_ = now;
            }
        } else if (plantShown_ || now > pressedAt_ + kPlacing) {
            setStep(Step::Looking, now);  // out of the zone again, or the press came to nothing
        }
        // Otherwise the button went at the press: the countdown is coming up.
        return;
    }
    // A bomb ticking: away from it along the way in, then wait for the bang.
    if (ticking_ && step_ != Step::Planting) {
        const bool clear = glm::distance(flat(me), flat(bombAt_)) >= kSafeDistance;
        setStep(clear ? Step::Waiting : Step::Clearing, now);
        if (clear) {
            walker_.stop(fingers);
            return;
        }
        walkTo(view, clearTo_, fingers, now);
        // Backing away with the eyes on the bridge, where the shooting comes from.
        looking_ = true;
        lookAngles_ = {view.anglesTo(bombAt_).x, kLookDown};
        return;
    }
    if (step_ == Step::Planting) {
        // Held until the bar is full and gone.
        if (plantThumb_.down && !barShown_ && now > actAt_ + 1.0) {
            fingers.lift(plantThumb_);
            forgetNearest(me);
            bombSet(view, now);
            settleUntil_ = now + kPlacing;
        } else if (!plantThumb_.down && !buttonShown_) {
            setStep(Step::Looking, now);  // walked off the spot before pressing
        } else if (!plantThumb_.down && now >= actAt_) {
            fingers.tap(plantThumb_, "HoldToPlant", dice_, 0);
            actAt_ = now;
        }
        return;
    }
    if (buttonShown_) {
        walker_.stop(fingers);
        setStep(Step::Planting, now);
        return;
    }
    if (plantPressable_ && !ticking_) {
        walker_.stop(fingers);
        setStep(Step::Pressing, now);
        return;
    }
    const Mark* mark = nearestKnown(me, plantShown_ && !ticking_);
    if (!mark) {
        walker_.stop(fingers);
        setStep(Step::Looking, now);
        return;  // the look-around finds one
    }
    setStep(Step::Walking, now);
    looking_ = true;
    lookAngles_ = {view.anglesTo(mark->at).x, kLookDown};
    // Whoever shows is dealt with first, standing; one who cannot be dropped from here is walked on
    // to, still shooting. The walk starts after a moment's reaction.
    if (!fighting) fightSince_ = -1.0;
    else if (fightSince_ < 0.0) fightSince_ = now;
    const bool pressOn = fighting && now - fightSince_ > kStandAndFight;
    if ((fighting && !pressOn) || now < actAt_ || glm::distance(flat(me), flat(mark->at)) < kArrived) {
        walker_.stop(fingers);
        return;
    }
    // Facing roughly the way he walks, to see where he goes, unless his eyes are on a soldier.
    if (!fighting && std::abs(view.turnTo(lookAngles_).x) > 60.0f) {
        walker_.stop(fingers);
        return;
    }
    walkTo(view, mark->at, fingers, now);
}

void BombRunner::letGo(Fingers& fingers)
{
    walker_.stop(fingers);
    fingers.lift(plantThumb_);
}
