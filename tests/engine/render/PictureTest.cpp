// Small scenes drawn off screen, judged by their pixels.
#include <gif_lib.h>

#include <thread>

#include "engine/assets/Scenes.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GifCapture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Projectors.h"
#include "engine/render/Quality.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Studio.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

constexpr Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

// Compares red, green and blue and leaves alpha out, so a test that cares about alpha has to read
// it itself, as the icon test does. The usual tolerance of 0.03 is between seven and eight steps
// of an 8-bit channel.
testing::AssertionResult Shows(Color actual, Color expected, float tolerance = 0.03f) {
    return Near({actual.r, actual.g, actual.b}, {expected.r, expected.g, expected.b}, tolerance);
}

// googletest builds a new Picture for every test, so each starts with one camera on a black
// background and one environment. The tests place things along +z ahead of the camera and judge
// the colours read back from a capture.
class Picture : public testing::Test {
protected:
    void SetUp() override {
        // Numbers in the tests follow from this size: the overlay rectangles of 128, the quarter
        // centres at 32 and 96, and the 256 pixels of a picture captured at scale 2.
        Screen::SetResolution(128, 128, false);
        Graphics::willDraw = true;
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->backgroundColor = kBlack;
        environment = SceneObject::Create("Environment")->AddComponent<Environment>();
    }

    // The cube gets a material of its own, so recolouring one leaves the others alone. The mesh is
    // the common Mesh::Cube(), which a test has to copy before changing it.
    static Ref<MeshRenderer> AddCube(Vec3 position, Color color, std::string_view shader = "Unlit", Vec3 scale = kOne) {
        const Ref<MeshRenderer> cube = SceneObject::Create("Cube")->AddComponent<MeshRenderer>();
        cube->SetSharedMesh(Mesh::Cube());
        cube->SetSharedMaterial(Material::Create(shader));
        cube->SharedMaterial()->SetColor("_Color", color);
        cube->Object()->SetPosition(position);
        cube->Object()->SetLocalScale(scale);
        return cube;
    }

    // Projects the point with the camera as it stands now, then draws a whole new picture and
    // reads one pixel of it. Changes made since the last call therefore show, and whatever is
    // drawn frontmost on that line of sight is what gets read. The point has to fall on the
    // screen, since nothing here clamps the coordinates.
    Color SeenAt(Vec3 world) const {
        const Vec3 pixel = camera->WorldToScreenPoint(world);
        return Graphics::CaptureScreen()->GetPixel(int(pixel.x), int(pixel.y));
    }

    Ref<Camera> camera;
    Ref<Environment> environment;
};

// Four clones each take a quarter of the screen: i % 2 picks the column and i / 2, an integer
// division, the row, so view 3 starts at 0.5, 0.5. Their backgrounds differ by 0.25 in green,
// which tells an empty view from its neighbours. Views 1 to 3 each lose the cube in a different
// way, and only view 0 shows it.
TEST_F(Picture, ViewsKeepToTheirRectanglesAndSeeWhatTheirHooksAndMasksAllow) {
    const Ref<MeshRenderer> cube = AddCube({0, 0, 5}, kRed);
    std::vector<Ref<Camera>> cameras;
    for (int i = 0; i < 4; ++i) {
        const Ref<Camera> view = cameras.emplace_back(camera->Object()->Clone()->GetComponent<Camera>());
        view->rect = {i % 2 * 0.5f, i / 2 * 0.5f, 0.5f, 0.5f};
        view->backgroundColor = Color(0, 0.25f * i, 0);
    }
    // Set after the cloning, so the clones keep the old depth. The fixture's camera then draws
    // first and the quarters cover it, which is also the order expected in warned.
    camera->depth = -1;
    cameras[1]->cullingMask = ~Layers::Bit(0);
    cameras[2]->OnPreCull.Add(cube.Get(), [&] { cube->SetEnabled(false); });
    // Undoes the hook above once this view is done. Without it the cube would stay off for
    // whatever is drawn later, and an empty view 3 would prove nothing about distances.
    cameras[2]->OnPostRender.Add(cube.Get(), [&] { cube->SetEnabled(true); });
    // The cube stands 5 away with its near face at 4.5, beyond the limit of 3 set for layer 0.
    cameras[3]->layerCullDistances[0] = 3;
    std::vector<Ref<Camera>> warned;
    cube->OnWillDraw.Add(cube.Get(), [&](Camera& by) { warned.push_back(&by); });

    const auto picture = Graphics::CaptureScreen();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(
            Shows(picture->GetPixel(32 + i % 2 * 64, 32 + i / 2 * 64), i == 0 ? kRed : cameras[i]->backgroundColor))
            << i;
    }
    EXPECT_EQ(warned, (std::vector{camera, cameras[0]}));
}

