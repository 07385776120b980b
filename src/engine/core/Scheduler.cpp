/*
 * Advances coroutine routines and delayed calls from passes that the frame loop makes: after a
 * physics step, after the frame hooks and at the end of the frame. A started routine runs at once
 * to its first wait, and the kind of that wait decides which pass resumes it. Stopping a task and
 * cancelling a call only mark the entry in the two shared lists, so both are allowed while a pass
 * walks them. The end-of-frame pass frees finished tasks, and calls are swept once the due ones
 * are made.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Frame.h"

namespace palisk {
namespace {

constexpr double kSlack = 1e-5;  // seconds: sixty frames must make a second despite rounding

/// A moment on one of the two clocks, never in the frame in which it was set.
struct Deadline {
    bool realTime = false;
    double due = 0;
    int setInFrame = 0;

    static Deadline In(float seconds, bool realTime) {
        return {realTime, (realTime ? Time::PreciseRealNow() : Time::PreciseNow()) + seconds, Time::FrameCount()};
    }
    // The frame check holds even for a wait of zero or less, which passes in the next frame at the
    // earliest. One second set at 2.0 is due at 3.0 and passes from 2.99999 on.
    bool Passed() const {
        return Time::FrameCount() > setInFrame &&
               (realTime ? Time::PreciseRealNow() : Time::PreciseNow()) >= due - kSlack;
    }
};

struct DelayedCall {
    Ref<Tracked> owner;  // emptied when cancelled or made
    std::optional<std::string> name;
    Deadline deadline;
    std::function<void()> call;
};

}  // namespace

/// One started routine with the nested ones it is waiting for, innermost last.
struct RoutineTask {
    Ref<Component> owner;
    std::string name;
    std::vector<Routine::Frame> frames;
    Wait::Kind waitsFor = Wait::Kind::Frame;
    Deadline deadline;
    bool stopped = false;

    // The task owns the coroutine frames, and destroys a nested routine before the one that waits
    // for it.
    ~RoutineTask() {
        while (!frames.empty()) Pop();
    }

    bool Running() const { return !stopped && owner; }

    void Pop() {
        frames.back().destroy();
        frames.pop_back();
    }

    /// Runs to the next wait. Nested routines are entered and left from this loop, so the stack never grows.
    void Resume() {
        // Checked again after each step, because the resumed code may stop this task or destroy
        // its owner.
        while (Running() && !frames.empty()) {
            const Routine::Frame frame = frames.back();
            frame.resume();
            if (frame.done()) {
                Pop();
            } else if (frame.promise().nested) {
                // The exchange empties the slot, or the outer routine would enter the same nested
                // one again at its next step.
                frames.push_back(std::exchange(frame.promise().nested, nullptr));
            } else {
                waitsFor = frame.promise().wait.kind;
                deadline = Deadline::In(frame.promise().wait.seconds, waitsFor == Wait::Kind::RealTime);
                return;
            }
        }
        stopped = true;
    }

    // An exception ends this routine alone, and the pass goes on with the others.
    void ResumeGuarded() {
        try {
            Resume();
        } catch (const std::exception& error) {
            stopped = true;
            Frame::ReportFault(owner.Get(), "a routine", error);
        }
    }
};

namespace {

// Stopping only marks a task. It is freed between passes, when no routine can be in the middle of running.
std::vector<std::shared_ptr<RoutineTask>> tasks;
std::vector<DelayedCall> calls;

template <class IsDue>
void ResumeTasks(IsDue isDue) {
    // The count is taken first, so tasks started during the pass wait for a later one. Indexing
    // survives the list growing, which would invalidate iterators.
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        if (tasks[i]->Running() && isDue(*tasks[i])) tasks[i]->ResumeGuarded();
    }
}

void MakeDueCalls() {
    for (std::size_t i = 0, count = calls.size(); i < count; ++i) {
        if (!calls[i].owner || !calls[i].deadline.Passed()) continue;
        // Owner and call leave the list before the call runs, since it may schedule more and move
        // the entries. It also no longer counts as scheduled, so it can schedule itself again
        // under the same name.
        const Ref<Tracked> owner = std::exchange(calls[i].owner, nullptr);
        const std::function<void()> call = std::move(calls[i].call);
        Frame::Guard(owner.As<Component>().Get(), "a delayed call", call);
    }
    std::erase_if(calls, [](const DelayedCall& each) { return !each.owner; });
}

}  // namespace

bool RoutineHandle::IsRunning() const { return !task.expired() && task.lock()->Running(); }

void RoutineHandle::Stop() {
    if (const auto started = task.lock()) started->stopped = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::string_view name) {
    if (!owner.attachedTo->IsActive() || owner.status.dying) return {};
    // A copy of the shared pointer, because the routine's first run may start others and make the
    // list reallocate.
    const auto task = tasks.emplace_back(std::make_shared<RoutineTask>());
    task->owner = &owner;
    task->name = name;
    task->frames.push_back(routine.Release());
    // Set before the first run, or a stop from inside the routine would return early and do
    // nothing.
    owner.status.hasRoutines = true;
    task->ResumeGuarded();
    return RoutineHandle(task);
}

void Scheduler::Stop(Component& owner, std::optional<std::string_view> name) {
    if (!owner.status.hasRoutines) return;
    for (const auto& task : tasks) {
        if (task->owner.Get() == &owner && (!name || task->name == name)) task->stopped = true;
    }
    // After a stop by name other routines may remain, so the flag stays set. Only a cleared flag
    // is conclusive.
    owner.status.hasRoutines = name.has_value();
}

void Scheduler::Schedule(Ref<Tracked> owner, float seconds, std::function<void()> call,
                         std::optional<std::string> name) {
    calls.push_back({owner, std::move(name), Deadline::In(seconds, false), std::move(call)});
}

bool Scheduler::IsScheduled(const Tracked& owner, std::string_view name) {
    return std::ranges::any_of(
        calls, [&](const DelayedCall& each) { return each.owner.Get() == &owner && each.name == name; });
}

void Scheduler::Cancel(const Tracked& owner, std::optional<std::string_view> name) {
    for (DelayedCall& each : calls) {
        // Emptied rather than erased, because a delayed call may be cancelling while the list is
        // being walked.
        if (each.owner.Get() == &owner && each.name && (!name || each.name == name)) each.owner = nullptr;
    }
}

void Scheduler::AfterPhysicsStep() {
    // No deadline is checked, so a routine can resume several times in a frame that has several
    // steps.
    ResumeTasks([](const RoutineTask& task) { return task.waitsFor == Wait::Kind::PhysicsStep; });
}

void Scheduler::AfterFrameHooks() {
    ResumeTasks([](const RoutineTask& task) {
        return task.waitsFor != Wait::Kind::PhysicsStep && task.waitsFor != Wait::Kind::EndOfFrame &&
               task.deadline.Passed();
    });
    MakeDueCalls();
}

void Scheduler::AtEndOfFrame() {
    ResumeTasks([](const RoutineTask& task) { return task.waitsFor == Wait::Kind::EndOfFrame; });
    std::erase_if(tasks, [](const auto& task) { return !task->Running(); });
}

void Scheduler::Reset() {
    tasks.clear();
    calls.clear();
}

}  // namespace palisk
