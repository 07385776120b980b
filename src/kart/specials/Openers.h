// The parts of a car that get out of a roof turret's way. On any model but those named here they do nothing.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// On the kart's root. Each motion starts from its own first pose, wherever the last one stood.
class OpenerScript : public Component {
public:
    enum class States { Idle, Open, Close };
    States state = States::Idle;

    virtual void Initialize(std::string_view vehicleName) = 0;
    void SetState(States newState);

protected:
    /// Takes the objects `stem` + "Left" and + "Right".
    void FindLeaves(std::string_view stem);
    /// From 0, shut, to 1.
    virtual void Show(float openness) = 0;

    std::vector<Ref<SceneObject>> leaves;  // left, then right

private:
    static constexpr float sourceDuration = 0.3f;  // seconds

    void OnFrame() override;

    float duration = 0;  // seconds into the motion
};

/// Swings "UndertakerRearDoorLeft" and "…Right", or "ArmoredTruckDoorLeft" and "…Right".
class DoorsControllerScript : public OpenerScript {
public:
    void Initialize(std::string_view vehicleName) override;

private:
    void Show(float openness) override;

    std::vector<Quat> closed;
};

/// Gathers "CamperCurtainLeft" and "…Right" along their x axes.
class CurtainsControllerScript : public OpenerScript {
public:
    void Initialize(std::string_view vehicleName) override;

private:
    void Show(float openness) override;
};

}  // namespace palisk
