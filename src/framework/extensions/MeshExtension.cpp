/*
 * Measures how much sky or sun reaches each vertex of a mesh, and smooths colours between
 * neighbouring vertices. Both light measures hand their own test to MeasureVertices, which works
 * in world space and reuses results where vertices coincide. BlurVertexColors uses the table's
 * numbers as indices into the colours, so both must come from the same mesh.
 */
#include "framework/extensions/MeshExtension.h"

#include <map>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace palisk::MeshExtension {
namespace {

constexpr float kSamePosition = 0.00001f;  // metres
constexpr float kLikeNormal = 0.1f;        // degrees
// In degrees too, and tighter than kLikeNormal: a measured light value is reused only between
// nearly equal normals.
constexpr float kSameNormal = 0.005f;

// Metres from the vertex at which a test segment starts, and ends short of its own surface.
constexpr float kSkyFar = 100, kSkyNear = 0.01f;
constexpr float kSunFar = 500, kSunNear = 0.005f;

using Place = std::array<float, 3>;
Place PlaceOf(Vec3 position) { return {position.x, position.y, position.z}; }

/// By the chord: the cosine of so small an angle is 1 in single precision.
bool Within(Vec3 a, Vec3 b, float degrees) { return Distance(Normalized(a), Normalized(b)) <= degrees * kDegToRad; }

// `towards` must have unit length for `far` and `near` to be metres.
bool IsClear(Vec3 position, Vec3 towards, float far, float near) {
    return !Physics::SegmentCast(position + towards * far, position + towards * near, Layers::Bit(kBakeLayer));
}

/// Fills each vertex with `measure(position, normal)`, measuring coincident vertices once.
void MeasureVertices(const Mesh& mesh, std::span<float> intensities, Ref<SceneObject> object, auto measure) {
    struct VertexIntensityHolder {
        Vec3 normal;
        float intensity;
    };
    // Checked before anything is written, because the loop writes one intensity for each vertex. A
    // longer span keeps its tail unchanged.
    if (intensities.size() < mesh.positions.size()) throw std::invalid_argument("Fewer intensities than vertices");
    std::map<Place, VertexIntensityHolder> known;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 position = object->TransformPoint(mesh.positions[i]);
        const Vec3 normal = object->TransformDirection(mesh.VertexAt(i).normal);
        // Only exactly equal world positions share an entry, and an entry holds one normal. At a
        // hard edge a vertex with another normal is measured afresh and takes the entry over, so
        // normals in the order A, B, A cost three measurements.
        const auto [entry, isNew] = known.try_emplace(PlaceOf(position));
        if (isNew || !Within(entry->second.normal, normal, kSameNormal))
            entry->second = {normal, measure(position, normal)};
        intensities[i] = entry->second.intensity;
    }
}

// Keeps the order of first appearance. The search is linear, which suits lists as short as a
// vertex's neighbours.
void AppendNew(std::vector<int>& list, const auto& vertices) {
    for (int vertex : vertices) {
        if (std::ranges::count(list, vertex) == 0) list.push_back(vertex);
    }
}

bool HaveLikeNormals(const Mesh& mesh, int a, int b) {
    return Within(mesh.VertexAt(a).normal, mesh.VertexAt(b).normal, kLikeNormal);
}

}  // namespace

// Nearness is judged in the mesh's local space. An empty mesh gives the object's own position.
Vec3 GetNearestVertexTo(const Mesh& mesh, Ref<SceneObject> object, Vec3 worldPosition) {
    if (mesh.positions.empty()) return object->Position();
    const Vec3 local = object->InverseTransformPoint(worldPosition);
    return object->TransformPoint(
        std::ranges::min(mesh.positions, {}, [&](Vec3 p) { return LengthSquared(p - local); }));
}

std::vector<int> GetVertexIndex(const Mesh& mesh, Vec3 localPosition) {
    std::vector<int> indices;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        if (Distance(mesh.positions[i], localPosition) < kSamePosition) indices.push_back(i);
    }
    return indices;
}

std::vector<int> GetSimilarVertices(const Mesh& mesh, int source) {
    std::vector<int> similar = GetVertexIndex(mesh, mesh.positions.at(source));
    // The search by position finds the source as well, so it is taken out here.
    std::erase_if(similar, [&](int other) { return other == source || !HaveLikeNormals(mesh, source, other); });
    return similar;
}

void GetSkyLightIntensity(const Mesh& mesh, std::span<float> intensities, Ref<SceneObject> object,
                          std::span<const Vec3> samples) {
    // Samples behind the surface never count as open but stay in the divisor: of 100 samples with
    // 50 in front and 30 of those clear, the result is 0.3.
    MeasureVertices(mesh, intensities, object, [&](Vec3 position, Vec3 normal) {
        const auto open = std::ranges::count_if(samples, [&](Vec3 sample) {
            return Dot(sample, normal) > 0 && IsClear(position, sample, kSkyFar, kSkyNear);
        });
        // Also covers an empty sample list, which would otherwise divide 0 by 0.
        return open == 0 ? 0.0f : float(open) / float(samples.size());
    });
}

void GetShadowIntensity(const Mesh& mesh, std::span<float> intensities, Ref<SceneObject> object, Vec3 lightDirection) {
    MeasureVertices(mesh, intensities, object, [&](Vec3 position, Vec3 normal) {
        // The direction points away from the light, so a front that faces the light has a negative
        // dot product, and the cast looks back along the opposite direction.
        return float(Dot(lightDirection, normal) < 0 && IsClear(position, -lightDirection, kSunFar, kSunNear));
    });
}

AdjacencyTable BuildAdjacentVerticesTable(const Mesh& mesh) {
    AdjacencyTable table;
    std::vector<std::vector<int>> triangleNeighbours(mesh.positions.size());
    const std::vector<std::uint32_t> triangles = mesh.Triangles();
    for (std::size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        const std::span corners(&triangles[first], 3);
        for (int vertex : corners) {
            // An empty list marks a vertex not met before, which gives each used vertex one row.
            // The corners include the vertex itself, so its list is filled straight after.
            if (triangleNeighbours[vertex].empty()) table.push_back({vertex, {}});
            AppendNew(triangleNeighbours[vertex], corners);
        }
    }

    // The second pass joins the neighbours of vertices at one position. A vertex is its own twin
    // too, which brings in the corners of its own triangles.
    std::map<Place, std::vector<int>> coincident;
    for (int i = 0; i < mesh.VertexCount(); ++i) coincident[PlaceOf(mesh.positions[i])].push_back(i);
    for (auto& [vertex, neighbours] : table) {
        for (int twin : coincident[PlaceOf(mesh.positions[vertex])]) {
            if (HaveLikeNormals(mesh, vertex, twin)) AppendNew(neighbours, triangleNeighbours[twin]);
        }
    }
    return table;
}

void BlurVertexColors(std::span<Color> colors, const AdjacencyTable& table, float amount) {
    for (const auto& [vertex, neighbours] : table) {
        Color sum;
        for (int neighbour : neighbours) sum = sum + colors[neighbour];
        const Color mean = sum * (1 / float(neighbours.size()));
        colors[vertex] = colors[vertex] + (mean - colors[vertex]) * amount;
    }
}

}  // namespace palisk::MeshExtension
