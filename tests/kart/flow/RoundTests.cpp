/*
 * Plays races and whole cups with scripted phones and checks who drives a kart, which view a phone
 * gets, and how places, money and cup points are credited. StartCup quick-starts into an active
 * race, and Finish reports a kart as finished without driving it there, so a test sets the result
 * by the order of its calls. When the players are done, the results panel comes up, and the
 * master's "continue" leads to the next race or the podium. Karts belong to one race, so they are
 * looked up again after each change. Two tests go without phones: one checks the rivals' records,
 * the other the ids of the drivers.
 */
#include <gmock/gmock.h>

#include <set>

#include "camera_audio/cameras/CameraScript.h"
#include "combat/characters/CharacterData.h"
#include "combat/damage/Damage.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/database/GameData.h"
#include "kart/flow/KartParty.h"
#include "kart/weapons/VehicleWeapons.h"
#include "panels/game/PlayerPanelScript.h"

namespace palisk::test {
namespace {

class KartRound : public KartParty {
protected:
    // The quick start skips the menu, the cup choice and the car set-up, so the karts are those
    // the game gives by default.
    void StartCup(int phoneCount) {
        Boot(phoneCount, [](GameHelpersData& helpers) { helpers.quickStartType = GameModeTypes::Multiple; });
        ASSERT_TRUE(RunUntilRacing());
        RunFrames(2);
    }

