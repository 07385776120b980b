/*
 * Measures light for each vertex by casting segments through the physics scene, and marks the
 * objects that take part. Each Bake method fills a caller's span with one intensity for each
 * vertex, for one kind of layer. Ambient occlusion and skylight walk the layer's sample
 * directions, sun lighting tests a single direction, and point lights go by distance and angle
 * alone. Blurring and the layer defaults complete the set.
 */
#include "camera_audio/baking/vLighter.h"

#include "camera_audio/baking/vLighterBakeScript.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace palisk {
namespace {

constexpr int kNeverBakedLayer = 31;
constexpr float kLift = 0.01f;  // metres between a vertex and the near end of its rays
constexpr float kSkyDistance = 100, kOcclusionDistance = 150, kSunDistance = 500;
constexpr float kLeastFacing = 0.3f;  // cosine below which a face is too steep for the sun

struct WorldVertex {
    Vec3 position;
    Vec3 normal;
};

WorldVertex VertexInWorld(const Mesh& mesh, const SceneObject& object, std::size_t index) {
    const Vertex vertex = mesh.VertexAt(index);
    const Vec3 position = object.TransformPoint(vertex.position);
    // The normal is the difference of two transformed points, which cancels the object's position:
    // for an object at x = 5, (6,1,0) - (6,0,0) leaves (0,1,0).
    return {position, Normalized(object.TransformPoint(vertex.position + vertex.normal) - position)};
}

bool IsClear(Vec3 from, Vec3 to) { return !Physics::SegmentCast(from, to, vLighter::layerMask); }

/// Measures each vertex, unless the last one measured at that very position faced roughly the same way.
template <class Measure>
void BakeSharingCorners(const Mesh& mesh, const SceneObject& object, std::span<float> intensities, Measure measure) {
    struct VertexIntensityHolder {
        Vec3 normal;
        float intensity = 0;
    };
    std::map<std::tuple<float, float, float>, VertexIntensityHolder> known;
    for (std::size_t i = 0; i < intensities.size(); ++i) {
        const WorldVertex vertex = VertexInWorld(mesh, object, i);
        VertexIntensityHolder& corner = known[{vertex.position.x, vertex.position.y, vertex.position.z}];
        // A new entry has a zero normal, so its dot product is 0 and the first vertex is measured.
        // On a cube the normals at a corner are at right angles, also 0, so each face gets its own
        // value, while smooth neighbours share one.
        if (Dot(corner.normal, vertex.normal) < 0.01f) corner = {vertex.normal, measure(vertex)};
        intensities[i] = corner.intensity;
    }
}

float Occlusion(const WorldVertex& vertex, Vec3 direction, float range) {
    const RayHit hit = Physics::SegmentCast(vertex.position + vertex.normal * kLift,
                                            vertex.position + direction * kOcclusionDistance, vLighter::layerMask);
    // A hit right at the start is taken for the vertex's own surface and does not count.
    if (!hit || hit.distance <= 0.001f) return 0;
    // A face whose normal points along the ray was struck from behind, so the vertex lies inside
    // something and is fully dark at any distance. Otherwise a hit at 0.5 m with a range of 2 m
    // gives 0.75, and one beyond the range gives 0.
    const bool fromInside = Dot(direction, hit.normal) >= 0.01f;
    return fromInside ? 1 : Clamp01(1 - hit.distance / range);
}

}  // namespace

void vLighter::AddScripts(const vLighterData& aData) {
    for (const auto& renderer : SceneObject::FindComponentsInScene<MeshRenderer>()) {
        const bool shown = renderer->IsEnabled() || aData.includeInactiveMeshRenderers;
        // Scripts are only added here, never taken away, so an object that no longer qualifies
        // keeps the one it has.
        if (shown && renderer->SharedMesh() && renderer->Object()->Layer() != kNeverBakedLayer) {
            renderer->Object()->GetOrAddComponent<vLighterBakeScript>();
        }
    }
}

void vLighter::PurgeData(const vLighterData&) {
    for (const auto& script : vLighterBakeScript::All()) script->colorData.clear();
}

void vLighter::RemoveAll(const vLighterData& aData) {
    for (const auto& script : vLighterBakeScript::All()) script->DestroyComponentNow();
    // The streams are separate components, so the colours can stay on the objects after the bake
    // scripts are gone.
    if (!aData.removeColorStreams) return;
    for (const auto& stream : SceneObject::FindComponentsInScene<vLighterColorStream>()) stream->DestroyComponentNow();
}

void vLighter::BakeAO(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData& aLayer,
                      std::span<float> anIntensities) {
    // This setting belongs to the whole physics scene, so the former value is put back at the end.
    // Occlusion needs back faces to notice that a ray starts inside a mesh.
    const bool hitBackFaces = Physics::QueriesHitBackFaces();
    Physics::SetQueriesHitBackFaces(true);
    for (std::size_t i = 0; i < anIntensities.size(); ++i) {
        const WorldVertex vertex = VertexInWorld(aMesh, anObject, i);
        // Turns the sample set so that its up direction lies along the normal; skylight leaves the
        // samples in world space.
        const Quat toNormal = FromToRotation(kUp, vertex.normal);
        float occlusion = 0;
        for (const Vec3& sample : aLayer.samples) {
            // Each ray adds its share: one value of 0.5 among 4 samples gives 0.125, which at
            // intensity 1 leaves 0.875.
            occlusion += Occlusion(vertex, toNormal * sample, aLayer.aoMaxRange) / aLayer.samples.size();
        }
        anIntensities[i] = Clamp01(1 - occlusion * aLayer.aoIntensity);
    }
    Physics::SetQueriesHitBackFaces(hitBackFaces);
}

