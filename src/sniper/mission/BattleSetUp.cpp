// How a mission furnishes its scene: the target, scenery, landing pads, intel and the four posts.
#include <fmt/chrono.h>
#include <chrono>

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/CameraUtils.h"
#include "camera_audio/cameras/Cameras.h"
#include "combat/dynamics/Dynamics.h"
#include "controller/players/zAirConsole.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/resources/Loader.h"
#include "framework/settings/Settings.h"
#include "framework/utils/Rays.h"
#include "sniper/Gunplay.h"
#include "sniper/mission/DestructibleTargetScript.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

namespace {

// Targets and intel are modelled lying on their backs, z up.
constexpr Vec3 kTargetTurn{-90, 180, 0};
constexpr Vec3 kIntelTurn{-90, 0, 0};
constexpr Vec3 kLandingPadSize{2, 0.1f, 2};

using Slots = std::array<UserPtr, ITeamMission::kPosts>;

// For objects that a mission cannot do without: a missing one stops the set-up with its name.
// Optional ones are looked up with FindInScene and tested by the caller.
Ref<SceneObject> Anchor(const std::string& name) {
    const Ref<SceneObject> found = SceneObject::FindInScene(name, Search::All);
    if (!found) throw std::runtime_error("The mission's scene has no object " + name);
    return found;
}

std::string AnchorNameOfPost(int location) { return fmt::format("Sniper{}_Camera", location); }

Ref<SceneObject> PlaceOn(Ref<SceneObject> anchor, std::string_view folder, std::string_view prefab, Vec3 turn) {
    const Ref<SceneObject> clone = Loader::LoadTemplate(fmt::format("Palisk/{}/{}", PlatformFolder(folder), prefab));
    // The turn is multiplied on the right, so it applies in the anchor's own axes: the model is
    // stood up first and then takes the anchor's heading.
    clone->SetPose(anchor->Position(), anchor->Rotation() * Euler(turn));
    return clone;
}

std::string UtcNow() {
    // With the fraction, or a quick retry could pass for the same run.
    const auto now = std::chrono::system_clock::now();
    // The remainder of a whole second, in microseconds. It is padded to six digits below, so 4200
    // microseconds read .004200 and not .4200.
    const auto fraction =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch() % std::chrono::seconds(1));
    return fmt::format("{:%F %T}.{:06}", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), fraction.count());
}

/// The connected players first, then stand-ins. Without phones, the stand-ins that have a view are the players.
Slots FillSlots() {
    const std::vector<UserPtr>& connected = zAirConsole::instance->connectedUsers;
    Slots slots;
    for (int slot = 0; slot < std::ssize(slots); ++slot) {
        // Connected players beyond the number of posts get no slot.
        if (slot < std::ssize(connected)) {
            slots[slot] = connected[slot];
        } else {
            slots[slot] = std::make_shared<zAirConsoleUser>(-(slot + 1));
            slots[slot]->playerID = slot + 1;
        }
        // Without phones this overrides the flag in every slot: with two views, slots 0 and 1 are
        // played and slots 2 and 3 are not.
        if (!Game::helpers.airConsoleEnabled) slots[slot]->isRealUser = slot < Snipers::ViewCount();
    }
    return slots;
}

/// Whoever has chosen a post gets it if it is free; everyone else takes the first that is left.
std::array<int, ITeamMission::kPosts> ShareOutPosts(const Slots& slots) {
    // Choices made on the phones are ignored in a quick start, where posts simply follow the order
    // of the slots.
    const bool choicesCount = Game::helpers.airConsoleEnabled && Game::helpers.quickStartType == GameModeTypes::None;
    std::vector<int> free{1, 2, 3, 4};
    std::array<int, ITeamMission::kPosts> locations{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const int chosen = slots[slot]->data->position;
        // The erase both tests and claims the post: it returns 0 if the post is taken or does not
        // exist, and the slot then keeps location 0. If real players choose 3, 3, nothing and 1,
        // this pass gives 3, 0, 0, 1 and leaves 2 and 4 free.
        if (choicesCount && slots[slot]->isRealUser && std::erase(free, chosen)) locations[slot] = chosen;
    }
    // Taken only after the last erase, which would invalidate it. Each claimed slot removed one
    // post, so there is one left for each zero and the iterator cannot run past the end. The
    // example above ends as 3, 2, 4, 1.
    auto next = free.begin();
    for (int& location : locations) {
        if (location == 0) location = *next++;
    }
    return locations;
}

std::shared_ptr<SniperCharacterData> OperatorAt(int location) {
    const PaliskData::TeamOperator& choice = Snipers::Ensure().team->GetByIndex(location - 1);
    // The weapons are written into a clone, so that the team's choice does not change the loaded
    // operator for later missions.
    const auto record = CloneAsset(Resources::Load<SniperCharacterData>(ToString(choice.operatorName)));
    if (!record) throw std::runtime_error("There is no operator " + ToString(choice.operatorName));
    record->primaryWeapon = ToString(choice.primaryWeapon);
    record->secondaryWeapon = ToString(choice.secondaryWeapon);
    return record;
}

}  // namespace