TEST_F(Picture, TheOverlayIsClippedScaledAndSavedUprightWithoutAnyCamera) {
    camera->SetEnabled(false);
    // Row 0 is red and ends up at the bottom, row 1 is green and ends up at the top, so a file
    // saved upside down would swap the two.
    const auto halves = Texture::Create(1, 2, kRed);
    halves->SetPixel(0, 1, kGreen);
    Graphics::OnOverlay.Add(environment.Get(), [&](DrawList2D& list) {
        list.AddRect({0, 0, 128, 128}, kWhite, halves);
        // The clip holds for what is added after it. It spans x 64 to 128 and y 0 to 64, which at
        // scale 2 is x 128 to 256 and y 0 to 128 in the file. Pixel (120, 2) lies left of it and
        // stays red, (136, 2) gets half blue over red, and (136, 253) lies above it and stays
        // green.
        list.PushClip({64, 0, 64, 64});
        list.AddRect({0, 0, 128, 128}, kBlue.WithAlpha(0.5f));
    });
    ASSERT_TRUE(Graphics::CaptureScreen(ScratchFolder() / "shots/a.png", 2));

    const auto picture = Texture::ReadFile(ScratchFolder() / "shots/a.png");
    EXPECT_EQ(picture->Width(), 256);
    EXPECT_TRUE(Shows(picture->GetPixel(120, 2), kRed));
    EXPECT_TRUE(Shows(picture->GetPixel(136, 2), {0.5f, 0, 0.5f}));
    EXPECT_TRUE(Shows(picture->GetPixel(136, 253), kGreen));
}

// New file contents are taken up when two things come together: a scene has been loaded since, and
// the picture then went unshown for a while. The first rewrite has the pause without the scene and
// stays red. The loop of three captures has the scene without the pause and stays red too. The
// check after it has both and turns green.
TEST_F(Picture, AnOpenedPictureIsReadAgainOnlyAfterALaterSceneHasStoppedShowingIt) {
    const auto file = ScratchFolder() / "Sign.png";
    Texture::Create(4, 4, kRed)->WritePng(file);
    const auto sign = Texture::OpenFile(file);
    Color tint = kWhite;
    const auto painter = Texture::Create(1, 1);  // an owner that outlasts the scene
    Graphics::OnOverlay.Add(painter.get(), [&](DrawList2D& list) { list.AddRect({0, 0, 128, 128}, tint, sign); });
    const auto shown = [] { return Graphics::CaptureScreen()->GetPixel(64, 64); };
    // Two captures under a clear tint count as no longer showing the sign, although its rectangle
    // is still added. The overlay hook holds tint by reference, so setting it here is enough.
    const auto afterAPause = [&] {
        tint = kClear;
        for (int i = 0; i < 2; ++i) shown();
        tint = kWhite;
        return shown();
    };
    EXPECT_TRUE(Shows(shown(), kRed));
    Texture::Create(4, 4, kGreen)->WritePng(file);
    EXPECT_TRUE(Shows(afterAPause(), kRed));

    Scenes::OnLoaded("Next");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shows(shown(), kRed));
    EXPECT_TRUE(Shows(afterAPause(), kGreen));

    Scenes::OnLoaded("Next");
    Texture::Create(4, 4, kBlue)->WritePng(file);
    // Preloading after the scene change keeps the pixels already read, so the pause that would
    // otherwise bring in blue still ends on green.
    Graphics::Preload(*sign);
    EXPECT_TRUE(Shows(afterAPause(), kGreen));

    std::filesystem::remove(file);
    // Asking for pixels goes back to the file, which is gone by now. Both reads give a clear
    // pixel, yet one fault is expected for the two of them.
    ExpectFaults(1);
    EXPECT_EQ(sign->GetPixel(0, 0), kClear);
    EXPECT_EQ(sign->GetPixel(3, 3), kClear);
}

