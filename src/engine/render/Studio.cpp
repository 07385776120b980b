/*
 * Takes still pictures by aiming a throwaway camera at a set of world-space points, drawing into
 * an oversized target and averaging that down to the size asked for. The points come from the
 * renderers at and below the subject, or from the corners of a given box. The background goes into
 * the target premultiplied, and the averaging divides alpha out again.
 */
#include "engine/render/Studio.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace palisk::Studio {
namespace {

constexpr float kMargin = 1.05f;
constexpr Color kSunColor(1, 0.93f, 0.78f);

std::vector<Ref<Renderer>> RenderersOf(Ref<SceneObject> subject) {
    std::vector<Ref<Renderer>> shown;
    for (Renderer* renderer : Renderer::All()) {
        if (!subject || renderer->Object()->IsUnder(subject)) shown.push_back(renderer);
    }
    return shown;
}

// Only the extremes of the points matter later, so vertices that the cube mesh repeats do no harm.
std::vector<Vec3> CornersOf(const Bounds& box) {
    std::vector<Vec3> corners = Mesh::Cube()->positions;
    for (Vec3& corner : corners) corner = box.center + corner * box.Size();
    return corners;
}

/// Points that have to be in the picture: the vertices of meshes, and the corners of other bounds.
std::vector<Vec3> OutlineOf(Ref<SceneObject> subject) {
    std::vector<Vec3> points;
    for (const Ref<Renderer>& renderer : RenderersOf(subject)) {
        if (const Ref<MeshRenderer> solid = renderer.As<MeshRenderer>()) {
            if (!solid->SharedMesh()) continue;
            const Mat4& toWorld = solid->Object()->WorldMatrix();
            // Real vertices give a tighter fit: the box of a turned object reaches beyond its
            // shape and would leave it small in the picture.
            for (Vec3 position : solid->SharedMesh()->positions) points.emplace_back(toWorld * Vec4(position, 1));
        } else {
            std::ranges::copy(CornersOf(renderer->WorldBounds()), std::back_inserter(points));
        }
    }
    return points;
}

/// The middle of the points as seen from a direction.
Vec3 MiddleOf(const std::vector<Vec3>& points, Quat heading) {
    if (points.empty()) return kZero;
    const Quat back = Inverse(heading);
    // Starts at the first point, since a box that started at the origin would count the origin in.
    Bounds seen{back * points[0], kZero};
    for (Vec3 point : points) seen.Encapsulate(back * point);
    return heading * seen.center;
}

void Aim(Camera& camera, Ref<SceneObject> subject, const Shot& shot) {
    const std::vector<Vec3> outline = shot.framed ? CornersOf(*shot.framed) : OutlineOf(subject);
    const Quat heading = Euler(shot.pitch, shot.yaw, 0);
    const Vec3 middle = shot.lookAt.value_or(MiddleOf(outline, heading));
    camera.fieldOfView = shot.fieldOfView;
    camera.farClip = 4000;
    // A camera placed by hand skips the fit, and with it the near plane and shadow focus set
    // below.
    if (shot.position) return camera.Object()->SetPose(*shot.position, LookRotation(middle - *shot.position));

    // Half the extent of the view at depth 1, less the margin. The field of view is vertical, so a
    // shot of 512 by 256 spreads twice as far across as up.
    const Vec2 spread = Vec2(float(shot.width) / shot.height, 1) * std::tan(shot.fieldOfView * kDegToRad / 2) / kMargin;
    const Quat back = Inverse(heading);
    float distance = 0.01f;
    // A point is in the picture while its offset is at most the spread times its depth, which is
    // distance + seen.z. With a spread of 0.5, a point 2 to the side and 1 nearer than the middle
    // needs 2 / 0.5 + 1 = 5. The largest need wins.
    for (Vec3 point : outline) {
        const Vec3 seen = back * (point - middle);
        distance = std::max(distance, std::max(std::abs(seen.x) / spread.x, std::abs(seen.y) / spread.y) - seen.z);
    }
    distance /= shot.zoom;
    camera.Object()->SetPose(middle - heading * kForward * distance, heading);
    camera.nearClip = distance / 20;
    camera.farClip = std::max(camera.farClip, 4 * distance);
    camera.shadowFocus = distance;
}

/// Averages blocks of pixels. What was drawn over a clear background is premultiplied, and the result is not.
std::shared_ptr<Texture> Shrunk(const Texture& large, int factor) {
    const auto picture = Texture::Create(large.Width() / factor, large.Height() / factor);
    std::vector<Pixel>& pixels = picture->EditPixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // First pixel of the block. With factor 3 and a picture 4 wide, pixel 5 is row 1, column
        // 1, and (12 + 1) * 3 = 39 is row 3, column 3 of the large one.
        const Pixel* block = &large.Pixels()[(i / picture->Width() * large.Width() + i % picture->Width()) * factor];
        Color sum;
        for (int k = 0; k < factor * factor; ++k) sum = sum + block[k / factor * large.Width() + k % factor].ToColor();
        // Dividing by the summed alpha keeps clear samples from darkening edges: three opaque red
        // samples of nine give full red at alpha 1/3. A block with no alpha stays clear.
        if (sum.a > 0) pixels[i] = Pixel::From((sum * (1 / sum.a)).WithAlpha(sum.a / (factor * factor)));
    }
    return picture;
}

}  // namespace

Bounds BoundsOf(Ref<SceneObject> subject) {
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : RenderersOf(subject)) {
        if (!all) all = renderer->WorldBounds();
        all->Encapsulate(renderer->WorldBounds());
    }
    return all.value_or(Bounds{});
}

std::shared_ptr<Texture> Photograph(Ref<SceneObject> subject, const Shot& shot) {
    const int factor = std::max(1, shot.supersampling);
    const auto large = Texture::CreateTarget(shot.width * factor, shot.height * factor);

    const Ref<SceneObject> rig = SceneObject::Create("Studio");
    const Ref<Camera> camera = rig->AddComponent<Camera>();
    camera->background = shot.sky ? Camera::Background::Sky : Camera::Background::Color;
    camera->backgroundColor = (shot.background * shot.background.a).WithAlpha(shot.background.a);
    // Has to come before the sun, whose yaw is taken from the rig's.
    Aim(*camera, subject, shot);
    if (!Light::Sun()) {
        const Ref<Light> sun = SceneObject::Create("Sun", rig)->AddComponent<Light>();
        sun->kind = Light::Kind::Directional;
        sun->color = kSunColor;
        sun->Object()->SetEulerAngles({42, rig->EulerAngles().y - 22, 0});
    }
    camera->RenderTo(large);
    rig->DestroyNow();
    return Shrunk(*large->ReadBack(), factor);
}

}  // namespace palisk::Studio
