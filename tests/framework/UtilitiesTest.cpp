/*
 * Checks small helpers by their edge cases: texts and colours, ordering and random ranges, angles,
 * crossings and throws, and mesh neighbours. The helpers are called directly, without booting a
 * game, and the tests share no state. Where a result has no simple expected value, as with throws,
 * it is fed into a second helper that must lead back to the input.
 */
#include <set>

#include "engine/render/Mesh.h"
#include "framework/extensions/ColorExtensions.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/extensions/MeshExtension.h"
#include "framework/extensions/NumberExtensions.h"
#include "framework/extensions/StringExtensions.h"
#include "framework/game/GamePaletteData.h"
#include "framework/utils/Folders.h"
#include "framework/utils/MathUtils.h"
#include "framework/utils/MinMax.h"
#include "framework/utils/NumberTexts.h"
#include "framework/utils/Rays.h"
#include "framework/utils/Urls.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

TEST(Utilities, Texts) {
    // Times drop the fraction and stop at 9:59. Truncate counts letters, not bytes, and includes
    // the dots: "Zoë M..." is 8 long, and "Müller" fits into 6. A colour channel of 300 is held at
    // 255, and an unknown palette name gives magenta.
    const std::pair<std::string, std::string> cases[] = {
        {Utils::AddSeparatorInInt(1234567, ","), "1,234,567"},
        {Utils::AddSeparatorInInt(-123, ","), "-123"},
        {Utils::ConvertTimeToStringMSS(75.9f), "1:15"},
        {Utils::ConvertTimeToStringMSS(600'000), "9:59"},
        {Utils::GetDomain("https://www.example.org/a"), "example.org"},
        {Utils::GetDomain("example"), "Unknown"},
        {Utils::GetPageProtocol("https://example.org"), "https"},
        {Utils::GetParentFolder("/a/b/c/"), "/a/b"},
        {StringExtensions::Truncate("Zoë Müller", 8, "..."), "Zoë M..."},
        {StringExtensions::Truncate("Müller", 6, "..."), "Müller"},
        {StringExtensions::Unl33t("1337 \\/|_"), "IEET VL"},
        {ColorExtensions::ToHex(ColorExtensions::RGB(300, 128, 0)), "#FF8000"},
        {ColorExtensions::ToHex(GamePaletteData{.yellowLight = kWhite}.GetColor("YellowLight")), "#FFFFFF"},
        {ColorExtensions::ToHex(GamePaletteData().GetColor("noColor")), "#FF00FF"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Utilities, ListsAndNumbers) {
    using Texts = std::vector<std::string>;
    // Runs of digits compare as numbers, so 9a precedes 10a7, and case is ignored, so B1 precedes
    // b2.
    Texts texts = Utils::OrderByNatural(Texts{"b2", "a10", "10a7", "a9", "B1", "9a"}, std::identity());
    EXPECT_EQ(texts, (Texts{"9a", "10a7", "a9", "a10", "B1", "b2"}));

    std::string letters = "abcd";
    // The target index counts after the removal: "abcd" becomes "bcad", then "bdca". Index 4 is
    // outside the text, so the last move does nothing.
    ListExtensions::Move(letters, 0, 2);
    ListExtensions::Move(letters, 3, 1);
    ListExtensions::Move(letters, 4, 0);
    EXPECT_EQ(letters, "bdca");
    // -3 % 2 is -1 in C++, so a comparison with 1 would miss negative odd numbers.
    EXPECT_TRUE(IntegerExtensions::IsOdd(-3) && !IntegerExtensions::IsOdd(4));

    std::set<int> wholes, tenths;
    for (int i = 0; i < 200; ++i) {
        wholes.insert(MinMaxInt{2, 4}.GetRandomValue());
        // Whole numbers include their maximum, but 1.5 must not turn up. Values come with one
        // decimal; an unrounded 1.48 would show here as 15.
        tenths.insert(RoundToInt(MinMaxFloat{1, 1.5f}.GetRandomValue() * 10));
    }
    EXPECT_EQ(wholes, (std::set{2, 3, 4}));
    EXPECT_EQ(tenths, (std::set{10, 11, 12, 13, 14}));
}

TEST(Utilities, Geometry) {
    using namespace MathUtils;
    // The angle may be turned by 360 to suit the range: 350 counts as -10, and 10 becomes 370 for
    // 300 to 400. Outside the range the nearer limit wins, so 200, taken as -160, gives -60.
    for (const auto& [angle, min, max, clamped] :
         {std::array{350.f, -60.f, 60.f, -10.f}, {200, -60, 60, -60}, {100, -60, 60, 60}, {10, 300, 400, 370}}) {
        EXPECT_EQ(ClampAngle(angle, min, max), clamped) << angle;
    }
    Vec3 crossing;
    // Height is ignored: the segments lie at 5 and 0, and the crossing is reported at 0. Touching
    // an end point counts.
    EXPECT_TRUE(LineSegmentsIntersection(crossing, {0, 5, 0}, {4, 5, 0}, {1, 0, -3}, {1, 0, 0}));
    EXPECT_TRUE(Near(crossing, {1, 0, 0}));
    // The lines would meet at x = 2, but the first segment ends at 1.
    EXPECT_FALSE(LineSegmentsIntersection(crossing, kZero, kRight, {2, 0, -1}, {2, 0, 1}));
    // Takes points and directions, and the lines run both ways: this crossing lies behind the
    // second point.
    EXPECT_TRUE(LineLineIntersection(crossing, kZero, kUp, {3, 2, 0}, kRight));
    EXPECT_TRUE(Near(crossing, {0, 2, 0}));

    const Ref<SceneObject> thrower = SceneObject::Create("Thrower");
    for (Vec3 target : {Vec3(0, 0, 10), Vec3(-12, 2, -5), Vec3(8, -6, 1)}) {
        const Vec3 velocity = CalculateBallisticVelocity(target, thrower, 30);
        // Horizontal speed stays constant in flight, so distance divided by speed is the time of
        // arrival.
        const float flight = std::hypot(target.x, target.z) / std::hypot(velocity.x, velocity.z);
        EXPECT_TRUE(Near(Utils::PlotTrajectoryAtTime(kZero, velocity, flight), target));
    }
}

TEST(MeshExtension, NeighboursReachAcrossASeamButNotAcrossAnEdge) {
    // Vertices 0 and 3 share a place. Normals 0.05 degrees apart count as one surface and join
    // both triangles, 6 vertices in all; at 0.2 degrees there is a hard edge and 3 remain. The
    // vertex itself is included.
    for (const auto& [degrees, neighbours] : {std::pair{0.05f, 6u}, {0.2f, 3u}}) {
        Mesh mesh;
        for (Vec3 corner : {kZero, kForward, kRight}) mesh.AddVertex({corner, kUp});
        for (Vec3 corner : {kZero, kBack, kLeft}) mesh.AddVertex({corner, AngleAxis(degrees, kForward) * kUp});
        mesh.SetTriangles({0, 1, 2, 3, 4, 5});
        const auto table = MeshExtension::BuildAdjacentVerticesTable(mesh);
        EXPECT_EQ(table[0].second.size(), neighbours);

        std::vector<Color> colors(6, kBlack);
        colors[0] = kWhite;
        MeshExtension::BlurVertexColors(colors, table, 0.5f);
        // Half of its own white plus half of the neighbours' average, in which it is the one white
        // vertex: 0.5 + 0.5 / 3 is about 0.667.
        EXPECT_FLOAT_EQ(colors[0].r, 0.5f + 0.5f / float(neighbours));
    }
}

}  // namespace
}  // namespace palisk::test