TEST_F(Picture, MaterialsBlendCutGlowAndFog) {
    AddCube({0, 0, 12}, kBlue, "Unlit", {9, 9, 1});
    const Ref<MeshRenderer> pane = AddCube({0, 0, 10}, kRed);
    pane->SetSharedMesh(Mesh::Quad());
    // The pane is red with alpha 0.5 in front of blue. Without blending the alpha has no effect. A
    // cutoff of 0.6 rejects alpha 0.5 and leaves the blue. A boost of 0.5 halves the red but not
    // the emission added to it. The additive shader puts 0.5 red on top of full blue, while Shadow
    // weighs by alpha times strength, 0.5 * 0.5 = 0.25, and keeps 0.75 of the blue.
    const struct {
        const char* shader;
        void (*change)(Material&);
        Color expected;
    } cases[] = {
        {"Unlit", [](Material&) {}, kRed},
        {"Unlit", [](Material& m) { m.SetKeyword("_ALPHATEST_ON", true), m.SetFloat("_Cutoff", 0.6f); }, kBlue},
        {"Unlit", [](Material& m) { m.SetColor("_EmissionColor", kGreen), m.SetFloat("_Boost", 0.5f); }, {0.5f, 1, 0}},
        {"Unlit",
         [](Material& m) { m.SetFloat("_SrcBlend", 5), m.SetFloat("_DstBlend", 10), m.SetQueue(3000); },
         {0.5f, 0, 0.5f}},
        {"Particles/Additive", [](Material&) {}, {0.5f, 0, 1}},
        {"Shadow", [](Material& m) { m.SetFloat("_Strength", 0.5f); }, {0.25f, 0, 0.75f}},
        {"Unlit", [](Material&) { Environment::Current().fog = true; }, {0.75f, 0.25f, 0}},
    };
    // For the pane at depth 10, linear fog ending at 40 gives 10 / 40 = 0.25 green and leaves 0.75
    // red. The last case is the one that turns fog on, and it has to stay last because nothing
    // here turns it off again.
    environment->fogMode = FogMode::Linear;
    environment->fogEnd = 40;
    environment->fogColor = kGreen;
    for (const auto& each : cases) {
        // A new material for each case keeps keywords, blend factors and the queue from leaking
        // into the next one.
        pane->SetSharedMaterial(Material::Create(each.shader));
        pane->SharedMaterial()->SetColor("_Color", kRed.WithAlpha(0.5f));
        each.change(*pane->SharedMaterial());
        EXPECT_TRUE(Shows(SeenAt({0, 0, 10}), each.expected)) << "case " << &each - cases;
    }
}

