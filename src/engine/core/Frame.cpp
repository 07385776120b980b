/*
 * Runs one frame by calling World, Scheduler and the steps that modules have joined to each phase,
 * in a fixed order. Join keeps each phase's list sorted, and RunPhase walks it with a guard around
 * every step, so one that throws an exception does not keep the rest from running. Faults end in
 * ReportFault, which adds the place to the message and logs it.
 */
#include "engine/core/Frame.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace palisk {
namespace {

struct Member {
    int order;
    void (*step)();
};

std::vector<Member>& MembersOf(Phase phase) {
    // A local static exists from the first call on, so modules can join during static
    // initialisation, whatever order their files are initialised in.
    static std::vector<Member> members[int(Phase::End) + 1];
    return members[int(phase)];
}

void RunPhase(Phase phase, std::string_view name) {
    for (const Member& member : MembersOf(phase)) Frame::Guard(nullptr, name, member.step);
}

bool drawRequested = false;
int drawnCount = 0;

}  // namespace

void Frame::Step(bool draw) {
    Clock::BeginFrame();
    RunPhase(Phase::Input, "input");
    World::RunFirstFrames();
    RunPhase(Phase::Service, "service events");
    while (Clock::NextPhysicsStep()) {
        World::RunPass(World::PhysicsPass);
        RunPhase(Phase::Physics, "physics");
        Scheduler::AfterPhysicsStep();
    }
    World::RunPass(World::FramePass);
    Scheduler::AfterFrameHooks();
    RunPhase(Phase::Animation, "animation");
    World::RunPass(World::LatePass);
    RunPhase(Phase::Effects, "effects");
    // The exchange stands first so that the request is cleared even when draw is true; otherwise
    // it would force the next frame as well. A request made during or after drawing counts for the
    // next frame.
    if (std::exchange(drawRequested, false) || draw) {
        RunPhase(Phase::Draw, "drawing");
        ++drawnCount;
    }
    Scheduler::AtEndOfFrame();
    World::Sweep();
    RunPhase(Phase::End, "the end of the frame");
}

void Frame::RequestDraw() { drawRequested = true; }
int Frame::DrawnCount() { return drawnCount; }

bool Frame::Join(Phase phase, int order, void (*step)()) {
    std::vector<Member>& members = MembersOf(phase);
    // Equal orders keep the order of joining: 5 joined to 0, 5, 10 lands between the old 5 and 10.
    members.insert(std::ranges::upper_bound(members, order, {}, &Member::order), {order, step});
    // The value only gives REGISTER_PHASE something to initialise a static with.
    return true;
}

void Frame::Reset() {
    World::DestroyScene(true);
    Scheduler::Reset();
    World::Sweep();
    Clock::Reset();
}

void Frame::ReportFault(const Component* culprit, std::string_view during, const std::exception& error) {
    std::string where(during);
    if (culprit) where += " of " + ClassNameOf(*culprit);
    if (culprit && culprit->Object()) where += " on " + culprit->Object()->Path();
    Log::Fault(fmt::format("{} (in {})", error.what(), where));
}

}  // namespace palisk
