#pragma once

#include "panels/game/PlayerPanelScript.h"

namespace palisk {

class VehicleScript;

/// The overlay over one driver's view: place, lap, health, ammunition, held item, wrong way and the finish.
class KartPlayerPanelScript : public PlayerPanelScript {
public:
    Ref<VehicleScript> kart;

    void ShowFail() override;
    void ShowSucces() override;

private:
    Routine Sequence() override;
    void PrepareElements() override {}
    void RefreshElements() override { UpdateElements(); }
    void ShowElements() override;
    void UpdateElements() override;

    bool HasFinished() const;
    void ShowPlace();
    void UpdateAmmunition();
    void UpdateItem();
};

}  // namespace palisk
