#pragma once

#include "engine/core/Component.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

class VehicleScript;

/// An item's record in the game database.
struct ItemData {
    std::string name;  // with "ItemScript", the class of its component
    ItemTypes type = ItemTypes::Nitro;
    int amount = 0;  // uses left; one that starts at 0 never runs out
};
REFLECT(ItemData, name, type, amount);

/// Base of the item that a kart holds, on the kart's root object. Who drove when it was handed out decides how it is
/// used: a player's waits for the button, the computer's goes at random, whoever drives later. What it has put into
/// the race lives on without it.
class ItemScript : public Component {
public:
    static constexpr float kSoundMinDistance = 4;   // metres
    static constexpr float kSoundMaxDistance = 12;  // metres

    ItemData itemData;

    virtual void Initialize(const ItemData& record, Ref<VehicleScript> kart);
    /// Acts, spends a use, and removes the item with its last one.
    void Use();
    virtual void Destroy();

    /// A sound that only those close by hear.
    static void PlayNearby(std::string_view sound, Ref<SceneObject> emitter, float volume = 1);

protected:
    /// What one use does.
    virtual void Act() = 0;

    Ref<VehicleScript> vehicleScript;
    bool isAI = false;  // the kart's driver was no player's when the item was handed out

private:
    void OnFrame() override;
    void UpdateAI();
};

}  // namespace palisk
