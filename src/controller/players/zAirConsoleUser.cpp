/*
 * Keeps one player's record in step with a phone: its profile, its input and its stored progress.
 * The constructor subscribes to the service's events, reads the profile, and then either asks for
 * the stored progress or sends the phone the default cards. An answer comes back through
 * OnLoadData, which has ReadStoredData fill `data` before the phone is updated. SaveData and
 * StoreChange write `data` back and count the stores under way in `savesAwaited`, which OnSaveData
 * counts down. Most handlers first check that an event is meant for this device or uid, as the
 * service's events are shared by all users.
 */
#include "controller/players/zAirConsoleUser.h"

#include "controller/players/zAirConsole.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"
#include "framework/localization/ZLocalization.h"
#include "framework/save/SaveWarnings.h"
#include "framework/text/TextUtils.h"
#include "service/PhoneService.h"

namespace palisk {
namespace {

constexpr std::string_view kStorageKey = "user_data";
// Each unreadable "data" of kStorageKey, or the whole value when it has no "data" to read, oldest first, up to a number
// that nobody could reach but by a fault.
constexpr std::string_view kSetAsideKey = "unreadable_user_data";
constexpr std::size_t kMostSetAside = 8;
constexpr float kBarSteps = 10;
constexpr float kBarStepsPerHealth = 0.1f;

/// Reads the records behind the cards by field name, as their classes belong to the sniper title.
class CardSource {
public:
    explicit CardSource(const std::string& path) : asset(Resources::Load<Asset>(path)) {}

