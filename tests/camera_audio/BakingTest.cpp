/*
 * Checks light bakes by what they do to the floor of one yard scene. The scene is loaded in
 * authoring mode and baked, then loaded again with authoring off, which puts the bake to use. One
 * test compares the shade before and after for both bakers, and once more with a damaged file. The
 * other offers stored intensities to a mesh that has since gained a vertex.
 */
#include "camera_audio/baking/SceneBake.h"
#include "camera_audio/baking/VertexLighter.h"
#include "camera_audio/baking/vLighter.h"
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/MeshExtension.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

/// How bright the floor is under the shelter, against the open yard.
float ShadeUnderShelter() {
    const auto floor = SceneObject::FindInScene("Floor");
    const Mesh& mesh = *floor->GetComponent<MeshRenderer>()->ShownMesh();
    const auto brightness = [&](Vec3 place) {
        const Vec3 corner = MeshExtension::GetNearestVertexTo(mesh, floor, place);
        // Vertices can share a position, and the first one found stands for them all.
        return mesh.colors[MeshExtension::GetVertexIndex(mesh, corner).front()].g;
    };
    // Green values of 0.3 under the shelter and 0.6 in the yard give 0.5. A lower result means a
    // deeper shade, whatever the overall brightness.
    return brightness(kZero) / brightness({10, 0, -10});
}

TEST(Baking, EitherBakerShadesTheSceneOnItsNextLoadAndLeavesItsCollidersAlone) {
    for (const bool layered : {true, false}) {
        vLighter::authoring = true;
        Scenes::LoadNow("BakeYard");
        const float unbaked = ShadeUnderShelter();
        const Files::Path file =
            layered ? SceneBake::WithLayers(*CloneAsset(Resources::Load<vLighterData>("Data/VertexBake/Layers")))
                    : SceneBake::WithPreset("DefaultAmbient");
        for (const auto& collider : SceneObject::FindComponentsInScene<Collider>()) {
            EXPECT_TRUE(collider->IsEnabled() && collider->Object()->Layer() == Layers::kDefault);
        }

        vLighter::authoring = false;
        Scenes::LoadNow("BakeYard");
        // If the ratio was 1 without a bake, it has to fall below 0.7 with one.
        EXPECT_LT(ShadeUnderShelter(), unbaked * 0.7f) << (layered ? "layered" : "simple");

        Files::WriteSafely(file, "damaged");
        Scenes::LoadNow("BakeYard");
        // An exact match is asked for, as a file that cannot be read must change nothing at all.
        EXPECT_EQ(ShadeUnderShelter(), unbaked);
    }
}

TEST(Baking, IntensitiesForAnotherShapeOfMeshAreLeftOut) {
    vLighter::authoring = true;
    Scenes::LoadNow("BakeYard");
    Files::Path intensities = SceneBake::WithPreset("DefaultAmbient");
    vLighter::authoring = false;
    Scenes::LoadNow("BakeYard");
    const auto floor = SceneObject::FindInScene("Floor")->GetComponent<VertexColorDataScript>();
    // Copied before the mesh is altered, so that the last check can tell whether loading touched
    // the colours.
    const std::vector<Color> baked = floor->mesh->colors;
    floor->mesh->positions.push_back(kZero);  // as if the model had been edited since the bake

    // The file was written for one vertex fewer than the mesh now has, so it must be refused as a
    // whole.
    VertexLighter::LoadVertexColors(intensities.replace_extension(".intensities.dat"));
    EXPECT_EQ(CountLogged("The mesh has changed since the bake"), 1);
    EXPECT_EQ(floor->mesh->colors, baked);
}

}  // namespace
}  // namespace palisk::test