    // Tells Vehicles directly that the kart is done. Places follow the order of these calls,
    // whatever the karts are doing on the track.
    static void Finish(Ref<VehicleScript> kart) { Vehicles::Finished(kart, false); }
};

TEST_F(KartRound, FourOfSixPhonesGetAKartAndAViewAndComputersFillTheGrid) {
    StartCup(6);
    EXPECT_EQ(AllViews(), (Views{"GameDrag", "GameDrag", "GameDrag", "GameDrag", "PlayerLimit", "PlayerLimit"}));
    EXPECT_EQ(Vehicles::AIVehicles().size(), 4u);

    // Sets drop duplicates, so their sizes prove that nothing is shared: eight karts on eight grid
    // slots, and four views with four different corners.
    std::set<int> slots;
    std::set<std::pair<float, float>> corners;
    for (const auto& kart : Vehicles::AllVehicles()) slots.insert(kart->race->position);
    for (const auto& kart : Vehicles::PlayerVehicles()) {
        const Rect view = kart->cameraScript->cameraComponent->rect;
        corners.insert({view.x, view.y});
        // The overlay must start at the same corner as the camera's view, or a player would see
        // another's panel over the picture.
        EXPECT_EQ(kart->playerPanelScript->sourceRect.Min(), view.Min());
    }
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(corners.size(), 4u);
}

TEST_F(KartRound, AShakenPhoneStartsWithABoostAndAPauseDoesNotRestartTheRound) {
    Boot(2, QuickStartOf("Challenge1"));
    // The shakes must fall between the scene being ready and the start of the race, so the test
    // waits for each in turn.
    ASSERT_TRUE(RunUntilSceneReady());
    for (int shake = 0; shake < 9; ++shake) Send(phones[0], "shake");
    ASSERT_TRUE(RunUntilRacing());
    EXPECT_TRUE(KartOf(phones[0])->HasActiveItem(ItemTypes::Nitro));
    EXPECT_FALSE(KartOf(phones[1])->HasActiveItem(ItemTypes::Nitro));

    const VehicleWeapons& weapons = *KartOf(phones[0])->weapons;
    EXPECT_TRUE(weapons.hasWeapons);
    // Weapons come on about four seconds into the race: still off at 3.9 and on by 4.1. The pause
    // below comes after that moment, so a restart of the round would show as weapons that are off
    // again.
    RunSeconds(3.9f);
    EXPECT_FALSE(weapons.enabled);
    RunSeconds(0.2f);
    // Bob is done before the pause, so resuming must neither arm his kart again nor give him back
    // his pad.
    Finish(KartOf(phones[1]));
    Send(phones[0], "pause");
    Send(phones[0], "submit", "resume");
    EXPECT_TRUE(weapons.enabled);
    EXPECT_FALSE(KartOf(phones[1])->weapons->enabled);
    EXPECT_EQ(AllViews(), (Views{"GameDrag", "Finished"}));
    EXPECT_TRUE(KartOf(phones[1])->playerPanelScript->Object()->Require("Success")->IsActive());
}

TEST_F(KartRound, PlacesGoByTheOrderOfFinishingAndEveryoneIsPaidOnce) {
    StartCup(2);
    RunSeconds(5);
    Round().awards.ACVehicle = "Drusk";
    const auto ann = KartOf(phones[0]), bob = KartOf(phones[1]);
    const int purse = UserOf(phones[0])->data->money;
    // Bob is last on the track but finishes first, so the checks show that finishing decides the
    // place.
    bob->race->position = 8;
    bob->resultsData->AddPickUpMoney(2500);
    // Both end with two take-downs, worth 2 x 1000 each. The bonus for the most goes to Bob alone
    // despite the tie.
    for (const auto& kart : {ann, bob, ann, bob}) kart->resultsData->AddTakeDown(1);
    Finish(bob);
    // Reported twice on purpose: the second call must neither pay Bob again nor move him.
    Finish(bob);
    // A computer takes second place, which leaves Ann third. The round stays active because a
    // player is still racing.
    Finish(Vehicles::AIVehicles()[3]);
    EXPECT_EQ(Round().state, Challenges::States::Active);
    // Lowered after Bob has finished: he keeps the bonus he earned under the old limit, while Ann,
    // more than five seconds in, is too late for it.
    Round().prestigeTime = 1;
    Finish(ann);

    EXPECT_EQ(Round().state, Challenges::States::Finished);
    // The results must already be sorted by place, so the counter goes up along with the list.
    for (int place = 1; const auto& result : Round().results.userResults) EXPECT_EQ(result->position, place++);
    EXPECT_EQ(ann->resultsData->position, 3);
    EXPECT_EQ(UserOf(phones[0])->data->money, purse + 2000);
    EXPECT_EQ(UserOf(phones[1])->data->money, purse + 2500 + 2000 + 3 * 10000);  // win, prestige, most take-downs
    EXPECT_TRUE(UserOf(phones[1])->data->IsOperatorUnlocked("Drusk"));
    EXPECT_FALSE(UserOf(phones[0])->data->IsOperatorUnlocked("Drusk"));

    // A pause after the end must not disturb the outcome views or hold back the results.
    Send(phones[0], "pause");
    EXPECT_EQ(AllViews(), (Views{"Failed", "Finished"}));
    // The two waits together place the panel between 7.8 and 8.2 seconds after the press.
    EXPECT_FALSE(RunUntilPanel("ResultsPanel", 7.8f));
    ASSERT_TRUE(RunUntilPanel("ResultsPanel", 0.4f));
    // 2,500 picked up, 2,000 for take-downs and 30,000 in bonuses.
    EXPECT_EQ(TextOf("ResultsPanel/Rows/Row0/Money"), "$34,500");
    EXPECT_EQ(TextOf("ResultsPanel/Unlocks/Unlock1/Text"), "Bob unlocked Drusk");

    // The live balance is emptied first, so the amount can only return by being loaded from the
    // store.
    const int earned = std::exchange(UserOf(phones[1])->data->money, 0);
    UserOf(phones[1])->LoadData();
    EXPECT_TRUE(RunUntil([&] { return UserOf(phones[1])->data->money == earned; }, 2)) << "it is stored";
}

TEST_F(KartRound, AWreckedPlayerComesBackThroughTheFadeWithAWorkingOverlay) {
    StartCup(2);
    RunSeconds(5);
    const auto kart = KartOf(phones[0]);
    // Taken before the wreck, so the checks after the return are made on the very same overlay and
    // show that it still works.
    const Ref<SceneObject> overlay = kart->playerPanelScript->Object();
    Damage::Object({}, kart->Object(), 5000, DamageKind::Unknown);
    RunFrames(2);
    // The wreck switches the whole kart object off, and its becoming active again is what marks
    // the comeback.
    ASSERT_FALSE(kart->Object()->IsActive());
    ASSERT_TRUE(RunUntil([&] { return kart->Object()->IsActive(); }, 10));
    RunFrames(2);
    EXPECT_TRUE(overlay->Require("Fade/Respawn")->IsActive());

    // An item gives the overlay something to draw: its icon must appear once the fade has gone.
    Vehicles::AssignItem("Shield", kart);
    RunSeconds(2);
    EXPECT_FALSE(overlay->Require("Fade/Respawn")->IsActive());
    EXPECT_TRUE(overlay->Require("Race/Item/Icon")->IsActive());
    EXPECT_EQ(kart->resultsData->deaths, 1);
}

TEST_F(KartRound, ADroppedPhoneLendsItsKartToTheComputerAndANewOneWaitsForTheNextRace) {
    StartCup(2);
    const auto kart = KartOf(phones[1]);
    // There is a free place, but karts are handed out at the start of a race, so the newcomer
    // waits for the next one.
    EXPECT_EQ(Join().View(), "WaitingForRace");
    Leave(phones[1]);
    EXPECT_EQ(kart->controller->type, VehicleControllers::AI);
    phones[1].Join();
    RunSeconds(0.5f);
    EXPECT_EQ(kart->controller->type, VehicleControllers::UserAirConsole);
    EXPECT_EQ(AllViews(), (Views{"GameAlternative", "GameAlternative", "WaitingForRace"}));

    Challenges::CheatEndVictory();
    ASSERT_TRUE(RunUntilPanel("ResultsPanel"));
    Send(phones[0], "submit", "continue");
    ASSERT_TRUE(RunUntilRacing());
    EXPECT_TRUE(KartOf(phones[2]));
    // The new race has karts of its own, so Bob's is looked up again before he leaves.
    const auto secondKart = KartOf(phones[1]);
    Leave(phones[1]);  // must not reach the kart of the first race
    EXPECT_EQ(secondKart->controller->type, VehicleControllers::AI);
}

// Six phones: Bob's page closes for long enough that Ed, who waited, takes his seat; Bob comes back as the sixth.
TEST_F(KartRound, APhoneBackAfterAWaitingOneTookItsSeatNeitherDrivesNorIsPaidAndTheSeatRacesNext) {
    StartCup(6);
    Round().awards.ACVehicle = "Drusk";
    ScriptedPhone &bob = phones[1], &ed = phones[4];
    // Kept from the start, as Bob's phone changes its device and number while his record is what
    // must stay unpaid.
    const UserPtr bobsRecord = UserOf(bob);
    const auto kart = KartOf(bob);
    const int purse = bobsRecord->data->money;
    bob.Drop();
    RunSeconds(5.3f);
    // Ed has moved from the player limit to waiting for a race: the place is his, but Bob's kart
    // stays with the computer until the next start.
    EXPECT_EQ(ed.View(), "WaitingForRace");
    EXPECT_EQ(kart->controller->type, VehicleControllers::AI);
    // Brings the absence to 90 seconds in all, counted from the drop.
    RunSeconds(90 - 5.3f);
    // If the kart had finished by now, the computer would keep it for that reason, and the checks
    // below would prove nothing.
    ASSERT_EQ(kart->race->raceState, VehicleRaceData::RaceStates::Racing);
    bob.Join();
    RunSeconds(0.5f);
    // Numbers count from 0, so 5 makes Bob the sixth phone, beyond the four places.
    ASSERT_EQ(bob.Number(), 5);
    EXPECT_EQ(kart->controller->type, VehicleControllers::AI);
    EXPECT_EQ(bob.View(), "PlayerLimit");
    // A return from a silence is tried as well as a reload, since either could hand the kart back
    // to him.
    bob.LoseSignal();
    RunSeconds(1);
    bob.Join();
    RunSeconds(0.5f);
    EXPECT_EQ(kart->controller->type, VehicleControllers::AI) << "nor on its return from a silence";
    EXPECT_EQ(bob.View(), "PlayerLimit");

    // Gives the kart the lead, a generous prestige limit, picked-up money and the most take-downs.
    // If any of these rewards reached Bob, his purse would no longer match.
    kart->race->position = 1;
    Round().prestigeTime = 1000;
    kart->resultsData->AddPickUpMoney(2500);
    kart->resultsData->AddTakeDown(99);  // the most
    Finish(kart);
    EXPECT_EQ(bob.View(), "PlayerLimit");
    Challenges::CheatEndVictory();
    EXPECT_EQ(bobsRecord->data->money, purse);
    EXPECT_FALSE(bobsRecord->data->IsOperatorUnlocked("Drusk"));
    EXPECT_EQ(kart->resultsData->totalMoney, 0) << "its row shows what it earned";
    ASSERT_TRUE(RunUntilPanel("ResultsPanel"));
    EXPECT_EQ(bob.View(), "PlayerLimit");
    const CupData::RankData* standing = GameMode::gameModeData->cupData->GetRankData(bobsRecord->deviceID);
    // He may be missing from the ranking or stand in it with nothing; both count as 0.
    EXPECT_EQ(standing ? standing->totalPoints : 0, 0) << "nor points in the cup";

    Send(phones[0], "submit", "continue");
    ASSERT_TRUE(RunUntilRacing());
    EXPECT_TRUE(KartOf(ed));
    EXPECT_FALSE(Vehicles::GetVehicleScript(bobsRecord));
    EXPECT_EQ(bob.View(), "PlayerLimit");
}

TEST_F(KartRound, AKartThatHasFinishedStaysWithTheComputerWhenItsPhoneComesBack) {
    StartCup(3);
    ScriptedPhone &ann = phones[0], &bob = phones[1];
    // Ann finishes first and Bob second, which is why their outcome views differ at the end. Cy
    // has not finished, so the round stays active and their karts could still be handed back.
    for (ScriptedPhone* phone : {&ann, &bob}) {
        KartOf(*phone)->race->position = phone == &ann ? 1 : 2;
        Finish(KartOf(*phone));
    }
    ASSERT_EQ(Round().state, Challenges::States::Active) << "Cy races on";
    // Ann stays away past the grace period while Bob merely falls silent, so both ways of coming
    // back are covered.
    Leave(ann);
    bob.LoseSignal();
    RunSeconds(1);
    for (ScriptedPhone* phone : {&ann, &bob}) phone->Join();
    RunSeconds(0.5f);
    for (const auto& [phone, outcome] : {std::pair{&ann, "Finished"}, {&bob, "Failed"}}) {
        SCOPED_TRACE(phone->nickname);
        EXPECT_EQ(KartOf(*phone)->controller->type, VehicleControllers::AI);
        EXPECT_EQ(phone->View(), outcome);
    }
}

TEST_F(KartRound, TheComputerDrivesASilentPhonesKartUntilItReturnsAlsoWhenTheNextRaceStartsMeanwhile) {
    StartCup(2);
    const UserPtr bob = UserOf(phones[1]);  // a phone without a socket forgets its device
    const auto kart = KartOf(phones[1]);
    const std::string othersPad = phones[0].View();
    phones[1].LoseSignal();
    RunSeconds(1);
    EXPECT_EQ(kart->controller->type, VehicleControllers::AI);
    EXPECT_EQ(phones[0].View(), othersPad) << "a new view would let go of the buttons that another player holds";
    phones[1].Join();
    RunFrames(3);
    EXPECT_EQ(kart->controller->type, VehicleControllers::UserAirConsole);

    // This time the signal goes just before the race ends, so the next one is set up while Bob is
    // silent.
    phones[1].LoseSignal();
    Challenges::CheatEndVictory();
    ASSERT_TRUE(RunUntilPanel("ResultsPanel"));
    Send(phones[0], "submit", "continue");
    ASSERT_TRUE(RunUntilRacing());
    // Looked up through the record kept above, because the silent phone has no device to look up
    // by.
    const auto secondKart = Vehicles::GetVehicleScript(bob);
    ASSERT_TRUE(secondKart && secondKart != kart) << "a silent phone keeps its seat";
    EXPECT_EQ(secondKart->controller->type, VehicleControllers::AI);
    phones[1].Join();
    RunFrames(3);
    EXPECT_EQ(secondKart->controller->type, VehicleControllers::UserAirConsole);
    // Either pad layout will do; what matters is that Bob gets one back and is not left with a
    // waiting page.
    EXPECT_THAT(phones[1].View(), testing::AnyOf("GameDrag", "GameAlternative")) << "its pad";
}

TEST_F(KartRound, ACupCreditsEachRaceOnceAndItsPodiumSurvivesTheMastersLeaving) {
    const Color own{0.2f, 0.4f, 0.6f, 1};
    StartCup(3);
    for (int race = 1; race <= 3; ++race) {
        ASSERT_TRUE(RunUntilRacing());
        EXPECT_EQ(Round().name, fmt::format("Challenge{}", race));
        // Bob scores 5 + 3 + 2 and Cy 3 + 2 + 5, and Ann, who is not in the last race, 2 + 5.
        const std::vector<int> order[] = {{1, 2, 0}, {0, 1, 2}, {2, -1, 1}};
        for (const int player : order[race - 1])
            Finish(player < 0 ? Vehicles::AIVehicles()[0] : KartOf(phones[player]));
        ASSERT_TRUE(RunUntilPanel("ResultsPanel"));
        // Ann leaves while the results are up. Her points must stay in the cup, and Bob becomes
        // the master who presses "continue" from here on.
        if (race == 2) Leave(phones[0]);
        if (race == 3) {  // the podium names a computer's driver by the record of its character
            const CharacterTypes character = Vehicles::AIVehicles()[0]->data->characterType;
            GameData::Get<CharacterData>(ToString(character), true)->displayName = "Renamed Rival";
        }
        // Bob and Cy tie on 10 points, so both get the same colour and the check of the first row
        // holds whichever of them is on top.
        for (const int player : {1, 2}) UserOf(phones[player])->data->color = own;  // for their rows on the podium
        for (int tap = 0; tap < 2; ++tap) Send(phones[race == 1 ? 0 : 1], "submit", "continue");
    }

    // The podium's intro sends no views; its end gives the master the way out.
    ASSERT_TRUE(RunUntilPanel("ResultsCupPanel"));
    const Views shown = AllViews();
    EXPECT_EQ(std::ranges::count(shown, "Podium"), 0);
    RunSeconds(2);
    // Two seconds into the intro the views must be unchanged, so a phone keeps what it showed when
    // the podium opened.
    EXPECT_EQ(AllViews(), shown);
    ASSERT_TRUE(RunUntil([&] { return phones[1].View() == "ResultsCup"; }));
    const std::string rows = "ResultsCupPanel/Window/Players/";
    EXPECT_EQ(Part(rows + "Row0/Color")->GetComponent<Image>()->color, own);
    EXPECT_EQ(TextOf(rows + "Row1/Points"), "10");
    EXPECT_EQ(TextOf(rows + "Row2/Name") + TextOf(rows + "Row2/Points"), "Ann7");
    EXPECT_EQ(TextOf(rows + "Row3/Name") + TextOf(rows + "Row3/Points"), "Renamed Rival5");
    for (const int row : {0, 1, 2}) EXPECT_EQ(Part(fmt::format("{}Row{}/StarIcon", rows, row))->IsActive(), row < 2);

    // The way out must pass to Cy, the last phone left, or nobody could leave the podium.
    Leave(phones[1]);
    ASSERT_EQ(phones[2].View(), "ResultsCup");
    for (int tap = 0; tap < 2; ++tap) Send(phones[2], "submit");
    ASSERT_TRUE(RunUntilPanel("MenuPanel"));
    // Cy pressed twice, but the menu must be loaded a single time.
    EXPECT_EQ(CountLogged("SetChallenge(). ChallengeName was Menu"), 1);
}

// Needs no round and no phones, just the managers and their data. The podium takes a rival's name
// from its character's record, so that name must match the one used in the race, and two rivals
// sharing a character could not both be named rightly.
TEST(KartRivals, ThePodiumNamesEachAsTheRaceDoesThroughTheRecordOfItsCharacter) {
    BootManagers("kart");
    std::set<CharacterTypes> characters;
    for (int n = 1; n <= 21; ++n) {
        const auto rival = Vehicles::GetData<VehicleData>(fmt::format("Rival{}", n));
        const auto character = GameData::Get<CharacterData>(ToString(rival->characterType), false);
        EXPECT_EQ(character->displayName, rival->displayName) << rival->name;
        characters.insert(rival->characterType);
    }
    EXPECT_EQ(characters.size(), 21u) << "a character of its own for each";
}

// A cup ranks drivers by device id, so two karts with the same id would share one entry. Both
// cases fill a grid of eight: one player and seven computers, or two players and six computers.
TEST_F(KartRound, WithoutPhonesACupRanksEveryKartApartFromTheComputers) {
    // The keyboard's master record drives as -1; asked-for players are placeholders from -100, which leave -1 free.
    const struct {
        int overriddenPlayers;  // 0: the master drives alone
        std::vector<int> players, computers;
    } cases[] = {{0, {-1}, {-2, -3, -4, -5, -6, -7, -8}}, {2, {-100, -101}, {-1, -2, -3, -4, -5, -6}}};
    for (const auto& [overriddenPlayers, players, computers] : cases) {
        SCOPED_TRACE(overriddenPlayers);
        Boot(0, [&](GameHelpersData& helpers) {
            helpers.airConsoleEnabled = false;
            helpers.quickStartType = GameModeTypes::Multiple;
            helpers.overrideAmountOfUsers = overriddenPlayers > 0;
            helpers.amountOfOverridenUsers = overriddenPlayers;
        });
        ASSERT_TRUE(RunUntilRacing());
        const auto idsOf = [](const std::vector<Vehicles::Handle>& karts) {
            std::vector<int> ids;
            for (const auto& kart : karts) ids.push_back(kart->airConsoleUser->deviceID);
            // Sorts from high to low, the order in which the table lists the ids, so the order of
            // the karts does not matter.
            std::ranges::sort(ids, std::greater());
            return ids;
        };
        EXPECT_EQ(idsOf(Vehicles::PlayerVehicles()), players);
        EXPECT_EQ(idsOf(Vehicles::AIVehicles()), computers);

        for (const auto& kart : Vehicles::PlayerVehicles()) Finish(kart);
        ASSERT_TRUE(RunUntilPanel("ResultsPanel"));
        std::set<int> ranked;
        for (const auto& entry : GameMode::gameModeData->cupData->ranking) ranked.insert(entry.deviceID);
        // Eight different ids in the ranking mean that no two karts were merged.
        EXPECT_EQ(ranked.size(), 8u);
        EXPECT_TRUE(ranked.contains(players[0]));
    }
}

TEST_F(KartRound, TheTooSlowPanelShowsBothTimesAndOnlyTheWayOut) {
    StartCup(1);
    RunSeconds(6);
    // 180 seconds must read as three minutes, "03:00:00", and the 42 on the kart's timer as
    // "00:42:00".
    Round().targetTime = 180;
    // The panel takes its time from the current vehicle, so a computer's kart has to be made
    // current before the panel is opened.
    const Ref<VehicleScript> timed = Vehicles::AIVehicles().at(0);  // the current car, whoever drives it
    timed->race->timer = 42;
    Vehicles::SetCurrentVehicle(timed);
    Interface::TooSlow();
    RunSeconds(1);
    EXPECT_EQ(TextOf("TooSlowPanel/Details/TimeToBeat/Value"), "03:00:00");
    EXPECT_EQ(TextOf("TooSlowPanel/Details/YourTime/Value"), "00:42:00");
    EXPECT_FALSE(Part("TooSlowPanel/RetryButton")->IsActive());
    Click("TooSlowPanel", "ContinueButton");
    EXPECT_TRUE(RunUntilPanel("MenuPanel"));
}

}  // namespace
}  // namespace palisk::test
