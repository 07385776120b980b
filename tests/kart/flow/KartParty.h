// The real kart title with scripted phones at it.
#pragma once

#include <deque>

#include "controller/players/zAirConsole.h"
#include "engine/ui/Label.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "kart/round/DravoChallengeData.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "support/GameFixture.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk::test {

// Base of the flow tests. Its helpers run the game for some frames or seconds after acting, so a
// test can read views, karts and labels directly afterwards.
class KartParty : public testing::Test {
protected:
    using Views = std::vector<std::string>;

    /// Without the fly-overs.
    void Boot(int phoneCount, const Configure& configure = {}) {
        // The caller's configure runs last and can therefore override the setting made here.
        BootGame("kart", [&](GameHelpersData& helpers) {
            helpers.skipCinematicIn = true;
            if (configure) configure(helpers);
        });
        for (int i = 0; i < phoneCount; ++i) Join();
    }

    // Names go by the order of joining, so phones[0] is Ann and phones[1] is Bob. The list holds
    // six names, which makes six phones the limit.
    ScriptedPhone& Join() {
        constexpr const char* kNames[] = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo"};
        phones.emplace_back(kNames[phones.size()]).Join();
        RunFrames(3);
        return phones.back();
    }

    // Waits just past the service's grace period, after which the player counts as gone. A Drop by
    // itself is an absence that the phone can still return from.
    static void Leave(ScriptedPhone& phone) {
        phone.Drop();
        RunSeconds(PhoneService::kGrace + 0.2f);
    }

    static void Send(ScriptedPhone& phone, std::string_view entry, std::string_view data = {}) {
        data.empty() ? phone.Tap(entry) : phone.Choose(entry, data);
        RunFrames(3);
    }

    /// From the title menu to the cup choice.
    void OpenCups() {
        ASSERT_TRUE(RunUntilPanel("MenuPanel"));
        // The menu ignores choices until its intro is over, so the master has to wait before
        // pressing.
        RunSeconds(4.5f);
        Send(phones[0], "submit", "normal");
        ASSERT_EQ(phones[0].View(), "Cups");
    }

    // Makes one choice in each of the three lists. None of these needs buying, so a single submit
    // is enough for each.
    static void GetReady(ScriptedPhone& phone) {
        for (const char* item : {"A7", "MachineGun", "RocketLauncher"}) Send(phone, "submit", item);
    }

    // Asks for a current challenge before it reads the round, so the wait can begin while the game
    // is still in a menu.
    static bool RunUntilRacing() {
        return RunUntil([] { return Challenges::challengeData && Round().state == Challenges::States::Active; });
    }

    Views AllViews() const {
        Views views;
        for (const ScriptedPhone& phone : phones) views.push_back(phone.View());
        return views;
    }

    static DravoChallengeData& Round() { return DravoChallengeData::Current(); }
    // Looks the user up by the phone's present device. Fetch the pointer before a phone drops if
    // it is needed afterwards.
    static UserPtr UserOf(const ScriptedPhone& phone) { return zAirConsole::instance->GetUser(phone.Device()); }
    static Ref<VehicleScript> KartOf(const ScriptedPhone& phone) { return Vehicles::GetVehicleScript(UserOf(phone)); }
    static Ref<SceneObject> Part(std::string_view path) { return Interface::instance->Object()->Require(path); }
    static std::string TextOf(std::string_view path) { return Part(path)->GetComponent<Label>()->text; }
    static void Click(std::string_view panel, const std::string& button) {
        Part(panel)->GetComponent<PanelScript>()->OnButton(button);
    }

    // A deque, because tests hold references to phones while others join, and adding at the end of
    // a deque leaves those valid.
    std::deque<ScriptedPhone> phones;
};

}  // namespace palisk::test
