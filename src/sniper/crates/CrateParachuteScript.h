#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Swells a parachute open, and flattens it when its crate has landed.
class CrateParachuteScript : public Component {
public:
    enum class States { None, Open, Opening, Opened, Close, Closing, Closed };

    States state = States::Close;
    float openingDuration = 0.25f;  // seconds left
    float sourceOpeningDurtion = 0;
    Vec3 startScale{0.1f, 0.15f, 0.1f};
    float closeDuration = 0.75f;  // seconds left
    float sourceCloseDuration = 0;
    Vec3 endScale{1.1f, 0.15f, 1.1f};
    Event<> OnParachuteOpened;
    Event<> OnParachuteClosed;

    void Initialize();
    void SetState(States aState);

private:
    void OnFrame() override;
    /// True when it has arrived.
    bool Blend(float& timeLeft, float duration, Vec3 from, Vec3 to);
};

}  // namespace palisk
