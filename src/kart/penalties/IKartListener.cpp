#include "kart/penalties/IKartListener.h"

#include "vehicles/body/VehicleScript.h"

namespace palisk {

void IKartListener::OnTriggerEnter(Ref<Collider> other) {
    const Ref<VehicleScript> kart = other ? other->GetComponent<VehicleScript>() : nullptr;
    // An earlier report of the same step may have wrecked it.
    if (kart && kart->Object()->IsActive()) OnKartEnter(kart);
}

void IKartListener::OnTriggerExit(Ref<Collider> other) {
    if (const Ref<VehicleScript> kart = other ? other->GetComponent<VehicleScript>() : nullptr) OnKartExit(kart);
}

}  // namespace palisk
