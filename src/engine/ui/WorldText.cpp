#include "engine/ui/WorldText.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"

namespace palisk {

REGISTER_CLASS(WorldText, Renderer, text, face, size, maxWidth, align, color, outlineColor);

namespace {
constexpr float kPictureSize = 32;  // pixels, about what a name tag covers
constexpr float kOutline = 0.07f;   // share of the size
}  // namespace

TextLayout WorldText::Layout() const {
    return TextLayout::Make(text, {.face = face, .size = size, .minSize = size, .align = align},
                            {-maxWidth * ShareOf(align).x, 0, maxWidth, 0});
}

// Asked for by every camera, seen or not, so it guesses generously instead of setting the text.
Bounds WorldText::WorldBounds() const {
    const float reach = size * float(text.size());
    return Bounds{kZero, Vec3(reach)}.Transformed(Object()->WorldMatrix());
}

void WorldText::Draw(const Camera& camera, DrawQueue& queue) {
    const TextLayout layout = Layout();
    UiMesh mesh;
    Font::MakeRoom();
    if (outlineColor.a > 0) layout.AddTo(mesh, outlineColor, kPictureSize / size, {.outline = size * kOutline});
    layout.AddTo(mesh, color, kPictureSize / size);
    if (mesh.indices.empty()) return;

    static const std::shared_ptr<Material> material = Material::Create("Particles/Alpha");
    if (material->GetTexture() != mesh.texture) material->SetTexture("_MainTex", mesh.texture);
    std::vector<Vertex> corners;
    for (const UiVertex& vertex : mesh.vertices)
        corners.push_back({Vec3(vertex.position, 0), kBack, vertex.uv, vertex.color});
    // Seen from its back, the run is mirrored back about the vertical, so that it reads from either side.
    const bool fromBehind = Dot(camera.Object()->Position() - Object()->Position(), Object()->Forward()) > 0;
    const Mat4 toWorld = Object()->WorldMatrix() * Compose(kZero, kNoRotation, {fromBehind ? -1.0f : 1.0f, 1, 1});
    queue.AddTriangles(corners, mesh.indices, *material, toWorld);
}

}  // namespace palisk
