/*
 * Turns a rectangle into the mesh of a picture or a shape. Image::BuildMesh turns away empty
 * areas, sets the texture, lets the virtual BuildShape add the triangles and then cuts them to the
 * filled share, so Plate gets its fill without code of its own. RawImage stands outside this path
 * and adds a single quad.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace palisk {

REGISTER_CLASS(Image, Graphic, sprite, fit, slice, fillAmount, fillFrom);
REGISTER_CLASS(Plate, Image, radius, slant, stroke, blur, shade, sideways);
REGISTER_CLASS(RawImage, Graphic, texture, uvRect);

namespace {

constexpr Rect kWholePicture{0, 0, 1, 1};
constexpr float kSpritePixelsPerUnit = 100;

Rect Centered(const Rect& around, Vec2 size) {
    const Vec2 corner = around.Center() - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

void AddNineSlices(UiMesh& mesh, const Rect& area, Vec2 pictureSize, float slice, Color color) {
    // Capped at half the area, so that opposite borders meet instead of crossing in a small
    // rectangle. With a slice of 20, an area 30 wide gets borders of 15 and a middle column of no
    // width.
    const Vec2 border = glm::min(Vec2(slice), area.Size() / 2.0f);
    const Vec2 uvBorder = slice / pictureSize;
    const Vec2 lines[] = {area.Min(), area.Min() + border, area.Max() - border, area.Max()};
    const Vec2 uvLines[] = {Vec2(0), uvBorder, 1.0f - uvBorder, Vec2(1)};
    const auto cell = [](const Vec2* at, int x, int y) {
        return Rect{at[x].x, at[y].y, at[x + 1].x - at[x].x, at[y + 1].y - at[y].y};
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) mesh.AddQuad(cell(lines, x, y), cell(uvLines, x, y), color);
    }
}

/// The area up to the fill's edge. On its other three sides it reaches far out, to spare slants and soft edges.
Rect FilledPart(const Rect& area, float amount, Image::FillFrom from) {
    const int axis = from == Image::FillFrom::Left || from == Image::FillFrom::Right ? 0 : 1;
    const float margin = area.width + area.height;
    Vec2 low = area.Min() - margin;
    Vec2 high = area.Max() + margin;
    if (from == Image::FillFrom::Left || from == Image::FillFrom::Bottom) {
        high[axis] = area.Min()[axis] + area.Size()[axis] * amount;
    } else {
        low[axis] = area.Max()[axis] - area.Size()[axis] * amount;
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    const Ref<CanvasScaler> scaler = Object()->GetComponentInParent<CanvasScaler>();
    const Vec2 size = sprite->Size() * (scaler ? scaler->referencePixelsPerUnit / kSpritePixelsPerUnit : 1);
    const Ref<UiRect> rect = UiRect::Of(Object());
    rect->SetWidth(size.x);
    rect->SetHeight(size.y);
}

void Image::BuildMesh(const PaintContext& context, UiMesh& mesh) {
    // The shapes divide by the area's size or by its stretch, so an empty area must not get past
    // here.
    if (fillAmount <= 0 || context.area.width <= 0 || context.area.height <= 0) return;
    if (sprite) mesh.texture = sprite->texture;
    BuildShape(context, mesh);
    if (fillAmount < 1) mesh.CutTo(FilledPart(context.area, fillAmount, fillFrom));
}

void Image::BuildShape(const PaintContext& context, UiMesh& mesh) const {
    if (!sprite) return;
    const Rect& area = context.area;
    const Vec2 stretch = area.Size() / sprite->Size();
    if (fit == Fit::Contain) {
        mesh.AddQuad(Centered(area, sprite->Size() * std::min(stretch.x, stretch.y)), kWholePicture, context.color);
    } else if (fit == Fit::Cover) {
        // The quad fills the area and the crop is made in texture coordinates. An area of 200 x
        // 100 and a sprite of 100 x 100 give a stretch of (2, 1); divided by 2, that shows the
        // full width and the middle half of the height, from 0.25 to 0.75.
        mesh.AddQuad(area, Centered(kWholePicture, stretch / std::max(stretch.x, stretch.y)), context.color);
    } else if (slice > 0) {
        AddNineSlices(mesh, area, sprite->Size(), slice, context.color);
    } else {
        mesh.AddQuad(area, kWholePicture, context.color);
    }
}

// The shape is a nest of outlines, each the rounded rectangle drawn in by some distance and each with its own opacity.
// The bands between them blend from one to the next, which smooths the edges without multisampling.
void Plate::BuildShape(const PaintContext& context, UiMesh& mesh) const {
    const Rect& area = context.area;
    const Vec2 half = area.Size() / 2.0f;
    const float deepest = std::min(half.x, half.y);
    const float corner = std::min(radius, deepest);
    const bool square = corner == 0 && slant == 0 && blur == 0;  // upright edges must meet their neighbours exactly
    // Half the width of the edge's ramp, which covers at least one screen pixel: at 2 pixels per
    // unit and no blur it runs from 0.25 units outside the edge to 0.25 inside.
    const float soft = square ? 0 : std::max(blur, 1 / context.pixelsPerUnit) / 2;
    const int steps =
        corner + blur == 0 ? 0 : Clamp(int(std::sqrt((corner + blur) * context.pixelsPerUnit)) + 2, 3, 24);
    const auto perOutline = std::uint32_t(4 * (steps + 1));

    const auto addOutline = [&](float inset, float opacity) {
        const auto first = std::uint32_t(mesh.vertices.size());
        inset = std::min(inset, deepest);
        // The radius of this outline's corners. With a half size of 50 x 30 and a corner of 10, an
        // inset of 4 gives a bend of 6 and a hub of (40, 20), the same hub as without an inset, so
        // the outlines share their corner centres. Once the inset passes the radius, the bend
        // counts as 0 and the hub moves inwards.
        const float bend = steps == 0 ? 0 : std::min(std::max(corner, soft), deepest) - inset;
        const Vec2 hub = half - inset - std::max(bend, 0.0f);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Vec2 side(quarter == 0 || quarter == 3 ? 1 : -1, quarter < 2 ? 1 : -1);
            for (int step = 0; step <= steps; ++step) {
                const float angle = (quarter + float(step) / std::max(steps, 1)) * kPi / 2;
                const Vec2 offset = hub * side + Vec2(std::cos(angle), std::sin(angle)) * std::max(bend, 0.0f);
                const Vec2 uv = offset / area.Size() + 0.5f;
                const Color tone = context.color * Lerp(kWhite, shade, sideways ? uv.x : 1 - uv.y);
                mesh.vertices.push_back({area.Center() + offset + Vec2(offset.y * slant, 0), glm::clamp(uv, 0.0f, 1.0f),
                                         tone.WithAlpha(tone.a * opacity)});
            }
        }
        // Joins the outline to the one before it, point by point, which needs the same number of
        // points in both. The first outline is known by starting at vertex 0, so the mesh must
        // come in empty.
        for (std::uint32_t i = 0; first > 0 && i < perOutline; ++i) {
            const std::uint32_t a = first + i, b = first + (i + 1) % perOutline;
            mesh.indices.insert(mesh.indices.end(), {a - perOutline, b - perOutline, b, a - perOutline, b, a});
        }
        return first;
    };

    if (!square) addOutline(-soft, 0);
    if (blur > 0) {  // two more stops bend the ramp into an S
        // A straight ramp would have 0.25 and 0.75 at these two places.
        addOutline(-soft / 2, 0.14f);
        addOutline(soft / 2, 0.86f);
    }
    const std::uint32_t inner = addOutline(soft, 1);
    if (stroke > 0) {
        // A stroke of 4 with soft at 0.25 is solid from 0.25 to 3.75 and gone at 4.25. For a very
        // thin stroke the second outline stays at soft, so that the outlines do not run backwards.
        addOutline(std::max(stroke - soft, soft), 1);
        if (!square) addOutline(stroke + soft, 0);
    } else {
        for (std::uint32_t i = 2; i < perOutline; ++i)
            mesh.indices.insert(mesh.indices.end(), {inner, inner + i - 1, inner + i});
    }
}

void RawImage::BuildMesh(const PaintContext& context, UiMesh& mesh) {
    mesh.texture = texture;
    mesh.AddQuad(context.area, uvRect, context.color);
}

}  // namespace palisk
