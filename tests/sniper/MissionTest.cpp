/*
 * Plays whole stretches of a mission and checks its rules: waves and spawns, winning and losing,
 * crates and pay, and who holds which post as phones join and leave. Tests bring the battle up
 * with Begin or Load, then change the mission's data directly and advance simulated time. Players
 * are followed along one chain, from a phone to its user and on to the post whose airConsoleUser
 * is that user. Money gathers in the user's resultsData and reaches the purse when the mission
 * ends.
 */
#include "combat/damage/Damage.h"
#include "controller/players/zAirConsole.h"
#include "engine/render/Camera.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "service/PhoneService.h"
#include "sniper/Battlefield.h"
#include "sniper/crates/CrateScript.h"
#include "sniper/mission/DestructibleTargetScript.h"
#include "sniper/waves/Spawners.h"

namespace palisk::test {

namespace {

using Outcome = PaliskChallengeData::Outcome;
using Mission = Battlefield;

// A dropped phone keeps its place until the grace time is over, so the wait goes just past it
// before the caller looks at the posts.
void Leave(ScriptedPhone& phone) {
    phone.Drop();
    RunSeconds(PhoneService::kGrace + 0.2f);
}

}  // namespace

TEST_F(Mission, TheWinningKillEndsTheMissionBeforeItIsPaidAndNothingCountsAfterIt) {
    Begin();
    const UserPtr player = Post()->airConsoleUser;
    const int before = player->data->money;
    mission->waves = {BuildWave({{.send = {Enemies::Types::Gunner, Enemies::Types::Gunner}}}, "Only")};
    // Two gunners are on the wave's bill, so the first kill leaves one and is paid, and the second
    // wins.
    mission->waveData = {mission->waves[0], 0};
    const int bounty = Hang(Enemies::Types::Gunner)->Record().money;
    Shoot();
    ASSERT_EQ(Account().killMoney, bounty) << "a kill that leaves one enemy is paid";
    Damage::Object(Post()->Object(), Hang(Enemies::Types::Gunner)->Object(), 500, DamageKind::AreaDamage);

    ASSERT_EQ(mission->progress.state, Outcome::Victory);
    // The second kill adds neither money nor a kill: victory comes before the payout.
    EXPECT_EQ(Account().killMoney, bounty);
    EXPECT_EQ(Account().kills, 1);
    const int reward = Account().totalMoney;
    EXPECT_TRUE(player->data->IsChallengeAvailable("Mission2"));
    ASSERT_EQ(mission->unlockData.size(), 2u);
    EXPECT_EQ(mission->unlockData[0].nickName, "Player1");

    // A further kill, a restart and a defeat are all tried after the win; the outcome, the total
    // and the single payment into the purse must stand.
    Damage::Object(Post()->Object(), Hang(Enemies::Types::Gunner)->Object(), 500, DamageKind::AreaDamage);
    Challenges::Activate();
    Challenges::CheatEndGameOver();
    RunFrames(2);
    EXPECT_EQ(mission->progress.state, Outcome::Victory);
    EXPECT_EQ(Account().totalMoney, reward);
    EXPECT_EQ(player->data->money, before + reward);
}

TEST_F(Mission, WavesFollowEachOtherAndTheClockRunsOnlyInThem) {
    Begin();
    using enum Enemies::Types;
    mission->waves = {};  // as in the menu, where the developer keys work too
    mission->PreviousWave(false);
    EXPECT_FALSE(mission->waveData.wave);

    mission->waves = {BuildWave({{.from = "Lane1", .send = {Gunner, RPG}, .times = 2, .every = 1},
                                 {.from = "Crate_Dummy001", .drop = {Crates::Types::Health}}},
                                "First"),
                      BuildWave({{.at = 1, .from = "Road1", .send = {Tank}}}, "Second")};
    mission->NextWave(false);
    // Two kinds sent two times make 4, and the crate does not count as an enemy.
    EXPECT_EQ(mission->waveData.totalEnemies, 4);
    // Four seconds pass before the wave's clock starts. At one enemy a second, from 0 s, three are
    // out after 2.5 s and the fourth comes at 3 s.
    RunSeconds(4 + 2.5f);
    EXPECT_EQ(Enemies::Ensure().allEnemies.size(), 3u);
    EXPECT_EQ(Crates::Ensure().allCrates.size(), 1u);
    RunSeconds(1);

    // The loop walks a copy, since kills may change allEnemies while it runs.
    for (const auto& enemy : Enemies::List(Enemies::Ensure().allEnemies))
        Damage::Object({}, enemy->Object(), 500, DamageKind::Projectile);
    RunSeconds(7);
    EXPECT_EQ(mission->waveData.count, 2);
    // 2.5 s and 1 s of fighting make 3.5; the seconds between the waves, though simulated, add
    // nothing.
    EXPECT_NEAR(mission->progress.time, 3.5f, 0.1f);
}

TEST_F(Mission, ASpawnerFiresEachListAtItsStoredTimesAndEachNumberOnce) {
    Begin();
    struct Entry {
        int index;
        float delay, time;
    };
    const struct {
        const char* name;
        std::vector<Entry> entries;
        // The steps end at 0.5, 1, 1.5 and 2 s. In the first row number 2 comes due at 1.5 s, so
        // its second entry at 1.75 s adds nothing and the count stays 3. In the second row both
        // entries wait for their stored 1.25 s, which the third step passes, whatever their delays
        // say.
        std::vector<int> enemiesAfterEachHalfSecond;
    } cases[] = {
        {"a number shared by two entries", {{0, 0, 0}, {1, 1.5f, 1.5f}, {2, 0, 1.5f}, {2, 0.25f, 1.75f}}, {1, 1, 3, 3}},
        {"times that are not the sums of the delays", {{0, 0, 1.25f}, {1, 0.25f, 1.25f}}, {0, 0, 2, 2}},
    };
    const auto spawnTarget = SceneObject::FindInScene("Lane1")->GetOrAddComponent<SpawnTargetScript>();
    for (const auto& [name, entries, expected] : cases) {
        SCOPED_TRACE(name);
        // Enemies of the earlier row are still on the field, so counts are taken from here.
        const std::size_t before = Enemies::Ensure().allEnemies.size();
        const auto list = std::make_shared<TimelineSpawnData>();
        for (const auto& [index, delay, time] : entries)
            list->spawnSets.push_back({.index = index, .delay = delay, .relativeSpawnTime = time});
        TimelineSpawnerScript::SpawnDataHolder holder(list, 0);
        std::vector<int> counts;
        for (int step = 0; step < 4; ++step) {
            holder.Update(0.5f, spawnTarget);
            counts.push_back(int(Enemies::Ensure().allEnemies.size() - before));
        }
        EXPECT_EQ(counts, expected);
    }
}

TEST_F(Mission, IsLostWithAnyPostEvenAnUnmannedOne) {
    Begin();
    Damage::Object({}, Post(3)->operatorTargets[1], 1000, DamageKind::Projectile);
    EXPECT_EQ(mission->progress.state, Outcome::GameOver);
    EXPECT_TRUE(RunUntilPanel("GameOverPanel"));
}

TEST_F(Mission, CratesPayTheirShooter) {
    Begin();
    const auto open = [&](Crates::Types kind) {
        Crates::Spawn({.crateType = kind},
                      SceneObject::FindInScene("Crate_Dummy001")->GetComponent<SpawnTargetScript>());
        const Ref<SceneObject> crate = Crates::Ensure().allCrates.back()->Object();
        // Area damage of 50 leaves a crate whole, while a shot of 1 breaks it.
        EXPECT_FALSE(Damage::Object(Post()->Object(), crate, 50, DamageKind::AreaDamage).destroyed);
        EXPECT_TRUE(Damage::Object(Post()->Object(), crate, 1, DamageKind::Projectile).destroyed);
    };
    const auto target = mission->targetDestructibleScript;
    // The target and the second post are hurt first, so that full health afterwards shows that the
    // crates restored it.
    Damage::Object({}, target->Object(), target->data.health * 0.7f, DamageKind::Projectile);
    Damage::Object({}, Post(2)->operatorTargets[0], 30, DamageKind::Projectile);
    EXPECT_EQ(target->wear.damageState, Wear::DamageStates::Fire);

    for (const Crates::Types kind : EnumValues<Crates::Types>()) open(kind);

    EXPECT_EQ(Account().bonusMoney, 250 + 500 + 750 + 1500 + 5000);
    EXPECT_EQ(Post(2)->data->healthPercentage, 1);
    EXPECT_EQ(mission->TargetHealthPercentage(), 1);
    EXPECT_FALSE(target->wear.damageEffect);
    EXPECT_EQ(Post()->currentWeapon->name, "Tomahawk");
    EXPECT_EQ(Post()->weapons.size(), 3u);
}

TEST_F(Mission, ACrateSinksUnderItsParachuteAndLands) {
    Begin();
    Crates::Spawn({}, SceneObject::FindInScene("Crate_Dummy001")->GetComponent<SpawnTargetScript>());
    const Ref<CrateScript> crate = Crates::Ensure().allCrates.back();
    RunSeconds(10);
    EXPECT_NEAR(crate->rigidBody->Velocity().y, -2.3f, 0.2f);
    ASSERT_TRUE(RunUntil([&] { return crate->state == CrateScript::States::Landed; }, 40));
    RunSeconds(2);
    EXPECT_TRUE(Near(crate->Object()->Position(), crate->targetPosition, 2));
    EXPECT_FALSE(crate->Object()->Child(1)->IsActive());
}

TEST_F(Mission, AMissingOrSharedChoiceOfPostGivesAFreeOne) {
    Begin(4);
    Game::helpers.quickStartType = GameModeTypes::None;
    const std::vector<UserPtr> players = zAirConsole::instance->connectedUsers;
    // Valid choices come first: the second player keeps post 1, so the first, with no choice, gets
    // 2. The third asked for 1 as well and gets 3, and post 9 does not exist, which leaves 4.
    const int chosen[] = {0, 1, 1, 9}, given[] = {2, 1, 3, 4};
    for (int i = 0; i < 4; ++i) players[i]->data->position = chosen[i];
    GameMode::Retry();
    ASSERT_TRUE(RunUntilSceneReady());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Snipers::GetSniper(players[i])->location, given[i]);
}

