// A resumable routine: a C++20 coroutine that its scene object steps once per frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace town::platform {

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { Frame, Seconds, Until, Nested };
    Kind kind = Kind::Frame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// The return type of a routine body:
//     Routine Blink(SceneObject* target) { co_await WaitForSeconds{0.5}; ... }
// A routine runs when started (up to its first wait) and then in the routine phase of later
// frames. Arguments are taken by value: a coroutine keeps no reference alive, so a capturing
// lambda must not be a routine body (its captures die with the lambda object).
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        // The routine this one awaits (`co_await Child()`); handed to the scheduler.
        std::coroutine_handle<promise_type> nested;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child()` runs the child inside this routine; this one goes on when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = RoutineWait{RoutineWait::Kind::Nested, 0.0, {}};
            parent.promise().nested = child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

// Resumes in the routine phase of the next frame.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Frame, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame whose scaled game time is at least `seconds` past the time
// of the frame in which the wait began.
struct WaitForSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Seconds, seconds, {}};
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds (asked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(condition)};
    }
    void await_resume() const noexcept {}
};

}  // namespace town::platform
