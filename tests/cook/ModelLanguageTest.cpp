/*
 * Builds models from short texts and measures the geometry: volumes, poses, distances, light and
 * levels of detail. Most expectations are worked out by hand from the numbers in the text, so that
 * a wrong size, gap or flipped face shows as a wrong figure. Node 0 is the root, which is why the
 * named nodes are counted from 1.
 */
#include <glm/gtc/constants.hpp>

#include "cook/model/IndexedMesh.h"
#include "cook/model/Interpreter.h"
#include "cook/model/Occlusion.h"
#include "harness/Harness.h"

namespace palisk::cook {
namespace {

using test::Near;

// Any file that a text uses is answered with the same one-box source, whatever its name. If
// several models are emitted, the last one is returned.
Model Build(const std::string& text) {
    Model built;
    const auto read = [](const std::string& file) { return SourceFile{file, "param size=1\nbox size"}; };
    Interpreter(read, [&](const std::string&, Model model) { built = std::move(model); }).Run({"test.model", text});
    return built;
}

/// Right only for closed shapes whose faces all look outwards.
float Volume(const ModelNode& node) {
    // Sums signed tetrahedra between this point and each triangle. For a closed shape the point
    // does not matter; at the origin, though, a missing face whose plane runs through it would go
    // unnoticed.
    const Vec3 apex(3, 5, 7);
    float volume = 0;
    for (const ModelPiece& piece : node.pieces) {
        for (const auto& [a, b, c] : piece.triangles) {
            volume += glm::dot(a.position - apex, glm::cross(b.position - apex, c.position - apex)) / 6;
        }
    }
    return volume;
}

TEST(ModelLanguage, ShapesAreClosedAndFaceOutwards) {
    constexpr float kPi = glm::pi<float>();
    // Two examples: the loop runs k=0 and 1, giving boxes of 1 and 8, each with a cube of 27, so
    // 63 in all. In the last case a is (2,4,6), its y is 4, so the else branch builds a box of 48.
    const std::pair<const char*, float> cases[] = {
        {"box 1,2,3", 6},
        {"box 2 bevel=.1", 8 - 12 * 1.8f * 0.005f - 8 * 0.001f * 5 / 6},
        {"box 3 taper=0", 9},
        {"box 1 x=2 mirror=xz repeat=2,1,3 step=2", 24},
        {"beam 0,0,0 0,3,4 1,2", 10},
        {"cyl 1 2 sides=90 hole=.5 axis=x", 1.5f * kPi},
        {"cone 1 3 sides=90 axis=z", kPi},
        {"sphere 1,2,3 sides=90", 8 * kPi},
        {"lathe 1,2; 1,0 sides=90 arc=90", kPi / 2},
        {"torus 2 .5 sides=90 segments=60", kPi * kPi},
        {"rock 1 lumps=0 detail=4", 4 * kPi / 3},
        {"extrude 0,0; 0,2; 1,2; 1,1; 2,1; 2,0 2", 6},
        {"loft 0,2,2; 3,0,0 round=0 axis=y", 4},
        {"tube 0,0,0; 0,1,0; 0,2,0 1 sides=90", 2 * kPi},
        {"def Pair x=1\n  box x\n  children\nfor k 2 : Pair x=k+1 : use Cube size=3", 63},
        {"let a=2>1?(1,2,3)*2:0\nif a.y!=4 : box 9\nelse : box a", 48},
    };
    // Half a percent of leeway, because round shapes are polygons with slightly less volume than
    // the true curve.
    for (const auto& [text, volume] : cases) EXPECT_NEAR(Volume(Build(text).nodes[0]), volume, 0.005f * volume) << text;
}

TEST(ModelLanguage, MirroredNodesKeepAProperPivot) {
    const Model model = Build("node Arm{LR} at=1,2,0 ry=90 mirror=x : box .2 x=1");
    const ModelNode& left = model.nodes.at(2);
    EXPECT_EQ(left.name, "ArmL");
    EXPECT_TRUE(Near(left.pose[3], {-1, 2, 0}));
    // A mirrored matrix would have -1. The reflection must therefore sit in the triangles, so that
    // the node can still be turned like any other.
    EXPECT_NEAR(glm::determinant(left.pose), 1, 1e-5f);
    // The box lies 1 along the arm's x, which the turn by 90 points to -z: (1,2,-1), and mirrored
    // (-1,2,-1).
    EXPECT_TRUE(Near(left.pieces.at(0).extent.Centre(), {-1, 2, -1}));
}

TEST(ModelLanguage, TerrainStaysJustUnderABankedRoad) {
    const Model model = Build(R"(
path Lap 0,0,0; 0,9,150; 110,20,220; 170,4,60; 90,0,-90 closed width=18 bank=15
node Ground
  terrain 420,500 at=80,60 cell=7
    relief 25 50
    meet Lap
along Lap every=3 edge=both : node Edge : node Below ground)");
    // Guards the loop below, which would pass without checking anything if the path had produced
    // no nodes.
    ASSERT_GT(model.nodes.size(), 500u);
    for (size_t i = 2; i < model.nodes.size(); i += 2) {
        // After the root and the ground the nodes come in pairs, Edge and then the Below dropped
        // onto the terrain from the same spot.
        const float depth = model.nodes[i].pose[3].y - model.nodes[i + 1].pose[3].y;
        EXPECT_TRUE(depth > 0.05f && depth < 0.6f) << depth << " at stop " << i / 4;
    }
}

TEST(ModelLanguage, ScatterKeepsClearOfRoadsAndZones) {
    const Model model = Build(R"(
path Lane 0,-50; 0,50 width=10
terrain 100 y=3
keepout 15 at=30,0
scatter 200 100,100 clear=1 : node Tree)");
    // The root and all 200 trees: a spot that is refused has to be replaced, not left out.
    ASSERT_EQ(model.nodes.size(), 201u);
    for (size_t i = 1; i < model.nodes.size(); ++i) {
        const Vec3 place = model.nodes[i].pose[3];
        // Half the road's width of 10 plus the clearance of 1 makes 6; the zone's radius of 15
        // plus 1 makes 16.
        EXPECT_TRUE(std::abs(place.x) >= 6 && glm::distance(place, Vec3(30, 3, 0)) >= 16);
        EXPECT_NEAR(place.y, 3, 1e-4f);
    }
}

TEST(ModelLanguage, OcclusionDarkensOnlyWhatIsCovered) {
    // The box covers the first quad. The second, 20 away, is far outside the reach of 2 and must
    // keep its full light.
    Model model = Build("occlusion reach=2\nquad 1\nquad 1 x=20\nbox 8,1,8 y=1");
    BakeOcclusion(model);
    EXPECT_LT(model.nodes[0].pieces[0].triangles[0][0].light, 0.5f);
    EXPECT_EQ(model.nodes[0].pieces[1].triangles[0][0].light, 1);
}

TEST(ModelLanguage, FacetedMeshesGetCoarserLevels) {
    // Flat facets share few vertices, which can keep a mesh from being simplified; the coarsest
    // level must still drop below a quarter of the indices.
    const IndexedMesh mesh(Build("sphere 1 sides=40").nodes[0]);
    const auto& levels = mesh.subMeshes.at(0).levels;
    EXPECT_LT(levels.back().indices.size(), levels.front().indices.size() / 4);
}

}  // namespace
}  // namespace palisk::cook
