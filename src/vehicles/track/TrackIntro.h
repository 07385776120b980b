#pragma once

#include "engine/core/Component.h"

namespace palisk {

class CameraScript;
class ClipPlayer;
struct TrackData;

/// The fly-over before a race: a camera of its own rides the track's animated shot objects one after another.
/// Its end, or "Skip", brings back the players' cameras and opens the game panel.
class TrackIntro : public Component {
public:
    struct AnimationDetails {
        Ref<SceneObject> animationObject;
        float duration = 0;  // seconds left
    };

    static inline Ref<TrackIntro> instance;
    std::vector<AnimationDetails> animationDetails;  // the shot that is showing, then those to come
    Ref<CameraScript> cameraScript;

    /// Ends at once on a track without shots.
    void Initialize(const TrackData& track);
    void DestroyTrackIntro();

private:
    void OnCreate() override { instance = this; }
    void OnFrame() override;
    void OnLateFrame() override;
    void FindShots(const SceneObject& holder);

    Ref<ClipPlayer> animation;
    std::optional<Quat> turnedRotation;  // as this component last left the shot
};

}  // namespace palisk
