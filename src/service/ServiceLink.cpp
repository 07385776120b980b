/*
 * Steps the PhoneService from the frame's Service phase, through the link that was created last.
 */
#include "service/ServiceLink.h"

#include "engine/core/Frame.h"
#include "service/PhoneService.h"

namespace palisk {

REGISTER_CLASS(ServiceLink, Component, startMode);
REGISTER_PHASE(Service, 0, ServiceLink::StepService);

void ServiceLink::OnCreate() {
    instance = this;
    Object()->KeepAcrossScenes();
}

void ServiceLink::StepService() {
    // `started` holds the first step back until the first-frame hook has run.
    if (instance && instance->started && instance->IsRunning()) PhoneService::Get().Step();
}

}  // namespace palisk
