/*
 * Redraws the mesh triangles that lie in an oriented box with a projected material, their UVs
 * spanning the box. Draw asks for the material and then for the covered triangles, which are cut
 * anew when the box or a receiver has changed and reused otherwise. The subclasses differ in where
 * they put the box and which material they give. ProjectorShadow also paints its target into a
 * texture through that same box, so a point of the silhouette and the ground behind it get the
 * same UV.
 */
#include "engine/render/Projectors.h"

#include <numeric>

#include "engine/render/DrawQueue.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Surface.h"

namespace palisk {
namespace {

constexpr Bounds kUnitBox{kZero, {0.5f, 0.5f, 0.5f}};
constexpr float kLift = 0.01f;            // metres off the surface
constexpr float kSteepestFacing = 0.15f;  // cosine; on steeper faces the picture would only smear
constexpr float kShadowStrength = 0.5f;

using Triangle = std::array<Vec3, 3>;
using Polygon = std::vector<Vec3>;

/// Keeps the part of a convex polygon where `side * point[axis] <= 0.5`.
void Clip(Polygon& polygon, int axis, float side) {
    if (std::ranges::all_of(polygon, [&](Vec3 point) { return side * point[axis] <= 0.5f; })) return;
    static Polygon kept;  // swapped with the caller's, so that neither is allocated again
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float outA = side * a[axis] - 0.5f, outB = side * b[axis] - 0.5f;
        if (outA <= 0) kept.push_back(a);
        // The edge crosses the plane. With coordinates 0.2 and 0.8 and side 1 the distances are
        // -0.3 and 0.3, so the new corner lies halfway, at 0.5. A corner exactly on the plane is
        // kept anyway, and a crossing there would double it.
        if ((outA < 0) != (outB < 0) && outA != 0 && outB != 0) kept.push_back(Lerp(a, b, outA / (outA - outB)));
    }
    polygon.swap(kept);
}

/// Calls `visit` with the corners, in the box's space, of each solid triangle that may reach into the box.
template <class Visit>
void ForTrianglesInBox(const MeshRenderer& renderer, const Mat4& worldToBox, Visit visit) {
    const Mesh& mesh = *renderer.SharedMesh();
    const Mat4 toBox = worldToBox * renderer.Object()->WorldMatrix();
    // The box is taken into the mesh's own space, so that far triangles are dropped before their
    // corners are transformed.
    const Bounds reach = kUnitBox.Transformed(glm::inverse(toBox));
    const Vec3 low = reach.Min(), high = reach.Max();
    for (int part = 0; part < int(mesh.subMeshes.size()); ++part) {
        if (!renderer.MaterialFor(part).Resolved()->IsSolid()) continue;
        const std::vector<std::uint32_t>& indices = mesh.subMeshes[part].indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 &a = mesh.positions[indices[i]], &b = mesh.positions[indices[i + 1]],
                       &c = mesh.positions[indices[i + 2]];
            // True when the three corners lie beyond the same face. A triangle can pass on all
            // axes and still miss the box; in Cut, clipping then leaves nothing of it.
            const auto misses = [&](float Vec3::*axis) {
                return (a.*axis < low.*axis && b.*axis < low.*axis && c.*axis < low.*axis) ||
                       (a.*axis > high.*axis && b.*axis > high.*axis && c.*axis > high.*axis);
            };
            if (misses(&Vec3::x) || misses(&Vec3::z) || misses(&Vec3::y)) continue;
            visit(Triangle{toBox * Vec4(a, 1), toBox * Vec4(b, 1), toBox * Vec4(c, 1)},
                  mesh.VertexAt(indices[i]).normal);
        }
    }
}

