// Routines: deferred work written as C++20 coroutines that wait for game time, real time, a frame
// or a condition.
//
//   eng::Routine Panel::ICountdown() {
//       for (int i = 0; i < 25; ++i) {
//           co_await eng::WaitForSeconds(1);   // game time: frozen while the time scale is 0
//           ...
//       }
//   }
//   StartCoroutine(ICountdown());
//
// A routine is owned by the behaviour that started it (Behaviour::StartCoroutine). It runs at
// once until its first wait, then resumes in the routine phase of the frame in which its wait is
// over. It stops, without resuming again, when its owner's object becomes inactive or is
// destroyed, or when StopCoroutine / StopAllCoroutines is called. Rules that keep it safe:
//   - write routines as member functions or free functions, never as capturing lambdas (a
//     lambda's captures die with the lambda object, before the routine ends);
//   - a routine of behaviour B may use `this` of B: B outlives every routine it owns;
//   - anything else a routine touches after a wait is held by Ref<T> and checked.
// An exception that escapes a routine is logged and ends that routine only.
//
// The project builds with clang (see CMakePresets.json): GCC 12 destroys the temporaries of a
// co_await expression twice (a lambda with owning captures, a std::string argument of a nested
// routine), which corrupts memory.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Behaviour;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Frame, GameTime, RealTime, Condition };
    Kind kind = Kind::None;
    double until = 0;    // GameTime / RealTime: the clock value to reach
    uint64_t frame = 0;  // Frame: the frame in which the wait started
    std::function<bool()> condition;

    // Whether a clock reading `now` has reached `until`, allowing for rounding in the clock's sum
    // of frame steps.
    static bool Reached(double now, double until) { return now + 1e-9 >= until; }
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;  // a nested routine this one awaits (owned)
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a nested step: it starts at once and the awaiting routine
    // continues when it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{release()}; }

    // Resumes `h` (and its nested child first) if its wait is over. Returns true when the
    // routine has finished (normally or by an exception, which is logged).
    static bool Advance(Handle h);
    // Starts a fresh routine: runs it until its first wait. Returns true when it already ended.
    static bool Begin(Handle h);

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// ----------------------------------------------------------------- awaitables

// Waits the given seconds of game time (scaled by the time scale).
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits the given seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition is true; it is tested once a frame in the routine phase (and not at
// the moment of the wait, so at least one frame passes unless it is true at once).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// A handle to a started routine, for stopping it. Goes stale when the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace eng
