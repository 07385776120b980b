#include "controller/host/HostPromptScript.h"

#include <deque>

#include "engine/assets/Files.h"
#include "engine/ui/Label.h"
#include "framework/save/Data.h"
#include "framework/settings/Settings.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "service/transport/Connection.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

/// What the strip over the game says; empty while it is hidden.
std::string Strip() {
    const Ref<SceneObject> prompt = SceneObject::FindInScene("_HostPrompt", Search::All);
    const Ref<SceneObject> canvas = prompt->Require("Canvas");
    return canvas->IsActive() ? canvas->Require("Plate/Text")->GetComponent<Label>()->text : "";
}

TEST(HostPrompt, ASetAsideSettingsFileAndAFailedStoreTakeTurnsOnTheScreen) {
    BootManagers();
    HostPromptScript::Open();
    HostPromptScript::Open();
    RunFrames(1);
    EXPECT_EQ(Strip(), "");

    const std::string settings = Data::GetFileData("Settings").fullPath;
    Files::WriteSafely(settings, "damaged");
    Settings::Load();
    for (int twice = 0; twice < 2; ++twice) {
        PhoneService::Get().OnStoreFailed("The progress of Ann could not be saved: disk I/O error");
    }
    Files::WriteSafely(settings, "damaged again");
    Settings::Load();
    RunFrames(1);

    const std::string name = std::filesystem::path(settings).filename().string();
    const std::string shown[] = {
        name + " could not be read. It is kept as " + name + ".bad, and a fresh one is used.",
        "The progress of Ann could not be saved: disk I/O error",
        name + " could not be read. It is kept as " + name + ".bad2, and a fresh one is used.",
    };
    for (const std::string& sentence : shown) {
        EXPECT_EQ(Strip(), sentence);
        RunSeconds(10.1f);
    }
    EXPECT_EQ(Strip(), "");
    EXPECT_EQ(SceneObject::FindComponentsInScene<HostPromptScript>(Search::All).size(), 1u);
}

TEST(HostPrompt, ClaimsAreAskedInTurnAndPhonesWithoutAPlaceAreCounted) {
    BootManagers();
    HostPromptScript::Open();
    PhoneService& service = PhoneService::Get();
    std::deque<ScriptedPhone> saved, claimers, tabs;
    for (const char* name : {"Ann", "Bob", "Cy"}) saved.emplace_back(name).Join();
    RunFrames(1);
    for (ScriptedPhone& phone : saved) phone.Drop();
    RunSeconds(PhoneService::kGrace + 0.2f);
    for (const SavedPlayer& player : service.Store().Players()) {
        ScriptedPhone& claimer = claimers.emplace_back("Claimer");
        claimer.Dial();
        claimer.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        claimer.SendText(Packet("claim", {{"player", player.id}}));
    }
    RunFrames(2);
    EXPECT_EQ(Strip(), "A new phone wants to play as Ann. Allow it? Y / N   (2 more phones ask)");
    service.AnswerClaim(false);
    RunFrames(2);
    EXPECT_EQ(Strip(), "A new phone wants to play as Bob. Allow it? Y / N   (1 more phone asks)");
    claimers.clear();
    RunFrames(2);
    EXPECT_EQ(Strip(), "");

    for (int i = 0; i < 8; ++i) {
        ScriptedPhone& tab = tabs.emplace_back(fmt::format("Tab{}", i));
        tab.Dial("10.2.2.2");
        tab.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        tab.SendText(Packet("register", {{"nickname", tab.nickname}}));
    }
    RunFrames(2);
    EXPECT_EQ(Strip(), "2 phones wait for a place in the room.");
    tabs.pop_back();
    RunFrames(2);
    EXPECT_EQ(Strip(), "A phone waits for a place in the room.");
}

}  // namespace
}  // namespace palisk::test
