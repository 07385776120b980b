// Pictures thrown onto whatever meshes lie in a box, along the object's z axis. They wrap over uneven ground, cost no
// more than the triangles they cover, and work at every quality.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace palisk {

/// Base of the projecting renderers: cuts the covered triangles out of the meshes in a box, and keeps them until the
/// box or one of those meshes moves.
class ProjectingRenderer : public Renderer {
public:
    int receiverMask = Layers::kAll;  // the layers it lands on

    Bounds WorldBounds() const override;
    void Draw(const Camera& camera, DrawQueue& queue) override;
    /// In the world, three corners a triangle, with UVs across the box.
    const std::vector<Vertex>& CoveredTriangles();

protected:
    /// Takes the unit cube around the origin to the projected box.
    virtual Mat4 BoxToWorld() const = 0;
    /// Null draws nothing.
    virtual const Material* ProjectedMaterial() { return SharedMaterial().get(); }

    Ref<SceneObject> spared;  // nothing lands on this object or below it

private:
    struct Receiver {
        Ref<Renderer> renderer;
        std::uint32_t pose;
    };
    bool IsCutCurrent(const Mat4& box) const;

    Mat4 cutBox{0};
    std::vector<Receiver> receivers;
    std::vector<Vertex> corners;
};

/// A mark on surfaces. The box is the object's unit cube, so its scale is the size. Give it a "Decal" material.
class DecalRenderer : public ProjectingRenderer {
protected:
    Mat4 BoxToWorld() const override;
};

/// Throws its material's "_ShadowTex" from the object's position in parallel rays. Give it a "Shadow" material.
class Projector : public ProjectingRenderer {
public:
    float orthographicSize = 1;  // half the picture's side, metres
    float range = 4;             // metres

protected:
    Mat4 BoxToWorld() const override;
};

/// Throws the silhouette of a target, as a light sees it, onto what lies behind the target.
class ProjectorShadow : public ProjectingRenderer {
public:
    Ref<SceneObject> target;
    Ref<SceneObject> light;  // shines along its z axis; when empty, from this object towards the target
    float radius = 2;        // metres around the target that the silhouette covers
    float range = 10;        // metres
    int textureSize = 128;
    std::shared_ptr<Texture> fadeTexture;  // its mean alpha is the shadow's strength

    /// The silhouette as of this frame: black, with the shadow in alpha.
    const std::shared_ptr<Texture>& Silhouette();

protected:
    Mat4 BoxToWorld() const override;
    const Material* ProjectedMaterial() override;

private:
    std::shared_ptr<Texture> silhouette;
    int silhouetteFrame = -1;
};

}  // namespace palisk