void Cut(const MeshRenderer& receiver, const Mat4& box, std::vector<Vertex>& corners) {
    const Vec3 towardsProjector = -Normalized(Vec3(box[2]));
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(receiver.Object()->WorldMatrix())));
    Polygon polygon;
    ForTrianglesInBox(receiver, glm::inverse(box), [&](const Triangle& triangle, Vec3 localNormal) {
        const Vec3 normal = Normalized(normalToWorld * localNormal);
        // Drops back faces as well, whose cosine is negative. The limit of 0.15 is about 81
        // degrees from facing the projector.
        if (Dot(normal, towardsProjector) < kSteepestFacing) return;
        polygon.assign(triangle.begin(), triangle.end());
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) Clip(polygon, axis, side);
        }
        // A fan from corner 0 works because clipping keeps the polygon convex: five corners give
        // (0,1,2), (0,2,3) and (0,3,4), and fewer than three give nothing.
        for (std::size_t last = 2; last < polygon.size(); ++last) {
            for (Vec3 point : {polygon[0], polygon[last - 1], polygon[last]}) {
                corners.push_back({Vec3(box * Vec4(point, 1)) + normal * kLift, normal, Vec2(point) + 0.5f});
            }
        }
    });
}

void Fill(Texture& picture, const Triangle& triangle, Pixel ink) {
    const auto side = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const int size = picture.Width();
    const auto place = [&](int corner) { return (Vec2(triangle[corner]) + 0.5f) * float(size); };
    const Vec2 a = place(0), b = place(1), c = place(2);
    // The border stays clear, so that nothing is smeared outwards.
    const glm::ivec2 low = glm::max(glm::min(a, glm::min(b, c)), Vec2(1));
    // Triangles are not clipped before they come here, so these limits also keep the writes inside
    // the picture: at 128 pixels, x and y stay within 1 to 126.
    const glm::ivec2 high = glm::min(glm::max(a, glm::max(b, c)), Vec2(size - 2));
    std::vector<Pixel>& pixels = picture.EditPixels();
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const Vec2 centre(x + 0.5f, y + 0.5f);
            const float u = side(a, b, centre), v = side(b, c, centre), w = side(c, a, centre);
            // Accepts both windings, since triangles facing either way belong to the silhouette.
            // Ink replaces what is there, so overlaps do not get darker.
            if ((u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0)) pixels[y * size + x] = ink;
        }
    }
}

float MeanAlpha(const Texture& texture) {
    float sum = 0;
    for (Pixel pixel : texture.Pixels()) sum += pixel.ToColor().a;
    return sum / std::max<std::size_t>(1, texture.Pixels().size());
}

}  // namespace

REGISTER_CLASS(ProjectingRenderer, Renderer, receiverMask);
REGISTER_CLASS(DecalRenderer, ProjectingRenderer);
REGISTER_CLASS(Projector, ProjectingRenderer, orthographicSize, range);
REGISTER_CLASS(ProjectorShadow, ProjectingRenderer, target, light, radius, range, textureSize, fadeTexture);

Bounds ProjectingRenderer::WorldBounds() const { return kUnitBox.Transformed(BoxToWorld()); }

bool ProjectingRenderer::IsCutCurrent(const Mat4& box) const {
    // cutBox starts as all zeros and so matches no affine box, which makes the first call cut. The
    // list holds just the meshes that gave triangles; when it is empty, the result stands until
    // the box changes.
    return box == cutBox && std::ranges::all_of(receivers, [](const Receiver& each) {
               return each.renderer && each.renderer->IsRunning() &&
                      each.renderer->Object()->PoseVersion() == each.pose;
           });
}

