#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Material;
class VehicleScript;

/// On the template of a tracked car: turns its cogs and scrolls its treads with its speed.
class TreadScript : public Component {
public:
    float speed = 45;  // degrees of cog in a sixtieth of a second, at `maxSpeed`

    /// The car's set-up calls this. Throws when a named child is missing.
    void Initialize(Ref<VehicleScript> car);

protected:
    struct Layout {
        const char* trackName;
        const char* cogName;  // followed by a number from 1
        int cogCount;
        Vec2 scroll;  // textures per second at `maxSpeed`
    };
    explicit TreadScript(Layout ofModel) : layout(ofModel) {}

private:
    void OnFrame() override;

    Layout layout;
    Ref<VehicleScript> carScript;
    std::shared_ptr<Material> tracksMaterial;
    std::vector<Ref<SceneObject>> cogs;
};

class TankTracksScript : public TreadScript {
public:
    TankTracksScript() : TreadScript({"TankTrackRight", "TankCog0", 8, {0, 30}}) {}
};

class PanzerTruckTracksScript : public TreadScript {
public:
    PanzerTruckTracksScript() : TreadScript({"PanzerTruckTracks", "PanzerTruckCog0", 4, {-6, 0}}) {}
};

}  // namespace palisk
