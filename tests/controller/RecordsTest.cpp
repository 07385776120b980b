/*
 * Checks three kinds of record on values built in the tests, with no game booted: teams filled at
 * random, mission data completed on loading, and score entries turned into tables and ghosts.
 */
#include "controller/scores/HighScoreHelper.h"
#include "controller/title/PaliskData.h"
#include "controller/title/PaliskGameData.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

TEST(PaliskDataTest, FreePositionsGetUnusedOperatorsAndWeaponsForTheThreat) {
    // The team is drawn at random, so one round could pass by luck.
    for (int round = 0; round < 50; ++round) {
        PaliskData team;
        team.overview.SetOperator("zerodog");
        // An unknown name leaves the operator as it was, so the position still counts as taken by
        // ZeroDog.
        team.overview.SetOperator("Nobody");
        team.Randomize(ThreatLevels::Insane, {2, 4});

        std::set<PaliskData::Operators> operators;
        // The set drops duplicates: four entries mean that no operator was given out twice.
        for (int i = 0; i < PaliskData::kLocationCount; ++i) operators.insert(team.GetByIndex(i).operatorName);
        ASSERT_EQ(operators.size(), 4u);
        ASSERT_EQ(team.overview.operatorName, PaliskData::Operators::ZeroDog);
        ASSERT_EQ(team.support.primaryWeapon, PaliskData::PrimaryWeapons::CheyTac);
        ASSERT_NE(team.assault.primaryWeapon, PaliskData::PrimaryWeapons::CheyTac);
        ASSERT_NE(team.tactical.secondaryWeapon, PaliskData::SecondaryWeapons::DiemacoC7);
    }
}

TEST(PaliskGameDataTest, NumbersItsMissionsAndGatesItsMultipliers) {
    PaliskGameData data;
    data.missions = {{.mission = "Mission7"}, {.mission = "Menu"}};
    data.threePlayerAccuracyMultiplier = 2;
    // The number comes from the mission's name, 7 for "Mission7" and -1 for a name without one;
    // the index is its place in the list.
    data.OnLoaded();
    EXPECT_EQ(data.missions[0].intReference, 7);
    EXPECT_EQ(data.missions[1].intReference, -1);
    EXPECT_EQ(data.missions[1].index, 1);

    // The multiplier is already 2, but it stays at 1 until its option is switched on, and for
    // player counts that have none.
    EXPECT_EQ(data.GetAccuracyMultiplier(3), 1);
    data.useOption3 = true;
    for (const int players : {0, 3, 5}) EXPECT_EQ(data.GetAccuracyMultiplier(players), players == 3 ? 2 : 1);
}

TEST(HighScoreHelperTest, BuildsTablesAndPrefersOwnThenSimilarThenNearEntries) {
    const Json entries = ParseJson(R"([
        {"score": 900, "ranks": {"world": 1}, "uids": []},
        {"score": 800, "ranks": {"world": 2, "friends": 1}, "uids": [""]},
        {"score": 105, "ranks": {"city": 1}, "location_city_name": "Oslo", "uids": ["x"]},
        {"score": 100, "ranks": {"world": 9}, "relationship": "requested", "uids": ["me"]}])");

    const Json tables = HighScoreHelper::ConvertHighScoresToTables(entries);
    EXPECT_EQ(tables["world"]["highscores"].Items().size(), 3u);
    EXPECT_EQ(tables["friends"]["title"], Json("Friends"));
    EXPECT_EQ(tables["city"]["title"], Json("Oslo"));

    // The "requested" entry, 100, comes first. The factors 0.9 and 1.1 span 90 to 110, which lets
    // in 105. The last place goes to the nearest of the rest: 800, not 900.
    const Json ghosts = HighScoreHelper::SelectBestGhosts(entries, 3, 0.9f, 1.1f);
    std::vector<std::int64_t> scores;
    for (const Json& ghost : ghosts.Items()) scores.push_back(ghost["score"].AsInt());
    EXPECT_EQ(scores, (std::vector<std::int64_t>{100, 105, 800}));
}

}  // namespace
}  // namespace palisk::test
