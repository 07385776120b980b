/*
 * Turns a kart's entry into a trigger into a hit reaction or a boost. Both zones list the karts
 * they have acted on and strike a kart off when it leaves, so one that stays inside is not served
 * twice. The penalizer can also run out, by entries or by time, and being disabled makes it ready
 * for use again. Either zone can take its place from its parent's mesh through Fit.
 */
#include "kart/penalties/Zones.h"

#include "combat/RecordTable.h"
#include "engine/render/MeshRenderer.h"
#include "kart/penalties/KartFeedback.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/effects/VehicleEffects.h"

namespace palisk {

REGISTER_CLASS(VehiclePenalizerScript, Component, penalty, radius, sphereCollider, active, type, amount, duration,
               alwaysShowEffects, impact, wheelEffect, forceSkidMarks, skidMarkType, approachSizeAndPosition);
REGISTER_CLASS(VehiclePowerizerScript, Component, power, impact, boxCollider, approachSizeAndPosition);

namespace {

constexpr float kPadHeight = 3;  // metres, at least

/// Names the zone and lays it over its parent's mesh, whose bounds it returns. The request stays open while there is a
/// parent without a mesh.
std::optional<Bounds> Fit(SceneObject& zone, const char* name, bool& request) {
    if (!request) return {};
    zone.name = name;
    const Ref<SceneObject> parent = zone.Parent();
    const Ref<MeshRenderer> renderer = parent ? parent->GetComponent<MeshRenderer>() : nullptr;
    request = parent && !renderer;
    if (!renderer) return {};
    zone.SetPose(renderer->WorldBounds().center, parent->Rotation());
    return renderer->WorldBounds();
}

}  // namespace

void VehiclePenalizerScript::OnCreate() {
    // These copies are what OnDisable restores: a Limited zone created with 3 entries has 3 again
    // after it was used up and switched off.
    sourceAmount = amount;
    sourceDuration = duration;
    if (const auto bounds = Fit(*Object(), "VehiclePenalizer", approachSizeAndPosition))
        radius = Length(bounds->extents);
}

void VehiclePenalizerScript::OnDisable() {
    active = true;
    amount = sourceAmount;
    duration = sourceDuration;
    penalizedVehicles.clear();
    excludeVehicles.clear();
}

void VehiclePenalizerScript::OnFrame() {
    if (type != Types::TimeLimited || !active) return;
    Time::CountDown(duration);
    active = duration > 0;
}

void VehiclePenalizerScript::SetOwner(Ref<VehicleScript> vehicle, bool ignoreNitroOnce) {
    owner = vehicle;
    // The exclusion lasts until the zone is disabled, so a zone that is used again needs a new
    // call for its owner to be spared.
    excludeVehicles.push_back(vehicle);
    excludeNitroOnHit = ignoreNitroOnce;
}

bool VehiclePenalizerScript::CanPenalize(Ref<VehicleScript> vehicle) {
    // Refusals come before the flag is read below, so an owner or a shielded kart does not use up
    // the one-time exception.
    if (!vehicle || Holds(excludeVehicles, vehicle) || Holds(penalizedVehicles, vehicle)) return false;
    if (vehicle->HasActiveItem(ItemTypes::Shield)) return false;
    // The exchange runs first and clears the flag even when the kart has no nitro. From then on, a
    // kart with nitro falls through to the list of mild reactions.
    if (std::exchange(excludeNitroOnHit, false) || !vehicle->HasActiveItem(ItemTypes::Nitro)) return true;
    using enum VehiclePenalties;
    return penalty != Spin && penalty != SlowDown && penalty != FullStop;
}

void VehiclePenalizerScript::OnKartEnter(Ref<VehicleScript> kart) {
    if (!active) return;
    // Asked once and kept: a second call after the kart is listed would say no, and the one-time
    // flag would be gone.
    const bool caught = CanPenalize(kart);
    if (caught) {
        kart->AddPenalty(penalty);
        penalizedVehicles.push_back(kart);
        KartFeedback::TriggerDriver(owner, "Yeah");
        OnPenalized();
    }
    if (caught || alwaysShowEffects) ShowEffects(*kart);
    if (type == Types::Limited && --amount <= 0) active = false;
}

void VehiclePenalizerScript::ShowEffects(const VehicleScript& kart) const {
    KartFeedback::ShowImpact(kart, impact);
    if (!IsNamed(wheelEffect)) return;
    kart.effects->AddWheelEffect(wheelEffect);
    if (forceSkidMarks) kart.effects->ForceSkidMarks(skidMarkType);
}

void VehiclePenalizerScript::OnKartExit(Ref<VehicleScript> kart) {
    // Only a kart that was penalized leaves marks on its way out. The exit is handled even when
    // the zone has run out, so the list stays right.
    if (std::erase(penalizedVehicles, kart) > 0 && forceSkidMarks) kart->effects->ForceSkidMarks(skidMarkType);
}

void VehiclePowerizerScript::OnCreate() {
    const auto bounds = Fit(*Object(), "VehiclePowerizer", approachSizeAndPosition);
    if (!bounds) return;
    Object()->Rotate({90, 0, 0});
    if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
    // The maximum is taken for each axis, and only the upward one has a lower limit: a flat mesh
    // of 8 by 0.2 by 4 gets a box of 8 by 3 by 4.
    boxCollider->SetSize(glm::max(bounds->Size(), kUp * kPadHeight));
    boxCollider->SetCenter(kUp * (kPadHeight / 2));
}

void VehiclePowerizerScript::OnDisable() {
    powerizedVehicles.clear();
    excludeVehicles.clear();
}

void VehiclePowerizerScript::OnKartEnter(Ref<VehicleScript> kart) {
    // An excluded kart is not listed either, so it gets its boost on the next entry once the
    // exclusion is lifted.
    if (Holds(excludeVehicles, kart) || Holds(powerizedVehicles, kart)) return;
    kart->AddPower(power);
    powerizedVehicles.push_back(kart);
    KartFeedback::ShowImpact(*kart, impact);
}

}  // namespace palisk
