// Set-up, health, nitro and relocation. The physics step and the frame have files of their own.
#include "vehicles/body/HoverVehicleScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "combat/effects/Explosions.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/time/TimeLord.h"
#include "framework/utils/Rays.h"
#include "kart/items/ItemScript.h"
#include "kart/specials/DrillExtraScript.h"
#include "panels/game/PlayerPanelScript.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleRespawnScript.h"
#include "vehicles/drivers/VehicleRubberBandData.h"
#include "vehicles/effects/TreadScripts.h"
#include "vehicles/effects/VehicleEffects.h"
#include "vehicles/sound/VehicleSound.h"

namespace palisk {

REGISTER_CLASS(HoverVehicleScript, VehicleScript);

namespace {

constexpr float kAngularDrag = 1.3f;
constexpr int kMaxRearAxles = 4;
constexpr float kDamagePerClosingSpeed = 0.2083375f;  // health for each metre per second
constexpr float kRespawnDrop = 0.65f;                 // metres

// The ray starts `lift` metres above the position, so a point slightly under the road still finds
// it. Only the street layer counts, not cars or walls.
RayHit StreetBelow(Vec3 position, float lift) {
    return Utils::GetRayCastBelow(position + kUp * lift, Utils::kGroundRayLength, Layers::Bit(VehicleLayers::kStreet));
}

// The front pair must exist and comes first, an order PoseWheels depends on. Up to four rear axles
// are optional, but a left wheel found there demands its right one.
std::vector<Ref<SceneObject>> FindWheels(const SceneObject& root, const std::string& model) {
    std::vector wheels{root.Require(model + "Wheel_LF"), root.Require(model + "Wheel_RF")};
    for (int axle = 1; axle <= kMaxRearAxles; ++axle) {
        const Ref<SceneObject> left = root.Find(fmt::format("{}Wheel_LB{}", model, axle));
        if (left) wheels.insert(wheels.end(), {left, root.Require(fmt::format("{}Wheel_RB{}", model, axle))});
    }
    return wheels;
}

}  // namespace

void HoverVehicleScript::MeasureModel(std::shared_ptr<VehicleSettings> handling) {
    data->cameraSetting = vehicle->name;
    data->cameraBackwardSetting = vehicle->name + "Backward";
    meshRenderer = vehicle->GetComponent<MeshRenderer>();
    settings = std::move(handling);
    settings->Initialize();
    // World bounds follow the world's axes, so width, height and length are true only while the
    // model lies along them. Measure before the car is turned.
    settings->meshBounds = meshRenderer->WorldBounds();
    const Vec3 size = settings->meshBounds.Size();
    settings->width = size.x;
    settings->height = size.y;
    settings->length = size.z;
}

void HoverVehicleScript::InstantiateMaterials() {
    for (const Ref<Renderer>& renderer : Object()->GetComponentsInChildren<Renderer>(Search::All)) {
        Renderer::Materials materials = renderer->SharedMaterials();
        // An empty list gets one slot, which the loop below fills with the default material, so
        // the renderer ends up with something to draw.
        if (materials.empty()) materials.emplace_back();
        for (std::shared_ptr<Material>& material : materials) {
            if (!material) material = Material::Default();
            const std::string key = data->tag + material->AssetName();
            // One copy for each name within this vehicle: parts that shared a material still share
            // it, and damage or colour set on it does not reach the asset or other cars.
            std::shared_ptr<Material>& own = materialHolder[key];
            if (!own) {
                own = material->Copy();
                own->SetAssetName(key);
                if (Game::platform.isMobile) AdaptForMobile(*own);
            }
            material = own;
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
    const Renderer::Materials& paints = meshRenderer->SharedMaterials();
    // Takes the second material when the first is a matte one, provided there is a second.
    mainMaterial = paints[paints.size() > 1 && Contains(paints[0]->AssetName(), "Matte") ? 1 : 0];
}

void HoverVehicleScript::StartRaceTracking(bool catchesUp) {
    race = std::make_shared<VehicleRaceData>();
    race->Initialize(this);
    // Made even when catching up is off, because Drive reads its speed offset in either case.
    rubberBand = std::make_shared<VehicleRubberBandData>();
    rubberBand->Initialize(this);
    rubberBand->enabled = catchesUp;
}

void HoverVehicleScript::BuildBody() {
    const Ref<MeshCollider> hull = Object()->AddComponent<MeshCollider>();
    hull->SetSharedMesh(Object()->Require(data->modelName + "Proxy")->GetComponent<MeshRenderer>()->SharedMesh());
    hull->SetConvex(true);
    hull->material = Loader::LoadPhysicMaterial(data->isAI ? "VehicleAIPhysics_Material" : "VehiclePhysics_Material");
    data->collider = hull;

    rigidBody = Object()->AddComponent<RigidBody>();
    rigidBody->SetMass(settings->mass);
    rigidBody->angularDrag = kAngularDrag;
    rigidBody->maxAngularVelocity = kInfinity;
    rigidBody->continuous = true;  // on nitro it covers a third of its length in a step
    // Bank tilts the model from this rest pose, so it has to be stored before the first frame.
    sourceRotation = vehicle->LocalRotation();
    vehicleAdjGrip = settings->grip;
    BuildWheels();
}

void HoverVehicleScript::BuildWheels() {
    wheelsHolder = SceneObject::Create("Wheels", Object());
    wheelsHolder->SetSiblingIndex(1);

    Vec3 meanHub;
    const std::vector<Ref<SceneObject>> wheels = FindWheels(*Object(), vehicle->name);
    for (const Ref<SceneObject>& wheel : wheels) {
        const Vec3 at = wheel->LocalPosition();
        // Where the tyre meets the road, looking back: the place for spray.
        const std::string dummyName = fmt::format("{}Wheel{}_Dummy", vehicle->name, wheelList.size() + 1);
        const Ref<SceneObject> dummy = SceneObject::Create(dummyName, Object());
        dummy->SetLocalPose({at.x, 0, at.z}, wheel->LocalRotation() * Euler(0, 180, 0));
        dummy->SetLocalScale(wheel->LocalScale());

        const Ref<MeshRenderer> tyre = wheel->GetComponent<MeshRenderer>();
        // Read before the renderer may be removed below, as the radius and width are needed for
        // the springs even when no wheels are shown.
        const Vec3 half = tyre->WorldBounds().extents;
        if (settings->noWheels) tyre->DestroyComponentNow();
        // The hub sits one radius above the car's origin, whatever height the model gives the
        // wheel, so the tyre touches the plane of the origin.
        wheelList.push_back({.object = wheel, .radius = half.y, .width = 2 * half.x, .hub = {at.x, half.y, at.z}});
        meanHub += wheelList.back().hub / float(wheels.size());
        wheel->SetParent(wheelsHolder);
    }
    // Sideways the centre stays at 0, so the car does not lean. Lengthwise it is the mean of the
    // hubs: two at 1.2 and two at -1.3 give -0.05.
    rigidBody->SetCenterOfMass({0, settings->useUserDefinedComY ? settings->comY : meanHub.y, meanHub.z});
}

void HoverVehicleScript::BuildEffects() {
    effects = std::make_shared<VehicleEffects>();
    effects->Initialize(this);
    for (const Ref<TreadScript>& treads : Object()->GetComponentsInChildren<TreadScript>()) treads->Initialize(this);
    for (const auto& drill : Object()->GetComponentsInChildren<DrillExtraScript>()) drill->Initialize(this);
}

void HoverVehicleScript::OnContactBegin(const Contact& contact) {
    if (destroyed || taggedForDestruction) return;
    // Only the speed along the contact's normal counts, so scraping along costs little. Meeting
    // something head-on at 20 metres per second takes about 4.2 health.
    const float amount = std::abs(Dot(contact.relativeVelocity, contact.points[0].normal)) * kDamagePerClosingSpeed;
    if (allowDamage && contact.object->Layer() != traits.harmlessLayer) {
        DamageData damage;
        damage.type = DamageKind::Vehicle;
        damage.sender = contact.object;
        damage.target = Object();
        damage.damage = amount;
        damage.throughCollision = true;
        Damage(damage);
    }
    // Asked a second time, since the damage just dealt may have destroyed the car.
    if (destroyed) return;
    if (effects->collision) effects->SetCollisionEffect(contact, amount);
    sound->SetCollisionEffect(contact);
}

bool HoverVehicleScript::Damage(DamageData& damage) {
    if (destroyed) return false;
    // A negative amount mends, but never past full: the health share is what the bars draw.
    data->SetHealth(std::clamp(data->health - damage.damage, 0.0f, data->maxHealth));
    if (data->health <= 0) return Die(damage);
    UpdateDamage();
    return false;
}

// Sets both flags before the explosion, so contacts it brings about are ignored by OnContactBegin.
// The result may be tested for null, as ShowDestruction does.
Ref<SceneObject> HoverVehicleScript::Explode() {
    destroyed = taggedForDestruction = true;
    return Explosions::Car(data->modelName, Object());
}

bool HoverVehicleScript::IsRoundActive() {
    return Challenges::challengeData && Challenges::challengeData->state == Challenges::States::Active;
}

void HoverVehicleScript::StartRespawnTimer(float milliseconds) {
    // The timer sits on the manager's object, not on the car, so destroying the car does not take
    // it along; DestroyVehicle removes it by hand.
    vehicleRespawnScript = Vehicles::Ensure().Object()->AddComponent<VehicleRespawnScript>();
    vehicleRespawnScript->Initialize(this, milliseconds);
}

void HoverVehicleScript::Respawn() {
    // The flags and health come first: UpdateDamage picks its stage from the health, and with full
    // health it clears the wreck's look.
    destroyed = taggedForDestruction = false;
    data->SetHealth(data->maxHealth);
    UpdateDamage();
    Relocate(RelocateTypes::ClosestPoint);
    if (resetDestruction) ResetDestruction();
    effects->Reset();
}

void HoverVehicleScript::ResetDestruction() {
    resetDestruction = false;
    // A vehicle without a camera skips this but still gets normal time back.
    if (ViewCamera()) Cameras::UpdateSettings(ViewCamera(), data->cameraSetting, vehicle);
    TimeLord::ResetTime();
}

Routine HoverVehicleScript::HoldResetDestruction(float realSeconds) {
    // Counts real time, so slow motion does not lengthen the wait.
    co_await RealSeconds(realSeconds);
    ResetDestruction();
}

Routine HoverVehicleScript::HoldResetTimeLord(float realSeconds) {
    co_await RealSeconds(realSeconds);
    TimeLord::Reset();
}

void HoverVehicleScript::Nitro(VehicleNitroData boost) {
    // Must be read before `nitro` is set below: it is true only when this boost follows one that
    // is still running.
    boost.boostFov = nitro;
    if (nitro) sound->ResetNitro();
    // The old effect has to go before the new record replaces the one that holds it.
    nitroData.DestroyEffect();
    nitro = true;
    nitroData = std::move(boost);
    nitroData.Initialize(*this);
}

void HoverVehicleScript::ResetNitro() {
    // The record stays as it is; Drive ignores its boosts while this flag is false.
    nitro = false;
    std::erase(activeItems, ItemTypes::Nitro);
}

void HoverVehicleScript::AssignItem(const ItemData& item) {
    // A vehicle holds one item at a time, so the old one is removed even if the new name turns out
    // to be unknown.
    if (currentItem) currentItem->Destroy();
    // The component is looked up by name: an item called "Drill" needs a class "DrillItemScript".
    currentItem = Object()->AddComponent(item.name + "ItemScript").As<ItemScript>();
    if (!currentItem) return Debug::LogError("[CarScript] AssignItem(). No such item. Name was " + item.name);
    currentItem->Initialize(item, this);
}

void HoverVehicleScript::DestroyVehicle() {
    if (vehicleRespawnScript) vehicleRespawnScript->DestroyComponent();
    effects->Destroy();
    VehicleScript::DestroyVehicle();
}

std::pair<Vec3, Quat> HoverVehicleScript::PoseOnPath() {
    // May move the closest point, so it has to run before the ray is cast from there.
    AdjustRespawnPoint();
    const RayHit road = StreetBelow(race->closestPoint, 10);
    if (playerPanelScript) playerPanelScript->Fade("Respawn");
    controller->DisableAutoPilot(false);
    // Dropped from a little above the road, so the wheels settle on their springs. Where no street
    // is found, the bare point on the path is used.
    return {road ? road.point + kUp * kRespawnDrop : race->closestPoint,
            LookRotation(race->closestSegment->forward, race->closestSegment->up)};
}

void HoverVehicleScript::Relocate(RelocateTypes type, Ref<SceneObject> object) {
    // Without this the car would carry its old speed and spin into the new place.
    rigidBody->SetVelocity(kZero);
    rigidBody->SetAngularVelocity(kZero);
    Vec3 position = Object()->Position();
    Quat rotation = Object()->Rotation();
    const Vec3 heading = ProjectOnPlane(Object()->Forward(), kUp);

    if (type == RelocateTypes::StartPosition) {
        position = vehicleSpawnData.position;
        rotation = vehicleSpawnData.rotation;
    } else if (type == RelocateTypes::OnTop) {
        position.y += settings->height;
        // Down as the up direction lays the car on its roof, raised by its own height.
        rotation = LookRotation(heading, kDown);
    } else if (type == RelocateTypes::InPlace) {
        const RayHit road = StreetBelow(vehicle->Position(), 1);
        if (road) position = road.point;
        rotation = LookRotation(heading, road ? road.normal : kUp);
    } else if (type == RelocateTypes::ClosestPoint) {
        std::tie(position, rotation) = PoseOnPath();
    } else if (type == RelocateTypes::Object && object) {
        const RayHit road = StreetBelow(object->Position(), 1);
        position = road ? road.point : object->Position();
        rotation = object->Rotation() * Euler(90, 0, 0) * Euler(0, 180, 0);
    }

    Object()->SetPose(position, rotation);
    // The car may now be far from its last segment, so the race data has to look for the closest
    // one afresh, at once and not in the next frame.
    race->forceUpdateClosestSegment = true;
    race->UpdatePath();
}

}  // namespace palisk
