#pragma once

#include "engine/core/Component.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

class VehicleScript;

/// An item's record in the game database.
struct ItemData {
    std::string name;  // with "ItemScript", the class of its component
    ItemTypes type = ItemTypes::Nitro;
    int amount = 0;  // uses left
};
REFLECT(ItemData, name, type, amount);

/// Base of the item that a kart holds, on the kart's root object.
class ItemScript : public Component {
public:
    virtual void Initialize(const ItemData& record, Ref<VehicleScript> kart);
    virtual void Destroy();
};

}  // namespace palisk
