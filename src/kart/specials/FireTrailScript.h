#pragma once

#include "kart/specials/SpecialWeaponScript.h"

namespace palisk {

class FireTrail;
class HoverVehicleScript;
class Material;

/// A special that holds the kart in its nitro state while both rear wheels lay a wall of flames. They hurt nobody.
class FireTrailScript : public SpecialWeaponScript {
public:
    FireTrailScript() : SpecialWeaponScript(HandOver::None) {}

private:
    static constexpr float sourceTimePerFrame = 0.0625f;  // seconds that each row of the flame picture shows
    static constexpr Vec2 offset{0, 0.0625f};             // one row
    static constexpr float sourceIntensityDelay = 1;      // seconds over which the flames die down

    struct Trail {
        Ref<FireTrail> mesh;
        std::size_t wheel = 0;
        int lastIndex = -1;
    };

    void Activate() override;
    void Deactivate() override;
    void UpdateActive() override;
    void UpdateCoolDown() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// On the first use.
    void BuildTrails();
    void AddMarks();
    void UpdateFireTrails();
    /// Gathers every mark at the wheels, so that nothing old shows.
    void ResetTrails();

    Ref<HoverVehicleScript> carScript;
    Ref<SceneObject> holder;
    std::vector<Trail> trails;
    std::shared_ptr<Material> fireTrailMaterial;
    WeaponSound weaponSFX;
    WeaponSound weaponBurstSFX;
    float timePerFrame = sourceTimePerFrame;
    float intensity = 1;  // of new marks
    float intensityDelay = sourceIntensityDelay;
};

}  // namespace palisk
