#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "framework/managers/Manager.h"

namespace palisk {

class PaliskChallengeData;
class SniperScript;

/// The four posts of a mission, in the order of their locations.
class Snipers : public Manager<Snipers> {
public:
    enum class Controllers { Empty, User, UserAirConsole };
    enum class Position { Overview, Tactical, Support, Assault };
    using List = std::vector<Ref<SniperScript>>;

    /// The posts that an operation is for: all of them, a list, or one.
    struct Group : List {
        Group() : List(Ensure().allSnipers) {}
        Group(List some) : List(std::move(some)) {}
        Group(Ref<SniperScript> one) : List{one} {}
    };

    Event<Ref<SniperScript>> OnSniperKilled;
    Event<Ref<SniperScript>> OnTeamMemberSwitched;  // with the post that the player has moved to
    List allSnipers;
    std::shared_ptr<PaliskData> team;  // the start-up switches' record itself
    std::array<std::string, 4> colorStrings{"Blue", "Yellow", "Green", "Red"};
    Ref<PaliskChallengeData> challengeData;

    static void UpdateTeam(std::shared_ptr<PaliskData> aTeamData) { Ensure().team = std::move(aTeamData); }
    static void Destroy() {}

    /// A bare post, which registers itself at the end of its set-up.
    static Ref<SniperScript> Create();
    static void Register(Ref<SniperScript> aSniperScript);
    static void DeRegister(Ref<SniperScript> aSniperScript);
    static void Killed(Ref<SniperScript> aSniperScript) { Ensure().OnSniperKilled(aSniperScript); }

    static Ref<SniperScript> GetSniper(const UserPtr& aPlayer);
    static Ref<SniperScript> GetSniper(Ref<SceneObject> anObject);
    /// The first that is neither active nor promised to a real player.
    static Ref<SniperScript> GetEmptySniper();
    /// Every operator's head and body, as of the first call.
    static const std::vector<Ref<SceneObject>>& GetSniperTargets();

    /// By location minus one.
    static std::string GetColor(int anIndex) { return Ensure().colorStrings.at(anIndex); }
    static std::string GetColor(Position aPosition) { return GetColor(int(aPosition)); }
    /// Which posts are taken: in play, and by the choices of the connected players.
    static std::vector<bool> GetPositionsFromSnipers();
    static std::vector<bool> GetPositionsFromAirConsoleUsers();

    /// Into how many views the screen is split.
    static int ViewCount();
    static void UpdateCameraRects();
    /// Moves a player, with their view and overlay, to the free post 1 to 4. False when it is refused.
    static bool SwitchMember(Ref<SniperScript> aSourceSniperScript, int aTargetTeamMember);

    static void Enable(const Group& aGroup = {});
    static void Disable(const Group& aGroup = {});
    static void GetReady(const Group& aGroup = {});
    static void StandDown(const Group& aGroup = {});
    static void AllowInput(bool aState, const Group& aGroup = {});
    static void ShowMessage(const std::string& aMessage, const Group& aGroup = {});
    static void ShowPickUp(const std::string& aPickUp, const Group& aGroup = {});

private:
    void OnManagerCreate() override;

    std::vector<Ref<SceneObject>> sniperTargets;
};
REFLECT_ENUM(Snipers::Controllers, Empty, User, UserAirConsole);
REFLECT_ENUM(Snipers::Position, Overview, Tactical, Support, Assault);

}  // namespace palisk
