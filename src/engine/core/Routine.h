// Resumable routines: C++20 coroutines owned by a component.
//
// Component::Run executes a routine at once up to its first wait. It ends when it returns, is stopped, or its object
// is deactivated or its component destroyed. When that happens from inside, it runs on to its next wait and ends there.
// `co_await` on another Routine runs that one to its end first.
//
// Take parameters by value and do not use capturing lambdas as routines. GCC 12 miscompiles `co_await` in an `if` or
// `while` condition, and with a temporary lambda or aggregate that owns memory inside the expression: name the value
// on the line before.
#pragma once

#include <coroutine>
#include <memory>
#include <utility>

namespace palisk {

/// What a routine can wait for. Every wait lasts at least until the next time its phase of the frame comes round.
struct Wait {
    enum class Kind { Frame, GameTime, RealTime, EndOfFrame, PhysicsStep };
    Kind kind = Kind::Frame;
    float seconds = 0;
};

inline Wait NextFrame() { return {}; }
inline Wait Seconds(float seconds) { return {Wait::Kind::GameTime, seconds}; }
/// Runs on in a pause.
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealTime, seconds}; }
/// After this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
inline Wait NextPhysicsStep() { return {Wait::Kind::PhysicsStep}; }

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    /// A suspended routine leaves its reason here for the scheduler: a nested routine, or else a wait.
    struct promise_type {
        Wait wait;
        Frame nested;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Wait next) { return wait = next, std::suspend_always(); }
        std::suspend_always await_transform(Routine&& inner) { return nested = inner.Release(), std::suspend_always(); }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : frame(other.Release()) {}
    ~Routine() {
        if (frame) frame.destroy();
    }
    Frame Release() { return std::exchange(frame, nullptr); }

private:
    explicit Routine(Frame made) : frame(made) {}
    Frame frame;
};

struct RoutineTask;

/// Names one started routine. Safe to keep and use after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> started) : task(std::move(started)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<RoutineTask> task;
};

}  // namespace palisk
