// What game code may ask of the renderer without anything being drawn.
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Unloading.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Projectors.h"
#include "engine/render/StaticBatches.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

Ref<MeshRenderer> AddCube(Vec3 position, Vec3 scale = kOne) {
    const Ref<MeshRenderer> cube = SceneObject::Create("Cube")->AddComponent<MeshRenderer>();
    cube->SetSharedMesh(Mesh::Cube());
    cube->Object()->SetPosition(position);
    cube->Object()->SetLocalScale(scale);
    return cube;
}

TEST(Camera, ConvertsPointsAndRaysWithinItsOwnRectangleWhileOff) {
    Screen::SetResolution(1280, 720, false);
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetEnabled(false);
    camera->rect = {0, 0.5f, 1, 0.5f};
    camera->fieldOfView = 90;
    camera->Object()->SetPose({5, 1, 0}, Euler(0, 90, 0));
    camera->Object()->SetLocalScale(Vec3(0.01f));

    // At 90 degrees and distance 10 the view reaches 10 up from the camera's y of 1. The rectangle
    // is 1280 by 360 pixels, so it reaches 10 * 1280 / 360 to the side. Facing +x, the camera has
    // its right towards -z. The scale of 0.01 must not enter into any of this.
    const Vec3 topRight(15, 11, -10 * 1280 / 360.0f);
    EXPECT_TRUE(Near(camera->WorldToViewportPoint(topRight), {1, 1, 10}));
    // Straight ahead is the middle of the rectangle and not of the screen: y is 360 + 180 = 540.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({15, 1, 0}), {640, 540, 10}, 0.01f));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({1280, 720, 10}), topRight));
    EXPECT_TRUE(Near(camera->ViewportPointToRay({1, 1}).direction, Normalized(topRight - Vec3(5, 1, 0))));
    EXPECT_LT(camera->WorldToViewportPoint(kZero).z, 0);
    // At x 15 the view's upper edge is at y 11. The first box reaches below it, the second stays
    // above it, and the third lies behind the camera.
    EXPECT_TRUE(camera->Sees({{15, 11.5f, 0}, kOne}));
    EXPECT_FALSE(camera->Sees({{15, 14, 0}, kOne}));
    EXPECT_FALSE(camera->Sees({kZero, kOne}));
}

TEST(Renderer, ARunThatNeverDrawsNeedsNoGraphicsDevice) {
    // An earlier test in the same process may have made a context already, so the test asks for no
    // change instead of for none.
    const bool hadContext = Platform::HasContext();
    const Ref<MeshRenderer> cube = AddCube(kZero);
    cube->Object()->AddComponent<Camera>()->RenderToCube(Texture::CreateCubeTarget(16));
    RunFrames(2);
    EXPECT_TRUE(Near(cube->WorldBounds().Max(), Vec3(0.5f)));
    cube->Object()->SetPose({3, 0, 0}, Euler(0, 45, 0));
    // Turned by 45 degrees, the unit cube reaches half its diagonal, 0.7071, along x and z, added
    // to the new position of 3.
    EXPECT_TRUE(Near(cube->WorldBounds().Max(), {3.7071f, 0.5f, 0.7071f}));
    EXPECT_EQ(Platform::HasContext(), hadContext);
}

TEST(Renderer, OwnCopiesLeaveWhatIsSharedAlone) {
    const Ref<MeshRenderer> cube = AddCube(kZero);
    const auto paint = Material::Create("Glossy");
    paint->SetAssetName("Paint");
    cube->SetSharedMaterial(paint);
    // The first OwnMaterial call makes the copy and later ones return it, or the black set here
    // would not be read back below. OwnMesh works the same way.
    cube->OwnMaterial()->SetColor("_Color", kBlack);
    cube->OwnMesh()->positions[0].x = 9;
    cube->OwnMesh()->Commit();

    EXPECT_EQ(paint->GetColor(), kWhite);
    EXPECT_EQ(cube->OwnMaterial()->GetColor(), kBlack);
    EXPECT_EQ(cube->SharedMaterial()->AssetName(), "Paint");
    EXPECT_FLOAT_EQ(cube->WorldBounds().Max().x, 9);
    EXPECT_FLOAT_EQ(Mesh::Cube()->positions[0].x, 0.5f);

    cube->OwnMesh()->SetTriangles({0, 1, 99});
    // SetTriangles takes the index 99 without complaint; it is Commit that checks indices against
    // the vertices and throws.
    EXPECT_THROW(cube->OwnMesh()->Commit(), std::out_of_range);
}

// The cubes at x 1 to 7 share a cell and the one at 300 has its own, hence two batches. With 12
// triangles to a cube, the first holds 4 * 12 = 48. A tolerance of 0.2 drops the cube shrunk to
// 0.01, leaving 36.
TEST(StaticBatches, MergeByCellAndLetGoOfWhatChanges) {
    std::vector<Ref<MeshRenderer>> cubes;
    for (float x : {1, 3, 5, 7, 300}) cubes.emplace_back(AddCube({x, 0, 1}))->Object()->isStatic = true;
    cubes[3]->Object()->SetLocalScale(Vec3(0.01f));
    const auto triangles = [](float tolerance) {
        return StaticBatches::Update().at(0)->Merged(tolerance).TriangleCount();
    };
    EXPECT_EQ(StaticBatches::Update().size(), 2u);
    EXPECT_EQ(triangles(0), 48);
    EXPECT_EQ(triangles(0.2f), 36);

    cubes[0]->Object()->Translate(kUp);
    cubes[1]->Object()->DestroyNow();
    cubes[4]->SetEnabled(false);
    // The moved cube and the destroyed one have left the batch, so two cubes with 24 triangles
    // remain. Disabling the cube at 300 emptied its cell, and that batch is gone as well.
    EXPECT_EQ(triangles(0), 24);
    EXPECT_EQ(StaticBatches::Update().size(), 1u);
    EXPECT_FALSE(cubes[0]->IsMerged());
}