TEST_F(Mission, StartsEvenIfEveryoneIsReplacedWhileGettingReady) {
    Load(1, [](GameHelpersData& switches) { switches.skipPrepare = switches.noWaves = false; });
    ASSERT_TRUE(RunUntilPanel("GamePanel"));
    // The newcomer joins before the first phone leaves, so there is a player throughout, though
    // nobody from the start remains.
    phones.emplace_back("Late").Join();  // before the mission is active
    Leave(phones[0]);
    EXPECT_TRUE(Post(2)->active);
    EXPECT_TRUE(RunUntil([] { return !Enemies::Ensure().allEnemies.empty(); }));
    EXPECT_EQ(phones[1].View(), "GameDrag");
    EXPECT_EQ(Post(2)->camera->rect, (Rect{0, 0, 1, 1}));
}

TEST_F(Mission, WhoeverComesOrGoesInAPauseHasTheRightViewAndKeepsTheirKills) {
    Begin(2);
    Account(2).AddKillMoney(70);
    Tap("pause");
    ASSERT_TRUE(Game::state.paused);
    phones.emplace_back("New").Join();
    Leave(phones[1]);
    EXPECT_EQ(phones[2].View(), "Pause");
    EXPECT_FALSE(Post(3)->camera->IsEnabled()) << "it covers the overview";
    phones[0].Choose("submit", "resume");
    ASSERT_TRUE(RunUntil([] { return !Game::state.paused; }));
    // Posts 1 and 3 are held now and post 2 has been left, so the odd ones have their cameras on.
    for (const int location : {1, 2, 3, 4})
        EXPECT_EQ(Post(location)->camera->IsEnabled(), location % 2 == 1) << location;

    phones[1].Join();
    RunFrames(5);
    EXPECT_EQ(Account(2).killMoney, 70);
    EXPECT_EQ(mission->results.userResults.size(), 4u);
}

