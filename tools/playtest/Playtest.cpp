/*
 * Runs the game frame by frame under the control of a scenario and collects what goes wrong. A
 * scenario calls Boot, then seats phones, then advances through RunFor, RunUntil or TapUntil,
 * which all come down to Step. Step lets the scripted players act, has the meter time one frame,
 * and at intervals inspects the scene and takes pictures. Time is counted in frames at 60 a
 * second, so limits and waits do not depend on the machine's speed. Stalls throw, whereas
 * complaints gather until Passed and Report read them.
 */
#include "playtest/Playtest.h"

#include <cstdlib>

#include "controller/players/zAirConsoleUserProgressData.h"
#include "engine/assets/Files.h"
#include "engine/assets/Scenes.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/settings/Settings.h"
#include "service/PhoneService.h"

namespace palisk {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kStartUpFrames = 2;  // the root's start-up and the service's ready event
constexpr int kFramesBetweenTaps = kFramesPerSecond / 2;
// Four inspections a second of game time. Another interval gives another state hash for the same
// play.
constexpr int kFramesBetweenInspections = 15;
constexpr int kFramesToPanelShot = 100;  // most panels have finished their entrance by then
constexpr int kFramesBetweenShots = 5 * kFramesPerSecond;

std::filesystem::path FreshFolder() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the path returned
    // is the folder really made.
    std::string path = std::filesystem::temp_directory_path() / "palisk-playtest-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a data folder");
    return path;
}

/// FNV-1a
template <class T>
void Mix(std::uint64_t& hash, const T& value) {
    // The raw bytes are hashed, so 0.0 and -0.0 differ although they compare equal, and any
    // padding in T would count too.
    for (const std::byte each : std::as_bytes(std::span(&value, 1)))
        hash = (hash ^ std::uint64_t(each)) * 1099511628211u;
}

}  // namespace

// The members are set from `options` and not from `chosen`, which has been moved from by then;
// `options` must stay declared before them.
Playtest::Playtest(PlaytestOptions chosen)
    : options(std::move(chosen)), dataFolder(FreshFolder()), meter(options.processorTime) {
    Log::SetEcho(options.verbose);
    Log::OnMissing.Add(this, [this](std::string_view kind, std::string_view name) {
        Complain(fmt::format("missing {}: {}", kind, name));
    });
}