TEST(Model, LoadsACookedFileTheRightWayRound) {
    const Ref<SceneObject> figure = Resources::Load<Model>("Models/ShowcaseFigure")->Spawn();
    EXPECT_TRUE(Near(figure->FindDeep("ArmR")->Position(), {0.35f, 1.46f, 0}));
    const auto leg = Resources::Load<Mesh>("Models/ShowcaseFigure#LegL");
    EXPECT_EQ(figure->FindDeep("LegL")->GetComponent<MeshRenderer>()->SharedMesh(), leg);
    EXPECT_EQ(leg->subMeshes.at(0).material, Resources::Load<Material>("Materials/Default"));
    EXPECT_FALSE(Resources::Find<Mesh>("Models/ShowcaseFigure#Tail"));

    // Normals computed anew from the triangles must point the same way as the stored ones. A mesh
    // mirrored without turning its triangles round would give negative products.
    const auto rewound = leg->Copy();
    rewound->RecalculateNormals();
    for (int i = 0; i < leg->VertexCount(); ++i) EXPECT_GT(Dot(rewound->normals[i], leg->normals[i]), 0.9f);
    EXPECT_LT(leg->Simplified(1).TriangleCount(), leg->TriangleCount());
    // With no tolerance the very same mesh comes back, not an equal copy.
    EXPECT_EQ(&leg->Simplified(0), leg.get());
}

TEST(Model, IsUnloadedOnceNoneOfItsMeshesIsHeld) {
    const std::weak_ptr model = Resources::Load<Model>("Models/ShowcaseFigure");
    auto leg = Resources::Load<Mesh>("Models/ShowcaseFigure#LegL");
    Resources::UnloadUnused();
    // The weak pointer does not hold the model, so the mesh in leg is what keeps it loaded through
    // the first unloading.
    EXPECT_EQ(Resources::Load<Mesh>("Models/ShowcaseFigure#LegL"), leg);
    EXPECT_FALSE(model.expired());

    leg.reset();
    Resources::UnloadUnused();
    EXPECT_TRUE(model.expired());
    EXPECT_TRUE(Resources::Load<Mesh>("Models/ShowcaseFigure#LegL"));
}

TEST(Resources, BrokenModelsPicturesAndMaterialsAreFaults) {
    Files::WriteSafely(ScratchFolder() / "Bad.glb", "glTF but no more");
    Files::WriteSafely(ScratchFolder() / "Bad.png", "no picture");
    // No shader has this name. The three files share the name Bad, and the type asked for decides
    // which one is read, so each Find accounts for one fault.
    Files::WriteSafely(ScratchFolder() / "Bad.json", R"({"shader": "Lti"})");
    Resources::Mount({ScratchFolder()});
    ExpectFaults(3);
    EXPECT_FALSE(Resources::Find<Mesh>("Bad"));
    EXPECT_FALSE(Resources::Find<Texture>("Bad"));
    EXPECT_FALSE(Resources::Find<Material>("Bad"));
}

TEST(Decal, WrapsOverAStepAndFollowsIt) {
    AddCube({0, -0.5f, 0}, {10, 1, 10});
    const Ref<MeshRenderer> step = AddCube({1, 0, 0}, {2, 0.4f, 10});
    const Ref<DecalRenderer> decal = SceneObject::Create("Decal")->AddComponent<DecalRenderer>();
    decal->Object()->SetEulerAngles({90, 0, 0});
    // Turned to face down, the decal's box covers x and z from -1 to 1 and y from -0.4 to 0.4.
    // That takes in the floor's top at y 0 and the step's top at y 0.2.
    decal->Object()->SetLocalScale({2, 2, 0.8f});
    // Adds up the triangles whose first vertex lies above the height; half the length of the cross
    // product of two edges is a triangle's area. One vertex is enough to sort them, since the
    // surfaces told apart here are level.
    const auto areaAbove = [&](float height) {
        const std::vector<Vertex>& v = decal->CoveredTriangles();
        float area = 0;
        for (std::size_t i = 0; i < v.size(); i += 3) {
            if (v[i].position.y > height)
                area += Length(Cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position)) / 2;
        }
        return area;
    };
    // The floor gives 2 * 2 = 4, including the part under the step, and the step's top from x 0 to
    // 1 gives 1 * 2 = 2. The step's upright side adds nothing.
    EXPECT_NEAR(areaAbove(-1), 4 + 2, 1e-3f);
    EXPECT_NEAR(areaAbove(0.1f), 2, 1e-3f);
    // The step now begins at x 0.5, so 0.5 * 2 = 1 of its top is left under the decal, which has
    // to notice the move by itself.
    step->Object()->Translate({0.5f, 0, 0});
    EXPECT_NEAR(areaAbove(0.1f), 1, 1e-3f);
    decal->Object()->SetLocalScale(kZero);
    EXPECT_TRUE(decal->CoveredTriangles().empty());
}

}  // namespace
}  // namespace palisk::test
