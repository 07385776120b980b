#pragma once

#include "engine/physics/Contact.h"

namespace palisk {

class VehicleScript;

/// Hears of the karts that drive through a trigger. Only a kart's own hull counts, not what it carries.
class IKartListener : public ITriggerListener {
protected:
    using Karts = std::vector<Ref<VehicleScript>>;

    virtual void OnKartEnter(Ref<VehicleScript> kart) = 0;
    virtual void OnKartExit(Ref<VehicleScript> kart) = 0;

    static bool Holds(const Karts& karts, Ref<VehicleScript> kart) { return std::ranges::count(karts, kart) > 0; }

private:
    void OnTriggerEnter(Ref<Collider> other) final;
    void OnTriggerExit(Ref<Collider> other) final;
};

}  // namespace palisk
