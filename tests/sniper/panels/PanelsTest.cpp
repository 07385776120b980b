/*
 * Plays the sniper title through scripted phones and checks what its panels, phones and sounds
 * show. Each test boots the game afresh and lets the phones find their way to the panel in
 * question with PlayUntil. From there it takes single steps with Choose, whose few frames let the
 * game react before the next expectation. Where the order of messages and sounds matters, a
 * Witness records them.
 */
#include "Party.h"
#include "camera_audio/audio/Audio.h"
#include "combat/damage/DamageData.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/GameMode.h"
#include "framework/text/TextUtils.h"
#include "sniper/mission/DestructibleTargetScript.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/panels/MissionsPanelScript.h"
#include "sniper/posts/SniperScript.h"
#include "sniper/waves/Spawners.h"
#include "support/Witness.h"

namespace palisk::test {
namespace {

using SniperPanelsTest = Party;

Ref<MissionsPanelScript> Carousel() { return Interface::GetPanelScript<MissionsPanelScript>(); }

TEST_F(SniperPanelsTest, TheCarouselObeysTheMasterAndOpensWhatAnyPlayerHasOpened) {
    BootGame();
    ScriptedPhone& ann = Join("Ann");
    ASSERT_TRUE(PlayUntilShown("MissionsPanel"));
    RunFrames(2);
    Choose(ann, "left");
    // The index counts from 0 and wraps around: left from 0 gives 9, and the two steps right below
    // pass 0 and stop at 1, which is MissionButton_2.
    EXPECT_EQ(Carousel()->currentChildIndex, 9);
    // A direct call this soon after a step must leave the index where it is.
    Carousel()->NextIndex(true);
    EXPECT_EQ(Carousel()->currentChildIndex, 9);
    Choose(ann, "right");
    Choose(ann, "right");
    Choose(ann, "submit");
    EXPECT_TRUE(IsShown("MissionsPanel/MissionButtons/MissionButton_2/Lock")) << "a locked mission is not picked";
    EXPECT_TRUE(IsShown("MissionsPanel/MissionButtons/MissionButton_2/NewTag")) << "the title's new flag alone decides";

    // Bob's stored progress knows only some of the missions.
    auto progress = zAirConsoleUserProgressData::FromTemplate();
    progress->buildNumber = Game::details.buildNumber;
    progress->challenges = {{.name = "Mission2", .unlocked = true, .prestige = true}};
    // Join() would connect the phone at once, but the progress has to be seeded before it
    // connects.
    ScriptedPhone& bob = phones.emplace_back("Bob");
    bob.SeedProgress(ToJson(*progress).Dump());
    bob.Join();
    RunFrames(3);
    // Index 1 is Mission2, and the entry names the player whose progress opened it.
    EXPECT_EQ(Carousel()->unlockedChallenges[1].unlockedFrom, "Bob");
    EXPECT_TRUE(IsShown("MissionsPanel/MissionButtons/MissionButton_2/Status/Prestige/Icon/Fill"));
    // Bob is not the master, so his choice picks nothing. Ann's does, although the mission is open
    // through Bob's progress alone, and it takes both phones on to the positions.
    Choose(bob, "submit");
    EXPECT_EQ(bob.View(), "WaitingForMain");
    Choose(ann, "submit");
    EXPECT_EQ(bob.View(), "Positions");
    EXPECT_EQ(GameMode::gameModeData->challengeData->name, "Mission2");

    RunSeconds(1);
    UserOf(bob)->OnDataLoaded(true, true);
    EXPECT_FALSE(IsShown("FadePanel/FadeFromWhite")) << "the hidden carousel still listens";
}

TEST_F(SniperPanelsTest, TheSetUpTakesEachPhoneStepByStepIntoTheMission) {
    BootGame();
    ScriptedPhone &ann = Join("Ann"), &bob = Join("Bob");
    ASSERT_TRUE(PlayUntilShown("CustomizeTeamPanel"));
    // Bob takes position 1 first, so that Ann's first step below meets a taken place.
    Choose(bob, "submit", "1");
    // The view, the money and the sound are those expected after the step. A row that leaves out
    // the last two expects 1000 and silence.
    const struct {
        const char *entry, *data, *view;
        int money = 1000;
        bool buySound = false;
    } steps[] = {
        {"submit", "1", "Positions"},
        {"submit", "5", "Positions"},
        {"submit", "2", "Operators"},
        {"cancel", "", "Positions"},
        {"switchposition", "3", "Operators"},
        {"submit", "Hammer", "Operators"},
        {"submit", "ghost", "PrimaryWeapons"},
        {"submit", "none", "PrimaryWeapons"},  // the empty slot is no item to buy
        {"submit", "Alien", "PrimaryWeapons"},
        {"submit", "Alien", "PrimaryWeapons", 1000, true},  // refused, and still heard
        {"submit", "VSSVintorez", "PrimaryWeapons"},
        {"submit", "VSSVintorez", "PrimaryWeapons", 0, true},
        {"submit", "VSSVintorez", "SecondaryWeapons", 0},
        {"submit", "DiemacoC7", "WaitingForOthers", 0},
    };
    for (const auto& [entry, data, view, money, buySound] : steps) {
        // Sources of earlier steps may still be listed, so a purchase is heard if the list
        // afterwards holds a source that was not there before.
        const Audio::Sources before = Audio::FindAudioSource("Buy_SFX");
        Choose(ann, entry, data);
        // Each step starts from the view that the last one left, so a wrong view or balance ends
        // the test here.
        ASSERT_EQ(ann.View(), view) << entry << ' ' << data;
        ASSERT_EQ(UserOf(ann)->data->money, money) << entry << ' ' << data;
        const Audio::Sources after = Audio::FindAudioSource("Buy_SFX");
        EXPECT_EQ(std::ranges::any_of(after, [&](const auto& each) { return !std::ranges::count(before, each); }),
                  buySound)
            << entry << ' ' << data;
    }
    // Positions 1 and 3 are taken by Bob and Ann; her cancel has freed position 2 again.
    EXPECT_EQ(bob.TakenPositions(), (std::vector{true, false, true, false}));
    // The last offer sent is still the rifle, so the second weapon was taken without one.
    EXPECT_EQ(ann.LatestJson("updateBuyWeapon")["imageName"], Json("VSSVintorez"));

    // Ann's phone is waiting and has no automatic answer, so it is Bob's that catches up here
    // until the countdown starts.
    ASSERT_TRUE(PlayUntilShown("CustomizeTeamPanel/CountDown"));
    EXPECT_TRUE(IsShown("CustomizeTeamPanel/CharacterSelectIcons/Card4/Icon"));
    Choose(bob, "cancel");
    // RunSeconds, unlike PlayUntil, answers for nobody. Bob therefore stays unready, and the
    // countdown he broke off must not come back by itself.
    RunSeconds(4);
    EXPECT_TRUE(IsShown("CustomizeTeamPanel/WaitingForPlayers"));
    EXPECT_FALSE(IsShown("CustomizeTeamPanel/CharacterSelectIcons/Card4/Icon"));

    ASSERT_TRUE(PlayUntilShown("GamePanel"));
    const Ref<SniperScript> post = Snipers::GetSniper(UserOf(ann));
    EXPECT_EQ(post->location, 3);
    EXPECT_EQ(post->data->name, "Ghost");
    EXPECT_EQ(post->weapons.front()->name, "VSSVintorez");
}

TEST_F(SniperPanelsTest, APurchaseAndAChoiceReachThePhoneBeforeItsViewChangesAndAreHeardLast) {
    BootGame();
    ScriptedPhone& ann = Join("Ann");
    ASSERT_TRUE(PlayUntilShown("CustomizeTeamPanel"));
    Choose(ann, "submit", "1");
    Choose(ann, "submit", "ghost");
    Choose(ann, "submit", "VSSVintorez");
    ASSERT_EQ(ann.Latest("addView"), "BuyWeapon");

    using Log = std::vector<std::string>;
    // Created after the offer is open, so the packets and sounds that led there are not in its
    // log.
    Witness witness(ann, {"Buy_SFX", "Equip_SFX", "Select_SFX"});
    Choose(ann, "submit", "VSSVintorez");
    EXPECT_EQ(witness.Log(), (Log{"updateOperators", "updateWeapons", "updateMoney", "removeView BuyWeapon",
                                  "view PrimaryWeapons", "sound Buy_SFX"}));
    // Log() empties the record, so the second list holds this choice alone. The two sounds at its
    // end come in the order of the clips given to the witness if they are noticed together, which
    // says nothing about which started first.
    Choose(ann, "submit", "VSSVintorez");
    EXPECT_EQ(witness.Log(), (Log{"updateOperators", "updateWeapons", "updateMoney", "view SecondaryWeapons",
                                  "sound Equip_SFX", "sound Select_SFX"}));
}

TEST_F(SniperPanelsTest, AReadyPhoneThatCancelsIsAwaitedBeforeItGetsItsListBack) {
    BootGame();
    ScriptedPhone& ann = Join("Ann");
    ASSERT_TRUE(PlayUntilShown("CustomizeTeamPanel"));
    // Position, operator, then the rifle three times to open its offer, buy it and equip it, and
    // last the second weapon.
    for (const char* choice : {"1", "ghost", "VSSVintorez", "VSSVintorez", "VSSVintorez", "DiemacoC7"})
        Choose(ann, "submit", choice);
    ASSERT_EQ(ann.View(), "WaitingForOthers");

    Witness witness(ann, {"Back_SFX"});
    Choose(ann, "cancel");
    // The shared message must name Ann before her own view changes.
    EXPECT_EQ(witness.Log(),
              (std::vector<std::string>{"shared WAITING FOR\r\nANN", "view SecondaryWeapons", "sound Back_SFX"}));
}

TEST_F(SniperPanelsTest, TheOverlayFollowsItsPlayerThroughScopeHitsPauseAndAChangeOfPost) {
    BootGame();
    ScriptedPhone& ann = Join("Ann");
    ASSERT_TRUE(PlayUntil(IsFighting));
    // Looked up anew on each use, because the player changes post further down. The overlay's path
    // is taken once, as the same panel must follow the player to the new post.
    const auto post = [&] { return Snipers::GetSniper(UserOf(ann)); };
    const std::string overlay = "GamePanel/Players/" + post()->playerPanelScript->Object()->name + "/";
    // Deals a share of the post's full health, so 0.6 and then 0.1 add up to 0.7.
    const auto hurt = [&](float share) {
        DamageData damage;
        damage.damage = post()->data->sourceHealth * share;
        post()->Damage(damage);
    };

    Choose(ann, "scope");
    EXPECT_TRUE(IsShown(overlay + "Scope") && !IsShown(overlay + "Crosshair"));
    const int clip = post()->currentWeapon->sourceClipAmmo;
    Choose(ann, "fire");
    RunSeconds(2);
    EXPECT_EQ(TextAt(overlay + "Weapons/PrimaryWeaponButton/Ammo/Amount"), std::to_string(clip - 1));
    // Choosing scope toggles it, so it is sent just when the shot has not already ended the
    // aiming; otherwise it would open the scope again.
    if (post()->isInSnipeMode) Choose(ann, "scope");
    EXPECT_TRUE(!IsShown(overlay + "Scope") && IsShown(overlay + "Crosshair"));

    UserOf(ann)->resultsData->AddKill(1);
    UserOf(ann)->resultsData->AddKillMoney(1250);
    EXPECT_EQ(TextAt(overlay + "KillCounter/Background/Text"), fmt::format("x{}", UserOf(ann)->resultsData->kills));
    EXPECT_EQ(TextAt(overlay + "Cash/Background/Text"), TextUtils::FormatMoney(UserOf(ann)->resultsData->subTotal));

    hurt(0.6f);
    Choose(ann, "pause");
    Choose(ann, "submit", "resume");
    EXPECT_TRUE(IsShown(overlay + "Snipers/Sniper1/Character/Hit"));
    hurt(0.1f);
    EXPECT_TRUE(IsShown(overlay + "VignetHit")) << "the pause froze the flash";

    Choose(ann, "switchposition", "3");
    RunFrames(4);
    EXPECT_EQ(ann.Color(), "Green");
    EXPECT_TRUE(IsShown(overlay + "Snipers/Sniper1/Name/Hit"));
    // Damage belongs to the post, not the player: the new post shows no hit until it is hurt
    // itself.
    EXPECT_FALSE(IsShown(overlay + "Snipers/Sniper3/Character/Hit"));
    hurt(0.6f);
    EXPECT_TRUE(IsShown(overlay + "Snipers/Sniper3/Character/Hit"));
    // Full health on top of the 0.6 already dealt is more than the post can have left.
    hurt(1);
    EXPECT_TRUE(IsShown(overlay + "GameOver"));
}

TEST_F(SniperPanelsTest, TheTargetsHealthShowsAtTheStartAndWhileItIsNearlyLost) {
    BootGame();
    Join("Ann");
    ASSERT_TRUE(PlayUntil(IsFighting));
    // With no further enemies arriving, the health below is less likely to change through anything
    // but the test's own damage.
    Spawners::SetState(false);
    const std::string element = "GamePanel/Players/Player0Panel/Target";
    EXPECT_TRUE(IsShown(element));
    // A whole-screen overlay is 1080 units high; only in a window squarer than 5:4 does it step down from the counters.
    const std::pair window{Screen::Width(), Screen::Height()};
    // 1280 by 1024 is exactly 5:4 and must still not move; the square window has to.
    for (const auto& [width, height, shift] :
         {std::tuple{1280, 720, 0.0f}, {1280, 1024, 0.0f}, {1024, 1024, -120.0f}}) {
        Screen::SetResolution(width, height, false);
        RunFrames(1);
        EXPECT_EQ(UiRect::Of(At(element))->position, Vec2(0, shift)) << width << 'x' << height;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so the window gets its
    // former size back even if one fails.
    Screen::SetResolution(window.first, window.second, false);
    // Gives the display that is shown at the start time to go away before the health decides
    // alone.
    RunSeconds(3);
    const Ref<DestructibleTargetScript> target = Mission()->targetDestructibleScript;
    for (const auto& [health, shown] : {std::pair{0.5f, false}, {0.15f, true}, {1.0f, false}}) {
        // Starts each round from full health so that the damage does not add up: for 0.15 the
        // target then loses 0.85 of it.
        target->data.ResetHealth(false);
        DamageData damage{.damage = (1 - health) * target->data.sourceHealth};
        target->Damage(damage);
        RunSeconds(1);
        EXPECT_EQ(IsShown(element), shown) << health;
        // The bar has to follow the health even in the rounds where it is hidden.
        EXPECT_NEAR(At(element + "/HealthBar/Fill")->LocalScale().x, health, 1e-3f);
    }
}

TEST_F(SniperPanelsTest, TheResultsCountUpToWhatWasPaidAndTheFirstChoiceHolds) {
    BootGame();
    ScriptedPhone& ann = Join("Ann");
    // The first round is Ann's alone and ends in a retry, which leads into the second; Bob joins
    // that one, and it ends in continue.
    for (const int players : {1, 2}) {
        if (players == 2) Join("Bob");
        ASSERT_TRUE(PlayUntil(IsFighting));
        UserOf(ann)->resultsData->AddHeadShot(1);
        UserOf(ann)->resultsData->AddHeadShotMoney(50);
        // Read before the mission ends, so the difference afterwards is just what the results
        // paid.
        const int before = UserOf(ann)->data->money;
        // With two players a computer teammate earns most, so it heads the results and its row stays empty.
        const auto& records = Mission()->results.userResults;
        const auto teammate =
            std::ranges::find_if(records, [](const auto& each) { return !each->airConsoleUser->isRealUser; });
        if (players == 2) (*teammate)->AddBonusMoney(100'000);
        Mission()->CheatEnd("Victory");
        ASSERT_TRUE(PlayUntilShown("ResultsPanel/RetryButton"));

        // Rows follow the earnings, so with the teammate on top Ann moves from row 1 to row 2.
        const std::string annRow = players == 2 ? "ResultsPanel/Players/Player2/" : "ResultsPanel/Players/Player1/";
        EXPECT_EQ(TextAt(annRow + "Cash/Text"), TextUtils::FormatMoney(UserOf(ann)->data->money - before));
        EXPECT_TRUE(IsShown(annRow + "Medals/MedalHeadShots"));
        EXPECT_EQ(IsShown("ResultsPanel/Players/Player1"), players == 1);
        EXPECT_FALSE(IsShown("ResultsPanel/Mission/Intel/Icon/Fill"));
        Choose(ann, "submit", players == 1 ? "retry" : "continue");
        // The opposite choice comes too late and must change nothing. Fighting again proves it for
        // the first round, the missions panel for the second.
        Choose(ann, "submit", players == 1 ? "continue" : "retry");
    }
    // No phone may answer here, since PlayUntil would have them submit as soon as a view offers a
    // choice. The carousel then stands on the next mission, now unlocked.
    ASSERT_TRUE(RunUntilPanel("MissionsPanel"));
    EXPECT_EQ(Carousel()->currentChildIndex, 1);
    EXPECT_FALSE(IsShown("MissionsPanel/MissionButtons/MissionButton_2/Lock"));
}

}  // namespace
}  // namespace palisk::test
