/*
 * Writes one record to two card files, mounts their folder and reads the cards back as the JSON
 * that a user's phone data is built from. This checks how fractions and health points turn into
 * bars, and that the price comes from the player's weapon entry.
 */
#include "controller/players/zAirConsoleUser.h"
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "support/GameFixture.h"

namespace palisk {

/// Has the fields of an operator's and of a weapon's record.
struct CardTestRecord : Asset {
    std::string displayName;
    float health = 0, accuracy = 0, speed = 0, damageStat = 0, ammoStat = 0, reloadStat = 0;
};
// The card files name this class and these fields, so the names must stay the same in both.
REGISTER_CLASS(CardTestRecord, Asset, displayName, health, accuracy, speed, damageStat, ammoStat, reloadStat);

namespace test {

TEST(CardsTest, BarsAreWholeTenthsAndThePriceIsThePlayersOwn) {
    BootManagers();
    const zAirConsoleUser user(-2);
    user.data->weapons = {{.name = "M249", .cost = 1001, .costAsString = "$1,001"}};
    for (const char* path : {"cards/Ghost.json", "cards/MachineGun/M249.json"}) {
        // Bars are cut, not rounded: health 85 gives 8 and 0.39 gives 3. As a float, 0.7 lies
        // slightly below its decimal value but must still give 7, not 6.
        Files::WriteSafely(ScratchFolder() / path, R"({"class": "CardTestRecord", "displayName": "Saw", "health": 85,
            "accuracy": 0.7, "speed": 1, "damageStat": 0.39, "ammoStat": 0.7, "reloadStat": 0})");
    }
    Resources::Mount({ScratchFolder() / "cards"});
    const auto barsOf = [](const Json& card) {
        return fmt::format("{} {} {}", card["var1"].AsInt(), card["var2"].AsInt(), card["var3"].AsInt());
    };

    EXPECT_EQ(barsOf(ParseJson(user.GetOperatorData("Ghost"))), "8 7 10");
    const Json weapon = ParseJson(user.GetWeaponData("M249"));
    EXPECT_EQ(barsOf(weapon), "3 7 0");
    EXPECT_EQ(weapon["displayName"], Json("Saw"));
    // The card file holds no price, so this text can come only from the weapon entry set above.
    EXPECT_EQ(weapon["costAsString"], Json("$1,001"));
    EXPECT_EQ(weapon["canAfford"], Json(false));
}

}  // namespace test
}  // namespace palisk