TEST_F(Picture, PaintTakesLampsBakedLightReflectionsAndScratches) {
    environment->ambientColor = kWhite * 0.4f;
    const Vec3 face(0, 0, 4.5f);
    const Ref<MeshRenderer> cube = AddCube({0, 0, 5}, kWhite, "Glossy");
    Material& paint = *cube->SharedMaterial();
    Color before = SeenAt(face);
    // Tells whether the named channel rose since the previous call, and by more than the average
    // of all three. A change of (0.02, 0.3, 0.02) passes for green, as 0.9 > 0.34 + 0.05, while an
    // even 0.2 in all three fails, as 0.6 < 0.65. Every call moves before on to the current
    // colour, so each check sees its own step alone.
    const auto gains = [&](float Color::*channel) {
        const Color now = SeenAt(face), change = now - std::exchange(before, now);
        return change.*channel > 0.05f && 3 * change.*channel > change.r + change.g + change.b + 0.05f;
    };

    paint.SetTexture("_Cube", Texture::Create(8, 4, kGreen));
    paint.SetColor("_ReflectColor", kWhite * 0.5f);
    EXPECT_TRUE(gains(&Color::g));

    const Ref<Light> lamp = camera->Object()->AddComponent<Light>();
    lamp->color = kRed * 0.5f;
    EXPECT_TRUE(gains(&Color::r));

    // Works on a copy because the colours would otherwise go into the common cube mesh. There is
    // one colour per vertex, hence the count from positions, and blue is the strongest.
    const auto baked = Mesh::Cube()->Copy();
    baked->colors.assign(baked->positions.size(), {0.5f, 0.5f, 0.8f});
    cube->SetColorStream(baked);
    EXPECT_TRUE(gains(&Color::b));

    paint.SetTexture("_DamageTex", Texture::Create(2, 2, kBlack));
    EXPECT_TRUE(Shows(SeenAt(face), kBlack));
    paint.SetColor("_DamageColor", kClear);
    // before still holds the colour seen by the last gains call, so a clear damage colour has to
    // undo the black texture completely.
    EXPECT_TRUE(Shows(SeenAt(face), before));
}

TEST_F(Picture, ASpriteGrowsFromItsPivot) {
    const Ref<SpriteRenderer> bar = SceneObject::Create("Bar")->AddComponent<SpriteRenderer>();
    bar->Object()->SetPosition({0, 0, 5});
    bar->color = kGreen;
    // With the pivot in the middle of the left edge, the bar of size 2 by 1 reaches from x 0 to x
    // 2. A centred one would end at x 1 and fail both checks.
    bar->pivot = {0, 0.5f};
    bar->size = {2, 1};
    EXPECT_TRUE(Shows(SeenAt({1.8f, 0, 5}), kGreen));
    EXPECT_TRUE(Shows(SeenAt({-0.2f, 0, 5}), kBlack));
}

TEST_F(Picture, ShadowsFallNearAndFarAndFollowTheQuality) {
    const Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->kind = Light::Kind::Directional;
    // Yawed by 90 and pitched by 45 degrees, the light travels equally along +x and down. The
    // plate at (-8, 8, 20) thus shades the floor at (0, 0, 20), and the one at (-20, 20, 110)
    // shades (0, 0, 110). The floor's top is at y 0.
    sun->Object()->SetEulerAngles({45, 90, 0});
    camera->Object()->SetPose({0, 25, 0}, Euler(35, 0, 0));
    AddCube({0, -0.5f, 60}, kWhite * 0.5f, "Lit", {200, 1, 200})->Object()->isStatic = true;
    const Ref<MeshRenderer> moving = AddCube({-8, 8, 20}, kRed, "Lit", {4, 1, 4});
    AddCube({-20, 20, 110}, kRed, "Lit", {16, 1, 30})->Object()->isStatic = true;
    const Vec3 nearShade(0, 0, 20), farShade(0, 0, 110), open(10, 0, 40);

    Quality::shadows = Quality::Shadows::Off;
    // Taken with shadows off as the measure for the rest. The open point lies at z 40, between the
    // two plates' shadows, so it must keep this colour in every mode.
    const Color sunlit = SeenAt(open);
    EXPECT_TRUE(Shows(SeenAt(nearShade), sunlit));
    for (auto kind : {Quality::Shadows::Soft, Quality::Shadows::Hard}) {
        Quality::shadows = kind;
        EXPECT_TRUE(Shows(SeenAt(open), sunlit, 0.01f));
        for (Vec3 place : {nearShade, farShade}) EXPECT_LT(SeenAt(place).r, 0.7f * sunlit.r) << ToString(place);
    }

    // With its ordinary shadow gone the spot is sunlit again, so the darkness checked next can
    // only come from the projector.
    moving->castShadows = false;
    EXPECT_TRUE(Shows(SeenAt(nearShade), sunlit));
    const Ref<ProjectorShadow> projector = SceneObject::Create("Projector")->AddComponent<ProjectorShadow>();
    projector->target = moving->Object();
    projector->light = sun->Object();
    projector->radius = 6;
    projector->range = 20;
    EXPECT_LT(SeenAt(nearShade).r, 0.7f * sunlit.r);
    // This point is 4 from the centre and thus inside the projector's radius of 6, but the plate
    // ends at z 22. It must stay sunlit, so the shadow follows the target's outline and does not
    // fill the circle.
    EXPECT_TRUE(Shows(SeenAt(nearShade + kForward * 4.0f), sunlit));
}

