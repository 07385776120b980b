/*
 * Spawns small objects from JSON, runs time over them and checks what the surface scripts did to
 * the renderer, its material and the object itself. The scripts change state that others can see,
 * so the tests look at what is left behind as well as at the effect.
 */
#include "camera_audio/cameras/Cameras.h"
#include "camera_audio/environment/RealTimeReflections.h"
#include "engine/assets/ObjectTree.h"
#include "engine/render/Material.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

// The script text is spliced in after the renderer as a second component, so it may be a bare
// quoted name or an object with fields.
Ref<SceneObject> Surface(std::string_view script) {
    return ObjectTree::Spawn(ParseJson(
        fmt::format(R"({{"components": [{{"MeshRenderer": {{"materials": [{{"shader": "Lit"}}]}}}}, {}]}})", script)));
}

TEST(TextureScrolling, MovesTheOffsetAndPutsItBack) {
    const std::pair<const char*, Vec2> cases[] = {
        {R"("TextureScrollScript")", {0, -0.5f}},
        {R"({"TextureScrollingScript": {"offset": [1, 0], "speed": 2}})", {5, 0}},
        {R"({"AdvancedTextureScrollingScript": {"layers": [["_Absent", [1, 1], 1], ["_MainTex", [0, 1], 1]]}})",
         {0, 2.5f}},
    };
    // Over 2.5 s, [1, 0] at speed 2 ends at 5, and the layer moving [0, 1] at speed 1 ends at 2.5.
    // The layer named _Absent costs one log line, however many frames ran.
    for (const auto& [script, expected] : cases) {
        const auto object = Surface(script);
        RunSeconds(2.5f);
        const auto material = object->GetComponent<Renderer>()->SharedMaterial();
        EXPECT_LT(Distance(material->GetTextureOffset(), expected), 1e-3f) << script;
        object->DestroyNow();
        EXPECT_EQ(material->GetTextureOffset(), Vec2()) << script;
    }
    EXPECT_EQ(CountLogged("Propery was _Absent"), 1);
}

TEST(BlinkerScript, BlinksAndThenDestroysItsObject) {
    const auto object = Surface(R"("BlinkerScript")");
    EXPECT_TRUE(RunUntil([&] { return !object->GetComponent<Renderer>()->IsEnabled(); }, 5));
    EXPECT_TRUE(RunUntil([&] { return !object; }, 10));
}

TEST(Reflections, LeaveWhatTheyHideAsTheyFoundIt) {
    const auto car = Surface(R"("RealTimeReflections")");
    const auto shown = SceneObject::Create("Shown"), hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    // The list mixes an active, an inactive and a null object: null is passed over, and the
    // inactive one must not end up switched on.
    car->GetComponent<RealTimeReflections>()->Initialize(car, car, {shown, hidden, nullptr});
    EXPECT_TRUE(car->GetComponent<Renderer>()->SharedMaterial()->GetTexture("_Cube"));
    EXPECT_TRUE(car->GetComponent<Renderer>()->IsEnabled() && shown->IsActive());
    EXPECT_FALSE(hidden->IsActive());
}

TEST(Reflections, OutliveTheSurfaceTheyWereMadeFor) {
    const auto car = Surface(R"("RealTimeReflections")");
    const auto reflections = car->GetComponent<RealTimeReflections>();
    reflections->Initialize(car, car, {});
    Cameras::Create();
    car->GetComponent<Renderer>()->DestroyComponentNow();
    reflections->couldRender = true;  // it was about to be drawn when it went
    RunFrames(1);
    EXPECT_FALSE(reflections->shouldRender);
}

}  // namespace
}  // namespace palisk::test
