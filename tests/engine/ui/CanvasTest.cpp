/*
 * Builds small user interfaces from JSON, feeds them mouse, keys and text, and checks the
 * resulting rectangles, pixels and events. Input is fed first and then a frame is run, since the
 * frame is what hands it to the components. Drawing is judged from a capture, whose pixels count
 * from the bottom left, ten canvas units to a pixel. The text layout tests need neither canvas nor
 * frame and look at the placed glyphs directly.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/ObjectTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/DevGui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WorldText.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

/// A canvas of 1920 x 1080 units on 192 x 108 pixels.
Ref<SceneObject> SpawnCanvas(const std::string& children) {
    Screen::SetResolution(192, 108, false);
    // The children are spliced between the brackets as they stand, so they have to be JSON objects
    // separated by commas, without brackets of their own.
    return ObjectTree::Spawn(
        ParseJson(R"({"components": ["Canvas", "CanvasScaler", "PointerEvents", "MouseInputModule"], "children": [)" +
                  children + "]}"));
}

// Press and release each get a frame of their own. Fed within one frame, the button would already
// be up again when the components look at it.
void Click(Vec2 pixel) {
    Input::FeedMouseMove(pixel);
    for (const bool held : {true, false}) {
        Input::FeedKey(Key::MouseLeft, held);
        RunFrames(1);
    }
}

// Counts by red alone, which is enough to tell white text from a dark background.
int CountBright(const Texture& picture) {
    return int(std::ranges::count_if(picture.Pixels(), [](Pixel pixel) { return pixel.r > 200; }));
}

TEST(UiRect, PlacesByAnchorAndPivot) {
    const struct {
        const char* rect;
        Vec2 corner, size;
    } cases[] = {
        {R"(["TopLeft", [40, -40], [300, 80]])", {40, 960}, {300, 80}},
        {R"(["Center", 0, 100])", {910, 490}, {100, 100}},
        {R"(["Fill", 0, -20])", {10, 10}, {1900, 1060}},
        {R"(["BottomEdge", [0, 5], [0, 50]])", {0, 5}, {1920, 50}},
        {R"(["Right", [-100, 0], [40, 20], "Center"])", {1800, 530}, {40, 20}},
    };
    // CanvasPosition is where the pivot lies and Area is measured from the pivot, so their sum
    // gives the lower left corner. In the first case the pivot is at (40, 1080 - 40) and the area
    // reaches 80 down, to y 960. In the last one the anchor is at (1920, 540), the centre pivot at
    // (1820, 540) and the corner half a size away, at (1800, 530).
    for (const auto& each : cases) {
        const auto canvas =
            SpawnCanvas(fmt::format(R"({{"children": [{{"components": [{{"UiRect": {}}}]}}]}})", each.rect));
        const Ref<UiRect> rect = canvas->GetComponentInChildren<UiRect>();
        EXPECT_LT(Distance(rect->CanvasPosition() + rect->Area().Min(), each.corner), 0.01f) << each.rect;
        EXPECT_LT(Distance(rect->Area().Size(), each.size), 0.01f) << each.rect;

        // This scales the parent, not the rectangle itself. The width must still read back in the
        // rectangle's own units, while the position has to be converted through the parent's scale
        // to land on (7, 9) of the canvas.
        canvas->Child(0)->SetLocalScale(Vec3(0.5f));
        rect->SetWidth(160);
        rect->SetCanvasPosition({7, 9});
        EXPECT_NEAR(rect->Area().width, 160, 0.01f) << each.rect;
        EXPECT_LT(Distance(rect->CanvasPosition(), Vec2(7, 9)), 0.01f) << each.rect;
    }
}

TEST(Canvas, DrawsWithoutACameraInOrderWithFillClipAndGroupAlpha) {
    // A quarter of the 192 pixel wide top plate ends at x 48, between the samples at 46 and 50.
    // The clipped group ends at x 40 and mixes its green half and half with the blue behind. The
    // last plate is a ring around (172, 20) with radius 20 and stroke 6: x 155 hits it, its centre
    // is open, and (153, 1) lies outside the round corner. The bare Image must leave no trace at
    // any sample.
    SpawnCanvas(R"(
        {"components": [{"Plate": {"color": "#0000ff"}}]},
        {"components": ["Image"]},
        {"components": [{"UiRect": ["TopEdge", 0, [0, 200]]}, {"Plate": {"color": "#ff0000", "fillAmount": 0.25}}]},
        {"components": [{"UiRect": ["BottomLeft", 0, 400]}, "UiClip", {"CanvasGroup": {"alpha": 0.5}}],
         "children": [{"components": [{"UiRect": ["Center", 0, 4000]}, {"Plate": {"color": "#00ff00"}}]}]},
        {"components": [{"UiRect": ["BottomRight", 0, 400]}, {"Plate": {"radius": 200, "stroke": 60}}]})");
    const struct {
        int x, y;
        Vec3 color;
    } cases[] = {{46, 100, {1, 0, 0}}, {50, 100, {0, 0, 1}}, {38, 20, {0, 0.5f, 0.5f}}, {42, 20, {0, 0, 1}},
                 {155, 20, {1, 1, 1}}, {172, 20, {0, 0, 1}}, {153, 1, {0, 0, 1}}};
    // The second round reads the same places at twice the size, so layout and clipping have to
    // scale along with the picture.
    for (const int zoom : {1, 2}) {
        const auto picture = Graphics::CaptureScreen(zoom);
        for (const auto& [x, y, color] : cases) {
            const Color seen = picture->GetPixel(x * zoom, y * zoom);
            EXPECT_TRUE(Near({seen.r, seen.g, seen.b}, color, 0.02f)) << x << ", " << y << " at zoom " << zoom;
        }
    }
}

TEST(Canvas, KeepsDrawingTextWhenTheGlyphTextureFillsUp) {
    SpawnCanvas(R"({"components": [{"Label": {"text": "Hi", "size": 600}}]})");
    const int bright = CountBright(*Graphics::CaptureScreen());
    ASSERT_GT(bright, 200);
    // Asks for 44 sizes of 94 characters, 4136 pictures in all, to use up the shared glyph texture
    // between the two captures.
    for (int size = 176; size > 0; size -= 4) {
        for (char32_t letter = '!'; letter <= '~'; ++letter) Font::Picture(Font::Find(Typeface::Bold, letter), size);
    }
    // Twice the zoom should light about four times the pixels; asking for three leaves room for
    // the edges.
    EXPECT_GT(CountBright(*Graphics::CaptureScreen(2)), 3 * bright);
}

TEST(Pointer, PressesOnlyTheTopmostLiveCatcher) {
    // Later siblings lie on top. Over is 800 units at scale 0.5 and so covers 40 pixels: (30, 30)
    // hits it, while (50, 30) falls through to Under. Off cannot be pressed but still keeps the
    // press at (180, 100) from Under. Veil comes last and lets everything through.
    const auto canvas = SpawnCanvas(R"(
        {"name": "Under", "components": ["Button", "PointerTrigger"]},
        {"name": "Over", "scale": 0.5, "components": [{"UiRect": ["BottomLeft", 0, 800]}, "Button", "PointerTrigger"]},
        {"name": "Off", "components": [{"UiRect": ["TopRight", 0, 400]}, {"Button": {"interactable": false}}, "PointerTrigger"]},
        {"name": "Veil", "components": ["PointerTrigger", {"CanvasGroup": {"catchesPointer": false}}]})");
    std::string pressed;
    for (const auto& trigger : canvas->GetComponentsInChildren<PointerTrigger>()) {
        // Appends instead of assigning, so a press delivered to two triggers would show as two
        // names.
        trigger->OnDown.Add(trigger.Get(), [&](const PointerData& pointer) { pressed += pointer.over->name; });
    }
    for (const auto& [pixel, name] : {std::pair{Vec2(30, 30), "Over"}, {{50, 30}, "Under"}, {{180, 100}, ""}}) {
        pressed.clear();
        Click(pixel);
        EXPECT_EQ(pressed, name);
    }
}

TEST(TextField, TakesWholeCharactersOncePressed) {
    const auto field = SpawnCanvas(R"({"components": [{"TextField": {"characterLimit": 3}}],
                                       "children": [{"name": "Text", "components": ["Label"]}]})")
                           ->GetComponentInChildren<TextField>();
    // Nothing is focused yet, so this text must be lost and must not turn up after the click
    // either.
    Input::FeedText("lost");
    RunFrames(1);
    Click({50, 50});
    Input::FeedText("Zoë!");
    RunFrames(1);
    // The limit counts characters and not bytes: ë takes two bytes in UTF-8, so the text kept is
    // four bytes long and the exclamation mark is the one dropped. Backspace then has to remove
    // both bytes of ë.
    EXPECT_EQ(field->text, "Zoë");
    Input::FeedKey(Key::Backspace, true);
    RunFrames(1);
    EXPECT_EQ(field->text, "Zo");
}

TEST(TextLayout, NeverLeavesItsRectangle) {
    const Rect area{0, 0, 300, 100};
    const unsigned ellipsis = Font::Find(Typeface::Text, U'…').index;
    const struct {
        std::string text;
        bool wrap;
        int lines;
        bool shrunk, cut;
    } cases[] = {
        {"Short", false, 1, false, false},
        {"Two\nlines", false, 2, false, false},
        {"Words that need wrapping", true, 2, false, false},
        {"Only a little too long", false, 1, true, false},
        {std::string(80, 'W'), true, 1, true, true},
        {"a\nb\nc\nd\ne\nf", false, 3, true, true},
        {"bad \xff\xe2\x82 bytes", false, 1, false, false},
    };
    for (const auto& each : cases) {
        const TextLayout layout = TextLayout::Make(each.text, {.size = 40, .wrap = each.wrap}, area);
        EXPECT_LE(layout.extent.x, area.width + 0.1f) << each.text;
        EXPECT_LE(layout.extent.y, area.height + 0.1f) << each.text;
        EXPECT_EQ(layout.lines, each.lines) << each.text;
        EXPECT_EQ(layout.glyphs.back().glyph.index == ellipsis, each.cut) << each.text;
        // The broken bytes only have to stay on one line within the area; whether that takes a
        // smaller size is left open.
        if (!each.text.starts_with("bad")) {
            EXPECT_EQ(layout.size < 40, each.shrunk) << each.text;
        }
    }
}

TEST(TextLayout, ReadsMarksOnlyWhenAsked) {
    const std::string text = "<color=#ff0000>a</color><x>";
    EXPECT_EQ(TextLayout::Make(text, {}, {}).glyphs.size(), text.size());
    const TextLayout marked = TextLayout::Make(text, {.markup = true}, {});
    // The colour mark and its end vanish, leaving the a and the three characters of <x>, which is
    // no known mark and is set as plain text. The empty area passed here sets no limit, so no
    // glyph is cut.
    ASSERT_EQ(marked.glyphs.size(), 4u);
    EXPECT_EQ(marked.glyphs[0].tint, Color(1, 0, 0));
    EXPECT_EQ(marked.glyphs[1].tint, kWhite);
}

TEST(TextLayout, SetsCapitalsAsTheirScriptWritesThem) {
    const struct {
        const char* text;
        const char* capitals;
    } cases[] = {
        {"Zoë", "ZOË"},
        {"Ζωή", "ΖΩΗ"},  // Greek drops the tonos in capitals
        {"Άέήίόύώ", "ΑΕΗΙΟΥΩ"},
        {"ΐΰ", "ΪΫ"},  // and keeps the diaeresis
    };
    // Compares which glyphs were chosen, so the text set with the capitals option must match its
    // written-out capitals set without it.
    const auto indices = [](const TextLayout& layout) {
        std::vector<unsigned> found;
        for (const PlacedGlyph& placed : layout.glyphs) found.push_back(placed.glyph.index);
        return found;
    };
    for (const auto& [text, capitals] : cases) {
        EXPECT_EQ(indices(TextLayout::Make(text, {.face = Typeface::Bold, .capitals = true}, {})),
                  indices(TextLayout::Make(capitals, {.face = Typeface::Bold}, {})))
            << text;
    }
}

TEST(WorldText, IsSeenByACamera) {
    Screen::SetResolution(192, 108, false);
    const auto camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    camera->background = Camera::Background::Color;
    camera->Object()->SetPosition({0, 0, -1});
    const auto tag = SceneObject::Create("Tag")->AddComponent<WorldText>();
    // An empty tag shows nothing bright, so the pixels counted below can only come from the text.
    EXPECT_EQ(CountBright(*Graphics::CaptureScreen()), 0);
    tag->text = "Ann";
    EXPECT_GT(CountBright(*Graphics::CaptureScreen()), 300);
}

TEST(DevGui, SliderFollowsADragThatBeganOnIt) {
    Screen::SetResolution(192, 108, false);
    float value = 0;
    // One frame of an immediate interface: the slider gets the old value and returns the new one.
    // The mouse counts y from the bottom and the group from the top, so mouse y 90 is 108 - 90 =
    // 18 down, inside the slider's 8 to 28.
    const auto frame = [&](Vec2 mouse, bool held) {
        Input::FeedMouseMove(mouse);
        Input::FeedKey(Key::MouseLeft, held);
        RunFrames(1);
        DevGui::BeginGroup({10, 8, 150, 50});
        value = DevGui::Slider({0, 0, 112, 20}, value, 0, 10);
        DevGui::EndGroup();
        return value;
    };
    EXPECT_EQ(frame({66, 90}, false), 0);
    // The slider runs from x 10 to 122, so the mouse at 66 is halfway and gives 5. Held and
    // dragged to 190 it stops at 10, even though the mouse has left the slider, and after the
    // release it no longer follows.
    EXPECT_NEAR(frame({66, 90}, true), 5, 0.01f);
    EXPECT_EQ(frame({190, 5}, true), 10);
    EXPECT_EQ(frame({66, 90}, false), 10);
}

}  // namespace
}  // namespace palisk::test
