/*
 * Builds the effects that a car's switches ask for and steps them each frame from the car's state.
 * Initialize settles the switches, then attaches templates to the car and keeps their particle
 * systems in lists; a list left empty makes its loop in Update do nothing. Update reads the road
 * below on the car's turns, blends the tint from it, and hands that tint to the lights and drift
 * smoke, so the blend comes before them. Collisions, gear changes and wheel effects arrive as
 * separate calls. Destroy must run before this object goes, because the car's gear events may
 * point at it.
 */
#include "vehicles/effects/VehicleEffects.h"

#include "camera_audio/cameras/CameraScript.h"
#include "camera_audio/environment/AmbientData.h"
#include "camera_audio/environment/RealTimeReflections.h"
#include "combat/effects/ParticleHelpers.h"
#include "combat/placement/Placement.h"
#include "engine/assets/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projectors.h"
#include "framework/database/GameData.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Loader.h"
#include "framework/utils/Rays.h"
#include "kart/round/DravoChallengeData.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {

REGISTER_CLASS(VehicleEffectsSetup, Component, switches);

namespace {

constexpr float kTintBlend = 0.3f;      // share of the way, a frame
constexpr float kBoostBlend = 0.7f;     // share of the way, a frame
constexpr float kSprayingLock = 0.15f;  // of steering
constexpr float kSmokeFadeOutRate = 9;  // per second; it fades in at 1
constexpr Vec3 kWindPosition{0, 1, 2};
constexpr Vec3 kProjectorPosition{0, 2.5f, 0};

/// The model's own template, else the one that all cars share.
std::string OwnOrShared(const std::string& own, std::string_view sharedName) {
    // The lookup needs the "Prefabs/" folder in front, while the path handed back goes without it,
    // like the other template paths here.
    const bool hasOwn = bool(Resources::Find<ObjectTemplate>(fmt::format("Prefabs/Effects/{}_Prefab", own)));
    return hasOwn ? fmt::format("Effects/{}_Prefab", own) : fmt::format("Effects/Car/{}_Prefab", sharedName);
}

Ref<ParticleSystem> SystemOfChild(Ref<SceneObject> effect, int index) {
    return effect->Child(index)->GetComponent<ParticleSystem>();
}

}  // namespace

std::string VehicleEffects::TemplateOfKind(std::string_view name) const {
    return fmt::format("Effects/{0}/{0}{1}_Prefab", ToString(vehicleScript->data->type), name);
}

void VehicleEffects::Initialize(Ref<HoverVehicleScript> car) {
    vehicleScript = car;
    if (const auto setup = car->GetComponent<VehicleEffectsSetup>()) {
        // Assigning through the base type replaces the switches and leaves the other fields alone.
        // It comes before the builders, which depend on them.
        static_cast<VehicleEffectSwitches&>(*this) = setup->switches;
    }
    effectObject = SceneObject::Create("Effects", car->Object());
    effectObject->SetSiblingIndex(2);
    const auto wheels = Dummies::FindSeries(car->Object(), car->vehicle->name, "Wheel");
    // Drops the first two dummies, so the model needs at least two; with four, the third and
    // fourth remain.
    wheelDummies.assign(wheels.begin() + 2, wheels.end());

    if (lightManager) CollectMaterials();
    if (collision) BuildCollision();
    if (shadow) groundShadow.Build(*car, effectObject, shadowType);
    if (shadowProjector) BuildProjectorShadow();
    if (nitroEffects) BuildNitroBursts();
    if (car->data->sportsCar) BuildExhaust();
    if (!car->data->isAI) BuildWind();
    skidTrails.Build(*car, rearWheelsOnly);
    if (driftSmoke) BuildDriftSmoke();
    if (wheelParticles) BuildSpray();
    if (reflections) {
        car->vehicle->AddComponent<RealTimeReflections>()->Initialize(car->vehicle, effectObject,
                                                                      {groundShadow.shadowObject});
    }
    const std::shared_ptr<AmbientData>& ambient = DravoChallengeData::Current().ambientData;
    // Without ambient data the car counts as driving by day, so its lights start off.
    if (lightEffects) lights.Build(*car, !ambient || ambient->day);
}

