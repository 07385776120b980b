#pragma once

#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

/// The body of every car in a race: armed, upgradable, visibly damaged, and credited with its kills.
class CarScript : public HoverVehicleScript {
public:
    CarScript();

    bool Die(DamageData& damage) override;
    void Respawn() override;
    void Repair() override;
    void Reload() override;
    void SetupEngine() override;
    void SetupArmor() override;
    void SetupHandling() override;

private:
    void InitializeSpecific() override;
    void AdaptForMobile(Material& material) const override;
    void ApplyViewPreset(bool backward) override;
    Ref<CameraScript> ViewCamera() const override { return cameraScript; }
    void ReadDebugKeys() override;
    void UpdateParts() override;
    void UpdateDamage() override;
    void AdjustRespawnPoint() override;

    void Arm();
    void Paint();
    /// Shows the named damage texture, or none.
    void SetMaterials(std::string_view textureName, float alpha);
    void ShowDestruction(Ref<SceneObject> wreck);
    Ref<VehicleScript> CreditKiller(const DamageData& damage);

    std::vector<std::shared_ptr<Material>> damageMaterials;
    Ref<SceneObject> damageReferenceObject;  // where smoke and fire come from
    bool hardBoiledRespawnOverride = false;
};

}  // namespace palisk
