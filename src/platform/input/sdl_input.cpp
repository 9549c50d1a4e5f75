/*
 * Translates SDL events into calls on the current InputService, and drops them when there is none.
 * Finger events go through a static table that maps SDL's touch and finger ids to a small slot
 * index, and that index is the finger id the service sees. Mouse positions are divided by the
 * window size, so they arrive as window fractions just as SDL's finger positions do. Nearly
 * everything is queued; only the notice of entering the background is delivered on the spot.
 */
#include "platform/input/sdl_input.h"

#include "platform/input/input.h"
#include "platform/input/input_service.h"

#include <SDL.h>
#include <array>

namespace {

// One slot of the finger table. The two ids mean something only while used is true, because
// lifting a finger clears that flag alone.
struct FingerEntry {
    bool used = false;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
};

// Our finger ids are small numbers; SDL's are arbitrary 64-bit values.
std::array<FingerEntry, kMaxFingers>& fingers()
{
    static std::array<FingerEntry, kMaxFingers> table;
    return table;
}

// Both ids must match, since a finger id alone need not be unique across touch devices. Returns -1
// for a finger that holds no slot.
int findFinger(SDL_TouchID touch, SDL_FingerID finger)
{
    for (int i = 0; i < kMaxFingers; ++i) {
        const FingerEntry& f = fingers()[static_cast<std::size_t>(i)];
        if (f.used && f.touch == touch && f.finger == finger) return i;
    }
    return -1;
}

int allocateFinger(InputService& input, SDL_TouchID touch, SDL_FingerID finger)
{
    for (int i = 0; i < kMaxFingers; ++i) {
        FingerEntry& f = fingers()[static_cast<std::size_t>(i)];
        // The slot and the service must both be done with an id. A slot is released as soon as its
        // lift is queued, when the service may still hold the old touch under the same number.
        if (f.used || input.fingerInUse(i)) continue;
        f = {true, touch, finger};
        return i;
    }
    return -1;
}

// Writes nx and ny only on success. The origin is the top-left corner: x = 480 in a window 1920
// wide gives 0.25.
bool normalisedMouse(Uint32 windowId, int x, int y, float& nx, float& ny)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window without an area would make the divisions below divide by zero.
    if (w <= 0 || h <= 0) return false;
    nx = static_cast<float>(x) / static_cast<float>(w);
    ny = static_cast<float>(y) / static_cast<float>(h);
    return true;
}

// SDL numbers the buttons left, middle, right; here right comes before middle. Other buttons give
// -1, which makes the caller drop the event.
int mouseButton(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

void handleSdlEvent(const SDL_Event& e)
{
    InputService* input = InputService::current();
    if (!input) return;
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, which we take as mouse events
        int id = findFinger(e.tfinger.touchId, e.tfinger.fingerId);
        // A second down event for a known finger keeps its id. With all slots taken the id stays
        // -1, and that finger's later moves and lift are dropped too, because findFinger never
        // finds it.
        if (e.type == SDL_FINGERDOWN && id < 0) id = allocateFinger(*input, e.tfinger.touchId, e.tfinger.fingerId);
        if (id < 0) return;
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        input->queueTouch(id, phase, e.tfinger.x, e.tfinger.y);
        // Released only after the lift is queued under this id. Without this, slots would run out
        // after kMaxFingers touches.
        if (phase == TouchPhase::Ended) fingers()[static_cast<std::size_t>(id)].used = false;
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a touch, which we take as finger events
        const int button = mouseButton(e.button.button);
        float x = 0, y = 0;
        if (button < 0 || !normalisedMouse(e.button.windowID, e.button.x, e.button.y, x, y)) return;
        input->queueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, x, y);
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        float x = 0, y = 0;
        if (normalisedMouse(e.motion.windowID, e.motion.x, e.motion.y, x, y)) input->queueMouseMove(x, y);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats the down event while a key is held; skipping those leaves one press and one
        // release.
        if (e.key.repeat) return;
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        // SDL gives an empty name for a key it cannot name, and such a key is not reported.
        if (name && *name) input->queueKey(name, e.type == SDL_KEYDOWN);
        return;
    }
    case SDL_TEXTINPUT: input->queueText(e.text.text); return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: input->queueAppEvent(AppEvent::FocusLost); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input->queueAppEvent(AppEvent::FocusGained); return;
        case SDL_WINDOWEVENT_MINIMIZED: input->queueAppEvent(AppEvent::Minimized); return;
        case SDL_WINDOWEVENT_RESTORED: input->queueAppEvent(AppEvent::Restored); return;
        default: return;
        }
    // Not queued like the others: the system may suspend the app before another frame gets to read
    // a queue.
    case SDL_APP_WILLENTERBACKGROUND: input->appEventNow(AppEvent::WillEnterBackground); return;
    case SDL_APP_DIDENTERFOREGROUND: input->queueAppEvent(AppEvent::EnteredForeground); return;
    default: return;
    }
}

void updateSdlTextInput()
{
    const bool wanted = Input::textInputWanted();
    // Compared with SDL's own state, so the calls below are made only on a change and not every
    // frame.
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) {
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}
