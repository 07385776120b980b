#pragma once

namespace palisk {

/// Implemented by a challenge in which the players hold numbered posts around a target. While such a challenge is
/// current, the game panel sounds the target's alarm and lets phones change posts.
class ITeamMission {
public:
    static constexpr int kPosts = 4;

    /// 0 to 1.
    virtual float TargetHealthShare() const = 0;
    virtual bool HoldsPost(int deviceId) const = 0;
    /// Moves that phone's player, who holds a post, to post 1 to kPosts. False when it is refused.
    virtual bool SwitchPost(int deviceId, int post) = 0;

protected:
    ~ITeamMission() = default;
};

}  // namespace palisk
