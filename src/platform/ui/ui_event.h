// A widget event (a click, a new slider value ...): the calls bound in scene
// data, then the listeners code added. Listeners tied to a component are
// dropped when it is destroyed.
#pragma once

#include "platform/core/event.h"
#include "platform/data/field_reader.h"
#include "platform/ui/ui_call.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

public:
    std::vector<UiCall> calls;  // from scene data

    void addListener(Component* owner, std::function<void(Args...)> listener) { listeners_.subscribe(owner, std::move(listener)); }
    void addListener(std::function<void(Args...)> listener) { listeners_.subscribe(nullptr, std::move(listener)); }
    void removeListeners(Component* owner) { listeners_.unsubscribe(owner); }
    // Code listeners only; the scene's calls stay.
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args)
    {
        const OperationArg value = toArg(args...);
        // Copied: a call may load a scene or rebind this very event.
        if (!calls.empty()) {
            const std::vector<UiCall> now = calls;
            for (const UiCall& c : now) c.invoke(value);
        }
        listeners_.invoke(args...);
    }

private:
    static OperationArg toArg() { return {}; }
    template <class A> static OperationArg toArg(A a) { return OperationArg(a); }
    Event<Args...> listeners_;
};

namespace detail {
// Reads one binding; valueKind is the OperationArg index of the event's value (0: none).
void readUiCall(const Json& j, UiCall& out, FieldReader& r, int valueKind);

template <class... Args> struct EventValueKind {
    static constexpr int value = 0;
};
template <class A> struct EventValueKind<A> {
    using V = std::remove_cvref_t<A>;
    static constexpr int value = std::is_same_v<V, int> ? 1 : std::is_same_v<V, float> ? 2 : std::is_same_v<V, bool> ? 3 : 4;
};
}  // namespace detail

template <class... Args> struct FieldCodec<UiEvent<Args...>> {
    static void read(const Json& j, UiEvent<Args...>& out, FieldReader& r)
    {
        if (!j.is_array()) r.fail("expected a list of calls [{\"target\": {\"ref\": ...}, \"component\": ..., \"operation\": ...}]");
        // Sized first: target references bind into the elements later, so they must not move.
        out.calls.clear();
        out.calls.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope s(r, std::to_string(i));
            detail::readUiCall(j[i], out.calls[i], r, detail::EventValueKind<Args...>::value);
        }
    }
};