void VehicleEffects::BuildCollision() {
    collisionEffect = SystemOfChild(Dummies::Attach(TemplateOfKind("CollisionEffect"), effectObject), 0);
    bumpData = GameData::Get<VehiclePenaltyData>("Bump");
    bumpData.Initialize();
}

void VehicleEffects::CollectMaterials() {
    for (const Ref<MeshRenderer>& renderer : vehicleScript->Object()->GetComponentsInChildren<MeshRenderer>()) {
        if (Contains(renderer->Object()->name, "Proxy")) continue;
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
            if (material && std::ranges::count(materials, material) == 0) materials.push_back(material);
        }
    }
    // BlendTint writes on a change alone. On a white road with the starting boost nothing changes,
    // and the materials would keep their own values without this.
    WriteTint();
}

void VehicleEffects::BuildProjectorShadow() {
    const Ref<SceneObject> object = SceneObject::Create("ShadowProjector", vehicleScript->Object());
    object->SetLocalPosition(kProjectorPosition);
    const Ref<ProjectorShadow> projector = object->AddComponent<ProjectorShadow>();
    projector->target = vehicleScript->Object();
    // Half the diagonal of the bounds, which reaches the corners at any turn of the car: extents
    // of 1, 0.5 and 2 give about 2.3.
    projector->radius = Length(vehicleScript->settings->meshBounds.extents);
    projector->fadeTexture = Loader::LoadTexture("Effects/ProjectorBlackPixel_Texture");
    projector->textureSize = 128;
    Ref<SceneObject> sun = SceneObject::FindInScene("Directional Light");
    if (!sun && Light::Sun()) sun = Light::Sun()->Object();
    object->AddComponent<ShadowCastPosition>()->lightTransform = sun;
}

void VehicleEffects::BuildNitroBursts() {
    const std::string& model = vehicleScript->vehicle->name;
    const std::string path = OwnOrShared(fmt::format("{0}/{0}NitroEffect", model), "CarNitroEffect");
    for (const Ref<SceneObject>& dummy : Dummies::FindSeries(vehicleScript->Object(), model, "Nitro")) {
        const Ref<SceneObject> effect = Dummies::Attach(path, dummy);
        dummy->SetParent(effectObject);
        // The template's first three children must carry particle systems: two that emit as long
        // as nitro lasts, and a third played once at its start.
        nitroBursts.insert(nitroBursts.end(), {SystemOfChild(effect, 0), SystemOfChild(effect, 1)});
        nitroShockwaves.push_back(SystemOfChild(effect, 2));
    }
}

// Uses the nitro dummies whether or not nitro effects are built. The two subscriptions point at
// this object until Destroy removes them.
void VehicleEffects::BuildExhaust() {
    for (const auto& dummy : Dummies::FindSeries(vehicleScript->Object(), vehicleScript->vehicle->name, "Nitro")) {
        exhaustShifts.push_back(Dummies::Attach("Effects/Car/ExhaustShift_Prefab", dummy));
    }
    vehicleScript->OnGearUp.Add(this, &VehicleEffects::FlashExhaust);
    vehicleScript->OnGearDown.Add(this, &VehicleEffects::FlashExhaust);
}

void VehicleEffects::BuildWind() {
    const Ref<SceneObject> wind = Dummies::Attach("Effects/Kart/KartNitroWindEffect_Prefab", effectObject);
    wind->SetLocalPosition(kWindPosition);
    windEffectSystem = wind->GetComponentInChildren<ParticleSystem>();
    windEffectSystem->emission = false;
    // Kept because UpdateWind overwrites the rate each frame; scaling the current rate instead
    // would compound.
    windRate = windEffectSystem->rateOverDistance;
}

