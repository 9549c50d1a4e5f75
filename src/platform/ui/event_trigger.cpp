/*
 * Runs the calls bound to a pointer event: each handler passes its type to fire, which invokes the
 * matching entries in list order. Entries come from scene data through FieldCodec or from code
 * through entry.
 */
#include "platform/ui/event_trigger.h"

#include "platform/data/component_registration.h"
#include "platform/data/record_reader.h"

void FieldCodec<EventTriggerEntry>::read(const Json& j, EventTriggerEntry& out, FieldReader& r)
{
    const RecordReader trigger(j, r, "a trigger", {"event", "calls"});
    trigger.required("event", out.eventID);
    trigger.optional("calls", out.callback);
}

// Finds the first entry of this type or appends one. The reference points into triggers, so a
// later append may invalidate it.
UiEvent<>& EventTrigger::entry(EventTriggerType type)
{
    for (EventTriggerEntry& e : triggers)
        if (e.eventID == type) return e.callback;
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::fire(EventTriggerType type)
{
    if (!isActiveAndEnabled()) return;
    // By index: a call may add entries.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.invoke();
}

LONGSHOT_ENUM_NAMES(EventTriggerType, {{"PointerDown", 0}, {"PointerUp", 1}, {"PointerClick", 2}, {"BeginDrag", 3}, {"Drag", 4}, {"EndDrag", 5}});

LONGSHOT_COMPONENT(EventTrigger) { r.field("triggers", &EventTrigger::triggers); }
