#pragma once

#include "platform/core/Coroutine.h"
#include <utility>

namespace skyhop {

// What a suspended routine waits for: a span of scaled game time, or the next frame.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame };
    Kind kind = Kind::None;
    float seconds = 0.0f;
};

// A timed routine: a C++20 coroutine started on a component, which suspends with
// `co_await waitSeconds(s)` or `co_await waitFrame()` and is resumed by its component's scene.
//
//     Routine show() { co_await waitSeconds(0.2f); gameOverPageWin(); }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine to its next wait (or its end) and returns what it now waits for.
    RoutineWait resume();

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

// The awaitable behind waitSeconds and waitFrame: it hands its wait to the routine's promise.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time: the wait stands still while the time scale is 0.
inline RoutineAwaiter waitSeconds(float seconds) { return {{RoutineWait::Kind::Seconds, seconds}}; }
// Waits until the timed-routine phase of the next frame.
inline RoutineAwaiter waitFrame() { return {{RoutineWait::Kind::Frame, 0.0f}}; }

}  // namespace skyhop
