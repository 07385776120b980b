/*
 * Builds a running interface from cloned template roots for each test, seats two phones and makes
 * a counting mission the current challenge. The helpers then act as a player would, by mouse, key
 * or phone, and run frames before they return, so a test can check the outcome on its next line.
 */
#include "panels/PanelRig.h"

#include "camera_audio/audio/Audio.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/localization/ZLocalization.h"

namespace palisk::test {

void PanelRig::SetUp() {
    Game::helpers.showFPS = false;
    Game::helpers.airConsoleEnabled = false;  // until the service is ready, which would start the scene flow
    Audio::Initialize();
    ZLocalization::SetLanguage("English (US)");
    for (const Ref<SceneObject>& root : Resources::LoadTemplate("Interface/PanelRig")->Children()) root->Clone();
    RunFrames(3);
    Game::helpers.airConsoleEnabled = true;
    master.Join();
    second.Join();
    RunFrames(3);
    Interface::HideAllPanels();

    mission->name = "Drill";
    GameMode::gameModeData = std::make_shared<GameModeData>(GameModeTypes::Single, LoadGameModes::Menu);
    GameMode::gameModeData->challengeData = mission;
    Challenges::Create(mission);
}

void PanelRig::Click(std::string_view path) {
    const Ref<UiRect> rect = UiRect::Of(At(path));
    // Position and centre are in canvas units; the canvas scale turns them into those of the
    // mouse.
    Input::FeedMouseMove((rect->CanvasPosition() + rect->Area().Center()) * Interface::instance->canvas->Scale());
    Tap(Key::MouseLeft);
}

void PanelRig::Tap(Key key) {
    // Down and up get a frame each, so code that looks at the keys once a frame sees both.
    for (const bool held : {true, false}) {
        Input::FeedKey(key, held);
        RunFrames(1);
    }
}

void PanelRig::Choose(ScriptedPhone& phone, std::string_view entry, std::string_view data) {
    phone.Choose(entry, data);
    RunFrames(3);
}

}  // namespace palisk::test
