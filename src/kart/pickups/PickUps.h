#pragma once

#include "framework/managers/Manager.h"
#include "kart/pickups/PickUpData.h"

namespace palisk {

class PickUpScript;
class VehicleScript;

/// Sets the tokens on a track, keeps their list and hands out their rewards.
class PickUps : public Manager<PickUps> {
public:
    using Types = PickUpTypes;
    using PickUpBy = palisk::PickUpBy;

    static constexpr int layerMask = Layers::Bit(16);  // the road, on which they stand
    static inline int layer = 0;                       // "PickUps"

    /// On the road from 2 m above to 13 m below the position. Empty when the record or its template is missing.
    static Ref<PickUpScript> Create(std::string_view aType, Vec3 aPosition);
    static Ref<PickUpScript> Create(PickUpData record);
    /// One for each active marker "PickUp" + record + number + "_" + anything, at any depth. Of the hidden packages
    /// only those whose number ends in 4 appear. The object may be empty.
    static void ProcessChildren(Ref<SceneObject> markers);

    /// False when the kind gives nothing.
    static bool Reward(Ref<VehicleScript> car, const PickUpData& record);

    static void Register(Ref<PickUpScript> pickUp) { Ensure().allPickUps.push_back(pickUp); }
    static void DeRegister(Ref<PickUpScript> pickUp);
    static const std::vector<Ref<PickUpScript>>& AllPickUps() { return Ensure().allPickUps; }

    /// Brings the collected ones back at once.
    static void ResetPickUps();
    /// Destroys them all.
    static void Reset();

private:
    void OnManagerCreate() override;

    std::vector<Ref<PickUpScript>> allPickUps;
    std::shared_ptr<PickUpsData> data;
};

}  // namespace palisk
