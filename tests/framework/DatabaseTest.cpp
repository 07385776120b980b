/*
 * Looks up curves by name in the game database and in an asset made here, and compares what each
 * reports on a miss. Two listeners gather the log lines and the missing names separately, so that
 * silence in one can be told from silence in the other.
 */
#include "framework/database/GameData.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

TEST(GameDatabase, AnUnknownNameGivesADefaultRecordAndOnlyAnAssetOfItsOwnLogsTheMiss) {
    BootManagers();
    std::vector<std::string> lines, missing;
    const Tracked listener;
    Log::OnLine.Add(&listener, [&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    Log::OnMissing.Add(&listener, [&](std::string_view, std::string_view name) { missing.emplace_back(name); });

    const AnimationCurveData unknown = GameData::Get<AnimationCurveData>("NoSuchCurve");
    EXPECT_EQ(unknown.name, "");
    EXPECT_TRUE(GameData::Get<AnimationCurveData>("NoSuchCurve", true));
    EXPECT_EQ(lines, std::vector<std::string>{}) << "the game database answers a miss silently";
    EXPECT_EQ(missing.size(), 2u) << "a playtest still hears of it";

    GameDataBase asset;
    // Two entries share a name and a third differs only in case, so the value tells which was
    // picked: 0.25 is the first "Ramp".
    asset.List<AnimationCurveData>() = {
        {"Ramp", Curve::Constant(0.25f)}, {"ramp", Curve::Constant(0.5f)}, {"Ramp", Curve::Constant(1)}};
    EXPECT_TRUE(asset.Has<AnimationCurveData>("ramp"));
    EXPECT_EQ(asset.Get<AnimationCurveData>("Ramp").curve.Evaluate(0), 0.25f) << "the first match";
    EXPECT_TRUE(lines.empty());
    // Case counts, so this matches none of the three.
    EXPECT_EQ(asset.Get<AnimationCurveData>("RAMP").name, "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[GameDataObject] No such name found. Name was RAMP. Default instance returned.");
}

}  // namespace
}  // namespace palisk::test
