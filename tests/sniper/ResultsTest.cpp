/*
 * Drives the mission's results records directly, with the managers running but no phones. One test
 * steps the records update by update to find when a kill streak turns into money. The other fills
 * two records by hand, gives out the medals and then sorts by total money.
 */
#include "sniper/Battlefield.h"

namespace palisk::test {

TEST(KillStreak, IsPaidThreeSecondsAfterItsLastKill) {
    using enum KillStreakData::Types;
    const struct {
        int kills, money;
        KillStreakData::Types tier;
    } cases[] = {{1, 0, None},    {2, 100, Double}, {3, 150, Triple},
                 {5, 500, Multi}, {8, 800, Ultra},  {12, 1200, Massacre}};

    BootManagers();
    for (const auto& [kills, money, tier] : cases) {
        const auto player = std::make_shared<zAirConsoleUser>(-1);
        PaliskChallengeResultsData results;
        const auto record = player->resultsData = results.AddUser(player, "run");
        const auto wait = [&](int frames) {
            for (int i = 0; i < frames; ++i) results.Update();
        };
        for (int i = 0; i < kills; ++i) {
            record->AddKill(1);
            // Each pause is too short to end the streak, so the next kill extends it. The payment
            // has to fall between 170 and 190 updates after the last kill.
            wait(170);
        }
        EXPECT_EQ(record->killStreakData.type, tier);
        EXPECT_EQ(record->totalMoney, 0);
        wait(20);
        EXPECT_EQ(record->totalMoney, money) << kills;
        // A single kill pays nothing and does not count as a streak.
        EXPECT_EQ(record->highestKillStreak, money ? kills : 0);
    }
}

TEST(Medals, NeedAScoreGoToTheMoreEconomicalAndCountForTheOrder) {
    BootManagers();
    PaliskChallengeResultsData results;
    const auto player = std::make_shared<zAirConsoleUser>(-1);
    const auto busy = results.AddUser(player, "run"), sharp = results.AddUser(player, "run");
    busy->kills = 12;
    sharp->kills = 9;
    // The head shots are level at five, so the medal goes to the record with fewer kills, 9
    // against 12.
    busy->headShots = sharp->headShots = 5;
    sharp->AddBonusMoney(10);

    results.AwardAllHighest();
    // Sorting follows the awards because they change the totals: 10 of bonus plus 2000 from the
    // awards puts sharp first.
    results.SortOnTotalMoney();

    EXPECT_TRUE(sharp->hasMostHeadShots && sharp->hasHighestSubTotal && busy->hasMostKills);
    EXPECT_FALSE(busy->hasMostHeadShots || busy->hasHighestKillStreak || sharp->hasHighestKillStreak);
    EXPECT_EQ(sharp->totalMoney, 2010);
    EXPECT_EQ(results.userResults.front(), sharp);
}

}  // namespace palisk::test
