/*
 * Turns each wait of a sequence into data: begin() fills the RoutineWait on the promise, which the
 * scheduler checks every frame. A routine awaited directly is started as a child and waited for by
 * its id.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

#include <exception>

namespace {

// Clears until and child left by the previous wait, so callers must set either one after this
// call.
void record(RoutineWait& w, RoutineWait::Kind kind, double start, double duration)
{
    w.kind = kind;
    w.start = start;
    w.duration = duration;
    w.frame = Time::frameCount();
    w.until = nullptr;
    w.child = 0;
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept
{
    try {
        // Rethrown only to learn its type; swallowing it lets the coroutine reach its final
        // suspend instead of throwing into whoever resumed it.
        throw;
    } catch (const std::exception& e) {
        Log::error("A sequence failed: ", e.what());
    } catch (...) {
        Log::error("A sequence failed");
    }
}

void Routine::promise_type::waitFor(const RoutineHandle& child)
{
    record(wait, RoutineWait::Kind::Child, 0, 0);
    wait.child = child.id();
}

RoutineHandle Routine::promise_type::await_transform(Routine&& inner)
{
    return Engine::get().startChildRoutine(owner, std::move(inner));
}

bool RoutineHandle::await_ready() const noexcept { return !Engine::get().routineRunning(*this); }

void WaitForSeconds::begin(RoutineWait& w) const noexcept
{
    record(w, RoutineWait::Kind::Scaled, Time::timeAsDouble(), seconds);
}

void WaitForSecondsRealtime::begin(RoutineWait& w) const noexcept
{
    record(w, RoutineWait::Kind::Realtime, Time::unscaledTimeAsDouble(), seconds);
}

void NextFrame::begin(RoutineWait& w) const noexcept { record(w, RoutineWait::Kind::NextFrame, 0, 0); }

void WaitUntil::begin(RoutineWait& w) noexcept
{
    record(w, RoutineWait::Kind::Until, 0, 0);
    w.until = std::move(condition);
}
