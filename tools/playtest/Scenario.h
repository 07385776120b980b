// A scenario plays through a Playtest and gives the outcome. It registers itself from any file of this folder:
//
//     std::string PlayRace(Playtest& test) {
//         test.Boot("kart", [&](GameHelpersData& switches) { ... });
//         test.SeatPhones();
//         test.OnFrame.Add(...);                                    // the scripted players' turn
//         test.RunUntil("the finish", [] { return ...; }, 300);     // a stall if it takes longer
//         return "Finished";
//     }
//     REGISTER_SCENARIO("race", "NAME: one race", PlayRace);
#pragma once

#include <map>
#include <string>

#include "engine/core/Reflection.h"

namespace palisk {

class Playtest;

struct Scenario {
    std::string usage;
    std::string (*play)(Playtest&);

    static std::map<std::string, Scenario>& All() {
        static std::map<std::string, Scenario> all;
        return all;
    }
};

#define REGISTER_SCENARIO(name, usage, play) \
    PALISK_AT_START = Scenario::All().emplace(name, Scenario{usage, play}).second

}  // namespace palisk
