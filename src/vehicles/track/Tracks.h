#pragma once

#include "framework/managers/Manager.h"
#include "vehicles/track/TrackData.h"

namespace palisk {

class ChallengeData;
class TrackIntro;
class TrackOutro;

/// Assembles the scene's track from its parts, and starts the camera sequences before and after a race.
class Tracks : public Manager<Tracks> {
public:
    enum class Worlds { Western, City, Jurassic, Farm };

    static inline Ref<TrackIntro> trackIntro;
    static inline Ref<TrackOutro> trackOutro;
    static inline bool showInvisibleWalls = false;
    /// On mobile platforms, which way each light of the scene shone before it was switched off, by its name.
    static inline std::map<std::string, Vec3> lightDirections;
    bool debugCheckPoints = false;

    /// Never null.
    static const std::shared_ptr<TrackData>& CurrentTrackData() { return Ensure().trackData; }
    /// Throws, naming it, when a part that every track needs is missing.
    static std::shared_ptr<TrackData> Create(const ChallengeData& challenge);
    static std::shared_ptr<TrackData> Create(std::shared_ptr<TrackData> track);
    /// Destroys the track's parts.
    static void Reset();

    static Ref<TrackIntro> SetupTrackIntro();
    static Ref<TrackOutro> SetupTrackOutro();
    /// These two do nothing when there is none.
    static void DestroyTrackIntro();
    static void DestroyTrackOutro();

private:
    void OnManagerCreate() override { lightDirections.clear(); }
    void OnFrame() override;

    std::shared_ptr<TrackData> trackData = std::make_shared<TrackData>();
};
REFLECT_ENUM(Tracks::Worlds, Western, City, Jurassic, Farm);

}  // namespace palisk
