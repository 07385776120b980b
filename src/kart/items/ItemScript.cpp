#include "kart/items/ItemScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/database/GameDataBase.h"
#include "framework/game/Game.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(ItemScript, Component);
REGISTER_DATA_LIST(ItemData, itemData);

namespace {
constexpr int kComputerPatience = 34;  // frames for which the computer holds an item, on average
}

void ItemScript::Initialize(const ItemData& record, Ref<VehicleScript> kart) {
    itemData = record;
    vehicleScript = kart;
    isAI = !Vehicles::IsUserController(kart->controller->type);
}

void ItemScript::OnFrame() {
    if (Game::state.paused) return;
    if (isAI) return UpdateAI();
    if (vehicleScript->controller->use) Use();
}

void ItemScript::UpdateAI() {
    if (Random::Range(0, kComputerPatience) == kComputerPatience - 1) Use();
}

void ItemScript::Use() {
    PlayNearby("Interface/UseItemWoosh", Object());
    Act();
    if (--itemData.amount == 0) Destroy();
}

void ItemScript::Destroy() {
    SetEnabled(false);  // a replaced item must not be used in the frame that it has left
    DestroyComponent();
}

void ItemScript::PlayNearby(std::string_view sound, Ref<SceneObject> emitter, float volume) {
    Audio::PlaySFX3D(sound, emitter, volume, 0, kSoundMinDistance, kSoundMaxDistance);
}

}  // namespace palisk
