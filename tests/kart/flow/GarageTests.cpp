/*
 * Drives the kart title's cup choice, car set-up, roll call and shop lists with scripted phones
 * and compares three things: the view a phone shows, the text on the shared screen and the
 * player's record. OpenCarSetUp walks there through the menu as a player would, while OpenPanel
 * goes the same way and then swaps in one panel by name. Input goes through Send, which runs a few
 * frames, so the checks straight after it see its effect. The first phone to join acts as the
 * master, and count-downs are tested by running longer than their three seconds.
 */
#include "engine/core/Serialization.h"
#include "engine/ui/Image.h"
#include "kart/flow/KartParty.h"
#include "kart/garage/CupsPanelScript.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "support/Witness.h"

namespace palisk::test {
namespace {

class Garage : public KartParty {
protected:
    // Reads the progress back from the service's store and not from the live record, so it shows
    // what was really saved. An unknown player gives a default progress instead of a failure. The
    // phone must still have a user, as the result of UserOf is dereferenced.
    static zAirConsoleUserProgressData StoredProgress(const ScriptedPhone& phone) {
        const SavedPlayer* player = PhoneService::Get().Store().Find(UserOf(phone)->uid);
        zAirConsoleUserProgressData progress;
        // The progress is itself JSON kept as text inside the stored JSON, so it needs a parse of
        // its own.
        if (player) FromJsonText(player->data["user_data"]["data"].AsText(), progress);
        return progress;
    }

    // Takes the cup that is selected when the choice opens. A failed ASSERT in here ends just this
    // helper, and the calling test runs on.
    void OpenCarSetUp(int phoneCount) {
        Boot(phoneCount);
        OpenCups();
        Send(phones[0], "submit");
        ASSERT_EQ(phones[0].View(), "Cars");
    }

