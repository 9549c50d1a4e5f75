// A static event: subscribers tied to a component are dropped once that
// component is destroyed, so a stale handler is never called.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <functional>
#include <vector>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // owner may be null for handlers that live as long as the program.
    void subscribe(Component* owner, Handler handler)
    {
        subscribers_.push_back({Ref<Component>(owner), owner != nullptr, std::move(handler)});
    }
    void unsubscribe(Component* owner)
    {
        std::erase_if(subscribers_, [owner](const Subscriber& s) { return s.owned && s.owner.get() == owner; });
    }
    void clear() { subscribers_.clear(); }
    std::size_t size() const { return subscribers_.size(); }

    void invoke(Args... args)
    {
        std::erase_if(subscribers_, [](const Subscriber& s) { return s.owned && !s.owner; });
        // Handlers may subscribe or unsubscribe while we call them: iterate a copy.
        const auto current = subscribers_;
        for (const auto& s : current)
            if (!s.owned || s.owner) s.handler(args...);
    }

private:
    struct Subscriber {
        Ref<Component> owner;
        bool owned;
        Handler handler;
    };
    std::vector<Subscriber> subscribers_;
};