void VehicleEffects::BuildDriftSmoke() {
    for (const VehicleWheel& wheel : vehicleScript->wheelList) {
        const Ref<SceneObject> smoke = Dummies::Attach("Effects/Car/WheelDrift_Prefab", effectObject);
        smoke->name = Split(wheel.object->name, '_')[0] + "WheelDrift_Prefab";
        smoke->SetPosition(wheel.object->Position());
        // One entry a wheel, in the order of wheelList: UpdateDriftSmoke pairs the two by index.
        driftSmokeObjects.push_back({smoke->GetComponentInChildren<ParticleSystem>()});
        driftSmokeObjects.back().system->emission = false;
    }
}

void VehicleEffects::BuildSpray() {
    for (const Ref<SceneObject>& dummy : wheelDummies) {
        dummy->SetParent(effectObject);
        wheelTurnParticles.push_back(SystemOfChild(Dummies::Attach(TemplateOfKind("WheelTurnEffect"), dummy), 0));
    }
}

void VehicleEffects::Update(bool drift, bool brake) {
    const HoverVehicleScript& car = *vehicleScript;
    // Between the car's turns the tint keeps blending towards the last colour read, so it changes
    // smoothly although the road is sampled less often.
    bool tints = lightManager;
    if (Vehicles::CanUpdate(car.data->mod)) {
        // From the hubs: the model's origin is at road level, and under the road whenever the springs are pressed.
        const float lift = car.wheelList[0].radius;
        rayCastHit = Utils::GetRayCastBelow(car.vehicle->Position() + kUp * lift, Utils::kGroundRayLength,
                                            Layers::Bit(VehicleLayers::kStreet));
        // Takes the lift off again, so the distance counts from the model's origin. With a radius
        // of 0.4, a hit at 0.45 gives 0.05, and one at 0.3 gives 0 rather than a negative
        // distance.
        rayCastHit.distance = std::max(0.0f, rayCastHit.distance - lift);
        if (lightManager) tints = ReadRoadLight();
        const bool sprays = std::abs(car.controller->horAxis) >= kSprayingLock;
        for (const Ref<ParticleSystem>& spray : wheelTurnParticles) spray->emission = sprays;
    }
    if (tints) BlendTint();
    if (lightEffects) lights.Update(brake, currentColor);
    groundShadow.Update(car, rayCastHit);
    skidTrails.Update(car, drift);
    if (windEffectSystem) UpdateWind();
    UpdateDriftSmoke(drift);
    UpdateTilt();
    UpdateNitroBursts();
}

bool VehicleEffects::ReadRoadLight() {
    // True lets the blend go on. With no road below, or one without a renderer or material, it
    // heads for the previous target.
    if (!rayCastHit) return true;
    if (!rayCastHit.collider.As<MeshCollider>()) return false;
    const Ref<MeshRenderer> road = rayCastHit.object->GetComponent<MeshRenderer>();
    const std::shared_ptr<Material> hitMaterial = road ? road->SharedMaterial() : nullptr;
    if (!hitMaterial) return true;
    const std::shared_ptr<Texture> lightMap = hitMaterial->GetTexture("_LightMap");
    if (!lightMap || lightMap->GetKind() != Texture::Kind::Picture) return false;
    // The light map is read by the mesh's second texture coordinates, which is why other colliders
    // were turned away above. On a map 512 wide, 0.25 picks column 128.
    const Vec2 uv = rayCastHit.SecondUv();
    targetColor = lightMap->GetPixel(int(uv.x * lightMap->Width()), int(uv.y * lightMap->Height()));
    // A material without this property leaves the last multiplier in force. Values above 1.3 are
    // cut to it.
    if (hitMaterial->HasProperty("_Boost"))
        boostMultiplier = std::min(maxBoostMultiplier, hitMaterial->GetFloat("_Boost"));
    return true;
}

// Goes part of the way each call, so the pace follows the frame rate. A channel at 1 heading for 0
// passes 0.7 and 0.49; a boost at 1.3 heading for 1 passes 1.09 and 1.027.
void VehicleEffects::BlendTint() {
    const Color color = Lerp(currentColor, targetColor, kTintBlend);
    const float boost = Lerp(currentBoostMultiplier, boostMultiplier, kBoostBlend);
    if (color == currentColor && boost == currentBoostMultiplier) return;
    currentColor = color;
    currentBoostMultiplier = boost;
    WriteTint();
}

