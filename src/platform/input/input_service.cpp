/*
 * Turns raw touch, key, text, mouse and application events into the input state that stays fixed
 * for a frame. Events collect in a queue; beginFrame lets the sources add theirs, ages the finger
 * slots, applies the queue in order and publishes the touches. An event that would hide a press or
 * a release from this frame's readers is deferred to the front of the next frame's queue. The left
 * mouse button borrows a finger slot, so it also appears as a touch, and keys can press widgets
 * through the hooks. A pause releases whatever is held during the next beginFrame.
 */
#include "platform/input/input_service.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input_source.h"
#include "platform/input/input_state.h"
#include "platform/input/virtual_input.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/screen.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace {
InputService* g_current = nullptr;
// Counts feed calls over all services and is not reset with them.
std::uint64_t g_sourceTurns = 0;

bool ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

WidgetHooks& widgetHooks()
{
    static WidgetHooks hooks;
    return hooks;
}

InputService::InputService()
{
    g_current = this;
    inputState().reset();
    VirtualInput::reset();
    queue_.reserve(64);
    processing_.reserve(64);
    deferred_.reserve(16);
    std::string error;
    // A broken key file is only logged; the service still starts.
    if (!KeyWidgetMap::load(SceneLoader::dataPath("settings/keys.json"), keyWidgets_, error)) Log::error(error);
}

InputService::~InputService()
{
    // A service created later may already have replaced the pointer; then it stays.
    if (g_current == this) g_current = nullptr;
    inputState().reset();
    VirtualInput::reset();
}

InputService* InputService::current() { return g_current; }

// Takes x and y as fractions of the screen with y running down; apply converts them to pixels. A
// negative x on an ending touch means "no position given", and the finger ends where it last was.
void InputService::queueTouch(int fingerId, TouchPhase action, float x, float y)
{
    // The id indexes slots_ and selects a bit in deferredFingers_, so nothing outside the range
    // may reach the queue.
    if (fingerId < 0 || fingerId >= kMaxFingers) {
        Log::warning("Touch finger ", fingerId, " is out of range 0..", kMaxFingers - 1, "; ignored");
        return;
    }
    // Standing still is not an event: beginFrame sets that phase itself for fingers that get no
    // other event.
    if (action == TouchPhase::Stationary) return;
    RawEvent e;
    e.kind = EventKind::Touch;
    e.id = fingerId;
    e.phase = action;
    e.x = x;
    e.y = y;
    queue_.push_back(std::move(e));
}

void InputService::queueKey(std::string_view name, bool down)
{
    RawEvent e;
    e.kind = EventKind::Key;
    e.down = down;
    e.text = name;
    queue_.push_back(std::move(e));
}

void InputService::queueText(std::string_view utf8)
{
    RawEvent e;
    e.kind = EventKind::Text;
    e.text = utf8;
    queue_.push_back(std::move(e));
}

void InputService::queueMouseButton(int button, bool down, float x, float y)
{
    if (button < 0 || button > 2) return;
    RawEvent e;
    e.kind = EventKind::MouseButton;
    e.id = button;
    e.down = down;
    e.x = x;
    e.y = y;
    queue_.push_back(std::move(e));
}

void InputService::queueMouseMove(float x, float y)
{
    RawEvent e;
    e.kind = EventKind::MouseMove;
    e.x = x;
    e.y = y;
    queue_.push_back(std::move(e));
}

void InputService::queueAppEvent(AppEvent event)
{
    RawEvent e;
    e.kind = EventKind::App;
    e.app = event;
    queue_.push_back(std::move(e));
}

// Skips the queue, so the pause or resume happens inside this call and does not wait for the next
// beginFrame.
void InputService::appEventNow(AppEvent event) { applyAppEvent(event); }

void InputService::applyAppEvent(AppEvent event)
{
    // Minimising a window also takes its focus: leaving twice pauses once, and
    // any way back resumes.
    const bool leaves = appEventLeaves(event);
    if (leaves == away_) return;
    // Set before the engine is told, so an event in the same direction raised during that call
    // returns early.
    away_ = leaves;
    Log::info("Application ", appEventName(event), leaves ? ": paused" : ": resumed");
    if (Engine* engine = Engine::current()) engine->applicationPause(leaves);
}

std::uint64_t InputService::sourceTurns() { return g_sourceTurns; }