const std::vector<Vertex>& ProjectingRenderer::CoveredTriangles() {
    const Mat4 box = BoxToWorld();
    if (IsCutCurrent(box)) return corners;
    cutBox = box;
    receivers.clear();
    corners.clear();
    // A flat box has no inverse to cut with. The empty result is kept under cutBox like a normal
    // one.
    if (std::abs(glm::determinant(box)) < 1e-12f) return corners;

    const Bounds reach = WorldBounds();
    for (Renderer* renderer : All()) {
        if (!renderer->WorldBounds().Intersects(reach)) continue;
        const auto* receiver = dynamic_cast<const MeshRenderer*>(renderer);
        const Ref<SceneObject> object = renderer->Object();
        if (!receiver || !receiver->SharedMesh() || !Layers::InMask(object->Layer(), receiverMask)) continue;
        // A zero determinant would leave ForTrianglesInBox and Cut without the inverses they need.
        if ((spared && object->IsUnder(spared)) || glm::determinant(object->WorldMatrix()) == 0) continue;
        const std::size_t before = corners.size();
        Cut(*receiver, box, corners);
        if (corners.size() > before) receivers.push_back({renderer, object->PoseVersion()});
    }
    return corners;
}

void ProjectingRenderer::Draw(const Camera&, DrawQueue& queue) {
    // This has to come before CoveredTriangles, because ProjectorShadow sets the spared object
    // here and the cut reads it.
    const Material* material = ProjectedMaterial();
    if (!material || Length(queue.source.bounds.extents) < queue.Tolerance()) return;
    std::vector<std::uint32_t> indices(CoveredTriangles().size());
    std::iota(indices.begin(), indices.end(), 0);
    queue.AddTriangles(corners, indices, *material);
}

Mat4 DecalRenderer::BoxToWorld() const { return Object()->WorldMatrix(); }

Mat4 Projector::BoxToWorld() const {
    // Puts the near face at the object: with a range of 4 the centre is 2 metres ahead and the box
    // reaches from 0 to 4.
    return Compose(Object()->Position() + Object()->Forward() * (range / 2), Object()->Rotation(),
                   {2 * orthographicSize, 2 * orthographicSize, range});
}

Mat4 ProjectorShadow::BoxToWorld() const {
    // Zero scale makes the determinant zero, so nothing is covered while there is no target.
    if (!target) return Compose(Object()->Position(), kNoRotation, kZero);
    const Vec3 along = light ? light->Forward() : Normalized(target->Position() - Object()->Position());
    const float length = radius + range;
    // With radius 2 and range 10 the box is 12 long and its centre 4 beyond the target, so it runs
    // from 2 before the target to 10 behind it.
    return Compose(target->Position() + along * (length / 2 - radius), LookRotation(along),
                   {2 * radius, 2 * radius, length});
}

const std::shared_ptr<Texture>& ProjectorShadow::Silhouette() {
    if (!silhouette || silhouette->Width() != textureSize) {
        silhouette = Texture::Create(textureSize, textureSize);
        silhouette->repeats = false;
    } else if (silhouetteFrame == Time::FrameCount()) {
        return silhouette;
    }
    silhouetteFrame = Time::FrameCount();
    std::ranges::fill(silhouette->EditPixels(), Pixel{});
    if (!target) return silhouette;

    // A fade texture with a mean alpha of 0.8 gives an ink alpha of 0.5 * 0.8 = 0.4.
    const Pixel ink = Pixel::From(kBlack.WithAlpha(kShadowStrength * (fadeTexture ? MeanAlpha(*fadeTexture) : 1)));
    const Mat4 worldToBox = glm::inverse(BoxToWorld());
    for (const Ref<MeshRenderer>& caster : target->GetComponentsInChildren<MeshRenderer>()) {
        if (!caster->IsRunning() || !caster->SharedMesh()) continue;
        ForTrianglesInBox(*caster, worldToBox,
                          [&](const Triangle& triangle, Vec3) { Fill(*silhouette, triangle, ink); });
    }
    return silhouette;
}

const Material* ProjectorShadow::ProjectedMaterial() {
    spared = target;
    if (!SharedMaterial()) SetSharedMaterial(Material::Create("Shadow"));
    // The silhouette goes into this renderer's own copy, or others sharing the material would show
    // it too.
    OwnMaterial()->SetTexture("_MainTex", Silhouette());
    return SharedMaterial().get();
}

}  // namespace palisk
