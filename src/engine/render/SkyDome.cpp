/*
 * Paints the sky into one sub-mesh around a viewer at the origin. Build appends the gradient,
 * stars, sun and clouds in that order, and later triangles are meant to cover earlier ones. SkyAt
 * gives the background colour in a direction, which the other parts blend with to fade into the
 * dome. One random stream seeded from the material serves stars and clouds, so equal settings give
 * the same sky, and one more random call shifts whatever is drawn after it.
 */
#include "engine/render/SkyDome.h"

#include "engine/core/Random.h"

namespace palisk {
namespace {

constexpr int kSectors = 32;
// Close together near the horizon, where SkyAt changes fastest.
constexpr float kRings[] = {-90, -12, 0, 2, 5, 9, 14, 20, 28, 38, 50, 66, 90};  // elevations, degrees

Vec3 Direction(float heading, float elevation) { return Euler(-elevation, heading, 0) * kForward; }

class DomeBuilder {
public:
    DomeBuilder(const Material& skyMaterial, Vec3 sunDirection)
        : sky(skyMaterial), toSun(sunDirection), random(std::uint64_t(sky.GetFloat("_Seed")) + 1) {
        mesh->subMeshes.resize(1);
    }

    std::shared_ptr<Mesh> Build() {
        AddGradient();
        for (int i = 0; i < int(sky.GetFloat("_Stars")); ++i) AddStar();
        if (toSun != kZero && sky.GetFloat("_SunSize") > 0) AddSun();
        const int clouds = int(sky.GetFloat("_Clouds"));
        // Stepping by the golden angle spreads them evenly; the low, far ones are painted first.
        const float start = random.Range(0.0f, 360.0f);
        for (int i = 0; i < clouds; ++i) AddCloud(start + i * 137.5f, (i + 0.5f) / clouds);
        mesh->Commit();
        return mesh;
    }

private:
    Color SkyAt(Vec3 direction) const {
        const Color horizon = sky.GetColor("_HorizonColor");
        if (direction.y <= 0) {
            // The weight reaches 1 at a y of -0.2, about 11.5 degrees down and close to the ring
            // at -12. Without a ground colour the horizon's goes on below.
            return Lerp(horizon, sky.HasProperty("_GroundColor") ? sky.GetColor("_GroundColor") : horizon,
                        -5 * direction.y);
        }
        // The change is quick low down: a y of 0.1, about 6 degrees up, is already 32 percent
        // towards the zenith colour, and 0.5 is 92 percent.
        const Color graded = Lerp(horizon, sky.GetColor("_ZenithColor"), 1 - std::pow(1 - direction.y, 3.6f));
        // The glow dies out at the horizon, where the fog has to meet the sky without a seam.
        const float glow = std::pow(std::max(Dot(direction, toSun), 0.0f), 16.0f) * SmoothStep(0, 1, direction.y * 8);
        // Adds a share of what is missing to white, so a sun colour within 0 to 1 cannot push the
        // result past white.
        return graded + (kWhite - graded) * sky.GetColor("_SunColor") * Clamp01(glow * sky.GetFloat("_SunGlow"));
    }

    std::uint32_t Corner(Vec3 place, Color color) { return mesh->AddVertex({place, kUp, {}, color}); }

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh->subMeshes[0].indices.insert(mesh->subMeshes[0].indices.end(), {a, b, c});
    }

    /// Joins two runs of `count` + 1 corners; `upper` lies above `lower` when they run left to right.
    void AddBand(std::uint32_t lower, std::uint32_t upper, int count) {
        for (std::uint32_t i = 0; i < std::uint32_t(count); ++i) {
            AddTriangle(lower + i, upper + i, upper + i + 1);
            AddTriangle(lower + i, upper + i + 1, lower + i + 1);
        }
    }

    void AddGradient() {
        for (float elevation : kRings) {
            const auto first = std::uint32_t(mesh->VertexCount());
            // One corner more than there are sectors: the last repeats the first direction, so the
            // ring closes without a gap.
            for (int sector = 0; sector <= kSectors; ++sector) {
                const Vec3 direction = Direction(360.0f * (sector % kSectors) / kSectors, elevation);
                Corner(direction, SkyAt(direction));
            }
            if (elevation != kRings[0]) AddBand(first - kSectors - 1, first, kSectors);
        }
    }

    void AddStar() {
        // The arcsine of an even height spreads the stars evenly over the sphere's area; even
        // angles would crowd them overhead. The lowest stand at about 4.6 degrees.
        const Vec3 direction = Direction(random.Range(0.0f, 360.0f), std::asin(random.Range(0.08f, 1.0f)) * kRadToDeg);
        const Quat facing = LookRotation(direction);
        const float size = random.Range(0.0012f, 0.0026f);
        const Color color = Lerp(SkyAt(direction), kWhite, random.Range(0.4f, 1.0f) * Clamp01(direction.y * 3));
        const auto first = std::uint32_t(mesh->VertexCount());
        for (Vec3 offset : {kLeft, kDown, kUp, kRight}) Corner(direction + facing * offset * size, color);
        AddBand(first, first + 2, 1);
    }

