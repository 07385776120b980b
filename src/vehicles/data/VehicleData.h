#pragma once

#include "controller/profile/ProfileEnums.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

class Collider;

/// A car that a player can choose, or a computer opponent. Every kart owns a copy.
struct VehicleData {
    std::string name;
    std::string displayName;
    std::string modelName = "None";  // names the template, and the child that shows the body
    int mod = 0;                     // creation index: this kart's turn for Vehicles::CanUpdate
    VehicleTypes type = VehicleTypes::Car;
    std::string script = "None";

    // The names of other records.
    std::string upgrades;
    std::string weapons;
    std::string settings;
    std::string fight;
    std::string audioSet;  // empty or "None": silent

    bool sportsCar = false;  // has exhaust flashes and their sounds
    bool hasCharacter = false;
    CharacterTypes characterType = CharacterTypes::None;
    std::string character;
    std::string characterDisplaName;
    Color characterColor;
    std::string cameraSetting = "Default";  // the body names both presets after its model
    std::string cameraBackwardSetting = "Default";
    bool isAI = false;         // built as a computer kart, whoever drives it now
    std::string tag = "None";  // "AI3", "Player6"
    std::string team = "None";

    float health = 100;
    float overrideHealth = 0;  // above 0, replaces what handling record and upgrades give
    float maxHealth = 100;
    float healthAsPercentage = 1;    // 0..1
    std::vector<float> damageSteps;  // the health below which it burns, and below which it smokes
    int damageState = 0;             // 0 whole, 1 smoking, 2 burning
    int skin = 1;
    int xp = 0;

    Vec3 boundsCenter;  // where to aim at it, as of this frame
    float radius = 0;
    Vec3 indicatorWorldPosition;
    Ref<Collider> collider;

    void Initialize() {
        maxHealth = health;
        healthAsPercentage = 1;
    }
    void SetHealth(float newHealth) {
        health = newHealth;
        healthAsPercentage = health / maxHealth;
    }
};
REFLECT(VehicleData, name, displayName, modelName, mod, type, script, upgrades, weapons, settings, fight, audioSet,
        sportsCar, hasCharacter, characterType, character, characterDisplaName, characterColor, cameraSetting,
        cameraBackwardSetting, isAI, tag, team, health, overrideHealth, maxHealth, healthAsPercentage, damageSteps,
        damageState, skin, xp, radius);

/// Upgrade levels. Only the first entry of each list counts.
struct VehicleUpgrades {
    std::string name;
    std::vector<int> engine{0, 0};    // metres per second of `maxSpeed`
    std::vector<int> armor{0, 0};     // 25 health each
    std::vector<int> handling{0, 0};  // a little more acceleration, braking and steering each
    std::vector<int> primary{0, 0};   // extra slots of ammunition
    std::vector<int> secondary{0, 0};
    std::vector<int> special{0, 0};

    /// Takes the source's levels and keeps its own name.
    void Clone(const VehicleUpgrades& source);
};
REFLECT(VehicleUpgrades, name, engine, armor, handling, primary, secondary, special);

}  // namespace palisk
