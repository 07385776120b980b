#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace palisk {

/// A view along the object's z axis, drawn every frame while it is running. The object's scale is ignored.
///
/// Viewport points run 0..1 over the camera's own rectangle and screen points are pixels of the whole screen, both
/// from the lower left, with z in metres in front of the camera. All conversions are current at once, also when the
/// camera is off.
class Camera : public Component {
public:
    enum class Background { Sky, Color, None };  // None keeps what lower cameras drew

    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 0;  // half the height in metres; 0 for perspective
    float nearClip = 0.3f;
    float farClip = 1000;
    Rect rect{0, 0, 1, 1};  // share of the screen or target
    float depth = 0;        // higher is drawn later
    int cullingMask = Layers::kAll;
    std::array<float, Layers::kCount> layerCullDistances{};  // 0: the far plane
    Background background = Background::Sky;                 // a scene without a sky shows the colour
    Color backgroundColor{0.19f, 0.3f, 0.47f};
    bool allowMultisampling = true;
    float shadowFocus = 0;            // metres ahead where shadows are sharpest; 0 chooses by itself
    std::shared_ptr<Texture> target;  // null: the screen

    Event<> OnPreCull;
    Event<> OnPostRender;
    static Event<Camera&> OnAnyPreCull;
    static Event<Camera&> OnAnyPostRender;

    /// The running cameras in drawing order.
    static std::vector<Ref<Camera>> All();
    /// The running camera tagged "MainCamera", else the first that draws to the screen; empty when there is none.
    static Ref<Camera> Main();
    /// The camera being drawn; empty at other times.
    static Ref<Camera> Current();

    Rect PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    bool Sees(const Bounds& box) const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    /// Draws into `target` now, on or off. Throws without a target, and from inside a drawing hook.
    void Render();
    /// Draws the whole view into a flat target now, whatever `rect` and `target` say.
    void RenderTo(const std::shared_ptr<Texture>& picture);
    /// Draws the surroundings into the faces of a cube target: bits 0 to 5 are +x, -x, +y, -y, +z, -z.
    /// Does nothing in a run that never draws (see Graphics::willDraw).
    void RenderToCube(const std::shared_ptr<Texture>& cube, int faceMask = 63);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 HalfSizeAt(float distance) const;
};
REFLECT_ENUM(Camera::Background, Sky, Color, None);

}  // namespace palisk
