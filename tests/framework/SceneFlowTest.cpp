/*
 * Boots a small sniper title from scratch resources and follows it from scene to scene. BootFlow
 * writes the challenges, the menu scene and a cup, then starts the game; ProbeChallenge notes its
 * lifecycle calls in one shared list, and RunUntilStarted runs the game until the last note is the
 * wanted start. The tests then compare that list, the log and the static game state. The later
 * tests do without BootFlow and check bundles over HTTP, the game database, a phone's settings and
 * the web console.
 */
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <thread>

#include "ScratchResources.h"
#include "engine/assets/BundleRequest.h"
#include "engine/assets/SceneBundle.h"
#include "framework/database/GameData.h"
#include "framework/flow/AssetBundles.h"
#include "framework/flow/ChallengeData.h"
#include "framework/flow/GameMode.h"
#include "framework/settings/Settings.h"
#include "framework/time/TimeLord.h"
#include "support/GameFixture.h"

namespace palisk {

// Created by class name from the JSON that BootFlow writes, which also supplies `name`, so a note
// such as "Start One" tells which challenge was called.
class ProbeChallenge : public ChallengeData {
public:
    // Static, so the notes outlast the challenge objects and even the test; BootFlow has to clear
    // them.
    static inline std::vector<std::string> calls;

