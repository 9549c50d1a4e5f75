#include "autoplay/lock_solver.h"

#include "autoplay/fingers.h"
#include "autoplay/player_skill.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kLookAgain = 0.25;
constexpr int kHoldFrames = 2;
constexpr double kTapLands = 0.05;  // a tap counts when the finger lifts, a few frames after it went down

// Each panel by a widget only it has.
constexpr const char* kKeypadMark = "Keypad Enter";
constexpr const char* kComputerMark = "Hack Column 1";
constexpr const char* kLaserMark = "Wire 1";

GameObject* descendant(GameObject& root, const std::string& name)
{
    Transform* found = root.transform().findDescendant(name);
    return found ? &found->gameObject() : nullptr;
}

Text* textOf(GameObject* o)
{
    if (!o) return nullptr;
    if (Text* t = o->getComponent<Text>()) return t;
    return o->getComponentInChildren<Text>(true);
}

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
const std::string& textOf(const Ref<Text>& t)
{
    static const std::string none;
    return t ? t->text : none;
}
std::string n(int i) { return std::to_string(i + 1); }
}  // namespace

bool LockSolver::sees(double now)
{
    if (GameObject* root = root_.get(); root && root->activeInHierarchy()) return true;
    if (panel_ != Panel::None) {
        Log::info("Autoplayer: lock panel gone at ", static_cast<int>(now), " s");
        *this = LockSolver{};  // that panel closed: a new one starts fresh
    }
    if (now - lookedAt_ < kLookAgain && now >= lookedAt_) return false;
    lookedAt_ = now;
    const UiService* ui = UiService::current();
    if (!ui) return false;
    const std::pair<const char*, Panel> marks[] = {
        {kKeypadMark, Panel::Keypad}, {kComputerMark, Panel::Computer}, {kLaserMark, Panel::Laser}};
    for (const auto& [mark, panel] : marks) {
        GameObject* widget = ui->findWidget(mark);
        Canvas* canvas = widget ? widget->getComponentInParent<Canvas>() : nullptr;
        if (!canvas) continue;
        resolve(canvas->gameObject(), panel);
        Log::info("Autoplayer: lock panel up at ", static_cast<int>(now), " s");
        return true;
    }
    return false;
}

void LockSolver::resolve(GameObject& root, Panel panel)
{
    root_.reset(&root);
    panel_ = panel;
    lookedAt_ = -1e9;
    display_.reset(textOf(descendant(root, "Keypad Screen")));
    hints_[0].reset(textOf(descendant(root, "Keypad Hint 1")));
    hints_[1].reset(textOf(descendant(root, "Keypad Hint 2")));
    tipButton_.reset(descendant(root, "Tip Got It"));
    for (int c = 0; c < kColumns; ++c) {
        Column& col = columns_[static_cast<std::size_t>(c)];
        col.target.reset(textOf(descendant(root, "Target " + n(c))));
        col.middle.reset(textOf(descendant(root, "Column " + n(c) + " Row 2")));
        col.below.reset(textOf(descendant(root, "Column " + n(c) + " Row 3")));
        col.button = "Hack Column " + n(c);
        col.label.reset(textOf(descendant(root, col.button)));
        Wire& wire = wires_[static_cast<std::size_t>(c)];
        wire.upper.reset(descendant(root, "Upper Light " + n(c)));
        wire.lower.reset(descendant(root, "Lower Light " + n(c)));
        wire.button = "Wire " + n(c);
        wire.cut.reset(descendant(root, wire.button + " Cut"));
    }
}

void LockSolver::play(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits)
{
    switch (panel_) {
    case Panel::Keypad: keypad(now, fingers, finger, dice, traits); break;
    case Panel::Computer: computer(now, fingers, finger, dice, traits); break;
    case Panel::Laser: laser(now, fingers, finger, dice, traits); break;
    case Panel::None: break;
    }
}

bool LockSolver::tap(const std::string& widget, double now, Fingers& fingers, Finger& finger, Dice& dice, float pause)
{
    if (!fingers.tap(finger, widget, dice, kHoldFrames)) return false;
    nextTapAt_ = now + pause;
    return true;
}

// The keypad: type the first hint; when it is denied, the other one.
void LockSolver::keypad(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits)
{
    const std::string& screen = textOf(display_);
    if (screen == "Access Denied") {
        if (!deniedSeen_) {
            Log::info("Autoplayer: code ", textOf(hints_[static_cast<std::size_t>(hintTried_)]), " denied");
            hintTried_ = 1 - hintTried_;
        }
        deniedSeen_ = true;
        return;
    }
    deniedSeen_ = false;
    if (now < nextTapAt_ || screen == "Access Granted" || screen == "INTRUDER ALERT") return;
    const std::string& code = textOf(hints_[static_cast<std::size_t>(hintTried_)]);
    if (code.empty()) return;
    const float keyPause = dice.delay(traits.reactionSeconds * 0.6f);
    if (screen == code) {
        // The check takes a moment: wait for its verdict before anything else.
        tap("Keypad Enter", now, fingers, finger, dice, 1.0f + keyPause);
    } else if (screen.size() < code.size() && code.compare(0, screen.size(), screen) == 0) {
        tap(std::string("Keypad ") + code[screen.size()], now, fingers, finger, dice, keyPause);
    } else {
        tap("Keypad Back", now, fingers, finger, dice, keyPause);
    }
}