Playtest::~Playtest() {
    phones.clear();
    PhoneService::Get().Close();
    Frame::Reset();
    SoundOutput::Close();
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

void Playtest::Boot(const std::string& title, const std::function<void(GameHelpersData&)>& configure) {
    Random::Seed(options.seed);
    // Pictures need drawing even when the frames in general are not drawn.
    Graphics::willDraw = options.draw || !options.shots.empty();
    if (!options.shots.empty()) std::filesystem::create_directories(options.shots);
    if (!options.wav.empty() && !SoundOutput::OpenCapture(options.wav))
        throw std::runtime_error("cannot write " + options.wav.string());

    PhoneService::Get().Open({.title = title});
    // The order matters: UseTitle runs first, and the scene is loaded only if that succeeds.
    if (!Files::UseTitle(title, dataFolder) || !Scenes::LoadNow("Start"))
        throw std::runtime_error("the title has no cooked first scene: build the target 'assets'");
    if (configure) configure(Game::helpers);
    // These are ordinary steps: they call OnFrame and count towards the minutes allowed.
    for (int i = 0; i < kStartUpFrames; ++i) Step();

    Screen::SetResolution(options.width, options.height, false);
    if (const auto quality = ParseEnum<GraphicsData::Qualities>(options.quality))
        Settings::graphics.SetQuality(*quality);
}

void Playtest::SeatPhones(const std::function<void(zAirConsoleUserProgressData&)>& edit) {
    for (int i = 0; i < options.phones; ++i) AddPhone(options.names[i], edit);
    RunUntil("the phones' seats", [this] { return std::ranges::all_of(phones, &ScriptedPhone::IsSeated); });
}

ScriptedPhone& Playtest::AddPhone(std::string name, const std::function<void(zAirConsoleUserProgressData&)>& edit) {
    // A deque keeps references to its elements valid when more are added at the end, which callers
    // that hold on to a phone depend on.
    ScriptedPhone& phone = phones.emplace_back(std::move(name));
    if (edit) {
        const auto progress = zAirConsoleUserProgressData::FromTemplate();
        // Stamped before `edit` runs, so an edit may still set another version.
        progress->version = Game::details.version;
        progress->buildNumber = Game::details.buildNumber;
        edit(*progress);
        phone.SeedProgress(ToJson(*progress).Dump());
    }
    phone.Join();
    return phone;
}

ScriptedPhone& Playtest::Master() {
    const auto master = std::ranges::find_if(phones, &ScriptedPhone::IsMaster);
    // With no phones at all, at(0) throws.
    return master != phones.end() ? *master : phones.at(0);
}

bool Playtest::InPlay() {
    return Challenges::challengeData && Challenges::challengeData->state == Challenges::States::Active &&
           !Game::state.paused;
}

void Playtest::PlanFor(float minutes) {
    minutesAllowed.reset();
    // Reserve takes the total and not an addition: 10 minutes make room for 36000 samples,
    // including those already taken.
    meter.Reserve(RoundToInt(minutes * 60 * kFramesPerSecond));
}

float Playtest::Minutes() const { return float(frames) / (60 * kFramesPerSecond); }

void Playtest::Step() {
    if (minutesAllowed && Minutes() > *minutesAllowed)
        throw std::runtime_error(fmt::format("stalled: not over after {} minutes", *minutesAllowed));
    // The players act before the meter starts its clock, so their scripts do not count as the
    // game's work.
    OnFrame();
    StepMeter();
    if (++frames % kFramesBetweenInspections == 0) Inspect();
    if (!options.shots.empty()) Photograph();
}

void Playtest::StepMeter() {
    if (!options.stretch) return meter.Step(options.draw, InPlay());
    const auto [from, length] = *options.stretch;
    if (InPlay()) ++framesOfPlay;
    // For a stretch of 10 30, play frames 601 to 2400 count, and frame 2401 throws before it is
    // stepped. Frames outside play or in a pause do not advance the count.
    if (float(framesOfPlay) > (from + length) * kFramesPerSecond) throw StretchOver();
    const bool counts = InPlay() && float(framesOfPlay) > from * kFramesPerSecond;
    // A picture now and then on the way leaves the memory and the caches as a player's would be.
    meter.Step(options.draw && (counts || frames % kFramesPerSecond == 0), counts);
}

void Playtest::RunFor(float seconds) {
    for (int i = RoundToInt(seconds * kFramesPerSecond); i > 0; --i) Step();
}

void Playtest::RunUntil(std::string_view what, const Condition& condition, float seconds) {
    // The condition is tested before the first step and once more at the deadline, so one that
    // already holds costs no frame, and one fulfilled by the last step still passes.
    const int deadline = frames + RoundToInt(seconds * kFramesPerSecond);
    while (!condition()) {
        if (frames >= deadline) {
            Shoot("Stall");
            std::string views;
            for (const ScriptedPhone& phone : phones) {
                if (phone.IsSeated()) views += fmt::format("; {} sees {}", phone.nickname, phone.View());
            }
            throw std::runtime_error(fmt::format("stalled: waited {} s for {}, on {}{}", seconds, what,
                                                 Interface::instance->currentPanel, views));
        }
        Step();
    }
}

void Playtest::TapUntil(std::string_view what, const Condition& done, const std::function<void()>& tap) {
    int waited = 0;
    // The tap rides on the condition, which is tested once a frame. The first comes at the 30th
    // test, after 29 frames, and none is sent once `done` holds. The wait has RunUntil's default
    // limit of 60 s.
    RunUntil(what, [&] {
        if (done()) return true;
        if (++waited % kFramesBetweenTaps == 0) tap();
        return false;
    });
}

void Playtest::Inspect() {
    // The bits are drawn from a temporary stream, so that looking does not advance the game's own
    // random sequence.
    Mix(stateHash, RandomStream(Random::Stream()).Bits());
    // The interface's poses are checked like the others but kept out of the hash.
    for (const Ref<SceneObject>& root : SceneObject::Roots()) Inspect(*root, root != Interface::instance->Object());
}

void Playtest::Inspect(const SceneObject& object, bool isWorld) {
    // An inactive object takes its whole subtree out of both the check and the hash.
    if (!object.IsActiveSelf()) return;
    if (!IsFinite(object.LocalPosition()) || !IsFinite(object.LocalRotation()) || !IsFinite(object.LocalScale()))
        Complain("non-finite pose: " + object.Path());
    if (isWorld) Mix(stateHash, object.LocalPosition());
    for (int i = 0; i < object.ChildCount(); ++i) Inspect(*object.Child(i), isWorld);
}

void Playtest::Photograph() {
    // A panel that appears at frame 200 is taken at 300, then at 600, 900 and so on while it
    // stays. One replaced within 100 frames is not taken, as the change moves the next shot on.
    if (const std::string& panel = Interface::instance->currentPanel; panel != shownPanel) {
        shownPanel = panel;
        nextShotFrame = frames + kFramesToPanelShot;
    }
    if (frames < nextShotFrame || shownPanel.empty()) return;
    nextShotFrame = frames + kFramesBetweenShots;
    Shoot(shownPanel);
}

void Playtest::Shoot(std::string_view label) {
    if (options.shots.empty()) return;
    const auto file = options.shots / fmt::format("{:03}-{}.png", ++shotCount, label);
    if (!Graphics::CaptureScreen(file)) Complain("cannot write pictures to " + options.shots.string());
    const Graphics::Statistics& drawn = Graphics::LastStatistics();
    fmt::print("{}: {} triangles, {} draws\n", file.filename().string(), drawn.triangles, drawn.draws);
}

void Playtest::Complain(const std::string& problem) {
    // Equal texts count as one problem, so a fault that recurs in every inspection is printed
    // once, with the time it was first seen.
    if (problems.insert(problem).second) fmt::print("{:.1f} s: {}\n", float(frames) / kFramesPerSecond, problem);
}

bool Playtest::Passed() const { return problems.empty() && Log::FaultCount() == 0; }

Json Playtest::Report(const std::string& outcome) const {
    Json report =
        Json::Object({{"outcome", outcome}, {"faults", Log::FaultCount() + std::ssize(problems)}, {"frames", frames}});
    meter.AddTo(report);
    // Written as text, since JSON readers that hold numbers as doubles lose digits of integers
    // beyond 2^53.
    report.Set("state_hash", fmt::format("{:016x}", stateHash));
    return report;
}

}  // namespace palisk
