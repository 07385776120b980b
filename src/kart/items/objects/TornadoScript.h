#pragma once

#include "engine/core/Component.h"

namespace palisk {

class VehicleScript;

/// A whirlwind that stays where a kart let it go. Its object has a body, a penalty zone and the child "ItemTornado".
class TornadoScript : public Component {
public:
    float lifeTime = 10;  // seconds

    void Initialize(Ref<VehicleScript> owner);

private:
    void OnFrame() override;

    Ref<SceneObject> tornado;
};

}  // namespace palisk
