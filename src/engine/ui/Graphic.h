#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiRect.h"

namespace palisk {

class DrawList2D;
class Texture;

struct UiVertex {
    Vec2 position;
    Vec2 uv;  // (0, 0) is the picture's lower left corner
    Color color;
};

/// The triangles of one graphic, measured from its pivot.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::shared_ptr<Texture> texture;  // none draws plain colour

    void Clear();
    void AddQuad(const Rect& area, const Rect& uv, Color color);
    /// Drops whatever lies outside the area.
    void CutTo(const Rect& area);
    void Paint(DrawList2D& list, const Placement& toPixels = {}, float alpha = 1) const;
};

/// What a graphic is asked to fill.
struct PaintContext {
    Rect area;
    Color color;              // the graphic's own, lit up when it is part of a button under the pointer
    float pixelsPerUnit = 1;  // on the screen
};

/// Base of everything that the canvas draws. A disabled one is not drawn.
class Graphic : public Component {
public:
    Color color = kWhite;

    virtual void BuildMesh(const PaintContext& context, UiMesh& mesh) = 0;
};

/// Rewrites the mesh of the graphics on its object, each time they are drawn.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace palisk
