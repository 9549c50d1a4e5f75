// Component: a behaviour attached to a game object. The engine calls the
// lifecycle functions at the moments of the timing contract; a component
// overrides only the ones it needs.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Marked for end-of-frame destruction (or already being destroyed).
    bool destroyed() const { return destroyed_; }

    const TypeInfo* typeInfo() const { return typeInfo_; }
    std::string typeName() const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The three per-frame calls: the base versions tell the engine "not
    // overridden", so it stops calling them. Overrides must not call them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnApplicationPause(bool paused) {}

    // Timed sequences owned by this component.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(const std::string& name);  // a sequence registered for this type
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Delayed calls of this type's registered operations, in scaled time.
    void invoke(const std::string& operation, float delay);
    void invokeRepeating(const std::string& operation, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& operation);
    bool isInvoking() const;
    bool isInvoking(const std::string& operation) const;

    // Calls a registered operation now; false (and a log line) when unknown.
    bool callOperation(const std::string& operation, const OperationArg& arg = {});

    template <class T> T* getComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    enum : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllFrameCalls = 7 };

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    unsigned frameCalls_ = kAllFrameCalls;
    int behaviourIndex_ = -1;  // slot in the engine's list of enabled behaviours
    int callIndex_[3] = {-1, -1, -1};  // slots in the engine's Update, FixedUpdate and LateUpdate lists
};

// Registers T's factory in the type registry when it is not there yet and
// returns its entry; components added from code use it too.
template <class T> TypeInfo& typeInfoFor();