TEST_F(Picture, ACubeShownAsTheSkyHasEverythingWhereItWas) {
    // One thing off the middle of each face, so that a mirrored or turned face shows.
    const Vec3 places[] = {{5, 2, 1}, {-5, 1, 2}, {2, 5, 1}, {1, -5, 2}, {2, 1, 5}, {1, 2, -5}};
    for (Vec3 place : places) AddCube(place, kRed);
    const auto cube = Texture::CreateCubeTarget(64);
    camera->RenderToCube(cube);
    // With nothing left to see, the second call redraws face 5 alone, and the other five must keep
    // their cubes. The mask stays at 0, so any red seen below comes from the sky and not from the
    // cubes themselves.
    camera->cullingMask = 0;
    camera->RenderToCube(cube, 1 << 5);
    environment->sky = Material::Create("Skybox/Cubemap");
    environment->sky->SetTexture("_Tex", cube);
    for (Vec3 place : places) {
        camera->Object()->LookAt(place);
        EXPECT_TRUE(Shows(SeenAt(place), place == places[5] ? kBlack : kRed)) << ToString(place);
    }
}

TEST_F(Picture, EachPostEffectChangesItsOwnPlaceOnly) {
    AddCube({0, -3, 30}, kWhite * 0.5f, "Unlit", {99, 1, 99});
    // The tilt gives slanted edges, whose steps the two smoothing cases can change.
    AddCube({0, 0, 20}, kWhite, "Unlit", {6, 6, 6})->Object()->SetEulerAngles({0, 0, 20});
    const auto plain = Graphics::CaptureScreen();
    const Ref<PostEffects> effects = camera->Object()->AddComponent<PostEffects>();
    const std::pair<const char*, void (*)(PostProfile&)> cases[] = {
        {"bloom", [](PostProfile& p) { p.bloom.enabled = true; }},
        {"antialiasing", [](PostProfile& p) { p.antialiasing.enabled = true; }},
        {"depth of field",
         [](PostProfile& p) { p.depthOfField = {.enabled = true, .focusDistance = 2, .aperture = 1}; }},
        {"occlusion", [](PostProfile& p) { p.ambientOcclusion.enabled = true; }},
        {"motion blur", [](PostProfile& p) { p.motionBlur.enabled = true; }},
        {"multisampling", [](PostProfile&) { Quality::multisamples = 8; }},
    };
    for (const auto& [name, switchOn] : cases) {
        // A fresh profile switches off the effect of the case before.
        switchOn(*(effects->profile = std::make_shared<PostProfile>()));
        // The turn gives motion blur something to work on, and ending at yaw 0 makes the view
        // match the plain picture again.
        for (float yaw : {5.0f, 0.0f}) {
            camera->Object()->SetEulerAngles({0, yaw, 0});
            Frame::Step(yaw != 0);
        }
        const auto picture = Graphics::CaptureScreen();
        EXPECT_NE(picture->Pixels(), plain->Pixels()) << name;
        for (int y : {5, 120}) EXPECT_TRUE(Shows(picture->GetPixel(10, y), plain->GetPixel(10, y), 0.01f)) << name;
    }
    // This setting is not part of a profile and outlives the loop. For the same reason its case
    // comes last, or the others would run with it on.
    Quality::multisamples = 0;
}

