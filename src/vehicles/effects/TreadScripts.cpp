/*
 * Drives a tracked car's cogs and tread texture from one measure, the car's share of top speed
 * times the frame's time, once Initialize has found the parts named by the subclass's layout.
 */
#include "vehicles/effects/TreadScripts.h"

#include "engine/render/Renderer.h"
#include "framework/utils/ObjectSearch.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(TreadScript, Component, speed);
REGISTER_CLASS(TankTracksScript, TreadScript);
REGISTER_CLASS(PanzerTruckTracksScript, TreadScript);

void TreadScript::Initialize(Ref<VehicleScript> car) {
    tracksMaterial = Utils::RequireChild(Object(), layout.trackName)->GetComponent<Renderer>()->SharedMaterial();
    for (int number = 1; number <= layout.cogCount; ++number) {
        cogs.push_back(Utils::RequireChild(Object(), layout.cogName + std::to_string(number)));
    }
    // Set last, so a missing child that throws above leaves OnFrame idle.
    carScript = car;
}

void TreadScript::OnFrame() {
    if (!carScript) return;
    const float travel = carScript->settings->currentSpeedPerc * Time::Delta();
    for (const Ref<SceneObject>& cog : cogs) cog->Rotate({travel * speed * 60, 0, 0});
    // The fraction keeps the offset from 0 to below 1: 0.9 plus 0.5 gives 0.4.
    tracksMaterial->SetTextureOffset("_MainTex",
                                     glm::fract(tracksMaterial->GetTextureOffset() + layout.scroll * travel));
}

}  // namespace palisk
