#pragma once

#include "engine/core/Component.h"

namespace palisk {

class EnemyScript;
class Playtest;
class SniperScript;

/// Times how long each living enemy stays out of the sight of every post, four times a second, for one mission. The
/// posts that count are those that players hold and that still stand: with four phones, every post.
///
/// A post sees an enemy when the centre of the enemy's body or head lies inside the post's wide view, which never
/// turns, and the straight line from the post's eye to it is clear:
/// - of every collider that can be seen, that is every one but those of enemies, posts, flying debris, projectiles,
///   effects, pick-ups, waypoints and invisible walls (queries never see triggers);
/// - of smoke and flame thick enough to hide a figure: the line takes the opacity of every blended puff that it passes
///   through (a disc facing the eye, as wide as the puff is drawn, with its drawn opacity at the middle thinning to
///   none at the rim), and is blocked once less than a third of the light from behind gets through.
/// A spell ends when some post sees the enemy, when it dies, or when the mission ends.
class SightWatch : public Tracked {
public:
    struct Spell {
        float seconds = 0;
        std::string enemy;  // its kind, and the spawner and wave that sent it
        Vec3 from, to;      // where it was when the spell began and ended
        std::string cover;  // what stood in the way of the nearest post at the end
    };

    explicit SightWatch(Playtest& test);

    /// Ends the spells that are still running.
    void Finish();
    const Spell& Longest() const { return longest; }
    /// One line: the longest spell, which enemy and where.
    std::string Report(std::string_view mission) const;

private:
    struct Watched {
        Ref<EnemyScript> enemy;
        std::string name;
        bool hidden = false;
        int since = 0;  // the frame at which the spell began
        Vec3 from, at;
        std::string cover;
    };

    void Sample();
    std::string Describe(const EnemyScript& enemy) const;
    void End(Watched& watched);

    int frame = 0;
    std::vector<Watched> watched;
    Spell longest;
};

}  // namespace palisk