TEST_F(Picture, AnIconFillsItsFrameOverNothing) {
    const auto icon =
        Studio::Photograph(AddCube({40, 0, 0}, kRed)->Object(), {.width = 40, .height = 20, .yaw = 0, .pitch = 0});
    // The frame is 40 by 20, so the cube fills a square of about 20 in the middle and column 5
    // stays empty. The top row is only partly covered: its alpha drops below 1, but its colour
    // must stay red and not darken towards the empty background.
    EXPECT_EQ(icon->GetPixel(20, 18), kRed);
    EXPECT_EQ(icon->GetPixel(5, 10).a, 0);
    EXPECT_LT(icon->GetPixel(20, 19).a, 1);
    EXPECT_TRUE(Shows(icon->GetPixel(20, 19), kRed));
}

TEST_F(Picture, AGifHoldsTheLastSecondsUpright) {
    // Spans y 0 to 4, so green fills the view above the middle and the background shows below.
    AddCube({0, 2, 5}, kGreen, "Unlit", {9, 4, 1});
    const Ref<GifCapture> capture = camera->Object()->AddComponent<GifCapture>();
    std::optional<std::string> file;
    capture->OnFileSaved.Add(capture.Get(), [&](int, const std::string& path) { file = path; });
    capture->Setup({.width = 32, .framesPerSecond = 10, .bufferSeconds = 0.5f});
    capture->Record();
    // The predicate returns false, so this runs the whole second, making the background a little
    // redder at each call. The buffer keeps 0.5 seconds at 10 frames a second, which gives the 5
    // images expected below.
    RunUntil([&] { return camera->backgroundColor.r += 0.015f, false; }, 1);
    capture->Save();
    // The short sleep lets real time pass while the file is being saved; the hook fills in file
    // when it is done.
    ASSERT_TRUE(RunUntil([&] { return std::this_thread::sleep_for(std::chrono::milliseconds(5)), file.has_value(); }));

    GifFileType* gif = DGifOpenFileName(file->c_str(), nullptr);
    ASSERT_TRUE(gif && DGifSlurp(gif) == GIF_OK);
    ASSERT_EQ(gif->ImageCount, 5);
    const SavedImage& first = gif->SavedImages[0];
    // Gives the colour in column 0 of a row, counted from the top as GIF stores them. RasterBits
    // holds indices into the image's own colour table.
    const auto colorAt = [&](int row) { return first.ImageDesc.ColorMap->Colors[first.RasterBits[row * 32]]; };
    EXPECT_GT(colorAt(0).Green, 240);
    // It takes about 26 steps of 0.015 to reach 100 of 255, so the first image kept cannot be from
    // the start of the recording.
    EXPECT_GT(colorAt(31).Red, 100);
    DGifCloseFile(gif, nullptr);
}

TEST(Showcase, DrawsFourViewsWithinBudget) {
    Screen::SetResolution(1280, 720, false);
    ASSERT_TRUE(Scenes::LoadNow("Showcase"));
    RunSeconds(1);
    const auto picture = Graphics::CaptureScreen();
    // The limits are per view: four views together must draw 20,000 to 100,000 triangles in fewer
    // than 600 draws.
    EXPECT_GT(Graphics::LastStatistics().triangles, 4 * 5'000);
    EXPECT_LT(Graphics::LastStatistics().triangles, 4 * 25'000);
    EXPECT_LT(Graphics::LastStatistics().draws, 4 * 150);
    // y counts upwards, so 715 is just below the top edge and 380 just above the middle of the
    // screen.
    const Color sky = picture->GetPixel(300, 715), grass = picture->GetPixel(100, 380);
    EXPECT_GT(sky.b, sky.r + 0.2f);
    EXPECT_GT(grass.g, grass.b + 0.2f);
}

}  // namespace
}  // namespace palisk::test
