/*
 * Holds the one shared input state and answers game code's questions about it. The input service
 * writes the state; the Input functions only look things up, apart from the text input flag, which
 * game code sets. "Down" and "up" are not flags that need clearing: each key and button stores the
 * frame of its last change, and the query compares that with the current frame. Key names go
 * through one alias and case rule on both writing and reading, so either side may spell them
 * differently.
 */
#include "platform/input/input.h"

#include "platform/core/time.h"
#include "platform/input/input_state.h"

#include <cctype>

const char* touchPhaseName(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

InputState& inputState()
{
    static InputState state;
    return state;
}

// Forgets the known keys as well as their held state; addKey creates them again as they are used.
void InputState::reset()
{
    touches = {};
    touchCount = 0;
    mousePosition = mouseDelta = {0, 0};
    mouseButtons = {};
    keys.clear();
    text.clear();
    textInputWanted = false;
}

namespace {
struct Alias {
    std::string_view from, to;
};
constexpr Alias kAliases[] = {{"esc", "Escape"}, {"enter", "Return"}, {"spacebar", "Space"}, {"del", "Delete"}};
}  // namespace

// Compares ASCII letters without regard to case. The casts matter because tolower is undefined for
// negative char values, which UTF-8 bytes can produce.
bool sameKeyName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view canonicalKeyAlias(std::string_view name)
{
    for (const Alias& alias : kAliases)
        if (sameKeyName(name, alias.from)) return alias.to;
    return name;
}

// Null for a key that has not been seen since the last reset, which the queries treat as not
// pressed.
KeyState* InputState::key(std::string_view name)
{
    name = canonicalKeyAlias(name);
    for (KeyState& k : keys)
        if (sameKeyName(k.name, name)) return &k;
    return nullptr;
}

// Finds or creates the entry. New names are stored after aliasing and in lower case, so "ESC"
// becomes "escape" and a later "Escape" finds the same entry.
KeyState& InputState::addKey(std::string_view name)
{
    if (KeyState* k = key(name)) return *k;
    KeyState k;
    for (char c : canonicalKeyAlias(name)) k.name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    keys.push_back(std::move(k));
    return keys.back();
}

int Input::touchCount() { return inputState().touchCount; }

const Touch& Input::getTouch(int index)
{
    // Handed out for an index out of range, so callers always get a valid reference.
    static const Touch none{};
    const InputState& s = inputState();
    return index >= 0 && index < s.touchCount ? s.touches[static_cast<std::size_t>(index)] : none;
}

Vec2 Input::mousePosition() { return inputState().mousePosition; }

bool Input::getMouseButton(int button)
{
    return button >= 0 && button < 3 && inputState().mouseButtons[static_cast<std::size_t>(button)].held;
}

bool Input::getMouseButtonDown(int button)
{
    // A press and release within one frame make both the down and the up query true, although the
    // button is no longer held.
    return button >= 0 && button < 3 && inputState().mouseButtons[static_cast<std::size_t>(button)].downFrame == Time::frameCount();
}

bool Input::getMouseButtonUp(int button)
{
    return button >= 0 && button < 3 && inputState().mouseButtons[static_cast<std::size_t>(button)].upFrame == Time::frameCount();
}

bool Input::getKey(std::string_view name)
{
    const KeyState* k = inputState().key(name);
    return k && k->held;
}

bool Input::getKeyDown(std::string_view name)
{
    const KeyState* k = inputState().key(name);
    return k && k->downFrame == Time::frameCount();
}

bool Input::getKeyUp(std::string_view name)
{
    const KeyState* k = inputState().key(name);
    return k && k->upFrame == Time::frameCount();
}

bool Input::anyKey()
{
    for (const KeyState& k : inputState().keys)
        if (k.held) return true;
    return false;
}

const std::string& Input::inputString() { return inputState().text; }

// Axis names are matched exactly, unlike key names, and an unknown one gives 0. A mouse move of 12
// pixels gives 1.2. Opposite keys cancel out: Left and D together give 0.
float Input::getAxis(std::string_view name)
{
    const InputState& s = inputState();
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
    auto held = [](const char* a, const char* b) { return getKey(a) || getKey(b); };
    if (name == "Horizontal") return (held("Right", "D") ? 1.0f : 0.0f) - (held("Left", "A") ? 1.0f : 0.0f);
    if (name == "Vertical") return (held("Up", "W") ? 1.0f : 0.0f) - (held("Down", "S") ? 1.0f : 0.0f);
    return 0.0f;
}

void Input::setTextInputWanted(bool wanted) { inputState().textInputWanted = wanted; }
bool Input::textInputWanted() { return inputState().textInputWanted; }
