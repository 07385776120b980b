// The game's side of the phones: a player record for each, their numbers and their master, and what they are shown.
//
// Scene data places it after the interface root; it outlives scene loads. Until the service is ready its lists are
// empty and it tells the phones nothing. Handling input can renumber the players, so walk a copy of `connectedUsers`.
#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "engine/core/Component.h"

namespace palisk {

class zAirConsole : public Component {
public:
    using PlayerAdded = Event<UserPtr>;
    using PlayerRemoved = Event<UserPtr>;

    /// A direct message to one phone.
    struct MessageData {
        std::string message;
        std::string value;
    };

    static constexpr const char* LINEBREAK = "\r\n";

    static inline Ref<zAirConsole> instance;
    static inline bool singlePlayer = false;

    int masterControllerID = 0;
    UserPtr masterController;             // as of the last GetMasterUser; may be null
    std::vector<UserPtr> connectedUsers;  // by player number
    std::vector<UserPtr> disconnectedUsers;
    PlayerAdded OnPlayerAdded;      // for a phone beyond the player limit, only once it moves up
    PlayerRemoved OnPlayerRemoved;  // for every departure; null for an unknown device

    static bool IsAirConsoleReady();

    // Players

    UserPtr AddPlayer(int deviceID);
    UserPtr ReconnectPlayer(const std::string& uid, int deviceID);
    UserPtr ReconnectPlayer(int deviceID);
    UserPtr RemovePlayer(int deviceID);
    void AssignPlayerNumbers();
    /// Connected or departed; null when unknown. Before the service is ready, a new placeholder.
    UserPtr GetUser(int deviceID) const;
    /// Also marks the master and refreshes the main message. Null when there is none.
    UserPtr GetMasterUser();
    /// By team position, 1 to 4.
    UserPtr GetUserByPosition(int position, bool includeDisconnected) const;
    /// The device ids that have player numbers, in number order.
    std::vector<int> ActiveDeviceIDs() const;
    /// For play without the service.
    void FakeMasterController();

    // What the phones show

    void SetView(int deviceID, std::string_view view, bool hideAll = true);
    /// The master gets `view`; so do the others, unless they have one of their own.
    void SetViews(std::string_view view, std::string_view othersView = {});
    void ShowView(int deviceID, std::string_view view, bool hideAll = true);
    void Message(int deviceID, const MessageData& message);
    void HideCustomDialog(int deviceID);
    void HideAllCustomDialogs();

    /// "Waiting for" the master.
    void UpdateMainMessage();
    /// "Waiting for" those who are still choosing.
    void UpdateOtherMessage(const std::vector<std::string>& nickNames);
    void UpdateMessage(std::string_view text, std::string_view type);
    void UpdateColors(Color color);
    void UpdateColor(int deviceID, Color color);
    /// "#RRGGBB", "Blue", "Yellow", "Green" or "Red".
    void UpdateColor(int deviceID, std::string_view color);
    /// One flag for each team position: true when it is taken.
    void UpdatePositions(const std::vector<bool>& taken);
    void UpdatePosition(int deviceID, const std::vector<bool>& taken);

    // Adverts

    void ShowPreRoll();
    void ShowMidRoll();
    void AdStarted();
    void AdFinished(bool wasShown);

private:
    void OnCreate() override;
    void OnLateFrame() override;
    /// After every other late hook, so that those can read input too.
    int Priority() const override { return std::numeric_limits<int>::max(); }

    void OnReady(const std::string& code);
    void OnConnect(int deviceID);
    void OnDisconnect(int deviceID);
    void OnSilence(int deviceID, bool silent);
    void OnGameEnd();
    void OnCustomDeviceStateChange(int deviceID);

    UserPtr Reconnect(UserPtr user);
    void ApplyPlayerCount();
    void OnLastPlayerLeft();
    void CoverGame();
    void UncoverGame();
    void UpdateEditorReferences();

    bool gameCovered = false;  // faded out, or fading, for want of a phone
};
REFLECT(zAirConsole::MessageData, message, value);

}  // namespace palisk