// Keeps the bare pointer without owning it: a source has to be removed before it is destroyed.
// Null and repeated sources are ignored.
void InputService::addSource(InputSource* source)
{
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void InputService::removeSource(InputSource* source) { std::erase(sources_, source); }

// Ids out of range count as in use, so a caller looking for a free finger passes over them. Queued
// touches count too, since their slot is not active until they are applied.
bool InputService::fingerInUse(int fingerId) const
{
    if (fingerId < 0 || fingerId >= kMaxFingers) return true;
    if (slots_[static_cast<std::size_t>(fingerId)].active || fingerId == mouseFinger_) return true;
    for (const RawEvent& e : queue_)
        if (e.kind == EventKind::Touch && e.id == fingerId) return true;
    return false;
}

// Flips y, as pixels count from the bottom-left: on a 1920x1080 screen (0.25, 0.25) becomes (480,
// 810).
Vec2 InputService::toPixels(float x, float y) const
{
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

void InputService::applyTouch(int fingerId, TouchPhase action, Vec2 pos, bool keepPosition, double now)
{
    // The shift is defined only for ids below 32, which limits how far kMaxFingers can grow.
    const std::uint32_t bit = 1u << fingerId;
    Slot& s = slots_[static_cast<std::size_t>(fingerId)];
    // A finger that came down this frame stays Began for the whole frame, so
    // every reader sees it come down: its later events wait for the next
    // frame (and so does a new down after a lift). Moves and a lift in one
    // frame merge into that frame's phase and delta.
    const bool wait = (deferredFingers_ & bit) || (s.active && s.changed && s.touch.phase == TouchPhase::Began) ||
                      (s.active && action == TouchPhase::Began && ended(s.touch.phase));
    // Once one event of a finger waits, its later ones wait too, which keeps their order. Down,
    // move and up in one frame show as Began now and, next frame, as a single Ended whose delta
    // covers the move.
    if (wait) {
        RawEvent e;
    e.kind = EventKind::Touch;
        e.id = fingerId;
        e.phase = action;
        // A negative x carries keepPosition through the queue; apply reads it back for ending
        // phases.
        e.x = keepPosition ? -1.0f : pos.x;
        e.y = pos.y;
        e.down = true;  // marks pixel coordinates
        deferred_.push_back(std::move(e));
        deferredFingers_ |= bit;
        return;
    }
    Touch& t = s.touch;
    if (action == TouchPhase::Began) {
        if (s.active) action = TouchPhase::Moved;  // a second down for a held finger is a move
        else {
            // Time runs from the last lift to this down. A second tap soon enough and near enough
            // gets tapCount 2, the next one 3; otherwise counting restarts at 1.
            const bool nextTap = now - lastTapEnd_ <= tapInterval && glm::distance(pos, lastTapPosition_) <= tapRadius;
            s = Slot{};
            s.active = true;
            s.changed = true;
            s.lastChange = s.changeBeforeFrame = now;
            s.frameStart = pos;
            t.fingerId = fingerId;
            t.phase = TouchPhase::Began;
            t.position = t.pressPosition = pos;
            t.tapCount = nextTap ? lastTapCount_ + 1 : 1;
            // Appending here keeps order_ sorted from the oldest finger to the newest.
            order_[static_cast<std::size_t>(orderCount_++)] = fingerId;
            return;
        }
    }
    // Drops events for a finger that is not down, and anything that follows its end within the
    // frame.
    if (!s.active || ended(t.phase)) return;
    if (keepPosition) pos = t.position;
    if (action == TouchPhase::Moved && pos == t.position) return;
    t.phase = action;
    t.position = pos;
    // Measured from where the frame began, so several moves add up: from x 100 through 110 to 130
    // gives 30, not 20.
    t.deltaPosition = pos - s.frameStart;
    // Uses the last change before this frame; lastChange would give 0 for the second event of a
    // frame, because now is the same for all of them.
    t.deltaTime = static_cast<float>(now - s.changeBeforeFrame);
    s.lastChange = now;
    s.changed = true;
    // A canceled touch does not count as a tap and leaves the tap sequence as it was.
    if (action == TouchPhase::Ended) {
        lastTapEnd_ = now;
        lastTapPosition_ = pos;
        lastTapCount_ = t.tapCount;
    }
}

void InputService::apply(const RawEvent& e, double now)
{
    InputState& st = inputState();
    const std::int64_t frame = Time::frameCount();
    switch (e.kind) {
    case EventKind::Touch: {
        const bool pixels = e.down;  // deferred events already carry pixels
        const bool keep = e.x < 0 && ended(e.phase);
        applyTouch(e.id, e.phase, pixels ? Vec2(e.x, e.y) : toPixels(e.x, e.y), keep, now);
        break;
    }
    case EventKind::Key: {
        KeyState& k = st.addKey(e.text);
        // A key that went down this frame stays down for the whole frame, as a
        // finger does, so a tap shorter than a frame still holds its widget
        // (the FIRE trigger) for one: its release waits for the next frame, and
        // so does a new press after a release in this frame.
        const bool sameFrame = e.down ? !k.held && k.upFrame == frame : k.held && k.downFrame == frame;
        // A key with an event already waiting sends its later ones after it, so presses and
        // releases cannot swap order.
        if (keyWaiting(k.name) || sameFrame) {
            deferred_.push_back(e);
            break;
        }
        if (k.held == e.down) break;  // repeats
        k.held = e.down;
        (e.down ? k.downFrame : k.upFrame) = frame;
        if (e.down) pressKeyWidget(k.name);
        else releaseKeyWidget(k.name);
        break;
    }
    case EventKind::Text: st.text += e.text; break;
    case EventKind::MouseButton: {
        const Vec2 pos = toPixels(e.x, e.y);
        st.mousePosition = pos;
        ButtonState& b = st.mouseButtons[static_cast<std::size_t>(e.id)];
        if (b.held == e.down) break;
        b.held = e.down;
        (e.down ? b.downFrame : b.upFrame) = frame;
        if (e.id == 1) VirtualInput::setButton("Zoom", e.down);
        if (e.id != 0) break;
        if (e.down) {
            // Takes the lowest finger that is neither active nor has events waiting, and holds it
            // until release. With none free, mouseFinger_ stays -1 and the click makes no touch.
            for (int id = 0; id < kMaxFingers && mouseFinger_ < 0; ++id)
                if (!slots_[static_cast<std::size_t>(id)].active && !(deferredFingers_ & (1u << id))) mouseFinger_ = id;
            if (mouseFinger_ >= 0) applyTouch(mouseFinger_, TouchPhase::Began, pos, false, now);
        } else if (mouseFinger_ >= 0) {
            applyTouch(mouseFinger_, TouchPhase::Ended, pos, false, now);
            // The finger is given up even if its Ended was deferred; the bit in deferredFingers_
            // stops another click in this frame from taking the same id.
            mouseFinger_ = -1;
        }
        break;
    }
    case EventKind::MouseMove: {
        const Vec2 pos = toPixels(e.x, e.y);
        st.mousePosition = pos;
        if (mouseFinger_ >= 0) applyTouch(mouseFinger_, TouchPhase::Moved, pos, false, now);
        break;
    }
    case EventKind::App: applyAppEvent(e.app); break;
    }
}

bool InputService::keyWaiting(std::string_view key) const
{
    // Deferred events carry the name as it was queued, so aliases are resolved before comparing.
    for (const RawEvent& e : deferred_)
        if (e.kind == EventKind::Key && sameKeyName(canonicalKeyAlias(e.text), key)) return true;
    return false;
}

void InputService::pressKeyWidget(const std::string& key)
{
    const KeyWidgetMap::Widgets* widgets = keyWidgets_.widgetsFor(key);
    if (!widgets || !widgetHooks().press) return;
    // The first that can be pressed: Esc is "Resume" while the pause menu is up, else "Pause".
    for (const std::string& widget : *widgets)
        if (widgetHooks().press(widget, true)) {
            // Remembers which widget took the press. If Esc pressed "Pause" and the menu is up by
            // the time it is released, the release must still go to "Pause", not "Resume".
            keyPresses_.emplace_back(key, widget);
            return;
        }
}

void InputService::releaseKeyWidget(const std::string& key)
{
    for (std::size_t i = 0; i < keyPresses_.size(); ++i) {
        if (keyPresses_[i].first != key) continue;
        // Taken out before the erase destroys the entry, since the hook needs the name afterwards.
        const std::string widget = std::move(keyPresses_[i].second);
        keyPresses_.erase(keyPresses_.begin() + static_cast<std::ptrdiff_t>(i));
        if (widgetHooks().press) widgetHooks().press(widget, false);
        return;
    }
}

// Lets go of held keys, mouse buttons and fingers. Runs after the frame's events, so it acts on
// their final state and can see which keys already have an event waiting.
void InputService::releaseEverything(double now)
{
    InputState& st = inputState();
    const std::int64_t frame = Time::frameCount();
    for (KeyState& k : st.keys) {
        if (!k.held || keyWaiting(k.name)) continue;
        if (k.downFrame == frame) {
            // Down only this frame: it comes up next frame, so its press is still seen.
            RawEvent e;
            e.kind = EventKind::Key;
            e.text = k.name;
            deferred_.push_back(std::move(e));
            continue;
        }
        k.held = false;
        k.upFrame = frame;
        releaseKeyWidget(k.name);
    }
    for (ButtonState& b : st.mouseButtons)
        if (b.held) {
            b.held = false;
            b.upFrame = frame;
        }
    VirtualInput::setButton("Zoom", false);
    // The borrowed finger needs no separate handling: the loop below cancels its touch like the
    // others.
    mouseFinger_ = -1;
    for (int id = 0; id < kMaxFingers; ++id) {
        Slot& s = slots_[static_cast<std::size_t>(id)];
        if (!s.active || ended(s.touch.phase)) continue;
        // A finger that only just came down ends next frame, so its Began is still seen.
        if (s.changed && s.touch.phase == TouchPhase::Began) {
            RawEvent e;
    e.kind = EventKind::Touch;
            e.id = id;
            e.phase = TouchPhase::Canceled;
            // Negative x keeps the last position and down marks the values as pixels, the same
            // form applyTouch uses when it defers.
            e.x = -1;
            e.down = true;
            deferred_.push_back(std::move(e));
            continue;
        }
        applyTouch(id, TouchPhase::Canceled, s.touch.position, true, now);
    }
}

// The order matters: sources feed first so their events count for this frame, slots are aged
// before new events change them, and publishing comes last so readers get the finished result.
void InputService::beginFrame()
{
    const double now = Time::unscaledTimeAsDouble();
    // By index: a source may remove itself while it feeds.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        ++g_sourceTurns;
        sources_[i]->feed(*this);
    }

    // Touches that ended last frame are gone; the rest stand still until an event says otherwise.
    int kept = 0;
    for (int i = 0; i < orderCount_; ++i) {
        const int id = order_[static_cast<std::size_t>(i)];
        Slot& s = slots_[static_cast<std::size_t>(id)];
        if (ended(s.touch.phase)) {
            s.active = false;
            continue;
        }
        // Compacts order_ in place. kept never passes i, so no unread entry is overwritten and the
        // remaining fingers keep their order.
        order_[static_cast<std::size_t>(kept++)] = id;
        s.changed = false;
        // Freezes the time of the last change for this frame's deltaTime, while lastChange moves
        // on with new events.
        s.changeBeforeFrame = s.lastChange;
        s.frameStart = s.touch.position;
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {0, 0};
    }
    orderCount_ = kept;

    InputState& st = inputState();
    st.text.clear();
    const Vec2 mouseStart = st.mousePosition;

    processing_.clear();
    // Events queued while these are applied land in queue_ for the next frame and do not disturb
    // the loop over processing_.
    processing_.swap(queue_);
    deferredFingers_ = 0;
    deferred_.clear();
    for (const RawEvent& e : processing_) apply(e, now);
    if (releasePending_) {
        releasePending_ = false;
        releaseEverything(now);
    }
    // Waiting events go before anything queued while this frame's events ran.
    queue_.insert(queue_.begin(), std::make_move_iterator(deferred_.begin()), std::make_move_iterator(deferred_.end()));

    for (int i = 0; i < orderCount_; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
        // For a finger without a change this grows each frame, as the time since it last did
        // something.
        if (!s.changed) s.touch.deltaTime = static_cast<float>(now - s.lastChange);
    }
    st.mouseDelta = st.mousePosition - mouseStart;
    publish();
}

void InputService::applicationPause(bool paused)
{
    // Only sets a flag, so the releases get their phases and frame numbers inside beginFrame,
    // where readers will see them. Resuming needs nothing.
    if (paused) releasePending_ = true;
}

// Copies the slots in order_ sequence, so index 0 is the finger that has been down longest,
// whatever its id.
void InputService::publish()
{
    InputState& st = inputState();
    st.touchCount = orderCount_;
    for (int i = 0; i < orderCount_; ++i)
        st.touches[static_cast<std::size_t>(i)] = slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])].touch;
}

LONGSHOT_SERVICE(InputService, 10, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<InputService>();
});
