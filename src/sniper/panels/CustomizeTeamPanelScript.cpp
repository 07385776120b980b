/*
 * Lets each player choose a post, an operator and weapons by phone while the cards on the screen
 * follow. Choosing a post is handled here; the later steps run through the base class, which calls
 * back for the dialogs, for storing an item and for redrawing a card. Once everyone is ready, the
 * free posts get random members, their cards are uncovered part by part, and a count-down starts
 * the mission. Posts count from 1, with 0 for none, while squad members count from 0, so the card
 * of a post is its position minus 1.
 */
#include "sniper/panels/CustomizeTeamPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "framework/debug/Debug.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/text/TextUtils.h"
#include "panels/PanelParts.h"
#include "sniper/mission/PaliskChallengeData.h"
#include "sniper/posts/Snipers.h"

namespace palisk {

REGISTER_CLASS(CustomizeTeamPanelScript, SetUpPanelScript);

namespace {

using Step = zAirConsoleUser::CustomizeState;

constexpr int kPosts = PaliskData::kLocationCount;
constexpr float kFillStep = 0.15f;  // seconds from one part of a computer's card to the next
constexpr float kFillRest = 0.3f;   // seconds between two such cards

UserPtr HolderOf(int position) { return zAirConsole::instance->GetUserByPosition(position, false); }
PaliskData::TeamOperator& MemberOn(int card) { return Snipers::Ensure().team->GetByIndex(card); }
void SendTakenPositions() { zAirConsole::instance->UpdatePositions(Snipers::GetPositionsFromAirConsoleUsers()); }

// The result is in ascending order, so front() is the lowest free post. It is empty when every
// post is held.
std::vector<int> FreePositions() {
    std::vector<int> free;
    for (int position = 1; position <= kPosts; ++position) {
        if (!HolderOf(position)) free.push_back(position);
    }
    return free;
}

void Send(const zAirConsoleUser& user, std::string message, std::string value) {
    zAirConsole::instance->Message(user.deviceID, {std::move(message), std::move(value)});
}

}  // namespace

void CustomizeTeamPanelScript::InitializeSpecific() {
    for (const char* part : {"BackButton", "Header", "HeaderSub"}) Play(part);
    if (NeedsRoomForBar()) {
        for (const char* cards : {"CharacterSelectIcons", "Frames"}) UiRect::Of(Child(cards))->position = {0, -62};
    }
    // The button stands in for the phones, so it shows only without AirConsole. In the editor its
    // visibility is left as it is.
    if (!Application::isEditor) Show("DoneButton", !Game::helpers.airConsoleEnabled);
    ResetSelection();
    if (Game::helpers.airConsoleEnabled) return;

    // Nobody can choose without a phone, so the squad is shown as it stands.
    for (const char* prompt : {"HeaderSub", "WaitingForPlayers"}) Hide(prompt);
    // Wait counts as past every choice, so all parts of the card are drawn, and the empty name
    // brings up the operator's own.
    for (int card = 0; card < kPosts; ++card) UpdateOperator(card, Step::Wait, "");
}

void CustomizeTeamPanelScript::ResetSelection() {
    // Both routines are stopped first, so neither can go on to start the mission while the posts
    // are being cleared.
    EndSelectEmptyTeamMembers();
    EndCountDown();
    // Posts are cleared before the cards are drawn below, because UpdateOperator looks up the
    // holder of each card.
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) user->data->position = 0;
    zAirConsole::instance->AssignPlayerNumbers();
    for (const UserPtr& user : Players()) user->ResetCustomizeState();
    for (int card = 0; card < kPosts; ++card) UpdateOperator(card);
    SendTakenPositions();
}

void CustomizeTeamPanelScript::OnDeviceProfileChanged(int) {
    UpdateMessage();
    zAirConsole::instance->UpdateMainMessage();
}

void CustomizeTeamPanelScript::OnButton(const std::string& aButtonName) {
    SetUpPanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Audio::PlaySFX("Interface/Back");
        Interface::Fade("FadeFromBlack");
        Interface::Missions();
    } else if (aButtonName == "DoneButton") {
        // The list of free posts is built anew for each player, so two of them never get the same
        // one: with 1 and 3 free, the first takes 1 and the second 3.
        for (const UserPtr& user : Players()) {
            if (user->data->position == 0) user->data->position = FreePositions().front();
        }
        StartMission();
    }
}

