/*
 * Steers a scripted phone by looking up the answer for whichever view it shows, so the walk
 * depends on no fixed sequence of pages, and reads the phone's own weapon list to tell whether a
 * purchase went through.
 */
#include "faults/Shop.h"

#include <map>
#include <string>

#include "support/GameFixture.h"

namespace palisk::test {

bool ShowsOwned(const ScriptedPhone& phone) {
    // Held here: a range over a member of a temporary would outlive the temporary.
    const Json weapons = phone.LatestJson("updateWeapons");
    for (const Json& weapon : weapons["data"].Items()) {
        if (weapon["name"].AsText() == kWeapon) return weapon["bought"].AsBool();
    }
    return false;
}

bool WalkToTheWeapons(ScriptedPhone& phone, bool buy) {
    std::map<std::string, std::string> answers{
        {"Menu", "normal"}, {"Missions", ""}, {"Positions", "1"}, {"Operators", "Carmine"}};
    if (buy) answers.emplace("PrimaryWeapons", kWeapon);
    int frame = 0;
    return RunUntil([&] {
        if (buy ? ShowsOwned(phone) : phone.View() == "PrimaryWeapons") return true;
        const auto answer = answers.find(phone.View());
        // Only each 20th check answers, which leaves the game frames to change the view before an
        // answer is repeated.
        if (++frame % 20 == 0 && answer != answers.end()) phone.Choose("submit", answer->second);
        return false;
    });
}

}  // namespace palisk::test