// Six phones: the second's page closes for long enough that the fifth, who waited, takes its post; it comes back as
// the sixth.
TEST_F(Mission, APhoneBackAfterAWaitingOneTookItsPostNeitherAimsNorFiresNorIsPaid) {
    Begin(6);
    ScriptedPhone &second = phones[1], &fifth = phones[4];
    const UserPtr returning = zAirConsole::instance->GetUser(second.Device());
    const UserPtr waited = zAirConsole::instance->GetUser(fifth.Device());
    const Ref<SniperScript> post = Snipers::GetSniper(returning);
    ASSERT_TRUE(post);
    const int purse = returning->data->money;
    second.Drop();
    RunSeconds(5.3f);
    EXPECT_EQ(Snipers::GetSniper(waited), post);
    EXPECT_EQ(fifth.View(), "GameDrag");
    RunSeconds(90 - 5.3f);
    second.Join();
    RunSeconds(0.5f);
    ASSERT_EQ(second.Number(), 5);
    EXPECT_EQ(second.View(), "PlayerLimit");
    for (const Ref<SniperScript>& each : Snipers::Ensure().allSnipers) EXPECT_NE(each->airConsoleUser, returning);

    // Aim and shot count are taken from all posts, so input that reaches the wrong one is noticed
    // too.
    const auto aimsAndShots = [] {
        std::vector<std::pair<Vec3, int>> each;
        for (const Ref<SniperScript>& one : Snipers::Ensure().allSnipers)
            each.emplace_back(one->viewportPosition, one->currentWeapon->shotsFired);
        return each;
    };
    const auto before = aimsAndShots();
    second.TouchStart({0.2f, 0.5f});
    RunFrames(2);
    second.TouchMove({0.9f, 0.5f});
    RunFrames(10);
    second.Tap("fire");
    RunSeconds(0.6f);
    second.TouchEnd();
    RunFrames(2);
    EXPECT_EQ(aimsAndShots(), before) << "no post aims or fires for it";

    post->airConsoleUser->resultsData->AddBonusMoney(750);
    Challenges::CheatEndVictory();
    EXPECT_EQ(returning->data->money, purse);
    EXPECT_GT(waited->resultsData->totalMoney, 0) << "the post's holder is paid";
    // Waiting for the fifth phone's message shows that rewards have been sent, which gives the
    // absence on the second its meaning.
    ASSERT_TRUE(RunUntil([&] { return fifth.Latest("updateRewardMoney").has_value(); }, 20));
    EXPECT_FALSE(second.Latest("updateRewardMoney"));
}