void CustomizeTeamPanelScript::StartMission() {
    Audio::PlaySFX("Interface/Select");
    Interface::Fade("FadeFromWhite");
    MarkChallengeSeen(GameMode::gameModeData->challengeData->name);
    GameMode::Game(GameMode::gameModeData->scene);
}

// Posts

bool CustomizeTeamPanelScript::HasSubmitted(const zAirConsoleUser& user) const {
    // Releasing "switchposition" counts as a submit as well; SubmitAction then decides by the
    // player's step what it means.
    return SetUpPanelScript::HasSubmitted(user) || user.Input.GetButtonUp("switchposition");
}

void CustomizeTeamPanelScript::SubmitAction(zAirConsoleUser& user) {
    user.customizeState == Step::Position ? SelectPosition(user) : SetUpPanelScript::SubmitAction(user);
}

void CustomizeTeamPanelScript::CancelAction(zAirConsoleUser& user) {
    // Cancelling goes back one stage: from the operators to the posts, and from later steps as the
    // base class has it. In the position step nothing is left to undo, so there it closes the
    // panel, but only for the master.
    if (user.customizeState == Step::Operator) {
        CancelPosition(user);
    } else if (user.customizeState != Step::Position) {
        SetUpPanelScript::CancelAction(user);
    } else if (&user == masterUser.get()) {
        OnButton("BackButton");
    }
}

void CustomizeTeamPanelScript::SelectPosition(zAirConsoleUser& user) {
    // A submit without data is passed over silently; only data that makes no valid post is logged.
    if (user.Input.lastReceivedData.empty()) return;
    // Text that is no number becomes 0 and so fails the range check below, together with numbers
    // above kPosts.
    const int position = ParseInt(user.Input.lastReceivedData).value_or(0);
    if (position < 1 || position > kPosts) {
        Debug::LogError("[CustomizeTeamPanelScript] SelectPosition(). Couldn't parse lastReceivedData.");
        return;
    }
    // Whoever is handled first keeps the post. The later player's choice changes nothing, and they
    // stay in the position step to choose again.
    if (HolderOf(position)) {
        Debug::LogError("Sniper {0} is already in use!", position);
        return;
    }
    // The post has to be stored before the taken positions are sent, since that list is gathered
    // from the users.
    user.data->position = position;
    SendTakenPositions();
    ShowList(user, Slot::Operator);
    Audio::PlaySFX("Interface/Select");
    Audio::PlaySFX(fmt::format("Interface/ChangeSniper{}", position));
}

void CustomizeTeamPanelScript::CancelPosition(zAirConsoleUser& user) {
    user.SetCustomizeState(Step::Position);
    // The exchange clears the post and returns the old number, so leaving post 3 redraws card 2.
    // The card then finds no holder and is drawn as free.
    UpdateOperator(std::exchange(user.data->position, 0) - 1);
    SendTakenPositions();
    zAirConsole::instance->SetView(user.deviceID, "Positions");
    Audio::PlaySFX("Interface/Back");
}

void CustomizeTeamPanelScript::CancelReady(zAirConsoleUser& user) {
    // One player taking back their readiness also ends the filling up, which empties the cards of
    // the free posts again.
    EndSelectEmptyTeamMembers();
    SetUpPanelScript::CancelReady(user);
}

// Items

std::string CustomizeTeamPanelScript::ItemNamed(Slot slot, std::string_view text) const {
    switch (slot) {
        case Slot::Operator: return SpellingIn<PaliskData::Operators>(text);
        case Slot::Primary: return SpellingIn<PaliskData::PrimaryWeapons>(text);
        case Slot::Secondary: return SpellingIn<PaliskData::SecondaryWeapons>(text);
    }
    return {};
}

