/*
 * Passes the trigger's setting to the current driver of a car that enters, if the car is of the
 * chosen type.
 */
#include "vehicles/drivers/AutoPilotController.h"

#include "vehicles/body/CarScript.h"

namespace palisk {

REGISTER_CLASS(AutoPilotController, Component, state, type);

void AutoPilotController::OnTriggerEnter(Ref<Collider> other) {
    const Ref<CarScript> car = other->GetComponent<CarScript>();
    // isAI tells how the kart was built, so a player's kart counts as User even while a computer
    // drives it.
    if (car && (type == Types::All || car->data->isAI == (type == Types::AI))) {
        car->controller->DisableAutoPilot(state == States::Disable);
    }
}

void AutoPilotController::Validate() {
    std::string& name = Object()->name;
    // Cutting at the first space drops the old state, so repeated calls do not lengthen the name.
    name = name.substr(0, name.find(' ')) + " " + ToString(state);
}

}  // namespace palisk
