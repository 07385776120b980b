#pragma once

#include "controller/players/zAirConsoleInput.h"
#include "controller/players/zAirConsoleUserProgressData.h"

namespace palisk {

/// One player's results in a sniper mission; that title defines it.
struct UserResultsData;

/// One player: their phone's identity, number, input, set-up step and progress. It is shared, never copied, and lives
/// for the rest of the run. With a negative device id it is a placeholder for a slot that has no phone.
class zAirConsoleUser : public Tracked {
public:
    enum class CustomizeState { Position, Operator, Primary, Secondary, Custom, Wait };
    enum class SubCustomizeState {
        BuyOperator,
        ConfirmOperator,
        BuyPrimaryWeapon,
        BuySecondaryWeapon,
        ConfirmPrimaryWeapon,
        ConfirmSecondaryWeapon
    };
    using DataCallback = Event<bool, bool>;
    using ConnectionChangeCallback = Event<>;

    /// An item's card on the phone.
    struct HTMLGameData {
        std::string imageName, displayName, nickName, description, costAsString;
        bool canAfford = false;
        int var1 = 0, var2 = 0, var3 = 0;  // bars, 0..10
    };
    struct CustomDialog {
        std::string type, header, cost, imageName;
    };

    static constexpr int kPlayerLimit = 4;

    /// A logged-in player's stored progress arrives in the next frame.
    explicit zAirConsoleUser(int device);
    zAirConsoleUser(const zAirConsoleUser&) = delete;

    void Connect(bool reconnect);
    void Disconnect();
    /// The phone lost its socket while its seat waits for it, or it is back. A departure ends a silence unannounced.
    void SetSilent(bool silent);
    /// Numbered below the limit: the others wait, and their input is to be ignored.
    bool IsPlaying() const { return playerID < kPlayerLimit; }
    /// Sends a waiting phone to "PlayerLimit" and gives true.
    bool CheckPlayerLimit();
    void UpdateEditorReference();
    void EndFrame() { Input.Clear(); }

    void LoadData();
    void SaveData();
    /// Makes a change that the phone is then shown as kept, such as a purchase, and stores it before it comes back, so
    /// that it outlives a crash. False when `change` refuses, or when the progress could not be stored: the change is
    /// then undone, and the phone is told why.
    bool StoreChange(const std::function<bool(zAirConsoleUserProgressData&)>& change);
    Json GetSaveData() const;
    /// Sends the phone its operators, weapons and money.
    void UpdateControllerData();
    void FullUpdate() { UpdateControllerData(); }

    void SetOperator(std::string name);
    void SetPrimaryWeapon(std::string name);
    void SetSecondaryWeapon(std::string name);
    void AddMoney(int amount) { data->money += amount; }

    bool IsCustomizeDone() const { return customizeState == CustomizeState::Wait; }
    void ResetCustomizeState() { SetCustomizeState(CustomizeState::Position); }
    void SetCustomizeState(CustomizeState state);
    void SetSubCustomizeState(SubCustomizeState state) { subCustomizeState = state; }

    // Cards and dialogs as JSON text, to be the value of a direct message.
    std::string GetOperatorData(const std::string& name) const;
    std::string GetWeaponData(const std::string& name) const;
    std::string GetCustomDialogData(SubCustomizeState state, const std::string& item, std::string_view displayName,
                                    int cost) const;

    std::string editorReference;
    int deviceID;
    int playerID = 0;
    std::string uid = "Unknown";
    std::string nickName = "Player";
    bool isLoggedIn = false;
    bool isMaster = false;
    bool isRealUser;
    bool wasReconnected = false;
    bool isSilent = false;              // seated, but its phone has lost its socket
    bool resetDataOnNewVersion = true;  // progress stored by an older build gives way to the defaults
    std::shared_ptr<zAirConsoleUserProgressData> data;
    std::shared_ptr<UserResultsData> resultsData;
    CustomizeState previousCustomizeState = CustomizeState::Position;
    CustomizeState customizeState = CustomizeState::Position;
    SubCustomizeState subCustomizeState = SubCustomizeState::BuyOperator;
    std::string lastChallengeState = "Unknown";
    zAirConsoleInput Input;

    DataCallback OnDataSaved, OnDataLoaded;
    ConnectionChangeCallback OnConnect, OnDisconnect, OnReconnect;
    ConnectionChangeCallback OnSilent, OnHeardAgain;

private:
    void Subscribe();
    void Unsubscribe();
    void OnMessage(int from, const Json& message);
    void OnLoadData(const Json& answer, const std::vector<std::string>& askedFor);
    void OnSaveData(const std::string& storedUid);
    void OnDeviceProfileChange(int device);
    bool ReadStoredData(const Json& stored);
    /// Keeps what cannot be read of the stored progress beside it, where no save reaches, and tells the player.
    void SetAsideUnreadable(const Json& stored, const Json& unreadable);
    void StampVersion();

    // Stores of the progress that are yet to be reported; the service reports every store of a uid alike, also one
    // that only sets unreadable progress aside.
    int savesAwaited = 0;
};
using UserPtr = std::shared_ptr<zAirConsoleUser>;

REFLECT_ENUM(zAirConsoleUser::CustomizeState, Position, Operator, Primary, Secondary, Custom, Wait);
REFLECT_ENUM(zAirConsoleUser::SubCustomizeState, BuyOperator, ConfirmOperator, BuyPrimaryWeapon, BuySecondaryWeapon,
             ConfirmPrimaryWeapon, ConfirmSecondaryWeapon);
REFLECT(zAirConsoleUser::HTMLGameData, imageName, displayName, nickName, description, costAsString, canAfford, var1,
        var2, var3);
REFLECT(zAirConsoleUser::CustomDialog, type, header, cost, imageName);

}  // namespace palisk
