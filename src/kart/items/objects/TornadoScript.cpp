/*
 * Spins the whirlwind's child object each frame and destroys the whole object once its lifetime
 * has run down; Initialize must come before the first frame, because it finds the child that
 * OnFrame turns.
 */
#include "kart/items/objects/TornadoScript.h"

#include "kart/items/Items.h"
#include "kart/penalties/Zones.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(TornadoScript, Component);

namespace {
constexpr float kSpinSpeed = 900;  // degrees per second
}

void TornadoScript::Initialize(Ref<VehicleScript> owner) {
    tornado = Object()->Require("ItemTornado");
    Items::Toss(Object(), owner->Object()->Position());
    GetComponent<VehiclePenalizerScript>()->SetOwner(owner, false);
}

void TornadoScript::OnFrame() {
    tornado->Rotate(kUp * (kSpinSpeed * Time::Delta()));
    if (Time::CountDown(lifeTime)) Object()->Destroy();
}

}  // namespace palisk