// The computer: one column at a time, stopped on the beat that brings its target to the middle row.
void LockSolver::computer(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits)
{
    if (shown(tipButton_)) {
        if (now >= nextTapAt_) tap("Tip Got It", now, fingers, finger, dice, dice.delay(traits.reactionSeconds));
        return;
    }
    int column = -1;
    for (int c = 0; c < kColumns && column < 0; ++c)
        if (textOf(columns_[static_cast<std::size_t>(c)].label) != "HACKED") column = c;
    if (column < 0) return;
    const Column& col = columns_[static_cast<std::size_t>(column)];
    const std::string& button = col.button;
    if (column != watched_) {
        watched_ = column;
        middleSeen_ = textOf(col.middle);
        middleChangedAt_ = -1.0;
        plannedAt_ = -1.0;
    }
    if (textOf(col.label) == "START") {  // a miss: set it going again
        if (now >= nextTapAt_ && tap(button, now, fingers, finger, dice, dice.delay(traits.reactionSeconds))) {
            Log::info("Autoplayer: column ", column + 1, " missed");
            middleSeen_ = textOf(col.middle);
            middleChangedAt_ = -1.0;
        }
        return;
    }
    const std::string& middle = textOf(col.middle);
    if (middle != middleSeen_) {
        if (middleChangedAt_ >= 0.0) rowBeat_ = now - middleChangedAt_;
        middleSeen_ = middle;
        middleChangedAt_ = now;
    }
    if (plannedAt_ >= 0.0) {
        if (now >= plannedAt_ && tap(button, now, fingers, finger, dice, 0.3f)) plannedAt_ = -1.0;
        return;
    }
    if (rowBeat_ <= 0.0 || middleChangedAt_ < 0.0 || now < nextTapAt_) return;  // still learning the beat
    const std::string& target = textOf(col.target);
    const double stepEnds = middleChangedAt_ + rowBeat_;
    // Press a little after the number lands, well before it moves on.
    const double settle = std::clamp(0.08 + static_cast<double>(std::abs(dice.normal(0.04f))), 0.03, rowBeat_ * 0.5);
    if (middle == target && stepEnds - now > settle + kTapLands + 0.1) plannedAt_ = now + settle;
    else if (textOf(col.below) == target) plannedAt_ = stepEnds + settle;
}

// The wires: cut one while both its lights are on and both will stay on until the cut lands.
void LockSolver::laser(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits)
{
    int upper = -1, lower = -1, uncut = 0;
    for (int w = 0; w < kColumns; ++w) {
        const Wire& wire = wires_[static_cast<std::size_t>(w)];
        if (shown(wire.upper)) upper = w;
        if (shown(wire.lower)) lower = w;
        if (!shown(wire.cut)) ++uncut;
    }
    // A move is a light lit on another wire than before; beats are timed between two moves seen.
    if (upper >= 0 && upperAt_ >= 0 && upper != upperAt_) {
        if (upperMovedAt_ >= 0.0) upperBeat_ = now - upperMovedAt_;
        upperMovedAt_ = now;
    }
    if (lower >= 0 && lowerAt_ >= 0 && lower != lowerAt_) {
        // A jump back onto the same wire is not seen: the shortest gap is the beat.
        if (lowerMovedAt_ >= 0.0) {
            const double gap = now - lowerMovedAt_;
            lowerBeat_ = lowerBeat_ > 0.0 ? std::min(lowerBeat_, gap) : gap;
            ++lowerGaps_;
        }
        lowerMovedAt_ = now;
    }
    if (upper >= 0) upperAt_ = upper;
    if (lower >= 0) lowerAt_ = lower;

    if (plannedAt_ >= 0.0) {
        // Committed, unless the lights moved off the wire before the thumb came down.
        const bool stillLit = plannedWidget_ == upper && plannedWidget_ == lower;
        if (!stillLit) plannedAt_ = -1.0;
        else if (now >= plannedAt_ && tap(wires_[static_cast<std::size_t>(plannedWidget_)].button, now, fingers, finger, dice, 0.5f)) plannedAt_ = -1.0;
        return;
    }
    if (now < nextTapAt_ || upper < 0 || upper != lower) return;
    double litUntil = 1e9;  // the last wire: both lights have nowhere else to go
    bool expected = true;
    if (uncut > 1) {
        if (upperBeat_ <= 0.0 || lowerGaps_ < 2 || upperMovedAt_ < 0.0 || lowerMovedAt_ < 0.0) return;  // still watching
        // Past a beat without a move seen, the lower light may have landed where it stood: its next jump is unknown.
        if (now >= lowerMovedAt_ + lowerBeat_ || now >= upperMovedAt_ + upperBeat_) return;
        litUntil = std::min(upperMovedAt_ + upperBeat_, lowerMovedAt_ + lowerBeat_);
        // The upper light stepping onto the lit lower one is seen coming: a prepared thumb; otherwise a reaction.
        expected = now - upperMovedAt_ < 0.05;
    }
    const double wait = expected ? std::clamp(0.08 + static_cast<double>(std::abs(dice.normal(0.04f))), 0.03, 0.2)
                                 : static_cast<double>(dice.delay(traits.reactionSeconds * 0.5f));
    if (now + wait + kTapLands + 0.1 >= litUntil) return;
    plannedAt_ = now + wait;
    plannedWidget_ = upper;
}
