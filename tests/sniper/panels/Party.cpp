/*
 * Connects scripted phones to the running game and plays for them. PlayUntil steps the game until
 * a condition holds and regularly has Act answer each online phone's current view. Join, Vanish
 * and Choose make one change and run a few frames so that the game has taken it in on return.
 */
#include "Party.h"

#include "engine/ui/Label.h"
#include "service/PhoneService.h"
#include "sniper/enemies/Enemies.h"
#include "sniper/mission/PaliskChallengeBattleData.h"

namespace palisk::test {

namespace {
constexpr int kFramesToThink = 20;
}

// The reference stays valid while more phones join, because the list does not move its elements.
ScriptedPhone& Party::Join(std::string name) {
    ScriptedPhone& phone = phones.emplace_back(std::move(name));
    phone.Join();
    RunFrames(3);
    return phone;
}

void Party::Vanish(ScriptedPhone& phone) {
    // Half a frame of grace has run out after the two frames below. The normal grace is put back
    // for later departures.
    PhoneService::Get().grace = Time::kFrame / 2;
    phone.Drop();
    RunFrames(2);
    PhoneService::Get().grace = PhoneService::kGrace;
}

void Party::Choose(ScriptedPhone& phone, std::string_view entry, std::string_view data) {
    phone.Choose(entry, data);
    RunFrames(3);
}

void Party::Act(ScriptedPhone& phone) const {
    const std::vector<bool> taken = phone.TakenPositions();
    const std::map<std::string, std::string> answers{
        {"Menu", "normal"},
        {"Missions", ""},
        {"Positions", std::to_string(std::ranges::find(taken, false) - taken.begin() + 1)},
        {"Operators", "Carmine"},
        {"PrimaryWeapons", "CheyTac"},
        {"SecondaryWeapons", "DiemacoC7"},
        {"Pause", "resume"},
        {"ResultsFinished", afterResults},
        {"ResultsFailed", afterResults},
    };
    // Views without an entry, such as GameDrag, are left alone.
    if (const auto answer = answers.find(phone.View()); answer != answers.end()) phone.Choose("submit", answer->second);
    if (phone.View() == "SwitchMember") phone.Tap("cancel");
}

bool Party::PlayUntil(const std::function<bool()>& condition, float seconds) {
    int frame = 0;
    return RunUntil(
        [&] {
            // Tested in each frame and before the phones act, so no phone answers past the moment
            // that the caller waits for.
            if (condition()) return true;
            if (++frame % kFramesToThink != 0) return false;
            for (ScriptedPhone& phone : phones) {
                if (phone.IsOnline()) Act(phone);
            }
            return false;
        },
        seconds);
}

// A path that does not exist counts as not shown, so check the spelling where false is expected.
bool Party::IsShown(std::string_view path) {
    const Ref<SceneObject> object = Interface::instance->Object()->Find(path);
    return object && object->IsActive();
}

std::string Party::TextAt(std::string_view path) { return At(path)->GetComponent<Label>()->text; }

std::shared_ptr<PaliskChallengeBattleData> Party::Mission() {
    return Challenges::GetCurrentDataAs<PaliskChallengeBattleData>();
}

bool Party::IsFighting() {
    return IsShown("GamePanel") && Mission() && !Mission()->IsFinished() && !Enemies::Ensure().allEnemies.empty();
}

}  // namespace palisk::test
