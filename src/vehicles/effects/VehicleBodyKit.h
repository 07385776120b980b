#pragma once

#include "engine/core/SceneObject.h"

namespace palisk {

class HoverVehicleScript;

/// Chooses among a model's optional parts: its children named after the vehicle record, the part and a number.
/// A missing part throws.
class VehicleBodyKit {
public:
    bool hasBodyKit = false;  // Initialize applies the numbers
    int frontBumper = 1;      // 1 or 2; any other shows none
    int rearBumper = 1;
    int rims = 1;
    int spoiler = 0;  // 1 shows it

    void Initialize(Ref<HoverVehicleScript> car);
    void SetFrontBumper(int number) { ShowOneOf("FrontBumper", 2, frontBumper = number); }
    void SetRearBumper(int number) { ShowOneOf("RearBumper", 2, rearBumper = number); }
    void SetSpoiler(int number) { ShowOneOf("Spoiler", 1, spoiler = number); }
    /// Gives every wheel that part's mesh.
    void SetRims(int number);
    /// Takes the source's choices, and stays with its own car.
    void Clone(const VehicleBodyKit& source);

private:
    Ref<SceneObject> Part(std::string_view kind, int number) const;
    void ShowOneOf(std::string_view kind, int count, int shown) const;

    Ref<HoverVehicleScript> carScript;
};

}  // namespace palisk
