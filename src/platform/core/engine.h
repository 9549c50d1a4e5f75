// The engine: owns every game object, runs the frame loop of the timing
// contract, the timed sequences and delayed calls, and the services. There is
// one engine at a time; game code reaches it through the static helpers.
#pragma once

#include "platform/core/engine_service.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();       // the live engine; it must exist
    static Engine* current();   // or null

    // Services: added once at start-up, run in the order added. service<T>()
    // finds one by its interface or its own type.
    EngineService* addService(std::unique_ptr<EngineService> service);
    template <class T> T* addService(std::unique_ptr<T> service)
    {
        return static_cast<T*>(addService(std::unique_ptr<EngineService>(std::move(service))));
    }
    template <class T> T* service() const
    {
        auto it = servicesByType_.find(typeid(T));
        if (it != servicesByType_.end()) return static_cast<T*>(it->second);
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                servicesByType_[typeid(T)] = t;
                return t;
            }
        return nullptr;
    }

    // One frame of realDeltaTime seconds of wall time.
    void step(float realDeltaTime);

    // Objects. A created object is live at once (creation and enable run
    // before this returns) unless it is part of a scene or template still
    // being built, which the loader brings to life when it is complete.
    GameObject* createObject(const std::string& name, Transform* parent = nullptr);
    GameObject* createObjectUnderConstruction(const std::string& name, Transform* parent = nullptr);
    // Runs creation and enable for objects built with createObjectUnderConstruction, in order.
    void bringToLife(const std::vector<GameObject*>& objects);
    void destroy(GameObject* object, float delay = 0.0f);
    void destroy(Component* component, float delay = 0.0f);
    void destroyImmediate(GameObject* object);

    const std::vector<GameObject*>& objects() const { return liveObjects_; }
    SceneManager& scenes() { return scenes_; }

    // A switched-off root built only in part: `rest` makes its components and
    // children (under construction, listed in `made`) just before it is first
    // switched on, so parts of a scene nobody switches on cost nothing.
    using DeferredBuild = std::function<void(GameObject& root, std::vector<GameObject*>& made)>;
    void deferBuild(GameObject& root, DeferredBuild rest);
    bool buildDeferred(GameObject& root);  // false when nothing was waiting
    bool hasDeferredBuild(const GameObject& root) const { return deferred_.count(&root) != 0; }

    // The app asks to stop (quit button, end of a headless run).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void applicationPause(bool paused);

    // Sequences and delayed calls (Component forwards here).
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutines(const Component& owner);
    bool routineRunning(RoutineHandle handle) const;
    RoutineHandle startChildRoutine(Component* owner, Routine routine);

    void invoke(Component& target, const std::string& operation, float delay, float rate);
    void cancelInvoke(const Component& target, const std::string* operation);
    bool isInvoking(const Component& target, const std::string* operation) const;

    // Lifecycle plumbing used by GameObject and Component.
    void activateHierarchy(GameObject& root);
    void deactivateHierarchy(GameObject& root);
    void componentEnabledChanged(Component& component);
    void componentAdded(Component& component);

    // Destroys every object not kept across loads (scene change, shutdown).
    void unloadSceneObjects();

    std::size_t routineCount() const;
    std::size_t behaviourCount() const { return behaviours_.size(); }

private:
    struct RunningRoutine;
    struct DelayedCall;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    void runStarts();
    void runFixedSteps();
    void runRoutines();
    bool routineReady(const RunningRoutine& r) const;
    void resume(RunningRoutine& r);
    void compactRoutines();
    void runDelayedCalls();
    void runDestruction();
    void freeObject(GameObject* object);
    void createAndEnable(GameObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void compactBehaviours();
    void updateSmoothDelta(float dt);

    std::vector<std::unique_ptr<EngineService>> services_;
    mutable std::unordered_map<std::type_index, EngineService*> servicesByType_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // owner; null slots are compacted
    std::unordered_map<const GameObject*, DeferredBuild> deferred_;
    std::vector<GameObject*> liveObjects_;              // in creation order, for lookups
    bool liveObjectsDirty_ = false;

    std::vector<Component*> behaviours_;  // enabled components on active objects
    bool behavioursDirty_ = false;
    // Per call kind (Update, FixedUpdate, LateUpdate): the enabled components
    // that override it. A component leaves a list the first time the base
    // version runs, so a level of static props costs nothing per frame.
    enum CallKind { kUpdateCall = 0, kFixedCall = 1, kLateCall = 2 };
    std::vector<Component*> callLists_[3];
    bool callListsDirty_ = false;
    void runCalls(CallKind kind);
    void leaveCallList(Component& c, int kind);
    std::vector<Ref<Component>> startQueue_;

    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;
    int resumeDepth_ = 0;

    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextCallOrder_ = 1;
    std::vector<std::size_t> dueScratch_;
    std::vector<Component*> destroyScratch_;

    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<GameObject*> destroyQueue_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;

    SceneManager scenes_;
};

// Shorthands for game code.
inline void destroy(GameObject* object, float delay = 0.0f) { Engine::get().destroy(object, delay); }
inline void destroy(Component* component, float delay = 0.0f) { Engine::get().destroy(component, delay); }

template <class T> T* findObjectOfType()
{
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy())
            if (T* c = o->getComponent<T>()) return c;
    return nullptr;
}

template <class T> std::vector<T*> findObjectsOfType()
{
    std::vector<T*> found;
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy()) o->getComponents<T>(found);
    return found;
}
