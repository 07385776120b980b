// Enums of the titles that the local profile stores by number: Vehicles::Cars and Characters::Types.
#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

// clang-format off
enum class VehicleCars {
    A7, ADP, Bison, BTOne, Bullet350, Chisai, Eagle, Evader, Giant, GTBlaze, Horse, Hound, Ichiban, Inferno, Jester,
    Juggernaut, Kodai, Drusk, Mammoth, Mantis, Meister, Tavrin, Mule, Panini, PetiteXs, Police, Rebel, Spear, Spryster,
    Stingray, Sunstorm, Taxi, Tsunami, Tumbler, Tyrant, Vice, Viper, Vulcan
};
// clang-format on
REFLECT_ENUM(VehicleCars, A7, ADP, Bison, BTOne, Bullet350, Chisai, Eagle, Evader, Giant, GTBlaze, Horse, Hound,
             Ichiban, Inferno, Jester, Juggernaut, Kodai, Drusk, Mammoth, Mantis, Meister, Tavrin, Mule, Panini,
             PetiteXs, Police, Rebel, Spear, Spryster, Stingray, Sunstorm, Taxi, Tsunami, Tumbler, Tyrant, Vice, Viper,
             Vulcan);

// The computer's drivers follow None.
// clang-format off
enum class CharacterTypes {
    None, Dusty, Calamity, Buckshot, Pepper, Marshal, Coyote, Tumbleweed, Sparks, Neon, Redline,
    Jinx, Axle, TurboTess, Glitch, Baroness, Avalanche, Fang, Compass, Boulder, Duchess, Ember
};
// clang-format on
REFLECT_ENUM(CharacterTypes, None, Dusty, Calamity, Buckshot, Pepper, Marshal, Coyote, Tumbleweed, Sparks, Neon,
             Redline, Jinx, Axle, TurboTess, Glitch, Baroness, Avalanche, Fang, Compass, Boulder, Duchess, Ember);

}  // namespace palisk
