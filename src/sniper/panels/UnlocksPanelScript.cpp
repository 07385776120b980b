/*
 * Presents the unlocks of a won mission as a timed run of cards. Set-up takes the list from the
 * current challenge data and hides the children; the sequence then plays the background and hands
 * each unlock in turn to UnlockSetActive, which fills and plays the child that belongs to the
 * unlock's kind. That method needs no running sequence, so the keypad can call it directly. When
 * the list is done, the sequence itself calls SkipSequence, which takes the panel down.
 */
#include "sniper/panels/UnlocksPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"

namespace palisk {

REGISTER_CLASS(UnlocksPanelScript, AirConsolePanelScript);

namespace {

using Kind = UnlocksPanelScript::UnlockData::Types;

constexpr float kCardSeconds = 2.5f;

struct Card {
    std::string description;
    std::string sprite;  // empty for none
};

Card CardOf(Kind kind, const std::string& value) {
    switch (kind) {
        case Kind::Challenge: {
            // The mission may not be found. The sprite path then stays empty and the card goes
            // without a photo.
            const auto mission = Resources::Find<ChallengeData>(value);
            return {ZLocalization::Get(value + "HeaderText"),
                    mission ? "MissionPhotos/" + mission->name + "Photo" : ""};
        }
        case Kind::Operator: return {ZLocalization::Get(value + "NameText"), "Characters/" + value + "Icon"};
        case Kind::PrimaryWeapon: return {value, "Weapons/Primary/" + value};
        case Kind::SecondaryWeapon: return {value, "Weapons/Secondary/" + value};
    }
    // Reached by a kind that has no case above, which gives a card without text or picture.
    return {};
}

}  // namespace

void UnlocksPanelScript::InitializeSpecific() {
    unlockDataList = Challenges::GetCurrentDataAs<PaliskChallengeData>()->GetUnlockData();
    ShowChildren(false, "Unlocks");
    ShowChildren(false);
}

Routine UnlocksPanelScript::Sequence() {
    LogStep("Sequence().");
    sequenceInProgress = true;
    Play("Background");
    co_await Seconds(1);
    for (const UnlockData& unlock : unlockDataList) {
        UnlockSetActive(unlock.type, unlock.value, unlock.nickName);
        co_await Seconds(kCardSeconds);
    }
    co_await Seconds(0.1f);
    SkipSequence();
}

void UnlocksPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    EndSequence();
    Interface::SetPanelActive("UnlocksPanel", false);
}

void UnlocksPanelScript::UnlockSetActive(Kind type, const std::string& value, const std::string& nickName) {
    LogStep(fmt::format("UnlockSetActive called: {}, unlock: {}, nickname: {}", ToString(type), value, nickName));
    Hide("Name");
    // Each kind has a child of its own, so the card before this one would otherwise stay visible
    // beside it.
    ShowChildren(false, "Unlocks");
    Hide("OKButton");

    const std::string path = "Unlocks/Unlock" + ToString(type);
    const Card card = CardOf(type, value);
    SetText(path + "/Description", card.description);
    // Assigned even when there is no picture, or the icon of an earlier card of the same kind
    // would remain.
    Child(path + "/Icon")->GetComponent<Image>()->sprite =
        card.sprite.empty() ? nullptr : Interface::GetSprite(card.sprite);
    Show("Unlocks");
    Play(path);
    Audio::PlaySFX("Interface/Unlock");
}

void UnlocksPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName != "OKButton") return;
    Audio::PlaySFX("Interface/Select");
    Object()->SetActive(false);
}

void UnlocksPanelScript::OnFrame() {
    if (Input::GetKeyUp(Key::Keypad1)) UnlockSetActive(Kind::Challenge, "Track1", "Player One");
    if (Input::GetKeyUp(Key::Keypad2)) UnlockSetActive(Kind::PrimaryWeapon, "ShotGun", "Player Two");
    if (Input::GetKeyUp(Key::Keypad3)) UnlockSetActive(Kind::SecondaryWeapon, "CaltropDeployer", "Player Three");
    if (Input::GetKeyUp(Key::Keypad4)) UnlockSetActive(Kind::Operator, "Martha", "Player Four");
}

}  // namespace palisk