void vLighter::BakeSkylight(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData& aLayer,
                            std::span<float> anIntensities) {
    BakeSharingCorners(aMesh, anObject, anIntensities, [&](const WorldVertex& vertex) {
        const auto open = std::ranges::count_if(aLayer.samples, [&](Vec3 sample) {
            // Directions behind the surface are not cast but still count in the total below, so a
            // wall gets less light than a floor under the same open dome.
            return Dot(sample, vertex.normal) > 0 &&
                   IsClear(vertex.position + sample * kSkyDistance, vertex.position + vertex.normal * kLift);
        });
        // The test also covers an empty sample set, which would divide zero by zero.
        return open ? float(open) / aLayer.samples.size() : 0.0f;
    });
}

void vLighter::BakeLighting(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData& aLayer,
                            std::span<float> anIntensities) {
    // Forward is the way the light travels, so its reverse leads to the sun. Without a light the
    // sun stands straight overhead.
    const Vec3 toSun = aLayer.light ? -aLayer.light->Forward() : kUp;
    BakeSharingCorners(aMesh, anObject, anIntensities, [&](const WorldVertex& vertex) {
        // Both ways, because a ray passes through the back of a face.
        const Vec3 near = vertex.position + toSun * kLift, far = vertex.position + toSun * kSunDistance;
        // Gives 0 or 1 and nothing between. The angle is tested first, which spares steep faces
        // both casts.
        return float(Dot(toSun, vertex.normal) > kLeastFacing && IsClear(far, near) && IsClear(near, far));
    });
}

void vLighter::BakeLightingPointLights(const Mesh& aMesh, const SceneObject& anObject, const vLighterLayerData&,
                                       std::span<float> anIntensities) {
    for (const Light* light : Light::All()) {
        if (light->kind != Light::Kind::Point || light->range <= 0) continue;
        for (std::size_t i = 0; i < anIntensities.size(); ++i) {
            const WorldVertex vertex = VertexInWorld(aMesh, anObject, i);
            const Vec3 toLight = light->Object()->Position() - vertex.position;
            // Adds to what the span holds, unlike the other bakes, so the caller has to start it
            // off; several lights can sum to more than 1. At 5 m from a light with a range of 10,
            // facing it, a vertex gains 0.5. Nothing is cast, so objects between do not block the
            // light.
            anIntensities[i] +=
                Clamp01(1 - Length(toLight) / light->range) * Clamp01(Dot(vertex.normal, Normalized(toLight)));
        }
    }
}

void vLighter::BlurVertexColors(const AdjacencyTable& aLookUpTable, float anAmount, std::span<Color> aColors) {
    MeshExtension::BlurVertexColors(aColors, aLookUpTable, anAmount);
}

void vLighter::BlurIntensities(const AdjacencyTable& aLookUpTable, float anAmount, std::span<float> anIntensities) {
    for (const auto& [vertex, neighbours] : aLookUpTable) {
        float sum = 0;
        for (const int neighbour : neighbours) sum += anIntensities[neighbour];
        // Works in place, so later vertices average neighbours that are already blurred. A value
        // of 1 with a neighbour mean of 0.5 and an amount of 0.5 becomes 0.75. Each listed vertex
        // needs a neighbour, as the mean divides by their number.
        anIntensities[vertex] += (sum / neighbours.size() - anIntensities[vertex]) * anAmount;
    }
}

void vLighterLayerData::SetAs(vLighter::LayerTypes aType) {
    using Types = vLighter::LayerTypes;
    // Indexed by the layer type, so the order must follow the enum.
    static constexpr const char* kTypeNames[] = {"Ambient Occlusion", "Skylight", "Lighting", "PointLights (Test)"};
    // A fresh layer supplies the defaults. Fields that belong only to other types are not reset
    // and keep their values.
    const vLighterLayerData usual;
    type = aType;
    typeName = kTypeNames[int(aType)];
    layerName = usual.layerName;
    enabled = true;
    blurIterations = 1;
    blurAmount = usual.blurAmount;
    color1 = usual.color1;
    color2 = usual.color2;
    if (aType == Types::AmbientOcclusion) {
        aoMaxRange = usual.aoMaxRange;
        aoIntensity = usual.aoIntensity;
    }
    if (aType == Types::AmbientOcclusion || aType == Types::SkyLight) {
        skyType = usual.skyType;
        sampleLevel = usual.sampleLevel;
        // Comes after type and level, which name the set to load.
        StoreSamples();
    }
    if (aType == Types::Lighting) {
        bakeShadows = true;
        shadowIntensity = usual.shadowIntensity;
    }
}

void vLighterLayerData::StoreSamples() {
    // The raised level is stored in the layer too, so it agrees with the samples loaded.
    sampleLevel = std::max(1, sampleLevel);
    samples = LoadSkySamples(SkySampleName(skyType, sampleLevel));
    amountOfSamples = int(samples.size());
}

}  // namespace palisk
