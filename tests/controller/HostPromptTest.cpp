#include "controller/host/HostPromptScript.h"
#include "engine/assets/Files.h"
#include "engine/ui/Label.h"
#include "framework/save/Data.h"
#include "framework/settings/Settings.h"
#include "service/PhoneService.h"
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

}  // namespace
}  // namespace palisk::test
