/*
 * Finds the clip events that a stretch of play time crosses and delivers an event to the
 * components of an object. collect only gathers pointers into the clip and calls nothing, so a
 * caller can finish its own walk first and then hand each event's operation and argument to send.
 * send looks the operation up component by component and has convert turn the argument into the
 * kind that operation declares.
 */
#include "platform/anim/animation_events.h"

#include "platform/core/game_object.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// A frame far longer than the clip still passes each event only a few times.
constexpr int kMaxLoopsPerStretch = 4;

OperationArg convert(const EventArgument& a, int kind)
{
    using K = EventArgument::Kind;
    switch (kind) {
    case 1:  // int
        if (a.kind == K::Number) return static_cast<int>(std::lround(a.number));
        if (a.kind == K::Bool) return a.flag ? 1 : 0;
        // Text without a leading number gives 0 and anything after the number is ignored, so
        // "12abc" becomes 12.
        if (a.kind == K::Text) return static_cast<int>(std::strtol(a.text.c_str(), nullptr, 10));
        return 0;
    case 2:  // float
        if (a.kind == K::Number) return static_cast<float>(a.number);
        if (a.kind == K::Bool) return a.flag ? 1.0f : 0.0f;
        if (a.kind == K::Text) return std::strtof(a.text.c_str(), nullptr);
        return 0.0f;
    case 3:  // bool
        if (a.kind == K::Bool) return a.flag;
        if (a.kind == K::Number) return a.number != 0;
        if (a.kind == K::Text) return a.text == "true";
        return false;
    case 4:  // string
        if (a.kind == K::Text) return a.text;
        if (a.kind == K::Bool) return std::string(a.flag ? "true" : "false");
        if (a.kind == K::Number) {
            std::ostringstream s;
            s << a.number;
            return s.str();
        }
        return std::string();
    default:
        return std::monostate{};
    }
}

}  // namespace

namespace animation_events {

void collect(const AnimationClip& clip, double from, double to, bool includeFrom, bool loop,
             std::vector<const AnimationEvent*>& out)
{
    if (clip.events.empty() || to < from) return;
    const double length = clip.length;
    if (!loop) {
        // Once from lies beyond the end of the clip, no event can match any more.
        to = std::min(to, length);
        for (const AnimationEvent& e : clip.events)
            if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) out.push_back(&e);
        return;
    }
    // Starts at the loop that contains from. With length 1, from 0.9 and to 2.1, an event at 0.25
    // is tested at 0.25, 1.25 and 2.25, and only 1.25 is kept.
    const double firstLoop = std::floor(from / length);
    for (int k = 0; k < kMaxLoopsPerStretch; ++k) {
        const double base = (firstLoop + k) * length;
        if (base > to) break;
        for (const AnimationEvent& e : clip.events) {
            const double t = base + e.time;
            if ((t > from || (includeFrom && t >= from)) && t <= to) out.push_back(&e);
        }
    }
}

int send(GameObject& target, const std::string& operation, const EventArgument& argument)
{
    int called = 0;
    // By index: an operation may add components.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        const TypeInfo* info = c ? c->typeInfo() : nullptr;
        const OperationInfo* op = info ? info->operation(operation) : nullptr;
        if (!op) continue;
        if (c->callOperation(operation, convert(argument, op->argKind))) ++called;
    }
    return called;
}

}  // namespace animation_events
