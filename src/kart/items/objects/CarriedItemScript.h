#pragma once

#include "engine/core/Component.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

class Material;
class VehicleScript;

/// Base of what rides on a kart's body for a while. It is listed in the kart's `activeItems`, and takes the tint of
/// the road's light as the kart does.
class CarriedItemScript : public Component {
public:
    static constexpr float kLifeTime = 7;  // seconds
    float lifeTime = kLifeTime;

protected:
    /// The `parts` get one copy of the first one's material.
    void Mount(Ref<VehicleScript> kart, ItemTypes kind, const std::vector<Ref<SceneObject>>& parts);
    /// Once a frame. True when its time is up.
    bool Age();
    /// Leaves the kart's list, and destroys the object.
    void Dismount();

    Ref<VehicleScript> vehicleScript;

private:
    ItemTypes type = ItemTypes::Hammer;
    std::shared_ptr<Material> material;
};

}  // namespace palisk
