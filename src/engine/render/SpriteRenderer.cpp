/*
 * Draws a quad placed by size and pivot, and gives the renderer its own material once a texture
 * has to be set.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawQueue.h"

namespace palisk {

REGISTER_CLASS(SpriteRenderer, Renderer, texture, color, size, pivot);

Mat4 SpriteRenderer::QuadToWorld() const {
    // With pivot 0 and size 2 the quad moves by 1, which puts its lower left corner at the origin.
    return Object()->WorldMatrix() * Compose(Vec3((0.5f - pivot) * size, 0), kNoRotation, Vec3(size, 1));
}

Bounds SpriteRenderer::WorldBounds() const { return Mesh::Quad()->LocalBounds().Transformed(QuadToWorld()); }

void SpriteRenderer::Draw(const Camera&, DrawQueue& queue) {
    if (!SharedMaterial()) SetSharedMaterial(Material::Create("Particles/Alpha"));
    if (texture && SharedMaterial()->GetTexture() != texture) OwnMaterial()->SetTexture("_MainTex", texture);
    queue.AddMesh(*Mesh::Quad(), 0, *SharedMaterial(), QuadToWorld(), color);
}

}  // namespace palisk