    void Initialize() override { calls.push_back("Initialize " + name); }
    void Start() override { calls.push_back("Start " + name); }
    void Destroy() override { calls.push_back("Destroy " + name); }
};
REGISTER_CLASS(ProbeChallenge, ChallengeData);

// Lives as long as the run, not the scene, so it must report itself available once, however many
// scenes are loaded.
class LastingProbe : public Manager<LastingProbe, Lifetime::Run> {};
REGISTER_MANAGER(LastingProbe);

namespace test {
namespace {

using Lines = std::vector<std::string>;

Files::Path TestBundles() { return Resources::CookedFolder() / "test/AssetBundles"; }

/// The sniper title's root, with a built-in menu and three challenges in a bundled scene.
void BootFlow(const Configure& configure = {}) {
    ProbeChallenge::calls.clear();
    // One and Two share Arena, so that a cup can go on without a change of scene. Nowhere is a
    // scene that cannot be obtained.
    for (const auto& [name, scene] :
         {std::pair{"Menu", "Lobby"}, {"One", "Arena"}, {"Two", "Arena"}, {"Lost", "Nowhere"}}) {
        WriteResource(name + std::string(".json"),
                      fmt::format(R"({{"class": "ProbeChallenge", "name": "{}", "scene": "{}"}})", name, scene));
    }
    WriteResource("Scenes/Lobby.json", R"({"children": [{"name": "LobbyMarker"}]})");
    WriteResource("Data/GameDataBase/0.json",
                  R"({"class": "GameDataBase", "cupData": [{"name": "Nitro", "challenges": ["One", "Two"]}]})");
    BootGame("sniper", [&](GameHelpersData& helpers) {
        MountScratchResources();
        Files::UseDataFolder(ScratchFolder() / "flow", TestBundles());
        GameData::ParentObject()->DestroyNow();  // so that it reads the folder above too
        // The flag says whether a manager is wanted: Waypoints must stay silent, while NoSuchClass
        // is wanted but has no class and must be logged.
        Game::managers.game.list = {
            {"NoSuchClass", true}, {"Pools", true}, {"Waypoints", false}, {"LastingProbe", true}};
        // Runs last, so that a test can override what is set above.
        if (configure) configure(helpers);
    });
}

// Looks at the last note alone. A start noted earlier still counts until another call follows it,
// so a restart of the same challenge needs a further wait first.
bool RunUntilStarted(const std::string& challenge) {
    return RunUntil(
        [&] { return !ProbeChallenge::calls.empty() && ProbeChallenge::calls.back() == "Start " + challenge; });
}

TEST(SceneFlow, BootsIntoTheMenuPlaysABundledChallengeAndComesBack) {
    BootFlow();
    EXPECT_EQ(Game::state.currentState, GameStateData::States::Gaming);
    EXPECT_EQ(Settings::settingsData.version, Game::details.version);
    EXPECT_EQ(GameData::Get<AnimationCurveData>("Linear").curve.Evaluate(0.25f), 0.25f);
    ASSERT_TRUE(RunUntilStarted("Menu"));
    EXPECT_TRUE(SceneObject::FindInScene("LobbyMarker"));

    // Has to come before Game(), which is given the scene that this choice leaves in gameModeData.
    GameMode::gameModeData->SetChallenge("One");
    GameMode::Game(GameMode::gameModeData->scene);
    ASSERT_TRUE(RunUntilStarted("One"));
    EXPECT_TRUE(SceneObject::FindInScene("ArenaMarker"));
    EXPECT_EQ(Game::state.currentScene, "Arena");
    EXPECT_TRUE(AssetBundles::Instance()->HoldsScene("Arena"));

    // The RunSeconds(10) further down gives this call time to fire, had it survived the retry.
    Challenges::DelayMethod(10, [] { ADD_FAILURE() << "a delayed call outlived its scene"; });
    Challenges::challengeData->SetState(Challenges::States::Finished);
    GameMode::Retry();
    // "Start One" is still the last note from the first round, so RunUntilStarted by itself could
    // return before the retry has loaded anything.
    ASSERT_TRUE(RunUntilSceneReady() && RunUntilStarted("One"));
    EXPECT_EQ(Challenges::challengeData->state, Challenges::States::None);

    TimeLord::Manipulate(0.1f, 0, TimeLord::EaseTypes::Linear);
    GameMode::Quit(GameModeScenes::Menu);
    ASSERT_TRUE(RunUntilStarted("Menu"));
    EXPECT_EQ(Time::Scale(), 1) << "slow motion outlived its scene";
    RunSeconds(10);
    // A retry is a full round of Destroy, Initialize and Start, and the old challenge is destroyed
    // before the next is initialized. The last menu is still alive, hence no closing Destroy.
    EXPECT_EQ(ProbeChallenge::calls,
              (Lines{"Initialize Menu", "Start Menu", "Destroy Menu", "Initialize One", "Start One", "Destroy One",
                     "Initialize One", "Start One", "Destroy One", "Initialize Menu", "Start Menu"}));
    // Four scenes were loaded: Menu, One, One again and Menu. Pools comes up with each of them,
    // and the missing class is reported each time.
    EXPECT_EQ(CountLogged("[Pools] Available..."), 4);
    EXPECT_EQ(CountLogged("[LastingProbe] Available..."), 1);
    EXPECT_EQ(CountLogged("[Waypoints] Available..."), 0);
    EXPECT_EQ(CountLogged("without an Initialize() method. Manager was NoSuchClass"), 4);
}

TEST(SceneFlow, ASceneThatCannotBeObtainedLeadsBackToTheMenu) {
    BootFlow(QuickStartOf("Lost"));
    ASSERT_TRUE(RunUntilStarted("Menu"));
    // Three failures are logged before the menu takes over.
    EXPECT_EQ(CountLogged("Failed to load AssetBundle. Bundle was Nowhere"), 3);
}

TEST(SceneFlow, ACupAdvancesInPlaceAndUnknownNamesChangeNothing) {
    BootFlow([](GameHelpersData& helpers) {
        helpers.airConsoleEnabled = false;
        helpers.quickStartType = GameModeTypes::Multiple;
        helpers.quickStartMultipleAsset = GameModeCups::Nitro;
    });
    ASSERT_TRUE(RunUntilStarted("One"));
    GameModeData& mode = *GameMode::gameModeData;
    mode.SetCup("NoSuchCup");
    mode.SetChallenge("NoSuchChallenge");
    EXPECT_EQ(mode.challengeData->name, "One");
    EXPECT_FALSE(mode.IsCupDone());

    // No frames are run before the next check: Two plays in the same scene, so it must be current
    // as soon as Next() returns.
    GameMode::Next();
    EXPECT_EQ(Challenges::challengeData->name, "Two");
    EXPECT_TRUE(mode.IsCupDone());
    // The cup being played is a copy, so its progress leaves the database record at -1.
    EXPECT_EQ(GameData::Get<CupData>("Nitro").challengeIndex, -1);
    EXPECT_EQ(CupData().GetNextChallenge(), "") << "a cup without races";

    mode.cupData->ranking = {{"Ann", 1}, {"Bo", 2}};
    // Takes the player's number, then the place. Ann comes second for 3 points and Bo first, which
    // moves Bo to the front of the ranking.
    mode.UpdateRank(1, 2);
    mode.UpdateRank(2, 1);
    EXPECT_EQ(mode.cupData->ranking[0].name, "Bo");
    EXPECT_EQ(mode.GetRankData(1)->totalPoints, 3);
    for (const int outside : {0, 9}) mode.UpdateRank(1, outside);
    EXPECT_EQ(mode.GetRankData(1)->totalPoints, 3) << "a place outside 1-8 earns nothing";
}

TEST(SceneBundles, ComeOverHttpOnceForEachVersionAndRefuseDamage) {
    using boost::asio::ip::tcp;
    const std::string zip = Files::Read(TestBundles() / "arena").value();
    // Three answers serve four fetches. The second fetch of version 1 must come from the cache; if
    // it connected, it would receive the 404 meant for version 2.
    const std::pair<std::string, std::string> answers[] = {
        {"200 OK", zip}, {"404 Not Found", ""}, {"200 OK", zip.substr(0, zip.size() / 2)}};
    boost::asio::io_context io;
    // Port 0 lets the system pick a free port, which the address below reads back.
    tcp::acceptor acceptor(io, {boost::asio::ip::address_v4::loopback(), 0});
    const std::string address = fmt::format("http://127.0.0.1:{}/arena", acceptor.local_endpoint().port());
    // Declared after the acceptor and the answers, so it is joined before they are destroyed. The
    // join waits until all three answers have been collected.
    const std::jthread server([&] {
        for (const auto& [status, body] : answers) {
            tcp::socket socket = acceptor.accept();
            std::string request;
            read_until(socket, boost::asio::dynamic_buffer(request), "\r\n\r\n");
            // The length is that of the body actually sent. The halved zip therefore arrives as a
            // complete response, and the damage shows only when the bundle is opened.
            write(socket, boost::asio::buffer(
                              fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body)));
        }
    });
    const auto fetch = [&](std::uint32_t version) {
        BundleRequest request = BundleRequest::FromAddress(address, version);
        while (!request.Poll()) std::this_thread::yield();
        // A request without a bundle gives an empty list, so that failures can be compared like
        // successes.
        return std::pair(request.Bundle() ? request.Bundle()->ScenePaths() : Lines(), request.Error());
    };
    using Result = std::pair<Lines, std::string>;
    EXPECT_EQ(fetch(1), Result({"Scenes/Arena.json"}, ""));
    EXPECT_EQ(fetch(1), Result({"Scenes/Arena.json"}, ""));
    EXPECT_EQ(fetch(2), Result({}, "HTTP 404 Not Found"));
    // The failed answer was not cached, so this connects again and gets the half zip: no bundle,
    // and no HTTP error either.
    EXPECT_EQ(fetch(2), Result({}, ""));
}

TEST(GameDataBase, HandsOutCopiesUnlessAskedForTheRecordItself) {
    MountScratchResources();
    // Two records share a name; the lookups below find the first.
    WriteResource("Data/GameDataBase/0.json",
                  R"({"class": "GameDataBase", "cupData": [{"name": "A", "displayName": "first"}, {"name": "A"}]})");
    GameData::Get<CupData>("A", false)->displayName = "copy";
    EXPECT_EQ(GameData::Get<CupData>("A").displayName, "first");
    GameData::Get<CupData>("A", true)->displayName = "changed";
    EXPECT_EQ(GameData::Get<CupData>("A").displayName, "changed");
    // The change reached the record that GameData holds, but not the one loaded from resources.
    EXPECT_EQ(Resources::Load<GameDataBase>("Data/GameDataBase/0")->Get<CupData>("A").displayName, "first");
    // Names are case-sensitive, and an unknown one yields an empty record.
    EXPECT_EQ(GameData::Get<CupData>("a").name, "");
    EXPECT_FALSE(GameData::Has<AnimationCurveData>("A"));
}

TEST(Platforms, APhoneGetsItsResolutionItsFolderAndNoQuit) {
    Application::platform = PlatformKind::Android;
    BootManagers();
    EXPECT_FALSE(GameMode::gameModeData);
    EXPECT_TRUE(Game::platform.isMobile);
    EXPECT_TRUE(Files::Read(Files::PersistentData() / "PaliskAirSettings.json"));

    Game::platform.SetSourceResolution({2560, 1600});
    Game::platform.SetResolution(GamePlatformData::TargetResolution::_768p);
    RunSeconds(4);
    // 768 * 2560 / 1600 is 1228.8, and the fraction is dropped.
    EXPECT_EQ(Screen::Width(), 1228);
    EXPECT_EQ(CountLogged("Checking resolution"), 1);

    Game::platform.SetSourceResolution({1280, 720});  // a change that cannot be seen to take
    Game::platform.SetResolution(GamePlatformData::TargetResolution::_720p);
    RunSeconds(4);
    EXPECT_EQ(CountLogged("Failed to set the resolution"), 1);

    Game::Quit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST(Platforms, TheWebPlayerLogsToThePagesConsole) {
    Game::platform.currentPlatform = GamePlatformData::SupportedPlatforms::WebGL;
    Game::platform.logType = GamePlatformData::LogTypes::BrowserConsole;
    const Tracked page;
    std::vector<Lines> calls;
    Debug::OnBrowserConsole.Add(&page, [&](const Lines& arguments) { calls.push_back(arguments); });
    // The opening colour tag becomes %c with a style argument, and the closing tag a second %c
    // that ends the style. An error is wrapped in red as a whole.
    Debug::Log("[<color=#00FF00>Game</color>] Available...");
    Debug::LogError("Lost {}", 1);
    Game::platform.logType = GamePlatformData::LogTypes::Off;
    Debug::LogError("Lost {}", 2);
    EXPECT_EQ(calls, (std::vector<Lines>{{"[%cGame%c]  Available...", "color: #00FF00;", "''"},
                                         {"%cLost 1", "color: #FF0000;"}}));
    // "Lost 1" went to the console instead of the log, and "Lost 2" went nowhere.
    EXPECT_EQ(CountLogged("Lost"), 0);
}

}  // namespace
}  // namespace test
}  // namespace palisk
