// Timed sequences: C++20 coroutines that the engine resumes once per frame.
//
//   Routine Door::openSlowly() {
//       co_await WaitForSeconds(1.5f);        // scaled time: stops while paused
//       co_await WaitForSecondsRealtime(0.2f); // ignores the time scale
//       co_await NextFrame{};
//       co_await WaitUntil([this] { return opened; });
//       co_await otherSequence();             // runs it and waits until it ends
//   }
//   startRoutine(openSlowly());               // runs at once up to its first wait
//
// Pieces of a sequence can be written as steps of their own (platform/core/step.h).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class Component;

struct RoutineWait {
    enum class Kind { None, Scaled, Realtime, NextFrame, Until, Child };
    Kind kind = Kind::None;
    double start = 0;         // scaled or unscaled time when the wait began
    double duration = 0;
    std::int64_t frame = 0;   // frame in which the wait began
    std::function<bool()> until;
    std::uint64_t child = 0;  // id of the sequence being awaited
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // co_await handle: wait until that sequence has ended or was stopped.
    bool await_ready() const noexcept;
    template <class P> void await_suspend(std::coroutine_handle<P> h) const noexcept
    {
        h.promise().sequence().waitFor(*this);
    }
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Component* owner = nullptr;
        std::coroutine_handle<> innermost;  // where it waits: its innermost step, or itself (empty before a step)

        promise_type& sequence() noexcept { return *this; }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        void waitFor(const RoutineHandle& child);

        // A routine awaited directly runs as a child sequence of the same owner.
        RoutineHandle await_transform(Routine&& inner);
        template <class Awaitable> Awaitable&& await_transform(Awaitable&& a) noexcept { return std::forward<Awaitable>(a); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Awaitables. Each records its wait on the promise of the sequence it runs in
// (a step's waits are its sequence's); the scheduler checks it every frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const noexcept { begin(h.promise().sequence().wait); }
    void await_resume() const noexcept {}
    void begin(RoutineWait& w) const noexcept;
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const noexcept { begin(h.promise().sequence().wait); }
    void await_resume() const noexcept {}
    void begin(RoutineWait& w) const noexcept;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const noexcept { begin(h.promise().sequence().wait); }
    void await_resume() const noexcept {}
    void begin(RoutineWait& w) const noexcept;
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept { begin(h.promise().sequence().wait); }
    void await_resume() const noexcept {}
    void begin(RoutineWait& w) noexcept;
};
