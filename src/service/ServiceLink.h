#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Puts the PhoneService into the frame. It belongs on an object of the first scene, which it keeps across loads.
/// The service becomes ready once the scene's start-up hooks have run, and never while the link is disabled.
class ServiceLink : public Component {
public:
    /// The local service knows only one way to start.
    enum class StartModes { Normal };

    static inline Ref<ServiceLink> instance;
    StartModes startMode = StartModes::Normal;

    static void StepService();

private:
    void OnCreate() override;
    void OnFirstFrame() override { started = true; }

    bool started = false;
};
REFLECT_ENUM(ServiceLink::StartModes, Normal);

}  // namespace palisk
