#pragma once

#include <gtest/gtest.h>
#include <deque>

#include "harness/Harness.h"
#include "phones/ScriptedPhone.h"
#include "sniper/enemies/EnemyScript.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/posts/SniperScript.h"
#include "support/GameFixture.h"

namespace palisk::test {

/// The first mission with no waves of its own, and phones at its first posts.
class Battlefield : public testing::Test {
protected:
    /// Until the posts take input. With no phones it is played by keyboard.
    void Begin(int phoneCount = 1);
    /// Until the scene has been built.
    void Load(int phoneCount, const Configure& configure = {});

    Ref<SniperScript> Post(int location = 1) const { return Snipers::Ensure().allSnipers.at(location - 1); }
    UserResultsData& Account(int location = 1) const { return *Post(location)->airConsoleUser->resultsData; }

    /// On the named route.
    Ref<EnemyScript> Send(Enemies::Types kind, std::string_view route, int target = 0);
    /// In the air with no path, its chest in the middle of the first post's view.
    Ref<EnemyScript> Hang(Enemies::Types kind, float distance = 30);
    /// Taps the first phone's trigger and lets the shot land.
    void Shoot();
    void Tap(std::string_view button, float seconds = 0.1f);

    std::deque<ScriptedPhone> phones;
    std::shared_ptr<PaliskChallengeBattleData> mission;
};

}  // namespace palisk::test
