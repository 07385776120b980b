#pragma once

#include "framework/textdata/DicEntry.h"

namespace palisk {

/// The kart title's tuning texts, read once. A missing text leaves its dictionary empty.
struct SharedData {
    static inline Dictionary shared;  // the sets "Weapons", "SpecialWeapons", "Turrets", "Physics", ...
    static inline Dictionary challenges;
    static inline Dictionary vehicles;
    static inline bool initialized = false;

    static void Initialize();
};

}  // namespace palisk
