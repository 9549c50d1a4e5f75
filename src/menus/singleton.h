// Singleton<T>: a manager component made on first use, as a component of the
// one persistent host object "-SingletonManager", and kept across scene
// loads. The newest constructed T is the instance; when it is destroyed the
// slot empties, so the next Instance() makes a fresh one instead of handing
// out a dead object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include <functional>

class SingletonManager {
public:
    // The host object, made (and kept across loads) when it does not exist.
    static GameObject* hostObject();

private:
    static inline Ref<GameObject> _hostObject;
};

template <class T>
class Singleton : public Component {
public:
    // Kept as the base: the object is not yet (or no longer) a T while it is built or torn down.
    Singleton() { _instance = this; }
    ~Singleton() override
    {
        if (_instance == this) _instance = nullptr;
    }

    static T* Instance()
    {
        if (!_instance) SingletonManager::hostObject()->template addComponent<T>();
        return static_cast<T*>(_instance);
    }
    static void Instantiate() { _instance = Instance(); }
    static bool exists() { return _instance != nullptr; }

    // Runs the sequence on the singleton to its end, then calls the action.
    RoutineHandle runThen(Routine sequence, std::function<void()> action)
    {
        return startRoutine(runThenCall(std::move(sequence), std::move(action)));
    }

    void OnDestroy() override
    {
        if (_instance == this) _instance = nullptr;
    }

private:
    static Routine runThenCall(Routine sequence, std::function<void()> action)
    {
        co_await std::move(sequence);
        if (action) action();
    }

    static inline Singleton* _instance = nullptr;
};
