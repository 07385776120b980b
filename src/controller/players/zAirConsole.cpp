/*
 * Keeps the players in step with the phones that the service reports, and writes what those phones
 * show into the shared screen state. Connects and disconnects move a user between two lists, after
 * which the numbers, the master and the settings that hang on the player count are worked out
 * again. A returning phone gets its old user back by uid. Advert requests pass through to the
 * service, whose events mute the sound and later restore it.
 */
#include "controller/players/zAirConsole.h"

#include "camera_audio/audio/Audio.h"
#include "controller/adverts/Advertisements.h"
#include "engine/core/Serialization.h"
#include "framework/debug/Debug.h"
#include "framework/extensions/ColorExtensions.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/settings/Settings.h"
#include "service/PhoneService.h"

namespace palisk {

REGISTER_CLASS(zAirConsole, Component);

namespace {

constexpr int kFakeMasterID = -1;
constexpr int kNotReadyID = -100;

PhoneService& Service() { return PhoneService::Get(); }

// The field is a member pointer, so one search serves both uid and deviceID. Gives the first
// match, or null.
template <class T>
UserPtr FindUser(const std::vector<UserPtr>& users, T zAirConsoleUser::*field, const T& value) {
    const auto found = std::ranges::find(users, value, field);
    return found != users.end() ? *found : nullptr;
}

/// Writes one phone's entry in one of the screen state's objects.
void SetForDevice(std::string_view property, int deviceID, Json value) {
    if (!Service().IsReady()) return;
    // The property is read, changed in one entry and set again as a whole, so the other phones'
    // entries stay as they were. The key is the id as text, "7" for device 7.
    Json entries = Service().ScreenState()[property];
    entries.Set(std::to_string(deviceID), std::move(value));
    Service().SetScreenProperty(property, std::move(entries));
}

/// Takes a departed phone's entries out of the screen state, which every phone is sent whole as it joins: a room that
/// many phones have passed through would otherwise send ever larger states and objects for each change.
void ForgetDevice(int deviceID) {
    if (!Service().IsReady()) return;
    for (const char* property : {"views", "colors", "positions"}) {
        const std::string key = std::to_string(deviceID);
        // A property without an entry for this phone is not set again, which spares a needless
        // change.
        if (!Service().ScreenState()[property].Has(key)) continue;
        Json entries = Service().ScreenState()[property];
        entries.Erase(key);
        Service().SetScreenProperty(property, std::move(entries));
    }
}

}  // namespace

bool zAirConsole::IsAirConsoleReady() { return Service().IsReady(); }

void zAirConsole::OnCreate() {
    instance = this;
    Object()->KeepAcrossScenes();
    Service().OnReady.Add(this, &zAirConsole::OnReady);
    Service().OnGameEnd.Add(this, &zAirConsole::OnGameEnd);
    Service().OnConnect.Add(this, &zAirConsole::OnConnect);
    Service().OnDisconnect.Add(this, &zAirConsole::OnDisconnect);
    Service().OnSilent.Add(this, [this](int deviceID) { OnSilence(deviceID, true); });
    Service().OnHeardAgain.Add(this, [this](int deviceID) { OnSilence(deviceID, false); });
    Service().OnCustomDeviceStateChange.Add(this, &zAirConsole::OnCustomDeviceStateChange);
    Advertisements::OnShowPreRoll.Add(this, &zAirConsole::ShowPreRoll);
    Advertisements::OnShowMidRoll.Add(this, &zAirConsole::ShowMidRoll);
    Service().OnAdShow.Add(this, &zAirConsole::AdStarted);
    Service().OnAdComplete.Add(this, &zAirConsole::AdFinished);
    // With phones enabled, the preloader covers the screen from here until OnReady takes it down.
    Interface::Preloader(Game::helpers.airConsoleEnabled);
}

// Runs late, so that panels have read this frame's input in OnFrame before the users end their
// frame.
void zAirConsole::OnLateFrame() {
    for (const UserPtr& user : connectedUsers) user->EndFrame();
}

void zAirConsole::OnReady(const std::string& code) {
    Debug::LogWarning("[zAirConsole] AirConsole is ready! Checking for already connected users. Code was {}", code);
    Json state = Json::Object();
    // Empty objects, so that each later write finds one to put its entry into. Whatever the state
    // held before is replaced.
    for (const char* key : {"views", "messages", "colors", "positions"}) state.Set(key, Json::Object());
    Service().SetScreenState(std::move(state));
    Service().SetPageOption("buyDialog", Game::helpers.showBuyDialog);

    // These phones enter the list directly, without the renumbering and the OnPlayerAdded that
    // OnConnect brings.
    for (const int deviceID : Service().ControllerIds()) AddPlayer(deviceID);
    Settings::audio.ApplySwitches();
    Interface::Preloader(false);
    // Comes last, so that the list of players is filled when the game starts.
    if (Game::helpers.airConsoleEnabled) GameMode::Start();
}

void zAirConsole::OnConnect(int deviceID) {
    // Not null here: AddPlayer reconnects only a uid that it has just found, and otherwise gives
    // the present user or a new one.
    const UserPtr user = AddPlayer(deviceID);
    AssignPlayerNumbers();
    masterControllerID = Service().MasterId();
    UncoverGame();
    // A phone over the limit stays in connectedUsers, but is not announced and leaves the count's
    // settings alone.
    if (user->CheckPlayerLimit()) return;
    OnPlayerAdded(user);
    ApplyPlayerCount();
}

void zAirConsole::OnDisconnect(int deviceID) {
    const UserPtr user = RemovePlayer(deviceID);
    Debug::LogWarning("[zAirConsole] User with deviceID {} disconnected", deviceID);
    // Noted before the renumbering, which may turn this user into a player. Say three play and a
    // fourth waits: when one leaves, the fourth is found here, and the test further down sees that
    // it now plays. A pointer is kept rather than the iterator, because the renumbering sorts the
    // list.
    const auto nextInLine = std::ranges::find(connectedUsers, false, &zAirConsoleUser::IsPlaying);
    const UserPtr waiting = nextInLine == connectedUsers.end() ? nullptr : *nextInLine;
    AssignPlayerNumbers();
    masterControllerID = Service().MasterId();
    OnPlayerRemoved(user);
    // Announced as it moves up, or it would be shown the pad and never be given a post or a kart.
    if (waiting && waiting->IsPlaying()) OnPlayerAdded(waiting);
    ApplyPlayerCount();
    if (connectedUsers.empty()) OnLastPlayerLeft();
    UpdateEditorReferences();
    // After the events, so that an entry which a listener still writes for this phone goes as
    // well.
    ForgetDevice(deviceID);
}

// A silent phone keeps its user in connectedUsers, and with it its place; only the user's own mark
// changes. An id that is not connected is passed over.
void zAirConsole::OnSilence(int deviceID, bool silent) {
    Debug::LogWarning("[zAirConsole] User with deviceID {} {}", deviceID, silent ? "fell silent" : "is heard again");
    if (const UserPtr user = FindUser(connectedUsers, &zAirConsoleUser::deviceID, deviceID)) user->SetSilent(silent);
}

void zAirConsole::OnGameEnd() {
    Debug::LogError("[zAirConsole] OnGameEnd() called.");
    Audio::MuteAll(true);
    Interface::Preloader(true);
}

void zAirConsole::OnCustomDeviceStateChange(int) {
    Debug::LogWarning("[zAirConsole] OnCustomDeviceStateChange() called.");
}

void zAirConsole::ApplyPlayerCount() {
    // Counts every connected phone, also those that wait or are silent. An empty room is not
    // single player.
    singlePlayer = connectedUsers.size() == 1;
    Game::helpers.allowSlowMoDestruction = singlePlayer;
    Settings::graphics.SetPostProcessing(Game::helpers.postOverride && Game::helpers.postProcessing);
}

void zAirConsole::OnLastPlayerLeft() {
    Debug::LogError(" DISCONNECTED??");
    // In the menu there is no game to cover, so the menu is shown afresh, with the team panel
    // closed first if it is open. No game mode data counts as being outside the menu.
    if (!GameMode::gameModeData || GameMode::gameModeData->scene != "Menu") return CoverGame();
    const Ref<SceneObject> setUp = Interface::Get("CustomizeTeamPanel");
    if (setUp && setUp->IsActiveSelf()) Interface::SetPanelActive(setUp->name, false);
    Interface::Menu();
}

// The flag is set before the fade and tested in its callback: a phone that connects while the
// screen darkens clears it through UncoverGame, and the preloader then stays away from the game
// that goes on. The callback also tests self, as this object may be gone by then.
void zAirConsole::CoverGame() {
    gameCovered = true;
    Interface::Fade("FadeToBlack", [self = Ref(this)] {
        if (self && self->gameCovered) Interface::Preloader(true);
    });
}

void zAirConsole::UncoverGame() {
    // Reads and clears the flag in one step, so that only the first connect after a cover fades
    // back in; other connects leave the screen alone.
    if (!std::exchange(gameCovered, false)) return;
    const Ref<SceneObject> preloader = Interface::Get("PreloaderPanel");
    // The preloader may not be up yet if the phone came back during the fade to black.
    if (preloader && preloader->IsActiveSelf()) Interface::Dismiss(preloader->name);
    Interface::Fade("FadeFromBlack");
}

// The disconnected are searched first, by uid, since a returning phone may carry another device
// id. A uid that is connected already gets the user it has, so a phone reported twice does not
// enter the list twice.
UserPtr zAirConsole::AddPlayer(int deviceID) {
    const std::string uid = Service().Uid(deviceID);
    if (FindUser(disconnectedUsers, &zAirConsoleUser::uid, uid)) {
        Debug::LogWarning("[zAirConsole] User was a disconnected user - will be reconnected!. Uid was {}", uid);
        return ReconnectPlayer(uid, deviceID);
    }
    if (UserPtr present = FindUser(connectedUsers, &zAirConsoleUser::uid, uid)) {
        Debug::LogWarning("[zAirConsole] User already added. Uid was {}", uid);
        return present;
    }
    connectedUsers.push_back(std::make_shared<zAirConsoleUser>(deviceID));
    Debug::LogWarning("[zAirConsole] User with deviceID {} added.", deviceID);
    return connectedUsers.back();
}

UserPtr zAirConsole::ReconnectPlayer(const std::string& uid, int deviceID) {
    const UserPtr user = FindUser(disconnectedUsers, &zAirConsoleUser::uid, uid);
    if (user && user->deviceID != deviceID) {
        Debug::LogWarning(
            "[zAirConsole] ReconnectPlayer(). Reconnected a previous existing player but with a different deviceID - "
            "some odd session stuff going here!");
        // A player who left as device 3 and returns as 5 gets 5 in both places, so that later
        // searches by deviceID find the same user.
        user->deviceID = user->Input.id = deviceID;
        user->editorReference = fmt::format("{} with device ID {}", user->nickName, deviceID);
    }
    return Reconnect(user);
}

UserPtr zAirConsole::ReconnectPlayer(int deviceID) {
    return Reconnect(FindUser(disconnectedUsers, &zAirConsoleUser::deviceID, deviceID));
}

// Shared end of both ReconnectPlayer forms. The same object moves between the lists, so pointers
// held elsewhere stay good. A null user is logged and given back as null.
UserPtr zAirConsole::Reconnect(UserPtr user) {
    if (!user) {
        Debug::LogWarning(
            "[zAirConsole] ReconnectPlayer(). Tried to reconnect a player that does not exist in the "
            "disconnectedUsers??");
        return nullptr;
    }
    user->Connect(true);
    connectedUsers.push_back(user);
    std::erase(disconnectedUsers, user);
    return user;
}

// The user is kept among the disconnected rather than dropped, for AddPlayer to find again. Gives
// null when the id is not connected.
UserPtr zAirConsole::RemovePlayer(int deviceID) {
    const UserPtr user = FindUser(connectedUsers, &zAirConsoleUser::deviceID, deviceID);
    if (!user) {
        Debug::LogWarning(
            "[zAirConsole] RemovePlayer(). Tried to remove a player that does not exist in the connectedUsers.");
        return nullptr;
    }
    user->Disconnect();
    std::erase(connectedUsers, user);
    disconnectedUsers.push_back(user);
    return user;
}

// Takes the numbers from the service and sorts both lists by them. This reorders connectedUsers,
// so it must not be called from a loop over that list.
void zAirConsole::AssignPlayerNumbers() {
    if (!IsAirConsoleReady()) return;
    Service().SetActivePlayers(-1);
    for (const int deviceID : Service().ActivePlayerIds()) {
        // Only users among the active ids are given a number here; the others keep the one they
        // had.
        if (const UserPtr user = GetUser(deviceID)) user->playerID = Service().PlayerNumber(deviceID);
    }
    // Stable, so users with equal numbers keep their order: numbers 2, 0, 1 become 0, 1, 2, and
    // two equal ones stay as they stood.
    std::ranges::stable_sort(connectedUsers, {}, &zAirConsoleUser::playerID);
    std::ranges::stable_sort(disconnectedUsers, {}, &zAirConsoleUser::playerID);
    UpdateEditorReferences();
}

void zAirConsole::UpdateEditorReferences() {
    for (const UserPtr& user : connectedUsers) user->UpdateEditorReference();
    for (const UserPtr& user : disconnectedUsers) user->UpdateEditorReference();
}

// Before the service is ready this gives a fresh user that is in neither list, so changes to it
// reach nobody else. Afterwards an unknown id gives null, and a connected user goes before a
// disconnected one.
UserPtr zAirConsole::GetUser(int deviceID) const {
    if (!IsAirConsoleReady()) return std::make_shared<zAirConsoleUser>(kNotReadyID);
    const UserPtr user = FindUser(connectedUsers, &zAirConsoleUser::deviceID, deviceID);
    return user ? user : FindUser(disconnectedUsers, &zAirConsoleUser::deviceID, deviceID);
}

// More than a getter: it moves the isMaster flag, stores the master and rewrites the main message
// on the phones. Gives null while the service is not ready or the master's id has no user.
UserPtr zAirConsole::GetMasterUser() {
    if (!IsAirConsoleReady()) return nullptr;
    masterControllerID = Service().MasterId();
    for (const UserPtr& user : connectedUsers) user->isMaster = false;
    masterController = GetUser(masterControllerID);
    if (!masterController) return nullptr;
    masterController->isMaster = true;
    UpdateMainMessage();
    return masterController;
}

// A disconnected user is given only when asked for and when no connected one holds the position.
UserPtr zAirConsole::GetUserByPosition(int position, bool includeDisconnected) const {
    const auto findIn = [&](const std::vector<UserPtr>& users) {
        const auto found = std::ranges::find(users, position, [](const UserPtr& user) { return user->data->position; });
        return found != users.end() ? *found : nullptr;
    };
    const UserPtr user = findIn(connectedUsers);
    return user || !includeDisconnected ? user : findIn(disconnectedUsers);
}

std::vector<int> zAirConsole::ActiveDeviceIDs() const { return Service().ActivePlayerIds(); }

// This user joins neither list, so loops over the connected users pass it by.
void zAirConsole::FakeMasterController() { masterController = std::make_shared<zAirConsoleUser>(kFakeMasterID); }

void zAirConsole::SetView(int deviceID, std::string_view view, bool hideAll) {
    SetForDevice("views", deviceID, Json::Object({{"view", view}, {"hideAll", hideAll}}));
}

// With "A" and "B" the master sees "A" and the others "B"; with an empty othersView all see "A".
// Phones over the limit are left out. It relies on the flags that GetMasterUser last set.
void zAirConsole::SetViews(std::string_view view, std::string_view othersView) {
    for (const UserPtr& user : connectedUsers) {
        if (!user->CheckPlayerLimit())
            SetView(user->deviceID, user->isMaster || othersView.empty() ? view : othersView);
    }
}

// Sent to the one phone as a message; unlike SetView it leaves no entry in the screen state.
void zAirConsole::ShowView(int deviceID, std::string_view view, bool) {
    if (IsAirConsoleReady()) Message(deviceID, {"showView", std::string(view)});
}

void zAirConsole::Message(int deviceID, const MessageData& message) { Service().Message(deviceID, ToJson(message)); }

void zAirConsole::HideCustomDialog(int deviceID) { Message(deviceID, {"hideCustomDialog", ""}); }

void zAirConsole::HideAllCustomDialogs() {
    for (const UserPtr& user : connectedUsers) HideCustomDialog(user->deviceID);
}

void zAirConsole::UpdateMainMessage() {
    if (!masterController) return;
    UpdateMessage(ToUpper(fmt::format("Waiting for{}{}", LINEBREAK, masterController->nickName)), "main");
}

void zAirConsole::UpdateOtherMessage(const std::vector<std::string>& nickNames) {
    // No names means everyone is ready; one name is shown itself, and two or more become "other
    // players".
    const std::string text =
        nickNames.empty()
            ? fmt::format("Everyone is{}ready!", LINEBREAK)
            : fmt::format("Waiting for{}{}", LINEBREAK, nickNames.size() == 1 ? nickNames.front() : "other players");
    UpdateMessage(ToUpper(text), "others");
}

void zAirConsole::UpdateMessage(std::string_view text, std::string_view type) {
    // Replaces the whole object, so a "main" and an "others" text do not stand side by side: the
    // later one wins.
    if (IsAirConsoleReady()) Service().SetScreenProperty("messages", Json::Object({{"text", text}, {"type", type}}));
}

void zAirConsole::UpdateColors(Color color) {
    for (const UserPtr& user : connectedUsers) UpdateColor(user->deviceID, color);
}

void zAirConsole::UpdateColor(int deviceID, Color color) { UpdateColor(deviceID, ColorExtensions::ToHex(color)); }

void zAirConsole::UpdateColor(int deviceID, std::string_view color) { SetForDevice("colors", deviceID, color); }

void zAirConsole::UpdatePositions(const std::vector<bool>& taken) {
    for (const UserPtr& user : connectedUsers) UpdatePosition(user->deviceID, taken);
}

void zAirConsole::UpdatePosition(int deviceID, const std::vector<bool>& taken) {
    // Each phone gets the full list of flags under its own key, not just the flag of its own
    // position.
    SetForDevice("positions", deviceID, Json::Array({taken.begin(), taken.end()}));
}

void zAirConsole::ShowPreRoll() {
    const Advertisements& adverts = Advertisements::Ensure();
    // A pre-roll takes the same path as a mid-roll, unless it is to show once and has been shown.
    if (!adverts.ShowPreRollOnce || !adverts.PreRollShowed) return ShowMidRoll();
    Debug::LogWarning("[zAirConsole] ShowPreRoll(). PREROLL ALREADY SHOWN.");
    // No advert follows, so it is finished at once; otherwise a caller that waits on
    // IsRunningAdvert would wait on.
    AdFinished(false);
}

void zAirConsole::ShowMidRoll() {
    if (IsAirConsoleReady()) return Service().ShowAd();
    // While the service is not ready no advert is requested, so the end is reported here.
    AdFinished(false);
}

void zAirConsole::AdStarted() {
    if (!Settings::audio.Mute) Audio::MuteAll(true);
}

void zAirConsole::AdFinished(bool) {
    // The argument is ignored: an advert ends the same way whatever it says.
    Advertisements::Finish();
    // Goes back to the player's own switches rather than unmuting, so sound that was switched off
    // stays off.
    Settings::audio.ApplySwitches();
    Audio::MuteSFX3D(true);  // the next scene unmutes them when it sets up its sound
}

}  // namespace palisk
