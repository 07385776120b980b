// The items that act on the kart that uses them.
#include "camera_audio/audio/Audio.h"
#include "framework/resources/Loader.h"
#include "kart/items/ItemScript.h"
#include "kart/items/objects/ShieldScript.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/drivers/CarAIControllerScript.h"

namespace palisk {

class NitroItemScript : public ItemScript {
    void Act() override { vehicleScript->AddPower(VehiclePowers::Nitro); }
};
REGISTER_CLASS(NitroItemScript, ItemScript);

/// A short boost, and the karts close by jump; computer drivers make way.
class HornItemScript : public ItemScript {
    static constexpr float kReach = 10;   // metres
    static constexpr float kHop = 0.15f;  // metres

    void Act() override {
        // The character's name is both the folder and the start of the sound's name: "Bear" would
        // give "Characters/Bear/BearHorn".
        const std::string horn = fmt::format("Characters/{0}/{0}Horn", vehicleScript->data->character);
        // The horn carries further than PlayNearby's 4 and 12 metres.
        Audio::PlaySFX3D(horn, Object(), 1, 0, 7, 17.5f);
        vehicleScript->AddPower(VehiclePowers::NitroSmall);

        const Vec3 position = Object()->Position();
        for (const Ref<VehicleScript>& other : Vehicles::AllVehicles()) {
            if (other == vehicleScript || !other->Object()->IsActive()) continue;
            if (Distance(other->Object()->Position(), position) > kReach) continue;
            // The controller's type is checked before the cast, as only computer drivers are told
            // to evade. The hop below is separate and also reaches players' karts.
            if (other->controller->type == VehicleControllers::AI) {
                other->controller.As<PathDriverScript>()->ForceEvade(position);
            }
            if (const auto body = other.As<HoverVehicleScript>()) body->Startle(kHop);
        }
    }
};
REGISTER_CLASS(HornItemScript, ItemScript);

// A kart that already has a shield gets its time renewed instead of a second shield. A second one
// would read the first one's 35000 kilograms as the kart's own mass, and on ending last would
// leave the kart that heavy.
class ShieldItemScript : public ItemScript {
    void Act() override {
        PlayNearby("Effects/TankTransform", Object());
        // The search covers the kart's children because Mount hangs the shield on the kart's body,
        // below the root that holds this item.
        const Ref<ShieldScript> running = Object()->GetComponentInChildren<ShieldScript>();
        if (running) return running->Renew();
        const Ref<SceneObject> shield = Loader::LoadTemplate("Items/Shield_Prefab");
        if (shield) shield->AddComponent<ShieldScript>()->Initialize(vehicleScript);
    }
};
REGISTER_CLASS(ShieldItemScript, ItemScript);

}  // namespace palisk
