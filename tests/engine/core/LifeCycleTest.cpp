/*
 * Pins down the order of component hooks, the life of routines, the arithmetic of countdowns and
 * the behaviour of events whose listeners change during a raise. Witness components write each
 * hook into one global story, and actions hung on a hook make changes at awkward moments. Told
 * returns the story and empties it, so tests call it after their setup to drop what the setup
 * wrote.
 */
#include "harness/Harness.h"

namespace palisk::test {
namespace {

std::string story;

/// Writes each hook into the story, and then does whatever the test has hung on that hook.
class Witness : public Component {
public:
    // Keyed by the names passed to Tell. Tests fill it after Make, so the create hook and the
    // first enable find nothing here.
    std::map<std::string, std::function<void()>> on;
    int priority = 0;

private:
    void Tell(const std::string& hook) {
        // Written before the action runs, because the action may destroy this component.
        story += Object()->name + "." + hook + " ";
        if (on.contains(hook)) on[hook]();
    }
    void OnCreate() override { Tell("create"); }
    void OnEnable() override { Tell("enable"); }
    void OnFirstFrame() override { Tell("first"); }
    void OnFrame() override { Tell("frame"); }
    void OnLateFrame() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
    // Lower numbers run first, as the test with priority -1 shows.
    int Priority() const override { return priority; }
};

Ref<Witness> Make(std::string name, Ref<SceneObject> parent = {}) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<Witness>();
}

std::string Told() { return std::exchange(story, {}); }

// Adds one step before each wait and one at the end, 3 in all. After midway it goes on to the next
// wait even when midway has stopped the routine, so a stopped run ends at 2. The counter must
// outlive the routine.
Routine Count(int* steps, std::function<void()> midway) {
    ++*steps;
    co_await NextFrame();
    midway();
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

Routine Outer(int* steps, std::function<void()> midway) {
    Routine inner = Count(steps, midway);
    // Waits for the inner routine to finish, then adds the fourth step. Stopping the outer one
    // must therefore also end the inner one.
    co_await std::move(inner);
    ++*steps;
}

Routine NoteAfter(Wait wait, int* frame) {
    co_await wait;
    *frame = Time::FrameCount();
}

TEST(LifeCycle, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    Told();
    const auto a = Make("a");
    EXPECT_EQ(Told(), "a.create a.enable ");
    // Marks the object only. It stays valid and findable, still gets its first frame, and goes
    // after the late hooks.
    a->Object()->Destroy();
    EXPECT_TRUE(a && SceneObject::FindInScene("a"));
    RunFrames(1);
    EXPECT_EQ(Told(), "a.first a.frame a.late a.disable a.destroy ");
    EXPECT_FALSE(a);
    // An empty Ref throws on use instead of following a dead pointer.
    EXPECT_THROW(a->Object(), std::logic_error);
}

TEST(LifeCycle, ANewcomerGetsTheLateHookAtOnceButItsFrameHookNextFrameByPriority) {
    const auto a = Make("a"), b = Make("b");
    b->priority = -1;
    b->Object()->SetActive(false);
    // Shows b in the middle of the frame hooks. It gets its first and late hooks in this frame,
    // ahead of a by priority, and its frame hook from the next frame on.
    a->on["frame"] = [&] { b->Object()->SetActive(true); };
    Told();
    RunFrames(2);
    EXPECT_EQ(Told(), "a.first a.frame b.enable b.first b.late a.late b.frame a.frame b.late a.late ");
}

TEST(LifeCycle, AChildHiddenByItsParentsHookIsNeverShown) {
    const auto parent = Make("p"), child = Make("c", parent->Object());
    parent->Object()->SetActive(false);
    // Runs after the parent is enabled and before the child's turn, so the child must get neither
    // enable nor disable.
    parent->on["enable"] = [&] { child->Object()->SetActive(false); };
    Told();
    parent->Object()->SetActive(true);
    EXPECT_EQ(Told(), "p.enable ");
}

TEST(LifeCycle, AnyHookMayDestroyItsOwnTreeAtOnce) {
    for (const char* hook : {"enable", "first", "frame", "late", "disable", "destroy"}) {
        const auto parent = Make("p"), child = Make("c", parent->Object());
        const auto root = parent->Object();
        // Holds the root by value and tests it, since the hook can run again while the tree is
        // already being destroyed.
        child->on[hook] = [root] {
            if (root) root->DestroyNow();
        };
        Told();
        // Switching off and on again sets off the disable and enable hooks; the frame below covers
        // first, frame and late, and the last line the destroy hook.
        for (const bool on : {false, true}) {
            if (child) child->SetEnabled(on);
        }
        RunFrames(1);
        if (child) child->DestroyComponentNow();
        EXPECT_FALSE(parent || child) << hook;
        const std::string told = Told();
        for (const char* once : {"p.destroy", "c.destroy"}) {
            // First and last occurrence coincide, so each was destroyed exactly once despite the
            // nested call.
            EXPECT_TRUE(Contains(told, once) && told.find(once) == told.rfind(once)) << hook << ": " << told;
        }
    }
}

TEST(LifeCycle, AThrowingHookIsAFaultThatSparesTheOthers) {
    ExpectFaults(1);
    // Using an empty Ref throws inside the hook. The engine has to catch it, log it with the hook,
    // class and object, and go on to b.
    Make("a")->on["frame"] = [] { Ref<SceneObject>()->Destroy(); };
    Make("b");
    RunFrames(1);
    EXPECT_TRUE(Contains(Told(), "b.frame"));
    EXPECT_EQ(CountLogged("use of an empty Ref<SceneObject> (in OnFrame of test::Witness on a)"), 1);
}

TEST(Routines, EndAtTheirNextWaitWhenStoppedFromInside) {
    // Disabling the component leaves its routines running, 4 steps. Hiding the object ends them, 2
    // steps, even if it is shown again at once.
    const struct {
        const char* what;
        void (*act)(Witness&);
        int steps;
    } cases[] = {
        {"nothing", [](Witness&) {}, 4},
        {"disable", [](Witness& w) { w.SetEnabled(false); }, 4},
        {"stop another", [](Witness& w) { w.StopRoutine("other"); }, 4},
        {"stop by name", [](Witness& w) { w.StopRoutine("count"); }, 2},
        {"hide and show", [](Witness& w) { w.Object()->SetActive(false), w.Object()->SetActive(true); }, 2},
        {"destroy now", [](Witness& w) { w.Object()->DestroyNow(); }, 2},
    };
    for (const auto& each : cases) {
        const auto owner = Make("a");
        int steps = 0;
        const RoutineHandle handle = owner->Run(Outer(&steps, [&] { each.act(*owner); }), "count");
        // Run carries the routine to its first wait before it returns.
        EXPECT_EQ(steps, 1);
        RunFrames(4);
        EXPECT_EQ(steps, each.steps) << each.what;
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST(Routines, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    const auto owner = Make("a");
    int game = 0, real = 0, step = 0, call = 0;
    Time::SetScale(0.5f);
    // At half speed a game second takes 120 frames, and the call after 0.5 s comes at frame 60, as
    // does the real second.
    owner->Run(NoteAfter(Seconds(1), &game));
    owner->Run(NoteAfter(RealSeconds(1), &real));
    owner->Run(NoteAfter(NextPhysicsStep(), &step));
    owner->CallAfter(0.5f, [&] { call = Time::FrameCount(); });
    owner->CallAfter(
        0.1f, [] { FAIL(); }, "never");
    owner->CancelCall("never");
    // Far beyond the 12 frames after which the cancelled call would have come.
    RunFrames(200);
    EXPECT_EQ(std::tuple(game, real, step, call), std::tuple(120, 60, 2, 60));
}

TEST(Countdowns, EndOnTheFrameThatTheirSecondsGiveAtFullAndAtQuarterSpeed) {
    const auto stepsTo = [](bool up, float seconds, float step) {
        float left = seconds, spent = 0;
        // Starts at 1 because the call that ends the loop is a step too, but does not run the
        // loop's body.
        int steps = 1;
        while (!(up ? Time::CountUp(spent, seconds, step) : Time::CountDown(left, step))) ++steps;
        return steps;
    };
    // 0.105 s are 6.3 frames, so 7 steps, and at quarter speed 25.2, so 26.
    const struct {
        float scale;
        int longest;       // frames of pause at full speed
        int stepsBetween;  // that a pause of 0.105 s takes
    } scales[] = {{1, 60 * 60, 7}, {0.25f, 10 * 60, 26}};
    for (const auto& [scale, longest, stepsBetween] : scales) {
        const float step = Time::kFrame * scale;
        for (const bool up : {false, true}) {
            int wrong = 0, first = 0;
            for (int frames = 1; frames <= longest; ++frames) {
                // A pause of a whole number of frames must end exactly on its frame: 3 frames at
                // quarter speed take 12 steps. Thousands of float additions drift, and a single
                // step more or less counts as wrong.
                if (stepsTo(up, float(frames) / 60, step) == RoundToInt(frames / scale)) continue;
                if (wrong++ == 0) first = frames;
            }
            EXPECT_EQ(wrong, 0) << "first at a pause of " << first << " frames, scale " << scale << (up ? " up" : "");
        }
        EXPECT_EQ(stepsTo(false, 0.105f, step), stepsBetween) << "a pause between frames runs into the next";
    }
    float paused = 0.1f;
    // With no time passing, a countdown neither ends nor changes.
    EXPECT_FALSE(Time::CountDown(paused, 0));
    EXPECT_EQ(paused, 0.1f);
}

TEST(Events, SurviveChangesDuringARaiseAndForgetTheDead) {
    struct Listener : Tracked {
        std::string* heard;
        void Hear(int number) { *heard += std::to_string(number); }
    };
    std::string heard;
    auto event = std::make_unique<Event<int>>();
    Listener stays;
    auto dies = std::make_unique<Listener>();
    stays.heard = dies->heard = &heard;

    // Runs first in each raise. The first raise skips the dead listener but still reaches both
    // copies of Hear, "11", though one has just been removed. The second removes the other copy
    // and deletes the event itself, yet finishes its list, "2".
    event->Add(&stays, [&](int number) {
        dies.reset();
        event->Remove(&stays, &Listener::Hear);
        if (number == 2) event.reset();
    });
    event->Add(dies.get(), &Listener::Hear);
    event->Add(&stays, &Listener::Hear);
    event->Add(&stays, &Listener::Hear);
    (*event)(1);
    (*event)(2);
    EXPECT_EQ(heard, "112");
}

TEST(Events, CountTheOwnerlessSubscriptionsThatTheyStillHold) {
    // The count covers the whole process, so the test works with the difference from here.
    const int before = EventBase::OwnerlessCount();
    const auto held = [before] { return EventBase::OwnerlessCount() - before; };
    void (*const plain)(int) = [](int) {};
    const Tracked owner;
    auto event = std::make_unique<Event<int>>();
    event->Add(&owner, [](int) {});
    // A plain function can be named again to remove it; the ownerless lambda below can go only
    // through RemoveAll(nullptr) or with the event.
    event->Add(plain);
    event->Add(nullptr, [](int) {});
    event->Add(&owner, [](int) {});
    EXPECT_EQ(held(), 2) << "the owned are not counted, nor each copy of the list";
    event->Remove(plain);
    EXPECT_EQ(held(), 1);
    event->RemoveAll(nullptr);
    EXPECT_EQ(held(), 0);
    event->Add(plain);
    event.reset();
    EXPECT_EQ(held(), 0) << "they end with their event";
}

TEST(Events, AListenerMayLeaveFromItsOwnHooksWhileARaiseIsUnderWay) {
    const struct {
        const char* what;
        void (*act)(Witness&);
        int heard;  // a raise goes to the subscribers as they stood when it began, unless they have died
    } cases[] = {
        {"hide", [](Witness& w) { w.Object()->SetActive(false); }, 1},
        {"disable", [](Witness& w) { w.SetEnabled(false); }, 1},
        {"destroy now", [](Witness& w) { w.Object()->DestroyNow(); }, 0},
        {"destroy at the end of the frame", [](Witness& w) { w.Object()->Destroy(); }, 1},
    };
    for (const auto& each : cases) {
        Event<int> event;
        const auto actor = Make("a"), listener = Make("b");
        // A raw pointer, because it serves as the key of the subscription and as the hook's
        // capture.
        Witness* leaving = &*listener;
        listener->on["disable"] = [&event, leaving] { event.RemoveAll(leaving); };
        int heard = 0;
        // Subscribed before the listener, so it acts while the listener's turn in the same raise
        // is still to come.
        event.Add(&*actor, [&](int) {
            if (listener) each.act(*listener);
        });
        event.Add(leaving, [&](int) { ++heard; });
        Told();
        event(1);
        // Lets a destruction put off to the end of the frame happen, so that the second raise must
        // find nobody, whichever way the listener left.
        RunFrames(1);
        event(2);
        EXPECT_EQ(heard, each.heard) << each.what;
        const std::string told = Told();
        EXPECT_EQ(told.find("b.disable"), told.rfind("b.disable")) << each.what << ": " << told;
        EXPECT_NE(told.find("b.disable"), std::string::npos) << each.what;
        actor->Object()->DestroyNow();
        if (listener) listener->Object()->DestroyNow();
    }
}

}  // namespace
}  // namespace palisk::test
