#pragma once

namespace palisk {

/// The start class, which the game root finds by the title's name.
class PaliskAir {
public:
    /// With the controller service on, its ready event starts the scene flow instead.
    static void Start();
};

}  // namespace palisk
