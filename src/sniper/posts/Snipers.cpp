/*
 * Keeps the mission's posts in one list, sorted by object name, and does the work that concerns
 * several of them. Lookups walk that list and give the first match, or an empty reference. The
 * order carries meaning: SwitchMember and the list of active posts treat a post's place as its
 * location minus one. Posts have to be registered before they can be found, given a view or
 * reached by a group operation that names no group.
 */
#include "sniper/posts/Snipers.h"

#include "camera_audio/cameras/CameraUtils.h"
#include "controller/players/zAirConsole.h"
#include "engine/render/Camera.h"
#include "framework/game/Game.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_MANAGER(Snipers);
REGISTER_CLASS(SniperOverlay, PlayerPanelScript);

namespace {

// Every entry up to the match is dereferenced unchecked, so a post has to be deregistered before
// it goes away.
template <class Test>
Ref<SniperScript> FirstPost(Test test) {
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        if (test(*post)) return post;
    }
    return {};
}

}  // namespace

void Snipers::OnManagerCreate() { team = Game::helpers.team; }

Ref<SniperScript> Snipers::Create() {
    return SceneObject::Create("Character", Ensure().Object())->AddComponent<SniperScript>();
}

// Sorting happens only here, so a post's object needs its final name before it registers. Posts
// with equal names keep the order in which they came. Without a manager the call does nothing.
void Snipers::Register(Ref<SniperScript> aSniperScript) {
    if (!Instance()) return;
    Instance()->allSnipers.push_back(aSniperScript);
    std::ranges::stable_sort(Instance()->allSnipers, {},
                             [](const Ref<SniperScript>& post) { return post->Object()->name; });
}

void Snipers::DeRegister(Ref<SniperScript> aSniperScript) {
    if (Instance()) std::erase(Instance()->allSnipers, aSniperScript);
}

Ref<SniperScript> Snipers::GetSniper(const UserPtr& aPlayer) {
    return FirstPost([&](const SniperScript& post) { return post.airConsoleUser == aPlayer; });
}

Ref<SniperScript> Snipers::GetSniper(Ref<SceneObject> anObject) {
    return FirstPost([&](const SniperScript& post) { return post.Object() == anObject; });
}

// The user of an inactive post is read unchecked, so even an unmanned post needs its placeholder
// by now.
Ref<SniperScript> Snipers::GetEmptySniper() {
    return FirstPost([](const SniperScript& post) { return !post.active && !post.airConsoleUser->isRealUser; });
}

const std::vector<Ref<SceneObject>>& Snipers::GetSniperTargets() {
    std::vector<Ref<SceneObject>>& all = Ensure().sniperTargets;
    // An empty result is not final: the posts are gathered again on each call until one of them
    // has targets.
    if (!all.empty()) return all;
    for (const Ref<SniperScript>& post : Ensure().allSnipers)
        all.insert(all.end(), post->operatorTargets.begin(), post->operatorTargets.end());
    return all;
}

std::vector<bool> Snipers::GetPositionsFromSnipers() {
    std::vector<bool> taken;
    for (const Ref<SniperScript>& post : Ensure().allSnipers) taken.push_back(post->active);
    return taken;
}

// Gives one flag per location, however many posts are registered, whereas GetPositionsFromSnipers
// gives one per post. Location 3 is found at index 2.
std::vector<bool> Snipers::GetPositionsFromAirConsoleUsers() {
    std::vector<bool> taken;
    for (int location = 1; location <= PaliskData::kLocationCount; ++location)
        taken.push_back(bool(zAirConsole::instance->GetUserByPosition(location, false)));
    return taken;
}

// The override is a floor and not a cap: set to 3 with one player connected it gives 3. Without
// it, no connected players still gives max(1, 0) = 1 view.
int Snipers::ViewCount() {
    const int least = Game::helpers.overrideAmountOfUsers ? Game::helpers.amountOfOverridenUsers : 1;
    return std::max(least, std::min(PaliskData::kLocationCount, int(zAirConsole::instance->connectedUsers.size())));
}

void Snipers::UpdateCameraRects() {
    int view = 0;
    for (const Ref<SniperScript>& post : Ensure().allSnipers) {
        if (!post->active) continue;
        // Views are numbered from 1 over the active posts alone, so with only posts 2 and 4
        // active, these get views 1 and 2.
        post->camera->rect = CameraUtils::GetRect(++view, ViewCount());
        if (post->HasPlayerPanel()) post->playerPanelScript->SetAndAlign(post->camera->rect);
    }
}

// The target counts from 1: with four posts, 4 means index 3, while 0 and 5 are refused. A refusal
// comes before anything is changed.
bool Snipers::SwitchMember(Ref<SniperScript> aSourceSniperScript, int aTargetTeamMember) {
    const Ref<SniperScript> source = aSourceSniperScript;
    const List& posts = Ensure().allSnipers;
    if (!source || !source->active || aTargetTeamMember < 1 || aTargetTeamMember > std::ssize(posts)) return false;
    const Ref<SniperScript> target = posts[aTargetTeamMember - 1];
    // This also refuses a move to the player's own post, since the source is known to be active.
    if (target->active) {
        Debug::LogError("Sniper {} is already in use!", aTargetTeamMember - 1);
        return false;
    }

    // The scope closes while the old post still has the overlay to tell.
    std::swap(source->airConsoleUser, target->airConsoleUser);
    // The users are swapped by now, so the old post closes with the other's placeholder and the
    // new one can open with the real player.
    source->Disable();
    target->camera->rect = source->camera->rect;
    if (source->HasPlayerPanel()) source->playerPanelScript->DeRegisterCallbacks();
    // The exchange leaves the old post without a panel, so a single post owns it. Its callbacks
    // were dropped first, while it still belonged to the old post.
    target->AddPlayerPanel(std::exchange(source->playerPanelScript, nullptr));
    target->Enable();

    Ensure().OnTeamMemberSwitched(target);
    // The flags are read from the posts, so this has to follow both Disable and Enable.
    zAirConsole::instance->UpdatePositions(GetPositionsFromSnipers());
    return true;
}

// The default group is a copy of the list, so the loop is not disturbed if a post registers or
// leaves meanwhile. An explicitly empty list means no posts, not all of them.
void Snipers::Enable(const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) post->Enable();
}

void Snipers::Disable(const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) post->Disable();
}

void Snipers::GetReady(const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) post->GetReady();
}

void Snipers::StandDown(const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) post->StandDown();
}

// Only the flag changes. SetWeapon reads it to decide whether a new weapon is raised at once.
void Snipers::AllowInput(bool aState, const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) post->allowInput = aState;
}

void Snipers::ShowMessage(const std::string& aMessage, const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) {
        if (post->HasPlayerPanel()) post->playerPanelScript->ShowMessage(aMessage);
    }
}

void Snipers::ShowPickUp(const std::string& aPickUp, const Group& aGroup) {
    for (const Ref<SniperScript>& post : aGroup) {
        if (post->HasPlayerPanel()) post->playerPanelScript->ShowPickUp(aPickUp, "");
    }
}

}  // namespace palisk
