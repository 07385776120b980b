#pragma once

#include "engine/render/Renderer.h"

namespace palisk {

/// A flat unlit picture in the object's xy plane, read from -z. Without a texture it is a plain rectangle.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Texture> texture;
    Color color = kWhite;
    Vec2 size{1, 1};         // metres
    Vec2 pivot{0.5f, 0.5f};  // where the object's origin lies in the picture

    Bounds WorldBounds() const override;
    void Draw(const Camera& camera, DrawQueue& queue) override;

private:
    Mat4 QuadToWorld() const;
};

}  // namespace palisk
