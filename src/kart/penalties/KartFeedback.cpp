/*
 * Passes what happens to a kart on to its driver figure, to the camera shake and to the impact
 * effects, and keeps no state of its own.
 */
#include "kart/penalties/KartFeedback.h"

#include "camera_audio/cameras/Cameras.h"
#include "combat/RecordTable.h"
#include "combat/effects/Effects.h"
#include "combat/effects/Impacts.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/effects/VehicleCharacterData.h"

namespace palisk::KartFeedback {

constexpr float kShakeReach = 100;  // metres

void TriggerDriver(Ref<VehicleScript> kart, std::string_view trigger) {
    if (kart && kart->characterData) kart->characterData->SetTrigger(trigger);
}

void ShakeView(const VehicleScript& kart, float seconds, float power) {
    if (!kart.cameraScript) return;
    const Ref<SceneObject> camera = kart.cameraScript->Object();
    // The shake sits at the kart's own camera and points backwards, against the view, so it is
    // centred on whoever watches this kart.
    Cameras::AddShake(camera->Position(), seconds, -camera->Forward(), power, kShakeReach);
}

void ShowImpact(const VehicleScript& kart, std::string_view impact) {
    if (IsNamed(impact)) Impacts::Create(impact, HitData::At(kart.Object()->Position(), Effects::Parent()));
}

}  // namespace palisk::KartFeedback
