// Phones at the real sniper title that find their own way from the title menu into a mission and on from its results.
#pragma once

#include <list>

#include "controller/players/zAirConsole.h"
#include "framework/interface/Interface.h"
#include "phones/ScriptedPhone.h"
#include "support/GameFixture.h"

namespace palisk {
class PaliskChallengeBattleData;
}

namespace palisk::test {

class Party : public testing::Test {
protected:
    ScriptedPhone& Join(std::string name);
    /// Leaves with no grace period, so that the game hears of it in the phase it is in.
    static void Vanish(ScriptedPhone& phone);
    /// Runs until the game has acted on it.
    static void Choose(ScriptedPhone& phone, std::string_view entry, std::string_view data = {});
    /// Until then, every phone keeps taking the plainest way on that its view offers.
    bool PlayUntil(const std::function<bool()>& condition, float seconds = 60);
    bool PlayUntilShown(std::string_view path) {
        return PlayUntil([path] { return IsShown(path); });
    }

    static Ref<SceneObject> At(std::string_view path) { return Interface::instance->Object()->Require(path); }
    static bool IsShown(std::string_view path);
    static std::string TextAt(std::string_view path);
    static UserPtr UserOf(const ScriptedPhone& phone) { return zAirConsole::instance->GetUser(phone.Device()); }
    /// Null outside a mission.
    static std::shared_ptr<PaliskChallengeBattleData> Mission();
    static bool IsFighting();

    std::list<ScriptedPhone> phones;
    std::string afterResults = "retry";

private:
    void Act(ScriptedPhone& phone) const;
};

}  // namespace palisk::test