void PaliskChallengeBattleData::Initialize() {
    PaliskChallengeData::Initialize();
    timeStamp = UtcNow();
    if (Game::platform.isMobile) {
        // On mobile all the lights in the scene are switched off.
        for (const Ref<Light>& light : SceneObject::FindComponentsInScene<Light>(Search::All)) light->SetEnabled(false);
    }

    BuildTarget();
    Dynamics::ProcessChildren(Anchor("Destructibles"));
    PrepareCrateLocations();
    CreateIntel();

    for (int location = 1; location <= kPosts; ++location) {
        // Only the camera component is disabled. Its object stays, since BuildPost takes the
        // post's spawn data from it.
        if (const auto standIn = Anchor(AnchorNameOfPost(location))->GetComponent<Camera>()) standIn->SetEnabled(false);
    }
    if (const auto arms = SceneObject::FindInScene("SniperPlayerArms")) arms->SetActive(false);
    BuildPlayers();
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(false);
}

void PaliskChallengeBattleData::BuildTarget() {
    target = PlaceOn(Anchor("Target_001"), "Targets", targetPrefab, kTargetTurn);
    targetDestructibleScript = target->AddComponent<DestructibleTargetScript>();
    targetDestructibleScript->Initialize(
        Dynamics::GetData<DynamicData>(targetPrefab.substr(0, targetPrefab.find('_'))));
    target->AddComponent<CharacterScript>();

    // The whole target comes first and its parts follow. The list is complete before the callbacks
    // are registered.
    targets = {target};
    for (const Ref<Collider>& part : target->FindDeep("Targets")->GetComponentsInChildren<Collider>())
        targets.push_back(part->Object());
    RegisterTargetCallbacks();
}

void PaliskChallengeBattleData::PrepareCrateLocations() {
    for (const Ref<SceneObject>& spot : Anchor("Crates")->Children()) {
        const Ref<SceneObject> pad = SceneObject::Create("CrateLandingHelper");
        // The search starts one unit above the spot, so that ground level with it, or slightly
        // higher, is still found below.
        pad->SetPosition(Utils::GetPositionBelow(spot->Position() + kUp));
        pad->AddComponent<BoxCollider>()->SetSize(kLandingPadSize);
        pad->SetParent(spot);
    }
}

void PaliskChallengeBattleData::CreateIntel() {
    const Ref<SceneObject> spots = SceneObject::FindInScene("EnemyIntels");
    // Intel is optional: a scene without it logs an error and the mission goes on.
    if (!spots) return Debug::LogError("[PaliskBattleData] CreateIntel(). Can't find the intel parent. Is there any?");
    // The smaller number wins, so spare spots stay empty and a scene with too few is no fault.
    // Spots are used in the order of the children.
    for (int i = 0; i < std::min(spots->ChildCount(), kIntelGoal); ++i) {
        const Ref<SceneObject> intel = PlaceOn(spots->Child(i), "Intel", "EnemyIntel_Prefab", kIntelTurn);
        Dynamics::Create(intel, "EnemyIntel")->OnDie.Add(this, &PaliskChallengeBattleData::OnDestroyedIntel);
    }
}

void PaliskChallengeBattleData::BuildPlayers() {
    const Slots slots = FillSlots();
    const auto locations = ShareOutPosts(slots);
    // The post follows the player's choice, but the view follows the slot, so the played slots
    // fill the screen from view 1 without gaps.
    for (int slot = 0; slot < kPosts; ++slot) BuildPost(slots[slot], locations[slot], slot + 1);
}

void PaliskChallengeBattleData::BuildPost(const UserPtr& player, int location, int view) {
    // Without phones nobody has typed a name, so the player is called after his post, not after
    // his slot.
    if (!Game::helpers.airConsoleEnabled) player->nickName = fmt::format("Player {}", location);
    EnrolInResults(player);

    const Ref<SniperScript> post = Snipers::Create();
    post->Object()->name = fmt::format("Sniper{}", location);
    post->airConsoleUser = player;
    post->location = location;
    post->AddSpawnData(Anchor(AnchorNameOfPost(location)));

    const Ref<CameraScript> camera = Cameras::Create();
    const auto preset = Cameras::GetData<CameraData>("Sniper");
    preset->settings = "Sniper";
    Cameras::UpdateSettings(camera, preset, post->Object());
    post->AddCamera(camera);
    camera->Object()->AddComponent<CameraRenderSniper>()->Initialize(post);

    // Initialize comes last, once the post has its player, location, spawn data and camera. The
    // post then stays disabled for the time being.
    post->Initialize(OperatorAt(location));
    post->Disable();
    if (!player->isRealUser) return;
    GiveOverlay(post, view);
    // The colour belongs to the post, not to the order of joining; locations count from 1 and
    // colours from 0.
    zAirConsole::instance->UpdateColor(player->deviceID, Snipers::GetColor(location - 1));
}

void PaliskChallengeBattleData::GiveOverlay(Ref<SniperScript> sniper, int view) {
    // The panel below gets this same rectangle, so each overlay covers exactly its own player's
    // part of the screen.
    sniper->camera->rect = CameraUtils::GetRect(view, Snipers::ViewCount());
    const auto overlay =
        Interface::CreatePlayerPanel(fmt::format("Player{}", sniper->airConsoleUser->playerID), sniper->camera->rect);
    // Any one player's skip calls EndPrepare, which belongs to the mission and not to his post.
    overlay->OnSequenceSkipped.Add(this, &PaliskChallengeBattleData::EndPrepare);
    sniper->AddPlayerPanel(overlay);
}

}  // namespace palisk
