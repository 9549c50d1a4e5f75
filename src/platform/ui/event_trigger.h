// Calls bound to the raw pointer events of its widget, for controls that act
// on press and on release rather than on a click (hold to fire, hold to plant):
//
//   {"type": "EventTrigger", "triggers": [
//     {"event": "PointerDown", "calls": [{"target": ..., "component": ..., "operation": "onFireBtnDown"}]},
//     {"event": "PointerUp", "calls": [...]}]}
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"

#include <cstdint>
#include <vector>

enum class EventTriggerType : std::uint8_t { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    UiEvent<> callback;
};

template <> struct FieldCodec<EventTriggerEntry> {
    static void read(const Json& j, EventTriggerEntry& out, FieldReader& r);
};

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // Scene field.
    std::vector<EventTriggerEntry> triggers;

    // Code can add to an event's list too.
    UiEvent<>& entry(EventTriggerType type);

    void onPointerDown(const PointerEvent&) override { fire(EventTriggerType::PointerDown); }
    void onPointerUp(const PointerEvent&) override { fire(EventTriggerType::PointerUp); }
    void onPointerClick(const PointerEvent&) override { fire(EventTriggerType::PointerClick); }
    void onBeginDrag(const PointerEvent&) override { fire(EventTriggerType::BeginDrag); }
    void onDrag(const PointerEvent&) override { fire(EventTriggerType::Drag); }
    void onEndDrag(const PointerEvent&) override { fire(EventTriggerType::EndDrag); }

private:
    void fire(EventTriggerType type);
};
