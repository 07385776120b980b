/*
 * Keeps a text layout up to date and turns it into a mesh, with the shadow first, then the
 * outline, and the text on top.
 */
#include "engine/ui/Label.h"

namespace palisk {

REGISTER_CLASS(Label, Graphic, text, face, size, minSize, align, wrap, capitals, spacing, lineHeight, shadow, outline,
               edgeColor);
REGISTER_CLASS(RichLabel, Label);

TextLayout& Label::LayoutIn(const Rect& area) {
    const TextStyle style{face, size, minSize, align, wrap, capitals, spacing, lineHeight, ReadsMarkup()};
    if (text != laidText || style != laidStyle || area != laidArea) {
        // Noted before OnLaidOut, so that a listener which asks for Layout() gets this one instead
        // of starting another.
        laidText = text;
        laidStyle = style;
        laidArea = area;
        layout = TextLayout::Make(text, style, area);
        OnLaidOut();
    }
    return layout;
}

void Label::BuildMesh(const PaintContext& context, UiMesh& mesh) {
    const TextLayout& laid = LayoutIn(context.area);
    const Color edge = edgeColor.WithAlpha(edgeColor.a * context.color.a);
    const auto build = [&] {
        mesh.Clear();
        if (shadow > 0) laid.AddTo(mesh, edge, context.pixelsPerUnit, {.offset = {0, -shadow}, .outline = outline});
        if (outline > 0) laid.AddTo(mesh, edge, context.pixelsPerUnit, {.outline = outline});
        laid.AddTo(mesh, context.color, context.pixelsPerUnit);
    };
    build();
    // The pictures just used belong to the old texture, so the whole mesh is built again, once.
    if (Font::MakeRoom()) build();
}

}  // namespace palisk
