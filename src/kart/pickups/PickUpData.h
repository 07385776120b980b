#pragma once

#include "engine/core/Curve.h"
#include "framework/database/GameDataObject.h"

namespace palisk {

/// A Detonator gives nothing, and so is never collected.
enum class PickUpTypes { Nitro, Cash, Repair, Ammo, HiddenPackage, Detonator, Item };
REFLECT_ENUM(PickUpTypes, Nitro, Cash, Repair, Ammo, HiddenPackage, Detonator, Item);

/// Who may collect, by who is driving at that moment.
enum class PickUpBy { All, User, AI };
REFLECT_ENUM(PickUpBy, All, User, AI);

/// One kind of pick-up and, once copied, one token on the road.
struct PickUpData {
    std::string name;
    std::string prefab = "None";  // in "PickUps/", without its "_Prefab"
    PickUpTypes type = PickUpTypes::Nitro;
    PickUpBy pickUpBy = PickUpBy::All;
    bool pickedUp = false;
    int value = 0;  // money, for Cash
    Vec3 position;
    float yOffset = 1;               // metres that the token is moved along all three axes
    bool hasAnimation = false;       // bobs and spins
    float yAnimationOffset = 0.35f;  // metres
    float animationSpeed = 2;        // radians per second
    float rotationOffset = -15;      // degrees of tilt
    float rotateSpeed = 90;          // degrees per second
    bool respawn = false;
    float respawnTime = 0.1f;  // seconds left
    float sourceRespawnTime = 0.1f;
    bool animateIn = true;  // is growing
    Curve animateInCurve;
    float animateInTime = 0;      // seconds
    float animateInDuration = 1;  // seconds
    std::string SFX;
    std::string effectTemplate;  // in "Effects/PickUps/", with its "_Prefab"
    bool parentToTarget = true;  // the effect rides with the car

    void Initialize() {
        pickedUp = false;
        sourceRespawnTime = respawnTime;
    }
};
REFLECT(PickUpData, name, prefab, type, pickUpBy, value, position, yOffset, hasAnimation, yAnimationOffset,
        animationSpeed, rotationOffset, rotateSpeed, respawn, respawnTime, animateIn, animateInCurve, animateInDuration,
        SFX, effectTemplate, parentToTarget);

/// The resource "PickUpsData".
class PickUpsData : public GameDataObject {
public:
    std::vector<PickUpData> pickUps;
};

}  // namespace palisk
