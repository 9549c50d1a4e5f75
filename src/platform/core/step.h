// Steps: pieces of a timed sequence written as coroutines of their own.
//
//   Step Guard::aim(float t) { raise(); co_await WaitForSeconds(t); }
//   Routine Guard::watch() { co_await aim(2.0f); co_await aim(1.0f); fire(); }
//
// A step awaited by a sequence (or by another step) runs inside it as if its
// lines stood there: it starts at once, its waits are the sequence's waits,
// the awaiting code goes on in the very frame the step ends, and stopping the
// sequence stops the step. Awaiting a Routine instead runs a sequence of its
// own, which the awaiting one sees end a frame later.
#pragma once

#include "platform/core/routine.h"

#include <coroutine>
#include <exception>
#include <utility>

class [[nodiscard]] Step {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Routine::promise_type* running = nullptr;  // the sequence the step runs in
        std::coroutine_handle<> caller;            // the sequence or step awaiting it
        std::exception_ptr failure;

        // At its end the step hands the sequence back to its caller, still in this frame.
        struct Finish {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) const noexcept
            {
                promise_type& p = h.promise();
                p.running->innermost = p.caller;
                return p.caller;
            }
            void await_resume() const noexcept {}
        };

        Step get_return_object() noexcept { return Step(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Finish final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A failing step fails its caller, which passes it up to the sequence.
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        Routine::promise_type& sequence() noexcept { return *running; }
    };

    Step(Step&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Step& operator=(Step&&) = delete;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step()
    {
        if (handle_) handle_.destroy();
    }

    // Awaiting starts the step at once, in the caller's frame.
    bool await_ready() const noexcept { return !handle_; }
    template <class P> Handle await_suspend(std::coroutine_handle<P> caller) noexcept
    {
        promise_type& p = handle_.promise();
        p.running = &caller.promise().sequence();
        p.caller = caller;
        p.running->innermost = handle_;
        return handle_;
    }
    void await_resume() const
    {
        if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
    }

private:
    explicit Step(Handle h) : handle_(h) {}
    Handle handle_;
};