    // A missing asset gives a default value silently; a field that cannot be read as T is logged
    // as well. Either way the card is still built, with a zero or an empty text in that place.
    template <class T>
    T Get(std::string_view field) const {
        if (!asset) return {};
        const T* value = FindField(ValueOf(*asset), field).template As<T>();
        if (!value) Log::Missing("record", fmt::format("{}.{}", asset->AssetPath(), field));
        return value ? *value : T{};
    }
    // The cast cuts off the fraction: an accuracy of 0.75 gives 7 of 10 steps, and a health of 85
    // at 0.1 steps gives 8.
    int Bar(std::string_view field, float steps = kBarSteps) const { return int(Get<float>(field) * steps); }

private:
    std::shared_ptr<Asset> asset;
};

}  // namespace

// A negative device means a player without a phone, who gets no subscriptions and no uid from the
// service. `data` starts from the template, so there is valid progress to play with before a load
// is answered, or without one.
zAirConsoleUser::zAirConsoleUser(int device)
    : deviceID(device), isRealUser(device >= 0), data(zAirConsoleUserProgressData::FromTemplate()), Input(device) {
    Subscribe();
    if (isRealUser) {
        uid = PhoneService::Get().Uid(device);
        // Called directly to fill `nickName` and `isLoggedIn`, which the steps below depend on.
        OnDeviceProfileChange(device);
    }
    UpdateEditorReference();
    if (isLoggedIn) {
        LoadData();
    } else {
        UpdateControllerData();
    }
}

void zAirConsoleUser::Subscribe() {
    // The constructor and Connect both subscribe; without this each event would arrive twice, and
    // one button press would be processed two times.
    Unsubscribe();
    if (deviceID < 0) return;
    PhoneService& service = PhoneService::Get();
    service.OnMessage.Add(this, &zAirConsoleUser::OnMessage);
    service.OnPersistentDataLoaded.Add(this, &zAirConsoleUser::OnLoadData);
    service.OnPersistentDataStored.Add(this, &zAirConsoleUser::OnSaveData);
    service.OnDeviceProfileChange.Add(this, &zAirConsoleUser::OnDeviceProfileChange);
}

void zAirConsoleUser::Unsubscribe() {
    PhoneService& service = PhoneService::Get();
    service.OnMessage.RemoveAll(this);
    service.OnPersistentDataLoaded.RemoveAll(this);
    service.OnPersistentDataStored.RemoveAll(this);
    service.OnDeviceProfileChange.RemoveAll(this);
}

void zAirConsoleUser::Connect(bool reconnect) {
    // Set before the events are raised, so that their handlers can read it.
    wasReconnected = reconnect;
    Subscribe();
    (reconnect ? OnReconnect : OnConnect)();
    UpdateControllerData();
    if (reconnect) zAirConsole::instance->HideCustomDialog(deviceID);
}

void zAirConsoleUser::Disconnect() {
    // Cleared directly and not through SetSilent, so a departing phone does not raise
    // OnHeardAgain.
    isSilent = false;
    Unsubscribe();
    OnDisconnect();
}

void zAirConsoleUser::SetSilent(bool silent) {
    // std::exchange returns the old value, so only a change raises an event: true, true, false
    // raises OnSilent once and OnHeardAgain once.
    if (std::exchange(isSilent, silent) != silent) (silent ? OnSilent : OnHeardAgain)();
}

// True means that the player is over the limit and has been shown so, not that there is room.
bool zAirConsoleUser::CheckPlayerLimit() {
    if (!IsPlaying()) zAirConsole::instance->SetView(deviceID, "PlayerLimit", true);
    return !IsPlaying();
}

// A snapshot: it has to be built again after the name, device or player number changes.
void zAirConsoleUser::UpdateEditorReference() {
    editorReference = fmt::format("{} with device ID {} and player ID {}", nickName, deviceID, playerID);
}

void zAirConsoleUser::OnMessage(int from, const Json& message) {
    if (from != deviceID) return;
    const std::string dataText = message["data"].ToText();
    for (const auto& [key, value] : message.Members()) {
        // Each input entry of a message gets the text of the same "data" member, so a button and a
        // touch can travel together.
        if (Contains(key, "input")) Input.Process(value.ToText(), dataText);
    }
}

void zAirConsoleUser::OnDeviceProfileChange(int device) {
    if (device != deviceID) return;
    nickName = PhoneService::Get().Nickname(device);
    isLoggedIn = PhoneService::Get().IsLoggedIn(device);
}

// The setters further down do not call this, so whoever changes the operator, weapons or money
// through them has to send the update too.
void zAirConsoleUser::UpdateControllerData() {
    if (deviceID < 0) return;
    zAirConsole::instance->Message(deviceID, {"updateOperators", data->GetOperatorData()});
    zAirConsole::instance->Message(deviceID, {"updateWeapons", data->GetWeaponsData()});
    zAirConsole::instance->Message(deviceID, {"updateMoney", TextUtils::FormatMoney(data->money)});
}

void zAirConsoleUser::LoadData() {
    if (!isLoggedIn) {
        Debug::LogWarning("[zAirConsoleUser] NOT loading data for {}. User is not logged in!", nickName);
        return;
    }
    Debug::LogWarning("[zAirConsoleUser] Loading data for {}", nickName);
    PhoneService::Get().RequestPersistentData({uid});
}

void zAirConsoleUser::OnLoadData(const Json& answer, const std::vector<std::string>& askedFor) {
    if (!isLoggedIn || !std::ranges::count(askedFor, uid)) return;
    // An answer without this uid is a player with nothing stored, who goes on with the current
    // `data`. A false from ReadStoredData ends the load here, with no update to the phone and no
    // OnDataLoaded.
    if (answer.Has(uid) && !ReadStoredData(answer[uid])) return;

    // With the option on, progress from build 41 is reset by a game at build 42, while that from
    // build 42 or later is kept. The reset changes only the copy in memory until the next save.
    if (resetDataOnNewVersion && data->buildNumber < Game::details.buildNumber) {
        Debug::LogError("[zAirConsoleUser] OnLoadData(). Version numbers dont match up - we should reset data.");
        StampVersion();
        data->SetDefaultData();
    }
    data->ResetWeapons();
    if (Game::helpers.unlockAllOnConnect) data->CheatUnlockAll();
    UpdateControllerData();
    OnDataLoaded(true, true);
}

// False means that there was no progress text to try. A damaged text still returns true, so that
// the player can carry on.
bool zAirConsoleUser::ReadStoredData(const Json& stored) {
    if (!stored.Has(kStorageKey)) {
        Debug::LogWarning(
            "[zAirConsoleUser] OnLoadData(). Got savedata for me but it doesnt contain 'user_data'. What is goin on?");
        return false;
    }
    const Json& userData = stored[kStorageKey];
    if (!userData.IsObject() || !userData.Has("data")) {
        Debug::LogError(
            "[zAirConsoleUser] OnLoadData(). We could not find 'progress' in user_data. This would mean a (very) old "
            "player has returned before the data upgrade.");
        Debug::LogError("[zAirConsoleUser] OnLoadData(). Doing nothing!");
        // The next save would write over it; a damaged name or type looks the same as a player that old.
        SetAsideUnreadable(stored, userData);
        return false;
    }
    // Tried on a copy first, so that a damaged text is not half read: the player then goes on with the defaults.
    const std::string& text = userData["data"].AsText();
    if (FromJsonText(text, *CloneAsset(data))) {
        FromJsonText(text, *data);
    } else {
        SetAsideUnreadable(stored, userData["data"]);
    }
    Debug::LogWarning("[zAirConsoleUser] OnLoadData()");
    return true;
}

void zAirConsoleUser::SetAsideUnreadable(const Json& stored, const Json& unreadable) {
    Debug::LogError("[zAirConsoleUser] OnLoadData(). The stored progress of {} is damaged.", nickName);
    Json kept = stored[kSetAsideKey].IsArray() ? stored[kSetAsideKey] : Json::Array();
    // The same damaged record turns up at each load until a save replaces it; without this check
    // it would fill all the places by itself.
    if (std::ranges::count(kept.Items(), unreadable)) {
        Debug::LogError("[zAirConsoleUser] OnLoadData(). It is kept under '{}' already.", kSetAsideKey);
    } else if (kept.Items().size() < kMostSetAside) {
        kept.Push(unreadable);
        // The store replaces the whole list, which is why `kept` starts as a copy of the earlier
        // entries. It is not counted in `savesAwaited`, as it is not a save of the progress.
        PhoneService::Get().StorePersistentData(kSetAsideKey, std::move(kept), uid);
        Debug::LogError("[zAirConsoleUser] OnLoadData(). It is kept under '{}'.", kSetAsideKey);
    } else {
        Debug::LogError("[zAirConsoleUser] OnLoadData(). '{}' is full, so it is not kept.", kSetAsideKey);
    }
    PhoneService::Get().Notify(deviceID, "Your progress could not be read. It is kept aside, and you start afresh.");
    SaveWarnings::Warn(
        fmt::format("The progress of {0} could not be read. It is kept aside, and {0} starts afresh.", nickName));
}

void zAirConsoleUser::SaveData() {
    if (!isLoggedIn) {
        Debug::LogWarning("[zAirConsoleUser] NOT saving data for {}. User is not logged in!", nickName);
        return;
    }
    Debug::LogWarning("[zAirConsoleUser] Saving data for {}", nickName);
    // The stamp has to be in `data` before GetSaveData turns it into text, as OnLoadData compares
    // the stored build number with the game's.
    StampVersion();
    // Counted before the call, so that a confirmation raised during it is not ignored by
    // OnSaveData.
    ++savesAwaited;
    PhoneService::Get().StorePersistentData(kStorageKey, GetSaveData(), uid);
}

// Applies a change and keeps it only if the store succeeds: money that went from 500 to 200 is 500
// again after a failure. `change` must leave the data alone when it returns false, as nothing is
// rolled back then. For a player who is not logged in the change stays in memory and counts as
// done.
bool zAirConsoleUser::StoreChange(const std::function<bool(zAirConsoleUserProgressData&)>& change) {
    const std::string before = ToJson(*data).Dump();
    if (!change(*data)) return false;
    if (!isLoggedIn) {
        SaveData();  // which says why it does not
        return true;
    }
    Debug::LogWarning("[zAirConsoleUser] Saving data for {}", nickName);
    StampVersion();
    ++savesAwaited;
    if (PhoneService::Get().StorePersistentDataNow(kStorageKey, GetSaveData(), uid).empty()) return true;
    --savesAwaited;  // a store that failed is not reported as one
    FromJsonText(before, *data);
    return false;
}

// The progress is JSON text inside a JSON object, so ReadStoredData has to parse "data" a second
// time.
Json zAirConsoleUser::GetSaveData() const { return Json::Object({{"data", ToJson(*data).Dump()}}); }

void zAirConsoleUser::OnSaveData(const std::string& storedUid) {
    // Without a save under way, the confirmation belongs to some other store, such as that of the
    // set-aside list.
    if (storedUid != uid || savesAwaited == 0) return;
    --savesAwaited;
    Debug::LogWarning("[zAirConsoleUser] OnSaveData() called for name: {}", nickName);
    OnDataSaved(true, true);
}

void zAirConsoleUser::StampVersion() {
    data->version = Game::details.version;
    data->buildNumber = Game::details.buildNumber;
}

void zAirConsoleUser::SetOperator(std::string name) {
    // The tag goes first because the next line moves `name` away; the weapon setters keep the same
    // order.
    data->RemoveOperatorNewTag(name);
    data->operatorName = std::move(name);
    data->color = kBlack;
}

void zAirConsoleUser::SetPrimaryWeapon(std::string name) {
    data->RemoveWeaponNewTag(name);
    data->primaryWeapon = std::move(name);
}

void zAirConsoleUser::SetSecondaryWeapon(std::string name) {
    data->RemoveWeaponNewTag(name);
    data->secondaryWeapon = std::move(name);
}

void zAirConsoleUser::SetCustomizeState(CustomizeState state) {
    // Only one step back is remembered, and setting the same state twice makes both equal.
    previousCustomizeState = customizeState;
    customizeState = state;
}

// `name` is at once the asset path, the image name and the prefix of the text keys, so the three
// must agree.
std::string zAirConsoleUser::GetOperatorData(const std::string& name) const {
    const CardSource character(name);
    const HTMLGameData card{.imageName = name,
                            .displayName = ZLocalization::Get(name + "DisplayNameText"),
                            .nickName = ZLocalization::Get(name + "NameText"),
                            .description = ZLocalization::Get(name + "BioText"),
                            .costAsString = "$0",
                            .var1 = character.Bar("health", kBarStepsPerHealth),
                            .var2 = character.Bar("accuracy"),
                            .var3 = character.Bar("speed")};
    return ToJson(card).Dump();
}

std::string zAirConsoleUser::GetWeaponData(const std::string& name) const {
    const CardSource weapon(ToString(PaliskWeaponNames::GetType(name)) + "/" + name);
    const HTMLGameData card{.imageName = name,
                            .displayName = weapon.Get<std::string>("displayName"),
                            .description = ZLocalization::Get(name + "InfoText"),
                            .costAsString = data->GetWeaponCostAsString(name),
                            .canAfford = data->money >= data->GetWeaponCost(name),
                            .var1 = weapon.Bar("damageStat"),
                            .var2 = weapon.Bar("ammoStat"),
                            .var3 = weapon.Bar("reloadStat")};
    return ToJson(card).Dump();
}

std::string zAirConsoleUser::GetCustomDialogData(SubCustomizeState state, const std::string& item,
                                                 std::string_view displayName, int cost) const {
    // The values are matched to CustomDialog's fields by position, so reordering that struct
    // changes what the phone is told.
    return ToJson(CustomDialog{ToString(state), ToUpper(displayName), TextUtils::FormatMoney(cost), item}).Dump();
}

}  // namespace palisk
