/*
 * Reads trigger entries from scene JSON and runs the calls of those that match a pointer event.
 */
#include "platform/ui/event_trigger.h"

#include "platform/data/component_registration.h"

void FieldCodec<EventTriggerEntry>::read(const Json& j, EventTriggerEntry& out, FieldReader& r)
{
    if (!j.is_object() || !j.contains("event")) r.fail("expected {\"event\": \"PointerDown\", \"calls\": [...]}");
    // A misspelt key is reported instead of being silently ignored; "comment" is accepted and left
    // unread.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "event" && it.key() != "calls" && it.key() != "comment") {
            FieldReader::Scope s(r, it.key());
            r.fail("unknown key \"" + it.key() + "\" of a trigger");
        }
    {
        FieldReader::Scope s(r, "event");
        readField(j["event"], out.eventID, r);
    }
    // Without "calls" the entry keeps the callback it came with.
    if (auto calls = j.find("calls"); calls != j.end()) {
        FieldReader::Scope s(r, "calls");
        readField(*calls, out.callback, r);
    }
}

// Returns the first entry of this type, or appends an empty one. The reference points into
// triggers, so adding another entry can invalidate it; fetch it again instead of keeping it.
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

// The numbers follow the order of the enumerators in EventTriggerType, so a change there has to be
// made here too.
LONGSHOT_ENUM_NAMES(EventTriggerType, {{"PointerDown", 0}, {"PointerUp", 1}, {"PointerClick", 2}, {"BeginDrag", 3}, {"Drag", 4}, {"EndDrag", 5}});

LONGSHOT_COMPONENT(EventTrigger) { r.field("triggers", &EventTrigger::triggers); }
