/*
 * Plays tweens and text effects on small objects built from JSON and reads the visible result
 * after a set time. Spawn puts component fragments into an object, so a test states just the
 * settings it is about. The tests rely on the default ZTweenAlpha, which runs evenly from 1 to 0
 * in one second.
 */
#include "engine/assets/ObjectTree.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/interface/Interface.h"
#include "framework/tweens/GraphicTweens.h"
#include "framework/widgets/TextEffects.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

// Both arguments are the inside of a JSON array, so several entries are separated by commas and an
// empty string means none.
Ref<SceneObject> Spawn(const std::string& components, const std::string& children = "") {
    return ObjectTree::Spawn(
        ParseJson(fmt::format(R"({{"components": [{}], "children": [{}]}})", components, children)));
}

float AlphaOf(Ref<SceneObject> object) { return object->GetComponent<Graphic>()->color.a; }

TEST(Tween, EachKindLandsExactlyOnItsEndAndCanBePlayedAgain) {
    using Object = Ref<SceneObject>;
    const struct {
        const char* components;
        float (*read)(Object);
        float from, to;
    } cases[] = {
        {R"("Plate", {"ZTweenAlpha": {"from": 0.1, "to": 0.7}})", AlphaOf, 0.1f, 0.7f},
        {R"("CanvasGroup", "ZTweenAlpha")", [](Object o) { return o->GetComponent<CanvasGroup>()->alpha; }, 1, 0},
        {R"("Plate", {"ZTweenColor": {"to": "#000000"}})", [](Object o) { return o->GetComponent<Plate>()->color.g; },
         1, 0},
        {R"({"ZTweenScale": {"from": 3, "to": 1.1}})", [](Object o) { return o->LocalScale().x; }, 3, 1.1f},
        {R"("UiRect", "ZTweenWidth")", [](Object o) { return UiRect::Of(o)->size.x; }, 100, 0},
        {R"("UiRect", {"ZTweenPosition": {"to": [0, 9]}})", [](Object o) { return UiRect::Of(o)->position.y; }, 0, 9},
        {R"("Camera", {"ZTweenFOV": {"to": 20}})", [](Object o) { return o->GetComponent<Camera>()->fieldOfView; }, 50,
         20},
    };
    // Tweens ignore the time scale by default, so they must finish even while it is 0.
    Time::SetScale(0);
    for (const auto& each : cases) {
        const Object object = Spawn(each.components);
        for (int pass = 0; pass < 2; ++pass) {
            // On the second pass this runs right after PlayZTweens, with no frame in between:
            // playing again has to put the start value back at once.
            EXPECT_EQ(each.read(object), each.from) << each.components;
            RunSeconds(1.1f);
            // Compared exactly, so the last step must set the end value itself and not a rounded
            // sum close to it.
            EXPECT_EQ(each.read(object), each.to) << each.components;
            EXPECT_FALSE(object->GetComponent<ZTweener>()->IsEnabled());
            Interface::PlayZTweens(object);
        }
    }
}

TEST(Tween, KeepsTimeByItsStyle) {
    // With a delay of 0.5, 0.75 seconds leave 0.25 of running and an alpha of 0.75. A loop at 1.25
    // is again 0.25 into a round. PingPong at 1.25 is on its way back at 0.25, and at 2.25 it is
    // going out again at 0.75. A duration of 0 lands on the end.
    const struct {
        const char* settings;
        float timeScale, after, alpha;
    } cases[] = {
        {R"("startDelay": 0.5)", 1, 0.75f, 0.75f},       {R"("playStyle": "Loop")", 1, 1.25f, 0.75f},
        {R"("playStyle": "PingPong")", 1, 1.25f, 0.25f}, {R"("playStyle": "PingPong")", 1, 2.25f, 0.75f},
        {R"("ignoreTimescale": false)", 0.9f, 0.5f, 1},  {R"("duration": 0)", 1, 0.1f, 0},
    };
    for (const auto& each : cases) {
        Time::SetScale(each.timeScale);
        const auto object =
            Spawn(fmt::format(R"("Plate", {{"ZTweenAlpha": {{{}}}}})", each.settings), R"({"components": ["Label"]})");
        RunSeconds(each.after);
        EXPECT_NEAR(AlphaOf(object), each.alpha, 0.06f) << each.settings;
        // The tween takes the graphics of child objects along.
        EXPECT_EQ(AlphaOf(object->Child(0)), AlphaOf(object));
    }
}

TEST(Tween, ReversesFromWhereItStandsAndResetsToItsStart) {
    const auto object = Spawn(R"("Plate", "ZTweenAlpha")");
    RunSeconds(0.7f);
    object->GetComponent<ZTweener>()->PlayReverse();
    RunSeconds(0.5f);
    // The way back takes a full second from wherever it begins: from 0.3, half of it gives 0.3 +
    // 0.7 * 0.5 = 0.65.
    EXPECT_NEAR(AlphaOf(object), 0.65f, 0.03f);
    Interface::ResetZTweens(object);
    RunSeconds(0.5f);
    // Half a second after the reset the value is still 1, so resetting also stops the tween.
    EXPECT_EQ(AlphaOf(object), 1);
}

TEST(Tween, BlinksItsCountAndThenRests) {
    for (const bool deactivate : {false, true}) {
        // fmt writes a bool as true or false, which is valid JSON as it stands.
        const auto plate =
            Spawn(fmt::format(R"("Plate", {{"ZTweenBlink": {{"count": 2, "deactivateWhenDone": {}}}}})", deactivate))
                ->GetComponent<Plate>();
        int timesHidden = 0;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            const bool wasShown = plate->IsEnabled();
            RunFrames(1);
            // Counts the frames in which the plate goes from shown to hidden. The flag does not
            // change that number, only the state in which the plate is left.
            timesHidden += wasShown && !plate->IsEnabled();
        }
        EXPECT_EQ(timesHidden, 2);
        EXPECT_EQ(plate->IsEnabled(), !deactivate);
    }
}

TEST(TextEffects, TypeWriterPausesAfterACommaAndRestoresItsText) {
    // The é takes two bytes in UTF-8 but must be typed as one letter.
    const auto label = Spawn(R"({"Label": {"text": "é,ab."}}, "UITextTypeWriter")")->GetComponent<Label>();
    RunSeconds(0.7f);
    EXPECT_EQ(label->text, "é,");
    RunSeconds(0.15f);
    EXPECT_EQ(label->text, "é,a");
    // Switching the object off in the middle of typing must bring back the whole text.
    label->Object()->SetActive(false);
    EXPECT_EQ(label->text, "é,ab.");
}

TEST(TextEffects, WaveStaysAroundTheBaseLineWhenTheTextChanges) {
    const auto label = Spawn(R"({"RichLabel": {"text": "A"}}, "AnimatedTextHeaderScript")")->GetComponent<Label>();
    // Read before any frame has run, while the letter is still at rest.
    const float baseLine = label->Layout().glyphs[0].pen.y;
    label->text = "Wave";
    RunSeconds(2);
    // The fourth letter swings by 5 around the line measured for the old text, and 0.3 is its lead
    // in phase. If the new text were measured while displaced, the wave would drift.
    EXPECT_NEAR(label->Layout().glyphs[3].pen.y - baseLine, 5 * std::sin((Time::Now() + 0.3f) * 10), 0.01f);
}

}  // namespace
}  // namespace palisk::test
