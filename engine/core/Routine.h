#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine.
//
//     engine::Routine Blinker::blink(int times) {
//         for (int i = 0; i < times; ++i) {
//             toggle();
//             co_await engine::waitSeconds(0.5);
//         }
//     }
//     ...
//     handle_ = routines().start(blink(3));
//
// Rules:
//   - routines().start runs the routine's first segment at once (up to its first
//     co_await), wherever it is called from: an update, another routine, a
//     created or started step. Later segments run in the routine pass of the
//     frame (after the per-frame updates), never in the same frame in which
//     the routine suspended, except for routines resumed by a finished routine
//     they awaited (they go on at once).
//   - Waits: waitSeconds(s) (game time), nextFrame(), waitUntil(condition)
//     (checked when reached and then once per frame), co_await of a Routine
//     (started as a child owned by the same component; waits until it ends),
//     co_await of a RoutineHandle (waits until that routine ends).
//   - A routine stops when it returns, when it is stopped by handle or all at
//     once, when its owner is destroyed or its owner's object stops being
//     active in the hierarchy. Disabling just the component does not stop it.
//     A stopped routine's frame is freed (its locals are destroyed).
//   - Pass arguments by value. A coroutine lambda's captures die with the
//     lambda: use member functions, or lambdas without captures taking
//     parameters.
//   - An exception escaping a routine is logged and ends that routine.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Engine;
class Routine;
class RoutineScheduler;

namespace detail {

enum class WaitKind { None, Frame, Seconds, Until, Routine };

// The scheduler's book-keeping for one running routine.
struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerToken;
    WaitKind wait = WaitKind::None;
    long long suspendedFrame = 0;  // waits end in a later frame than this
    double until = 0;              // Seconds: game time at which the wait ends
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;             // Routine: the one waited on
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting on this one
    std::weak_ptr<RoutineState> self;
    bool running = false;  // inside resume() right now
    bool finished = false;
    bool stopRequested = false;
};

}  // namespace detail

// A routine not yet started: hand it to ComponentRoutines::start or co_await it
// from another routine. Dropping it without starting frees it unrun.
class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the engine takes it).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Starts this routine as a child of the awaiting one (same owner) and
    // waits for it to end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Refers to a started routine. Empty when default-constructed.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    // True until the routine returns or is stopped.
    bool running() const;
    // Stops the routine (no effect when it already ended).
    void stop() const;
    explicit operator bool() const { return running(); }

    struct Awaiter {
        std::weak_ptr<detail::RoutineState> target;
        bool await_ready() const noexcept;
        bool await_suspend(Routine::Handle awaiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

  private:
    std::weak_ptr<detail::RoutineState> state_;
};

// ---------------------------------------------------------------- waits

struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

// Waits a number of seconds of game time (0 or less: until the next frame).
inline SecondsAwaiter waitSeconds(double seconds) {
    return {seconds};
}
// Waits until the next frame's routine pass.
inline NextFrameAwaiter nextFrame() {
    return {};
}
// Goes on at once when the condition already holds; otherwise checks it once
// per frame in the routine pass.
inline UntilAwaiter waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

// A one-shot timer owned by a component (ComponentRoutines::startTimer).
class Timer {
  public:
    Timer() = default;
    Timer(RoutineHandle handle, const Engine* engine, double endTime)
        : handle_(std::move(handle)), engine_(engine), endTime_(endTime) {}
    bool running() const { return handle_.running(); }
    void cancel() const { handle_.stop(); }
    // Seconds of game time left; 0 once it fired or was cancelled.
    double remaining() const;

  private:
    RoutineHandle handle_;
    const Engine* engine_ = nullptr;
    double endTime_ = 0;
};

}  // namespace engine