    void AddSun() {
        constexpr int kSides = 20;
        struct Ring {
            float radius, light;
        };
        // The radius at distance 1 for an angle in degrees: 3 gives about 0.052.
        const float size = std::tan(sky.GetFloat("_SunSize") * kDegToRad);
        const Color core = Lerp(sky.GetColor("_SunColor"), kWhite, 0.6f);
        // The disc ends at radius 1 and the halo at 3.4, where a light of 0 is the plain sky
        // colour and leaves no edge.
        for (Ring ring : {Ring{0, 1}, {1, 1}, {1.12f, 0.55f}, {1.9f, 0.22f}, {3.4f, 0}}) {
            const auto first = std::uint32_t(mesh->VertexCount());
            for (int side = 0; side <= kSides; ++side) {
                const Vec3 outwards = LookRotation(toSun) * (AngleAxis(-360.0f * side / kSides, kForward) * kUp);
                const Vec3 direction = Normalized(toSun + outwards * (size * ring.radius));
                Corner(direction, Lerp(SkyAt(direction), core, ring.light));
            }
            if (ring.radius > 0) AddBand(first - kSides - 1, first, kSides);
        }
    }

    /// A row of flat-bottomed puffs, the largest in the middle. `nearness` runs from the horizon (0) to overhead (1).
    void AddCloud(float heading, float nearness) {
        // Squaring keeps more clouds low: a nearness of 0.5 gives 10.5 degrees, not 17.
        const Vec3 centre = Direction(heading, Lerp(4.0f, 30.0f, nearness * nearness));
        const Quat facing = Euler(0, heading, 0);
        const float size = Lerp(0.04f, 0.085f, nearness) * random.Range(0.75f, 1.25f);
        const float haze = Lerp(0.5f, 0.08f, nearness);
        for (float along : {-1.7f, 1.6f, -0.8f, 0.0f, 0.85f}) {
            const float radius = size * (1 - 0.3f * std::abs(along)) * random.Range(0.8f, 1.2f);
            const Vec3 offset(along + random.Range(-0.2f, 0.2f), 0, random.Range(-0.3f, 0.3f));
            AddPuff(centre + facing * offset * size, radius, haze);
        }
    }

    void AddPuff(Vec3 base, float radius, float haze) {
        constexpr int kSides = 7;
        constexpr Vec2 kProfile[] = {{0, 0}, {0.85f, 0}, {1.08f, 0.24f}, {0.72f, 0.62f}, {0, 0.8f}};  // out, up
        const float turn = random.Range(0.0f, 360.0f);
        const auto point = [&](int ring, int side) {
            // Each ring is turned half a side further than the one below, which staggers the
            // facets.
            const Vec3 outwards = Direction(turn + 360.0f * (side + 0.5f * ring) / kSides, 0);
            return base + (outwards * kProfile[ring].x + kUp * kProfile[ring].y) * radius;
        };
        for (int ring = 0; ring + 1 < int(std::size(kProfile)); ++ring) {
            for (int side = 0; side < kSides; ++side) {
                AddFacet(point(ring, side), point(ring, side + 1), point(ring + 1, side), haze);
                AddFacet(point(ring, side + 1), point(ring + 1, side + 1), point(ring + 1, side), haze);
            }
        }
    }

    void AddFacet(Vec3 a, Vec3 b, Vec3 c, float haze) {
        const Vec3 across = Cross(b - a, c - a);
        // Drops facets that face away. It also drops those collapsed to a line at the two ends of
        // the profile, whose zero cross product would otherwise be divided by its own length.
        if (Dot(across, a) >= 0) return;  // the viewer is always at the origin
        const Vec3 normal = across / Length(across);
        const float light = 0.62f + 0.3f * Dot(normal, toSun) + 0.4f * normal.y;
        const Color color = Lerp(sky.GetColor("_CloudShadeColor"), sky.GetColor("_CloudColor"), light);
        const auto first = std::uint32_t(mesh->VertexCount());
        for (Vec3 place : {a, b, c}) Corner(place, Lerp(color, SkyAt(Normalized(place)), haze));
        AddTriangle(first, first + 1, first + 2);
    }

    // Has to be declared before the random stream, whose initialiser reads it.
    const Material& sky;
    Vec3 toSun;
    RandomStream random;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

}  // namespace

std::shared_ptr<Mesh> BuildSkyDome(const Material& sky, Vec3 toSun) { return DomeBuilder(sky, toSun).Build(); }

}  // namespace palisk
