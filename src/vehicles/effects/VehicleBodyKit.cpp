/*
 * Turns part numbers into visible children and wheel meshes: the setters store a number, then look
 * the part up through the car that Initialize keeps, so Initialize has to come before them.
 */
#include "vehicles/effects/VehicleBodyKit.h"

#include "engine/render/MeshRenderer.h"
#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

void VehicleBodyKit::Initialize(Ref<HoverVehicleScript> car) {
    carScript = car;
    if (!hasBodyKit) return;
    SetFrontBumper(frontBumper);
    SetRearBumper(rearBumper);
    SetRims(rims);
    SetSpoiler(spoiler);
}

Ref<SceneObject> VehicleBodyKit::Part(std::string_view kind, int number) const {
    return carScript->vehicle->Require(fmt::format("{}{}{}", carScript->data->name, kind, number));
}

void VehicleBodyKit::ShowOneOf(std::string_view kind, int count, int shown) const {
    for (int number = 1; number <= count; ++number) Part(kind, number)->SetActive(number == shown);
}

void VehicleBodyKit::SetRims(int number) {
    rims = number;
    const std::shared_ptr<Mesh> mesh = Part("Rims", number)->GetComponent<MeshRenderer>()->SharedMesh();
    for (const VehicleWheel& wheel : carScript->wheelList) {
        // A wheel without a renderer on its own object is passed over.
        if (const Ref<MeshRenderer> tyre = wheel.object->GetComponent<MeshRenderer>()) tyre->SetSharedMesh(mesh);
    }
}

void VehicleBodyKit::Clone(const VehicleBodyKit& source) {
    // The assignment below would also take over the source's car. The model looks the same until
    // Initialize or a setter applies the copied numbers.
    const Ref<HoverVehicleScript> own = carScript;
    *this = source;
    carScript = own;
}

}  // namespace palisk
