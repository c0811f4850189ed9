#pragma once

#include <exception>
#include <utility>
#include "engine/coroutine.h"

namespace engine {

/// A resumable routine: a C++20 coroutine that returns Routine and waits with
/// `co_await waitSeconds(x)` (game seconds: the wait stops while the time scale is 0).
/// Calling the coroutine function only creates it; it runs once a component starts it
/// with Component::startRoutine, and ends with that component.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0.0f;
        bool waiting = false;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    /// Runs until the next wait or the end; returns the requested wait in seconds, or
    /// a negative value when the routine has finished.
    float resume() {
        if (done()) return -1.0f;
        h_.promise().waiting = false;
        h_.resume();
        if (h_.done()) return -1.0f;
        return h_.promise().waiting ? h_.promise().waitSeconds : 0.0f;
    }

private:
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waiting = true;
    }
    void await_resume() const noexcept {}
};

/// `co_await waitSeconds(2.0f)` inside a Routine.
inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }

}  // namespace engine
