/*
 * Runs animators, a clip player and a timeline director for counted frames, then compares poses,
 * events and state with values that follow from those counts. The animator tests share a fixture
 * whose object and state graph come from one JSON text, with an Ear on the same object recording
 * the events. A frame is a sixtieth of a second at full speed.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Timeline.h"
#include "engine/assets/ObjectTree.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

struct Ear : Component, IAnimationListener {
    std::string heard;
    void OnAnimationEvent(std::string_view name) override {
        heard += fmt::format("{} ", name);
        // The listener, its object and the animator that is sending the event all go during this
        // call, so nothing after it may touch a member.
        if (name == "Vanish") Object()->DestroyNow();
    }
};

class AnimatorTest : public testing::Test {
protected:
    Ref<SceneObject> figure = ObjectTree::Spawn(ParseJson(R"({"name": "Figure",
        "children": [{"name": "Body", "children": [{"name": "Arm", "position": [1, 0, 0]}]}],
        "components": [{"Animator": {"graph": {
            "bools": ["Run"], "triggers": ["Fire", "Hit"], "floats": {"Haste": 1},
            "states": [
                {"name": "Idle"},
                {"name": "Run", "clip": {"length": 0.5, "loop": true, "events": [[0.25, "Step"]],
                                         "tracks": {"Arm": {"position": [[0, 0, 2, 0]]}}}},
                {"name": "Fire", "tag": "Busy", "speedParameter": "Haste",
                 "clip": {"length": 1, "events": [[0, "Start"], [1, "End"]],
                          "tracks": {"Arm": {"rotation": [[0, 0, 0, 0], [1, 0, 450, 0]]}}}},
                {"name": "Hit", "clip": {"length": 0.2}},
                {"name": "Gone", "clip": {"events": [[0, "Vanish"], [0, "TooLate"]]}}],
            "transitions": [
                {"to": "Fire", "when": ["Fire"], "fade": 0},
                {"from": ["Fire"], "to": "Hit", "when": ["Hit"]},
                {"from": ["Hit"], "to": "Idle", "exitTime": 1},
                {"to": "Run", "when": ["Run"], "fade": 0.5},
                {"from": ["Run"], "to": "Idle", "when": ["!Run"]}]}}}]})"));
    // Members are initialised in the order of declaration, so figure has to stay above those that
    // look things up on it.
    Ref<Animator> animator = figure->GetComponent<Animator>();
    Ref<Ear> ear = figure->AddComponent<Ear>();
    Ref<SceneObject> arm = figure->FindDeep("Arm");
};

TEST_F(AnimatorTest, FadesIntoALoopAndBackToRestWithoutTouchingWhatIsNotKeyed) {
    // No clip keys the scale, so this value must survive both fades.
    arm->SetLocalScale(kZero);
    animator->SetBool("Run", true);
    // 15 frames are 0.25 s, half of the 0.5 s fade. The key is an offset from the rest position
    // (1, 0, 0), so half of its 2 gives y = 1.
    RunFrames(15);
    EXPECT_TRUE(Near(arm->LocalPosition(), {1, 1, 0}));
    // After 60 frames in all, the 0.5 s loop has passed its event at 0.25 s and again at 0.75 s.
    RunFrames(45);
    EXPECT_TRUE(Near(arm->LocalPosition(), {1, 2, 0}));
    EXPECT_EQ(ear->heard, "Step Step ");

    animator->SetBool("Run", false);
    RunFrames(10);
    EXPECT_TRUE(Near(arm->LocalPosition(), {1, 0, 0}));
    EXPECT_EQ(arm->LocalScale(), kZero);
}

TEST_F(AnimatorTest, AOneShotSendsEachEventOnceAndHoldsItsEndWhileTimeRunsOn) {
    animator->SetFloat("Haste", 2);
    animator->SetTrigger("Fire");
    // Haste doubles the speed, so the normalized time of the 1 s clip reaches 2 while the pose
    // stays at the last key. Its 450 degrees are a full turn and 90 more, which points forward to
    // the right.
    RunFrames(60);
    EXPECT_TRUE(animator->HasTag("Busy"));
    EXPECT_NEAR(animator->NormalizedTime(), 2, 1e-3);
    EXPECT_TRUE(Near(arm->Forward(), kRight));
    EXPECT_EQ(ear->heard, "Start End ");

    animator->Play("Base Layer.Fire");
    EXPECT_EQ(animator->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, TriggersWaitUntilUsedAndAnInterruptedClipFallsSilent) {
    // Idle has no transition on Hit, so the trigger stays set until Fire, which has one, is the
    // current state.
    animator->SetTrigger("Hit");
    RunFrames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    for (int shot = 0; shot < 2; ++shot) {
        // The second shot comes long before the clip's End at 1 s, so Start is heard twice and End
        // not at all.
        animator->SetTrigger("Fire");
        RunFrames(1);
    }
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Hit"));
    RunSeconds(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(ear->heard, "Start Start ");
}

TEST_F(AnimatorTest, SurvivesBeingDestroyedByItsOwnEvent) {
    animator->Play("Gone");
    RunFrames(2);
    EXPECT_FALSE(figure);
}

TEST(AnimatorGraph, RejectsNamesThatItDoesNotDeclare) {
    for (const char* transition : {R"({"to": "Nowhere"})", R"({"to": "Idle", "when": ["!Typo"]})"}) {
        AnimatorGraph graph;
        // Reading the JSON must succeed, as a throw here would fail the test; the names are
        // checked in OnLoaded.
        FromJson(ParseJson(fmt::format(R"({{"states": [["Idle"]], "transitions": [{}]}})", transition)), graph);
        EXPECT_THROW(graph.OnLoaded(), std::runtime_error) << transition;
    }
}

TEST(ClipPlayer, PlaysOnGameTimeAndStartsAgainFromTheFirstPose) {
    const auto door = ObjectTree::Spawn(ParseJson(R"({"position": [5, 0, 0], "components": [{"ClipPlayer": {
        "clip": {"tracks": {".": {"position": [[0, 0, 0, 0], [1, 0, 6, 0]], "linear": true}}}}}]})"));
    const auto player = door->GetComponent<ClipPlayer>();
    Time::SetScale(0.5f);
    // At half speed 60 frames give 0.5 s of game time, hence y = 3. The tolerance of 0.06 leaves
    // room for one frame's travel, 6 * 0.5 / 60 = 0.05.
    RunFrames(60);
    EXPECT_TRUE(Near(door->Position(), {5, 3, 0}, 0.06f));
    RunFrames(70);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    RunFrames(1);
    // The keys count from the door's own position, x = 5 and y = 0, and not from where the first
    // run ended.
    EXPECT_TRUE(Near(door->Position(), {5, 0.05f, 0}));
}

/// Writes what happens to it into its asset: "[" for the start, "]" for the stop, and each frame's binding.
struct DiaryClip : TimelineClipAsset {
    struct Behaviour : TimelineBehaviour {
        // Refers to the string inside the asset, so the asset has to outlive its behaviours.
        std::string& diary;
        explicit Behaviour(std::string& into) : diary(into) {}
        void OnStart() override { diary += '['; }
        void OnStop() override { diary += ']'; }
        void OnEvaluate(Ref<Component> bound) override { diary += bound ? 'b' : '-'; }
    };
    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Ref<SceneObject>) const override {
        return std::make_unique<Behaviour>(diary);
    }
    double Duration() const override { return length; }

    double length = 0;
    mutable std::string diary;
};

TEST(TimelineDirector, RunsEveryClipAtLeastOnceAndStopsTheRunningOnesOnReplay) {
    const auto instant = std::make_shared<DiaryClip>(), lasting = std::make_shared<DiaryClip>();
    lasting->length = 10;
    const auto track = std::make_shared<TimelineTrack>();
    // Frames fall at about 0.017, 0.033 and 0.05 s. The instant clip, with no length at 0.02 s,
    // lies between two of them and must still start, evaluate and stop once.
    track->clips = {{0.02, instant}, {0.04, lasting}};
    const auto director = SceneObject::Create("Director")->AddComponent<TimelineDirector>();
    director->timeline = std::make_shared<Timeline>();
    director->timeline->tracks = {track};

    director->Play();
    RunFrames(4);
    director->Bind(track, director);
    // Replaying stops the lasting clip, which writes its "]", and starts the time over. The third
    // frame, at 0.05 s, is then the first past 0.04 s, so the clip ends on "[b".
    director->Play();
    RunFrames(3);
    EXPECT_EQ(instant->diary, "[-][b]");
    EXPECT_EQ(lasting->diary, "[--][b");
    director->Stop();
}

}  // namespace
}  // namespace palisk::test
