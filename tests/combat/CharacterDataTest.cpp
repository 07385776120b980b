/*
 * Writes a small database with two characters into scratch resources and reads them back by name.
 * The last argument of Get decides what comes back: false gives a copy, whose edits go nowhere,
 * and true gives the stored record, whose edits later reads see.
 */
#include "combat/characters/CharacterData.h"

#include "framework/ScratchResources.h"
#include "framework/database/GameData.h"

namespace palisk::test {
namespace {

TEST(CharacterRecords, TheGameDatabaseHandsThemOutByNameAsItsOtherRecords) {
    MountScratchResources();
    WriteResource("Data/GameDataBase/0.json", R"({"class": "GameDataBase", "characterData": [
        {"name": "Neon", "displayName": "Neon"}, {"name": "TurboTess", "displayName": "Turbo Tess", "health": 40}]})");
    EXPECT_TRUE(GameData::Has<CharacterData>("TurboTess"));
    const auto copy = GameData::Get<CharacterData>("TurboTess", false);
    EXPECT_EQ(std::tie(copy->displayName, copy->health), std::tuple("Turbo Tess", 40.0f));
    copy->displayName = "changed";
    EXPECT_EQ(GameData::Get<CharacterData>("TurboTess", false)->displayName, "Turbo Tess") << "a copy";
    GameData::Get<CharacterData>("Neon", true)->displayName = "Neon Nova";
    EXPECT_EQ(GameData::Get<CharacterData>("Neon", false)->displayName, "Neon Nova") << "the record itself";
    // An unknown name still yields a record, not null: the result is dereferenced at once.
    EXPECT_EQ(GameData::Get<CharacterData>("Nobody", false)->displayName, "");
}

}  // namespace
}  // namespace palisk::test
