/*
 * Forwards a component's requests to the live engine, which keeps the state of routines, delayed
 * calls and call lists. Names are looked up in the component's type info; an unknown one is logged
 * and otherwise ignored. The calls that go through the engine need one to exist.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    // Without a game object only the flag is kept; the engine looks at it once the object comes to
    // life.
    if (gameObject_) Engine::get().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

std::string Component::typeName() const { return typeInfo_ ? typeInfo_->name : std::string("Component"); }

// The engine reads this bit right after the call and takes the component off that list. The bit
// stays cleared, so enabling the component again does not put it back.
void Component::Update() { frameCalls_ &= ~kUpdate; }
void Component::FixedUpdate() { frameCalls_ &= ~kFixedUpdate; }
void Component::LateUpdate() { frameCalls_ &= ~kLateUpdate; }

RoutineHandle Component::startRoutine(Routine routine) { return Engine::get().startRoutine(*this, std::move(routine)); }

RoutineHandle Component::startRoutine(const std::string& name)
{
    // The registered maker builds a routine bound to this component, and the other overload starts
    // it.
    if (typeInfo_)
        if (const auto* make = typeInfo_->routine(name)) return startRoutine((*make)(*this));
    Log::warning("Unknown sequence \"", name, "\" of ", typeName());
    return {};
}

void Component::stopRoutine(RoutineHandle handle) { Engine::get().stopRoutine(handle); }
void Component::stopAllRoutines() { Engine::get().stopRoutines(*this); }

void Component::invoke(const std::string& operation, float delay) { Engine::get().invoke(*this, operation, delay, 0.0f); }

void Component::invokeRepeating(const std::string& operation, float delay, float rate)
{
    if (rate <= 0.0f) Log::warning("Repeating call \"", operation, "\" needs a positive rate; it runs once");
    // The engine takes a rate of 0 as a single call, so negative rates are turned into 0.
    Engine::get().invoke(*this, operation, delay, rate > 0.0f ? rate : 0.0f);
}

void Component::cancelInvoke() { Engine::get().cancelInvoke(*this, nullptr); }
void Component::cancelInvoke(const std::string& operation) { Engine::get().cancelInvoke(*this, &operation); }
bool Component::isInvoking() const { return Engine::get().isInvoking(*this, nullptr); }
bool Component::isInvoking(const std::string& operation) const { return Engine::get().isInvoking(*this, &operation); }

bool Component::callOperation(const std::string& operation, const OperationArg& arg)
{
    const OperationInfo* op = typeInfo_ ? typeInfo_->operation(operation) : nullptr;
    if (!op) {
        Log::warning("Unknown operation \"", operation, "\" of ", typeName());
        return false;
    }
    op->call(*this, arg);
    return true;
}
