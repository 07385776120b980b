#pragma once

#include "kart/weapons/VehicleWeapons.h"

namespace palisk::Mounts {

inline constexpr int kMostPerSide = 10;

struct Side {
    std::string_view location;
    std::string_view title;  // as in a marker's name
    VehicleWeapons::Names VehicleWeapons::*weapons;
};

/// In the order in which mounts are baked and armed.
inline constexpr Side kSides[] = {
    {"front", "Front", &VehicleWeapons::front},
    {"rear", "Rear", &VehicleWeapons::rear},
    {"left", "Left", &VehicleWeapons::left},
    {"right", "Right", &VehicleWeapons::right},
    {"top", "Top", &VehicleWeapons::top},
    {"bottom", "Bottom", &VehicleWeapons::bottom},
    {"special", "Special", &VehicleWeapons::special},
};

/// Empty when the kart that shows this model has no such marker. Numbers start at 1.
Ref<SceneObject> FindMarker(Ref<SceneObject> model, const Side& side, int number);

}  // namespace palisk::Mounts