bool CustomizeTeamPanelScript::MayOfferPurchase(zAirConsoleUser& user, Slot slot, const std::string& item) {
    // Returning false here turns the purchase down before any dialog; that happens only for an
    // operator the player cannot afford.
    if (slot != Slot::Operator) return true;  // the card says whether the money is enough
    if (user.data->IsOperatorAffordable(item)) {
        Debug::LogError("[CustomizeTeamPanelScript] SelectOperator().Show BuyOperator dialog!");
        return true;
    }
    Debug::LogError(
        "[CustomizeTeamPanelScript] SelectOperator(). You (={}) cannot select this operator since you cannot afford it "
        "yet!",
        user.nickName);
    return false;
}

void CustomizeTeamPanelScript::ShowDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item) {
    const bool ofOperator = dialog.slot == Slot::Operator;
    if (ofOperator && dialog.isPurchase) return;  // the page asks that by itself
    const std::string view = ofOperator ? "ConfirmOperator" : dialog.isPurchase ? "BuyWeapon" : "ConfirmWeapon";
    // The content goes out before the view is added, so the page has its data when it appears.
    // Confirming a weapon sends "updateConfirmWeapon" and then "addView" with "ConfirmWeapon".
    Send(user, "update" + view, ofOperator ? user.GetOperatorData(item) : user.GetWeaponData(item));
    Send(user, "addView", view);
}

void CustomizeTeamPanelScript::OnDialogClosed(zAirConsoleUser& user, Dialog dialog, bool accepted) {
    if (dialog.slot == Slot::Operator) {
        if (!accepted) Send(user, "removeView", "ConfirmOperator");
        return;
    }
    // A refusal removes both weapon views, whichever was open. An accepted purchase removes only
    // "BuyWeapon", and an accepted confirmation sends nothing.
    if (!accepted || dialog.isPurchase) Send(user, "removeView", "BuyWeapon");
    if (!accepted) Send(user, "removeView", "ConfirmWeapon");
}

void CustomizeTeamPanelScript::OnItemSet(zAirConsoleUser& user, Slot slot) {
    // The post is chosen before any item, so the position is at least 1 here and the card index is
    // not negative.
    const int card = user.data->position - 1;
    const std::string& item = ItemIn(user, slot);
    switch (slot) {
        // The item is already in the player's progress. It is copied to the squad because the card
        // is drawn from there, which is why the redraw comes last.
        case Slot::Operator: MemberOn(card).SetOperator(item); break;
        case Slot::Primary: MemberOn(card).SetPrimaryWeapon(item); break;
        case Slot::Secondary: MemberOn(card).SetSecondaryWeapon(item); break;
    }
    UpdateOperator(card);
}

// Cards

void CustomizeTeamPanelScript::UpdateOperator(int card) {
    if (const UserPtr user = HolderOf(card + 1)) {
        UpdateOperator(card, user->customizeState, user->nickName);
    } else {
        // Position is the first step, so a free card shows neither the name nor any equipment.
        UpdateOperator(card, Step::Position, fmt::format("Player {0}", TextUtils::IntToWritten(card + 1)));
    }
}

void CustomizeTeamPanelScript::UpdateOperator(int card, Step step, std::string name) {
    const PaliskData::TeamOperator& member = MemberOn(card);
    const std::string callsign = ToString(member.operatorName);
    const std::string path = "CharacterSelectIcons/" + Child("CharacterSelectIcons")->Child(card)->name + "/";
    SetText(path + "NameMenu/Text", name.empty() ? ZLocalization::Get(callsign + "NameText") : std::move(name));
    Show(path + "NameMenu", step > Step::Position);
    Hide(path + "Animation_Dummy");

    // A part that stays is not hidden in between, so only the new one plays its entrance.
    const auto draw = [&](const std::string& part, const char* icon, Step chosenIn, const std::string& sprite) {
        // A part appears once the step that chooses it is over: in the Primary step the operator's
        // pose is visible, but neither weapon is.
        Show(path + part, step > chosenIn);
        if (step <= chosenIn) return;
        // A name ending in "/None" means that nothing is equipped; the picture is cleared and no
        // sprite is looked up.
        Child(path + part + icon)->GetComponent<Image>()->sprite =
            sprite.ends_with("/None") ? nullptr : Interface::GetSprite(sprite);
    };
    draw("Icon", "", Step::Operator, "Characters/Poses/" + callsign);
    draw("PrimaryWeaponButton", "/Icon", Step::Primary, "Weapons/" + ToString(member.primaryWeapon));
    draw("SecondaryWeaponButton", "/Icon", Step::Secondary, "Weapons/" + ToString(member.secondaryWeapon));

    if (!NeedsRoomForBar()) return;
    UiRect::Of(Child(path + "PrimaryWeaponButton"))->position = {0, -100};
    UiRect::Of(Child(path + "SecondaryWeaponButton"))->position = {0, -202};
}

