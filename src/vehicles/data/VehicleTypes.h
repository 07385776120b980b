// The enums and layers that all kart code shares. The managers have the enums as nested names too.
#pragma once

#include "engine/core/Reflection.h"
#include "framework/game/VehicleControllers.h"

namespace palisk {

/// The names, as spelt, build template paths and driver class names.
enum class VehicleTypes { Unkown, Car, Kart, Helicopter };
REFLECT_ENUM(VehicleTypes, Unkown, Car, Kart, Helicopter);

/// Hit reactions. Each name, with "Script", is the class of its component.
enum class VehiclePenalties { None, Spin, SlowDown, FullStop, FullStopJump, FullStopFlip, FullStopSpin };
REFLECT_ENUM(VehiclePenalties, None, Spin, SlowDown, FullStop, FullStopJump, FullStopFlip, FullStopSpin);

enum class VehiclePowers { None, Nitro, NitroSmall };
REFLECT_ENUM(VehiclePowers, None, Nitro, NitroSmall);

// clang-format off
enum class ItemTypes {
    Nitro, WaterDrop, HoneySplat, Horn, Flower, WaterBalloon, Rocket, OilSpil, Tornado, Hammer, Block, HomingBomb, Shield
};
// clang-format on
REFLECT_ENUM(ItemTypes, Nitro, WaterDrop, HoneySplat, Horn, Flower, WaterBalloon, Rocket, OilSpil, Tornado, Hammer,
             Block, HomingBomb, Shield);

namespace VehicleLayers {
inline constexpr int kVehicles = 12;
inline constexpr int kWalls = 14;   // the invisible road edges
inline constexpr int kStreet = 16;  // all that wheels can stand on
}  // namespace VehicleLayers

}  // namespace palisk