void VehicleEffects::WriteTint() {
    for (const std::shared_ptr<Material>& material : materials) {
        material->SetColor("_Color", currentColor);
        material->SetColor("_LightColor", currentColor);
        material->SetFloat("_Boost", currentBoostMultiplier);
    }
}

void VehicleEffects::UpdateWind() {
    const HoverVehicleScript& car = *vehicleScript;
    windEffectSystem->rateOverDistance = windRate * std::max(0.0f, car.settings->currentSpeedPerc);
    windEffectSystem->emission =
        car.nitro && car.cameraScript && car.cameraScript->cameraData->state == CameraStates::Car;
}

void VehicleEffects::UpdateDriftSmoke(bool drift) {
    for (std::size_t i = 0; i < driftSmokeObjects.size(); ++i) {
        auto& [system, alpha] = driftSmokeObjects[i];
        const bool smokes = drift && vehicleScript->wheelList[i].onGround;
        // A full fade in takes a second, a full fade out a ninth of one. At 60 frames a second,
        // smoke at 0.6 loses 0.15 a frame and is gone after about four.
        alpha = Clamp01(alpha + Time::Delta() * (smokes ? 1 : -kSmokeFadeOutRate));
        system->emission = alpha > 0;
        system->startColor = currentColor.WithAlpha(std::abs(vehicleScript->settings->currentSpeedPerc) * alpha);
    }
}

void VehicleEffects::UpdateTilt() {
    if (!bumpData.enabled) return;
    VehicleSettings& settings = *vehicleScript->settings;
    // The result claims the car's z banking. Once it is false the override is lifted, and
    // bankingVector keeps its last z.
    settings.bankingOverride[2] = bumpData.Update();
    if (settings.bankingOverride[2]) settings.bankingVector.z = bumpData.currentValue;
}

void VehicleEffects::UpdateNitroBursts() {
    const bool nitro = vehicleScript->nitro;
    for (const Ref<ParticleSystem>& burst : nitroBursts) burst->emission = nitro;
    // The exchange stands first so that the stored state is updated on each call. The shock waves
    // play on the frame nitro turns on, and not again while it stays on.
    if (std::exchange(previousNitroState, nitro) || !nitro) return;
    for (const Ref<ParticleSystem>& shockwave : nitroShockwaves) shockwave->Play();
}

void VehicleEffects::FlashExhaust() {
    for (const Ref<SceneObject>& flash : exhaustShifts) ObjectExtensions::PlayInChildren(flash);
}

void VehicleEffects::SetCollisionEffect(const Contact& contact, float damage) {
    const int layer = contact.object->Layer();
    if (layer != VehicleLayers::kVehicles && layer != VehicleLayers::kWalls) return;
    bumpData.Reset();
    // Starts from the source value, so repeated hits don't compound. Damage of 0.4 gives 0.4 of
    // the full start value, and 3 gives the full one.
    bumpData.startvalue = bumpData.sourceStartValue * std::min(1.0f, damage);
    bumpData.Start();
    collisionEffect->EmitAt(contact.points[0].point);
}

void VehicleEffects::AddWheelEffect(std::string_view name) {
    const std::string path = OwnOrShared(fmt::format("{}/{}", vehicleScript->vehicle->name, name), name);
    for (const Ref<SceneObject>& dummy : wheelDummies) {
        const Ref<SceneObject> effect = Dummies::Attach(path, dummy);
        effect->AddComponent<DestroyOnParticlesDone>();
        ObjectExtensions::PlayInChildren(effect);
    }
}

void VehicleEffects::DestroyDriftSmoke() {
    for (Smoke& smoke : driftSmokeObjects) smoke.system->Object()->Destroy();
    // Update still runs over this list, so the destroyed systems must leave it.
    driftSmokeObjects.clear();
}

void VehicleEffects::Destroy() {
    vehicleScript->OnGearUp.RemoveAll(this);
    vehicleScript->OnGearDown.RemoveAll(this);
    skidTrails.Destroy();
}

}  // namespace palisk
