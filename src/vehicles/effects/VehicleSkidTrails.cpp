/*
 * Lays skid marks under a car's wheels while it drifts, or for a short time after Force. Build
 * makes one strip for each marked wheel, and Update then extends the strips of the wheels that
 * touch the ground. Each strip keeps the index of its last mark, which joins the next mark to it;
 * kNoTrail starts a new trail.
 */
#include "vehicles/effects/VehicleSkidTrails.h"

#include "combat/effects/Effects.h"
#include "engine/render/Renderer.h"
#include "framework/database/GameData.h"
#include "framework/resources/Loader.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/Dummies.h"

namespace palisk {

void VehicleSkidTrails::Build(const HoverVehicleScript& car, bool rearWheelsOnly) {
    const std::string& model = car.vehicle->name;
    skidmarkParent = SceneObject::Create(model + "Skidmarks", Effects::Parent());
    const std::shared_ptr<Material> material = Loader::LoadMaterial("Effects/Skidmarks_Material", true);
    material->SetAssetName(model + "Skidmarks_Material");

    // Rear wheels are taken to be the last two in the list: with four wheels the loop covers 2 and
    // 3. The strip stores the wheel's index, since its own place in strips may differ.
    for (std::size_t wheel = rearWheelsOnly ? car.wheelList.size() - 2 : 0; wheel < car.wheelList.size(); ++wheel) {
        const Ref<SceneObject> strip = Dummies::Attach("Effects/Car/SkidMark_Prefab", skidmarkParent);
        strip->name = Split(car.wheelList[wheel].object->name, '_')[0] + "SkidMark_Prefab";
        strips.push_back({wheel, strip->AddComponent<Skidmarks>()});
        strips.back().marks->markWidth = car.wheelList[wheel].width;
        strip->GetComponent<Renderer>()->SetSharedMaterial(material);
    }
    forcedCurveData = GameData::Get<AnimationCurveData>("ForcedSkidMark").curve;
}

void VehicleSkidTrails::Update(const HoverVehicleScript& car, bool drift) {
    float intensity = 1;
    if (forcedSkidMarksDuration > 0) {
        const bool over = Time::CountDown(forcedSkidMarksDuration);
        // The curve is read from the share that is left, so it runs from 1 down to 0: 0.35 s left
        // reads it at 0.5.
        intensity = forcedCurveData.Evaluate(forcedSkidMarksDuration / kForcedTime);
        if (over) skidMarkType = Skidmarks::Types::Default;
    } else if (!drift) {
        return EndTrails();
    }
    for (Strip& strip : strips) {
        const VehicleWheel& wheel = car.wheelList[strip.wheel];
        const Vec3 tread = wheel.object->Position() + kDown * wheel.radius;
        // A wheel in the air loses its index, so no mark is drawn across the gap when it lands.
        strip.lastIndex = wheel.onGround ? strip.marks->AddSkidMark(tread, wheel.contactNormal, intensity,
                                                                    strip.lastIndex, skidMarkType)
                                         : Skidmarks::kNoTrail;
    }
}

void VehicleSkidTrails::Force(Skidmarks::Types type) {
    // The type holds until the countdown in Update ends and puts Default back. Another call during
    // that time starts the full 0.7 s again.
    skidMarkType = type;
    forcedSkidMarksDuration = kForcedTime;
}

void VehicleSkidTrails::EndTrails() {
    for (Strip& strip : strips) strip.lastIndex = Skidmarks::kNoTrail;
}

void VehicleSkidTrails::Destroy() {
    strips.clear();
    if (skidmarkParent) skidmarkParent->Destroy();
}

}  // namespace palisk