TEST_F(Mission, WhoeverComesOrGoesAfterTheEndStillSeesTheWin) {
    Begin();
    const UserPtr winner = Post()->airConsoleUser;
    Challenges::CheatEndVictory();
    phones.emplace_back("Late").Join();
    Leave(phones[0]);
    EXPECT_EQ(phones[1].View(), "Finished");
    EXPECT_EQ(std::ranges::count(mission->results.userResults, winner->resultsData), 0) << "a leaver's row goes";
    // Matching the prefix ends the wait on whichever results view comes, so a wrong one fails by
    // name below and not by timeout.
    ASSERT_TRUE(RunUntil([this] { return phones[1].View().starts_with("Results"); }, 40));
    EXPECT_EQ(phones[1].View(), "ResultsFinished");
}

TEST_F(Mission, APlayerTakesTheirViewAlongToAFreePostOnly) {
    Begin(2);
    const Rect view = Post()->camera->rect;
    const auto overlay = Post()->playerPanelScript;
    // 0 and 5 are no posts, 1 is the player's own and 2 belongs to the other player.
    for (const int refused : {0, 1, 2, 5}) EXPECT_FALSE(Snipers::SwitchMember(Post(), refused)) << refused;
    EXPECT_FALSE(Snipers::SwitchMember(Post(3), 4)) << "from a post that nobody holds";

    // The scope is entered before the move, so that the old post can be seen to drop out of it.
    Tap("scope");
    phones[0].Choose("switchposition", "4");
    RunFrames(4);
    EXPECT_EQ(Post(4)->camera->rect, view);
    EXPECT_EQ(Post(4)->playerPanelScript, overlay);
    EXPECT_FALSE(Post()->isInSnipeMode || Post()->camera->IsEnabled());
    EXPECT_EQ(phones[1].TakenPositions(), (std::vector{false, true, false, true}));
}

}  // namespace palisk::test
