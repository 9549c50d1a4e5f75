// Weak reference to a game object or component: reads as empty once the
// target is destroyed. Components hold these instead of raw pointers.
#pragma once

#include "platform/core/engine_object.h"

#include <cstdint>

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr)
    {
        ptr_ = target;
        if (target) {
            const EngineObject* base = target;
            slot_ = base->slot();
            generation_ = base->generation();
        }
    }

    T* get() const { return ptr_ && EngineObject::alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};