    // Goes through the car set-up first, so that a cup has been chosen and the players are known
    // before the named panel replaces whatever is showing.
    void OpenPanel(const std::string& name, int phoneCount) {
        OpenCarSetUp(phoneCount);
        Interface::HideAllPanels();
        Interface::SetPanelActive(name, true);
        RunFrames(2);
    }
};

TEST_F(Garage, TheMasterPicksAnUnlockedCupFromAStripThatWraps) {
    Boot(2);
    OpenCups();
    EXPECT_EQ(phones[1].View(), "WaitingForMainTracks");
    // The second phone is not the master, so its press must leave the selection on Western, from
    // which the loop below starts.
    Send(phones[1], "right");
    EXPECT_EQ(TextOf("MissionsPanel/Name"), "Western");
    for (const auto& [key, cup] : {std::pair{"left", "Adventure"}, {"right", "Western"}, {"right", "Nitro"}}) {
        Send(phones[0], key);
        EXPECT_EQ(TextOf("MissionsPanel/Name"), cup);
    }

    // A reference to the panel's own list, so the assignments below change what the panel treats
    // as unlocked.
    std::vector<int>& unlocked = Interface::GetPanelScript<CupsPanelScript>()->unlockedCups;
    unlocked = {1};
    Send(phones[0], "submit");
    EXPECT_FALSE(GameMode::gameModeData->IsCup());
    const auto cups = Part("MissionsPanel")->GetComponent<PanelScript>();
    cups->OnButton(Part("MissionsPanel/CupButtons/Cup_1"));  // the selection decides, not the card clicked
    RunFrames(1);
    EXPECT_FALSE(GameMode::gameModeData->IsCup());
    EXPECT_EQ(TextOf("MissionsPanel/Name"), "Nitro");
    // Nitro is refused while the list is {1} and accepted once 2 is in it, so Nitro is cup number
    // 2. Its first race is Challenge4.
    unlocked = {1, 2};
    Send(phones[0], "submit");
    EXPECT_EQ(GameMode::gameModeData->challengeData->name, "Challenge4");
    EXPECT_EQ(AllViews(), (Views{"Cars", "Cars"}));

    // A cancel from the second phone must not take the master back; the master's own cancels go
    // back one page at a time.
    Send(phones[1], "cancel");
    EXPECT_EQ(phones[0].View(), "Cars");
    Send(phones[0], "cancel");
    EXPECT_EQ(phones[0].View(), "Cups");
    Send(phones[0], "cancel");
    EXPECT_EQ(phones[0].View(), "Menu");
}

// Plays one phone through a table of presses, where each row starts from the state the row before
// it left, so rows cannot be moved or dropped alone. Something not yet owned takes three submits:
// with Bullet350 the first previews it, the second pays and lowers the balance from car + gun to
// gun, and the third chooses it and opens the weapon list.
TEST_F(Garage, APhoneBuysChoosesAndTakesBackAndBadChoicesChangeNothing) {
    OpenCarSetUp(1);
    ScriptedPhone& ann = phones[0];
    zAirConsoleUserProgressData& progress = *UserOf(ann)->data;
    const int car = progress.GetOperatorCost("Bullet350"), gun = progress.GetWeaponCost("HeavyMachineGun");
    // Exactly enough for the car and the gun, so the balance must end at 0 and any stray charge
    // would show.
    progress.money = car + gun;
    // At a price of 1 Drusk is affordable, so its row shows what the lock does and not what a lack
    // of money does.
    std::ranges::find(progress.operators, "Drusk", &zAirConsoleUserProgressData::OperatorProgress::name)->cost = 1;

    // The view, preview and money are those expected after the press. An empty data string makes
    // Send tap the entry instead of choosing an item.
    const struct {
        const char *entry, *data, *view, *preview;
        int money;
    } steps[] = {
        {"submit", "Tricycle", "Cars", "A7", car + gun},
        {"submit", "MachineGun", "Cars", "A7", car + gun},
        {"submit", "Drusk", "Cars", "Drusk", car + gun},  // locked, and offered like any other
        {"cancel", "Drusk", "Cars", "A7", car + gun},
        {"submit", "Panini", "Cars", "A7", car + gun},  // too dear
        {"submit", "bullet350", "Cars", "Bullet350", car + gun},
        {"cancel", "", "Cars", "Bullet350", car + gun},  // not the dialog's own cancel
        {"cancel", "Bullet350", "Cars", "A7", car + gun},
        {"submit", "Bullet350", "Cars", "Bullet350", car + gun},
        {"submit", "Bullet350", "Cars", "Bullet350", gun},
        {"submit", "Bullet350", "PrimaryWeapons", "Bullet350", gun},
        {"submit", "None", "PrimaryWeapons", "Bullet350", gun},
        {"submit", "RocketLauncher", "PrimaryWeapons", "Bullet350", gun},
        {"submit", "HeavyMachineGun", "PrimaryWeapons", "Bullet350", gun},
        {"submit", "HeavyMachineGun", "PrimaryWeapons", "Bullet350", 0},
        {"submit", "HeavyMachineGun", "SecondaryWeapons", "Bullet350", 0},
        {"cancel", "", "PrimaryWeapons", "Bullet350", 0},
        {"submit", "HeavyMachineGun", "SecondaryWeapons", "Bullet350", 0},
        {"submit", "RocketLauncher", "WaitingForOthers", "Bullet350", 0},
    };
    for (const auto& step : steps) {
        // The subtraction gives the row number only because the loop takes the rows by reference;
        // a copy would have an unrelated address.
        SCOPED_TRACE(fmt::format("step {}", &step - steps));
        const int before = progress.money;
        Send(ann, step.entry, step.data);
        EXPECT_EQ(ann.View(), step.view);
        EXPECT_EQ(KartOf(ann)->data->name, step.preview);
        EXPECT_EQ(progress.money, step.money);
        // The balance moves in two rows, from car + gun to gun and from gun to 0, and there the
        // store must already agree.
        if (step.money != before) {
            EXPECT_EQ(StoredProgress(ann).money, step.money) << "a purchase is stored at once";
        }
    }
    EXPECT_EQ(progress.primaryWeapon, "HeavyMachineGun");
    // Previewing swaps the kart on the stand. If it added one instead, the previews above would
    // have left several vehicles.
    EXPECT_EQ(Vehicles::AllVehicles().size(), 1u);
    EXPECT_FLOAT_EQ(
        Part("CustomizeTeamPanel/CarStatsIcons/Card0/Window/Turn/Bar/BarFill")->GetComponent<Image>()->fillAmount,
        0.2f);
}

TEST_F(Garage, NobodyKeepsACarWhoseBuyDialogWasCutShort) {
    OpenCarSetUp(2);
    // Bob's record is held here because his phone can no longer be looked up by its device once it
    // has dropped.
    const UserPtr ann = UserOf(phones[0]), bob = UserOf(phones[1]);
    for (ScriptedPhone& phone : phones) {
        // Both can pay, so it is the interrupted dialog that costs them the car and not a lack of
        // money. Neither sends the second submit that would buy it.
        UserOf(phone)->data->money = ann->data->GetOperatorCost("Bullet350");
        Send(phone, "submit", "Bullet350");
        ASSERT_EQ(KartOf(phone)->data->name, "Bullet350");
    }
    Leave(phones[1]);  // and could come back in mid-cup
    // Bob's leaving closes Ann's dialog too, so her kart goes back to A7 although she stayed.
    EXPECT_EQ(KartOf(phones[0])->data->name, "A7");
    EXPECT_EQ(bob->data->operatorName, "A7");
}

TEST_F(Garage, FourPlayersCountDownWithoutTheFifthWhoTakesAFreedPlace) {
    OpenCarSetUp(5);
    EXPECT_EQ(Vehicles::AllVehicles().size(), 4u);
    // The fifth phone sends the same presses, but it has no place and they must not count.
    for (ScriptedPhone& phone : phones) GetReady(phone);
    EXPECT_EQ(phones[4].View(), "PlayerLimit");
    EXPECT_EQ(TextOf("CustomizeTeamPanel/Status"), "Starting in 3");

    Send(phones[2], "cancel");
    // Longer than the three-second count, so a count-down that was merely hidden would have run
    // out by now.
    RunSeconds(4);
    EXPECT_EQ(TextOf("CustomizeTeamPanel/Status"), "Waiting for players");

    // This handle does not keep the kart alive: it turns empty when the kart goes, which the check
    // after the leaving relies on.
    const auto abandoned = KartOf(phones[1]);
    Leave(phones[1]);
    EXPECT_FALSE(abandoned);
    const Vec3 stand = SceneObject::FindInScene("Teams4")->Require("TeamSelect4_Dummy")->Position();
    EXPECT_LT(Distance(KartOf(phones[4])->Object()->Position(), stand), 1);
    // The change of players sends everyone back to the car list, so those who were ready must
    // choose again.
    for (const int player : {0, 2, 3, 4}) {
        EXPECT_EQ(phones[player].View(), "Cars");
        GetReady(phones[player]);
    }
    EXPECT_TRUE(RunUntilPanel("LoaderPanel", 3.2f));
}

TEST_F(Garage, AReadyPhoneThatCancelsIsAwaitedBeforeItGetsItsListBack) {
    OpenCarSetUp(1);
    GetReady(phones[0]);
    ASSERT_EQ(phones[0].View(), "WaitingForOthers");

    // Starts listening after the phone is ready, so the log holds just what the cancel causes. The
    // order counts: the shared text must name Ann before her list returns, and the sound comes
    // last.
    Witness witness(phones[0], {"Back_SFX"});
    Send(phones[0], "cancel");
    EXPECT_EQ(witness.Log(),
              (std::vector<std::string>{"shared WAITING FOR\r\nANN", "view SecondaryWeapons", "sound Back_SFX"}));
}

TEST_F(Garage, TheRollCallWaitsForEveryPlayer) {
    OpenPanel("CharactersPanel", 5);
    constexpr Color kChosen{0.2f, 0.6f, 0.9f};
    // Set before the phone reports ready, since the plate is expected to take its colour from the
    // player's record.
    UserOf(phones[1])->data->color = kChosen;
    for (const int player : {0, 1, 2, 4}) Send(phones[player], "submit", "ready");
    const Ref<SceneObject> plate = Part("CharactersPanel/CharacterSelectIcons")->Child(UserOf(phones[1])->playerID);
    EXPECT_EQ(plate->Require("Animation_Dummy/Color")->GetComponent<Image>()->color, kChosen) << "the progress colour";
    // A submit that does not carry "ready" is no answer to the roll call, so the status must still
    // be waiting.
    Send(phones[3], "submit");
    EXPECT_EQ(TextOf("CharactersPanel/Status"), "Waiting for players");
    Send(phones[3], "submit", "ready");
    EXPECT_EQ(TextOf("CharactersPanel/Status"), "Starting in 3");

    Send(phones[0], "cancel");
    EXPECT_EQ(phones[0].View(), "Characters");
    // Four seconds outlast the three-second count, which shows that the cancel really stopped it.
    EXPECT_FALSE(RunUntilPanel("LoaderPanel", 4));
    Send(phones[0], "cancel");
    EXPECT_EQ(phones[0].View(), "Cups");
}

TEST_F(Garage, APageThatClosesOrFallsSilentStopsTheCountDownUntilItIsBackAndReady) {
    OpenPanel("CharactersPanel", 2);
    ScriptedPhone& bob = phones[1];
    // Runs the same steps for a closed page and for a lost signal, passed as pointers to the
    // phone's methods. On the second pass Ann is still ready from the first, and her repeated
    // press does no harm.
    for (const auto& [away, goAway] :
         {std::pair{"a reload", &ScriptedPhone::Drop}, {"a silence", &ScriptedPhone::LoseSignal}}) {
        SCOPED_TRACE(away);
        for (ScriptedPhone& phone : phones) Send(phone, "submit", "ready");
        ASSERT_EQ(TextOf("CharactersPanel/Status"), "Starting in 3");
        (bob.*goAway)();
        // The count must stop within two frames, long before the service's grace period for a
        // missing phone is over.
        RunFrames(2);
        EXPECT_EQ(TextOf("CharactersPanel/Status"), "Waiting for players");
        EXPECT_FALSE(RunUntilPanel("LoaderPanel", 4));
        bob.Join();
        RunFrames(3);
        EXPECT_EQ(bob.View(), "Characters");
        EXPECT_EQ(phones[0].View(), "WaitingForOthers");
    }
    // Ann stayed ready throughout, so Bob's answer alone brings the count-down back.
    Send(bob, "submit", "ready");
    EXPECT_EQ(TextOf("CharactersPanel/Status"), "Starting in 3");
    EXPECT_TRUE(RunUntilPanel("LoaderPanel", 3.2f));
}

// A fifth phone's page says that the game is full and offers no Ready, so waiting for it would never end.
TEST_F(Garage, TheRollCallStartsWithoutAFifthPhone) {
    OpenPanel("CharactersPanel", 5);
    ASSERT_EQ(phones[4].View(), "PlayerLimit");
    for (const int player : {0, 1, 2, 3}) Send(phones[player], "submit", "ready");
    EXPECT_EQ(TextOf("CharactersPanel/Status"), "Starting in 3");
    EXPECT_TRUE(RunUntilPanel("LoaderPanel", 3.2f));
}

TEST_F(Garage, TheShopListsSellFromTheirOwnWalletAndLeadToTheRace) {
    OpenPanel("CarsPanel", 1);
    // The lists spend from the interface's own progress record, which is why the money is set here
    // and not on the phone's user.
    zAirConsoleUserProgressData& wallet = *Interface::userProgressData;
    wallet.money = wallet.GetOperatorCost("Bullet350");
    for (const char* lockedOrTooDear : {"Item16", "Item13"}) Click("CarsPanel", lockedOrTooDear);
    EXPECT_TRUE(Part("CarsPanel/CarsButtons/Item16/Locked")->IsActive());
    EXPECT_EQ(wallet.money, wallet.GetOperatorCost("Bullet350"));

    // The first click buys and empties the wallet, marking the item as new; the second chooses it
    // and changes the kart.
    Click("CarsPanel", "Item2");
    EXPECT_EQ(TextOf("CarsPanel/Cash/Text"), "$0");
    EXPECT_TRUE(Part("CarsPanel/CarsButtons/Item2/New")->IsActive());
    Click("CarsPanel", "Item2");
    EXPECT_EQ(KartOf(phones[0])->data->name, "Bullet350");

    Leave(phones[0]);  // the lists go on without a master
    Click("PrimaryWeaponsPanel", "Item1");
    Click("SecondaryWeaponsPanel", "Item1");
    EXPECT_EQ(wallet.secondaryWeapon, "RocketLauncher");
    EXPECT_TRUE(RunUntilPanel("LoaderPanel", 1));
}

}  // namespace
}  // namespace palisk::test
