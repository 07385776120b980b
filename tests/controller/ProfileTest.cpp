/*
 * Checks that a profile outlives a restart and that achievements are counted, announced, saved and
 * listed. A restart is played by initializing User with fresh data, so what is read afterwards has
 * to come from the file. User holds its parts statically and Achievements works on the same ones,
 * so each test boots the managers first.
 */
#include "controller/achievements/Achievements.h"
#include "controller/profile/User.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Label.h"
#include "framework/interface/Interface.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

class ProfileTest : public testing::Test {
protected:
    void SetUp() override { BootManagers(); }

    static void Restart() { User::Initialize(std::make_shared<UserData>()); }
    // Tells a hidden label from one that is shown, since an inactive label may still carry text.
    static std::string TextOf(Ref<SceneObject> card, std::string_view part) {
        const Ref<SceneObject> label = card->Require(part);
        return label->IsActive() ? label->GetComponent<Label>()->text : "(hidden)";
    }
};

TEST_F(ProfileTest, TheFileIsKeptUntilTheVersionChanges) {
    User::progress->money = 7;
    User::Save();
    Restart();
    EXPECT_EQ(User::progress->money, 7);

    // Another version makes the saved file worthless: the money is back at its starting value of
    // 50000 rather than 7.
    Game::details.version += "b";
    Restart();
    EXPECT_EQ(User::progress->money, 50000);
    EXPECT_EQ(User::userData->version, Game::details.version);

    User::Delete();
    // The first call removes the file and the second finds none, which is logged once and does no
    // other harm.
    User::Delete();
    EXPECT_EQ(CountLogged("No such file to delete"), 1);
}

TEST_F(ProfileTest, TheDefaultAchievementsAgreeWithTheirTexts) {
    // Taken before the defaults are rebuilt in code; comparing whole dumps catches a difference in
    // any field or in the order.
    const std::string authored = ToJson(User::achievements->achievementsList).Dump(1);
    Achievements::DefaultAchievementList();
    EXPECT_EQ(ToJson(User::achievements->achievementsList).Dump(1), authored);
}

TEST_F(ProfileTest, ReachingALimitAnnouncesAndSavesItOnce) {
    Achievements::UpdateAchievement("Sharpshooter", 99);
    EXPECT_EQ(Achievements::GetAchievement("Sharpshooter")->progress, 0) << "counting is off";

    User::achievements->updateAchievements = User::statistics->updateStatistics = true;
    Achievements::SetAchievement("Sharpshooter", 24);
    // A lower value must not take progress back. From 24 the first update below reaches the limit
    // of 25 and the second adds nothing; from 5 they would end at 7, without a pop-up.
    Achievements::SetAchievement("Sharpshooter", 5);
    const Ref<SceneObject> popUp = Interface::Get("AchievementUnlockedPanel");
    EXPECT_FALSE(popUp->IsActive());
    for (int i = 0; i < 2; ++i) Achievements::UpdateAchievement("Sharpshooter");
    EXPECT_EQ(TextOf(popUp, "Achievement/Header"), "Sharpshooter");
    RunSeconds(5.1f);
    EXPECT_FALSE(popUp->IsActive());

    Restart();
    // No save is called here, so reaching the limit must have written the file by itself.
    EXPECT_EQ(Achievements::GetAchievement("Sharpshooter")->progress, 25);
    EXPECT_EQ(User::statistics->achievements, 1);
}

TEST_F(ProfileTest, TheListShowsACardForEachAchievementThereIs) {
    std::vector<AchievementData>& list = User::achievements->achievementsList;
    // Leaves fewer achievements than the panel has cards, so the third card must hide.
    list.resize(2);
    list[0].completed = true;
    list[1].progress = 3;
    Interface::SetPanelActive("AchievementsPanel", true);
    RunSeconds(1);

    const Ref<SceneObject> cards = Interface::Get("AchievementsPanel")->Require("Achievements");
    EXPECT_EQ(TextOf(cards->Child(0), "Unlocked"), "Unlocked");
    EXPECT_EQ(TextOf(cards->Child(0), "Progress"), "(hidden)");
    EXPECT_EQ(TextOf(cards->Child(1), "Progress"), "Progress: 3/25");
    EXPECT_FALSE(cards->Child(2)->IsActive());
}

}  // namespace
}  // namespace palisk::test
