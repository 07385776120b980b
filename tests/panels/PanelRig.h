// The shared panels over a challenge that only counts what is done to it, with two phones at the service.
#pragma once

#include "engine/input/Key.h"
#include "framework/flow/ChallengeData.h"
#include "framework/interface/Interface.h"
#include "harness/Harness.h"
#include "panels/game/ITeamMission.h"
#include "phones/ScriptedPhone.h"

namespace palisk::test {

struct CountingMission : ChallengeData, ITeamMission {
    int starts = 0;
    int activations = 0;
    float targetHealth = 1;
    std::map<int, int> posts;  // by device

    void Start() override { ++starts; }
    void Activate() override { ++activations, state = Challenges::States::Active; }
    float TargetHealthShare() const override { return targetHealth; }
    bool HoldsPost(int deviceID) const override { return posts.contains(deviceID); }
    bool SwitchPost(int deviceID, int post) override {
        posts[deviceID] = post;
        return true;
    }
};

class PanelRig : public testing::Test {
protected:
    void SetUp() override;

    static bool IsShown(std::string_view path) { return At(path)->IsActive(); }
    static Ref<SceneObject> At(std::string_view path) { return Interface::instance->Object()->Require(path); }
    static Ref<PanelScript> Panel(std::string_view name) { return At(name)->GetComponent<PanelScript>(); }
    /// With the mouse, in the middle of the object.
    static void Click(std::string_view path);
    static void Tap(Key key);
    static void Choose(ScriptedPhone& phone, std::string_view entry, std::string_view data = {});

    std::shared_ptr<CountingMission> mission = std::make_shared<CountingMission>();
    ScriptedPhone master{"Ann"};
    ScriptedPhone second{"Bob"};
};

}  // namespace palisk::test
