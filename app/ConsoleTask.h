// ConsoleTask: a console command in progress, written as a coroutine that suspends at every frame
// it needs (`co_await console.NextFrame()`), so the front end can run the frames one at a time
// (the window draws each one, the browser runs one per animation frame). A task may await another
// task (a command built from smaller steps: a tap delivers its input over frames); the awaiter goes
// on when that one ends, with its result. The result is false when the command failed (it has
// printed its error) or ended the run.
//
// Tasks start suspended; the console starts its top task and resumes it after each frame. The
// owner of a task destroys its coroutine, and with it every task it was awaiting.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace app {

class ConsoleTask {
  public:
    struct promise_type {
        bool result = true;
        std::coroutine_handle<> awaiter;  // the task waiting for this one, if any
        std::exception_ptr error;

        ConsoleTask get_return_object() {
            return ConsoleTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            // The awaiting task goes on (symmetric transfer, no stack growth); a top task returns
            // to whoever resumed it.
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                std::coroutine_handle<> next = h.promise().awaiter;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_value(bool ok) { result = ok; }
        void unhandled_exception() { error = std::current_exception(); }
    };

    ConsoleTask() = default;
    ConsoleTask(ConsoleTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    ConsoleTask& operator=(ConsoleTask&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ConsoleTask(const ConsoleTask&) = delete;
    ConsoleTask& operator=(const ConsoleTask&) = delete;
    ~ConsoleTask() {
        if (h_) h_.destroy();
    }

    // Awaiting a task runs it until it ends; the result is its result (its exception rethrown).
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) noexcept {
        h_.promise().awaiter = awaiter;
        return h_;
    }
    bool await_resume() const { return result(); }

    // For the console, which drives the top task.
    explicit operator bool() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    std::coroutine_handle<> handle() const { return h_; }
    bool result() const {
        if (!h_) return true;
        if (h_.promise().error) std::rethrow_exception(h_.promise().error);
        return h_.promise().result;
    }

  private:
    explicit ConsoleTask(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

}  // namespace app
