/*
 * Widgets keep no objects of their own: each call reads the mouse at once, returns the new value
 * and appends pieces that Paint later turns into meshes. All of them share the State from
 * ThisFrame, which empties itself at the first call in a new frame. Callers measure from the top
 * left, and OnScreen turns that into the lower left origin of painting and the mouse.
 */
#include "engine/ui/DevGui.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"

namespace palisk::DevGui {

namespace {

constexpr float kRow = 20;       // pixels
constexpr float kTextSize = 13;  // pixels
constexpr float kKnob = 12;      // pixels; also the side of a toggle's box
constexpr Color kPlate{0.05f, 0.07f, 0.1f, 0.8f};
constexpr Color kTrack{1, 1, 1, 0.3f};

struct Piece {
    Rect area;  // from the lower left corner, as it is painted
    Color color;
    std::string text;  // a piece without one is a filled rectangle
    Align align = Align::Left;
};

struct State {
    int frame = -1;
    std::vector<Piece> pieces;
    std::vector<Vec2> groups;
    // Outlives the frame while the mouse button is held. A slider is known by its screen rectangle
    // alone, so one that moves or changes size during a drag loses it.
    std::optional<Rect> draggedSlider;
};

State& ThisFrame() {
    static State state;
    if (state.frame != Time::FrameCount()) {
        state.frame = Time::FrameCount();
        state.pieces.clear();
        state.groups.clear();
        if (!Input::GetMouseButton(0)) state.draggedSlider.reset();
    }
    return state;
}

Vec2 GroupOrigin() { return ThisFrame().groups.empty() ? Vec2() : ThisFrame().groups.back(); }

Rect OnScreen(Rect area) {
    const Vec2 corner = GroupOrigin() + area.Min();
    // On a screen 1080 high and outside any group, a row at y 10 with a height of 20 starts at
    // 1080 - 10 - 20 = 1050 from below.
    return {corner.x, Screen::Height() - corner.y - area.height, area.width, area.height};
}

void Add(Rect area, Color color, std::string_view text = {}, Align align = Align::Left) {
    Canvas::PaintFromNowOn();
    ThisFrame().pieces.push_back({OnScreen(area), color, std::string(text), align});
}

bool IsPressed(Rect area) { return Input::GetMouseButtonDown(0) && OnScreen(area).Contains(Input::MousePosition()); }

}  // namespace

void Box(Rect area, std::string_view title) {
    Add(area, kPlate);
    if (!title.empty()) Add({area.x, area.y, area.width, kRow}, kWhite, title, Align::Center);
}

void Label(Rect area, std::string_view text) {
    if (!text.empty()) Add(area, kWhite, text);
}

bool Toggle(Rect area, bool value, std::string_view text) {
    if (IsPressed(area)) value = !value;
    Add({area.x, area.y + (area.height - kKnob) / 2, kKnob, kKnob}, value ? kWhite : kTrack);
    Label({area.x + kRow, area.y, area.width - kRow, area.height}, text);
    return value;
}

float Slider(Rect area, float value, float min, float max) {
    const Rect onScreen = OnScreen(area);
    const float travel = area.width - kKnob;
    if (IsPressed(area)) ThisFrame().draggedSlider = onScreen;
    if (ThisFrame().draggedSlider == onScreen) {
        // Half a knob is taken off so that the knob's middle follows the pointer: in a slider 120
        // wide, 60 pixels in gives (60 - 6) / 108 = 0.5.
        value = Lerp(min, max, (Input::MousePosition().x - onScreen.x - kKnob / 2) / travel);
    }
    const float middle = area.y + area.height / 2;
    Add({area.x, middle - 2, area.width, 4}, kTrack);
    Add({area.x + travel * InverseLerp(min, max, value), middle - kKnob / 2, kKnob, kKnob}, kWhite);
    return value;
}

// Origins add up, so a nested group is measured from the corner of the one around it.
void BeginGroup(Rect area) { ThisFrame().groups.push_back(GroupOrigin() + area.Min()); }

void EndGroup() {
    if (!ThisFrame().groups.empty()) ThisFrame().groups.pop_back();
}

void Paint(DrawList2D& list) {
    const float zoom = list.Size().y / Screen::Height();
    for (const Piece& piece : ThisFrame().pieces) {
        UiMesh mesh;
        if (piece.text.empty()) {
            mesh.AddQuad(piece.area, {}, piece.color);
        } else {
            // A full glyph sheet may be replaced only before a text is laid out, since the places
            // of glyphs in a mesh hold for one sheet.
            Font::MakeRoom();
            TextLayout::Make(piece.text, {.size = kTextSize, .align = piece.align}, piece.area)
                .AddTo(mesh, piece.color, zoom);
        }
        mesh.Paint(list, {{zoom, 0}, {0, zoom}});
    }
}

}  // namespace palisk::DevGui