void CustomizeTeamPanelScript::SetReadyIcon(int deviceID) {
    const UserPtr user = zAirConsole::instance->GetUser(deviceID);
    // A phone that has gone, or whose user is not playing, has no card to mark.
    if (!user || !user->IsPlaying()) return;
    const std::string path = "CharacterSelectIcons/" + Child("CharacterSelectIcons")->Child(user->playerID)->name;
    Play(path);
    SetText(path + "/Animation_Dummy/Name", user->nickName + "\nREADY!");
}

// Filling up and counting down

void CustomizeTeamPanelScript::SelectEmptyTeamMembers() {
    fillUpActive = true;
    // Stopping an earlier run keeps two routines from uncovering cards, and from starting the
    // count-down, side by side.
    fillUpRoutine.Stop();
    fillUpRoutine = Run(SelectingEmptyTeamMembers());
}

Routine CustomizeTeamPanelScript::SelectingEmptyTeamMembers() {
    // The free posts are taken once, so the members that are randomized and the cards that are
    // uncovered are the same set.
    const std::vector<int> free = FreePositions();
    // The cast gives null for a challenge of another type, and the threat level then falls back to
    // Unknown.
    const auto* mission = dynamic_cast<PaliskChallengeData*>(GameMode::gameModeData->challengeData.get());
    // The whole random choice is made before the first card is drawn; the loop below only uncovers
    // it.
    Snipers::Ensure().team->Randomize(mission ? mission->threatLevel : ThreatLevels::Unknown, free);

    // Each step adds one part: an empty card, then the name, the pose, the primary weapon and the
    // secondary weapon. A card takes 5 x 0.15 s plus 0.3 s of rest, which is 1.05 s, so two free
    // posts delay the count-down by about 2.1 s.
    static constexpr Step kSteps[] = {Step::Position, Step::Operator, Step::Primary, Step::Secondary, Step::Wait};
    for (const int position : free) {
        for (const Step step : kSteps) {
            UpdateOperator(position - 1, step, "");
            co_await RealSeconds(kFillStep);
        }
        co_await RealSeconds(kFillRest);
    }
    // With no free post the loop is passed over and the count-down starts at once. If the routine
    // is stopped earlier, this line is not reached.
    StartCountDown();
}

void CustomizeTeamPanelScript::EndSelectEmptyTeamMembers() {
    fillUpActive = false;
    fillUpRoutine.Stop();
    // Only the cards are emptied here; the squad keeps its random members.
    for (const int position : FreePositions()) UpdateOperator(position - 1, Step::Position, "");
}

void CustomizeTeamPanelScript::StartCountDown() {
    Hide("WaitingForPlayers");
    Show("CountDown");
    SetUpPanelScript::StartCountDown();
    Audio::PlaySFX("Interface/PopUp");
    Audio::PlaySFX("Interface/Resume");
}

void CustomizeTeamPanelScript::EndCountDown() {
    SetUpPanelScript::EndCountDown();
    // The text goes back to 3 so that the next count-down does not open with the number at which
    // this one stopped.
    ShowSecondsLeft(3);
    Hide("CountDown");
    Show("WaitingForPlayers");
}

void CustomizeTeamPanelScript::ShowSecondsLeft(int seconds) {
    SetText("CountDown/Text", fmt::format("{}\n{}", ZLocalization::Get("MissionStartingInText"), seconds));
}

}  // namespace palisk
