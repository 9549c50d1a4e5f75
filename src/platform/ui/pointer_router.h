// Turns each frame's touches into widget events: press, release, click,
// begin-drag, drag and end-drag, each sent to the topmost widget under the
// finger or the nearest parent that handles it. Also presses widgets
// directly for keys.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/input/touch.h"
#include "platform/ui/pointer_event.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UiLayout;

class PointerRouter {
public:
    float dragThreshold = 10.0f;  // pixels a finger moves before a drag begins

    // Every touch of this frame, in order.
    void routeAll(const UiLayout& layout);
    // Forgets every finger without sending anything (the scene is going).
    void reset();

    // Whether the finger touched a widget this frame.
    bool over(int fingerId) const;

    // A key presses (down) or releases a widget directly, as a finger would.
    bool press(GameObject& widget, std::string_view key, bool down);
    bool release(std::string_view key);

private:
    struct Pointer {
        bool active = false;
        bool seen = false;
        Ref<GameObject> press;  // heard the down, hears the up
        Ref<GameObject> click;  // clicks go here if the finger lifts over it
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition{0, 0};
        bool over = false;
        std::int64_t frame = -1;
    };
    struct KeyPress {
        std::string key;
        Ref<GameObject> press, click;
        Vec2 position;
    };

    void route(const Touch& t, const UiLayout& layout);
    void lift(Pointer& p, const PointerEvent& e, bool click, GameObject* hit);

    std::array<Pointer, kMaxFingers> pointers_{};
    std::vector<KeyPress> keyPresses_;
};

// Whether the canvas groups above o let it be used, and it is not faded out.
bool widgetUsable(const GameObject& o);
