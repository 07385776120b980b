/*
 * Builds the running track from named parts of the loaded scene. Create gathers the parts under
 * one parent, gives their colliders materials and layers, sets pick-ups at their markers and then
 * has TrackData read the result. Reset destroys whatever hangs under that parent. The intro and
 * outro work on the current track, so Create has to come before them.
 */
#include "vehicles/track/Tracks.h"

#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "kart/pickups/PickUps.h"
#include "vehicles/data/VehicleTypes.h"
#include "vehicles/track/TrackIntro.h"
#include "vehicles/track/TrackOutro.h"

namespace palisk {

REGISTER_MANAGER(Tracks, debugCheckPoints);

namespace {

enum class Need { Required, Optional };

Ref<SceneObject> AdoptPart(const std::string& name, Need need) {
    const Ref<SceneObject> part = SceneObject::FindInScene(name);
    // Being under this parent is what lets SetUpSurfaces find a part's walls and Reset destroy it.
    if (part) part->SetParent(Tracks::ParentObject());
    if (!part && need == Need::Required) throw std::runtime_error("The track has no " + name);
    return part;
}

void MakeSolid(SceneObject& object, int layer, const std::shared_ptr<PhysicsMaterial>& material) {
    Ref<Collider> collider = object.GetComponent<Collider>();
    // A collider the scene already has is kept, whatever its shape. The mesh collider is for
    // objects without one.
    if (!collider) collider = object.AddComponent<MeshCollider>();
    collider->material = material;
    object.SetLayer(layer);
}

void SetUpSurfaces(Ref<SceneObject> track, Ref<SceneObject> dummies) {
    const auto ground = Loader::LoadPhysicMaterial("DefaultStatic_Material");
    for (const Ref<SceneObject>& part : {track, dummies}) {
        for (const Ref<Collider>& collider : part->GetComponentsInChildren<Collider>()) collider->material = ground;
    }
    // Direct children alone are looked at, so a street nested deeper does not get the layer here.
    for (const Ref<SceneObject>& child : track->Children()) {
        if (Contains(child->name, "Street") && !Contains(child->name, "Environment")) {
            MakeSolid(*child, VehicleLayers::kStreet, ground);
        }
    }

    // The walls come last: the first pass gives the ground material to colliders in the same
    // parts, and would overwrite theirs.
    const auto wall = Loader::LoadPhysicMaterial("InvisibleWall_Material");
    for (const Ref<SceneObject>& object : Tracks::ParentObject()->Subtree(Search::Active)) {
        if (!Contains(object->name, "InvisibleWall")) continue;
        const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>();
        if (renderer) renderer->SetEnabled(Tracks::showInvisibleWalls);
        MakeSolid(*object, VehicleLayers::kWalls, wall);
    }
}

void PlacePickUps(const SceneObject& dummies) {
    for (const Ref<SceneObject>& marker : dummies.Children()) {
        if (Contains(marker->name, "PickupStar")) {
            PickUps::Create("PickUpStar", marker->Position());
        } else if (Contains(marker->name, "PickupItem")) {
            PickUps::Create(Game::platform.isMobile ? "PickUpItemLow" : "PickUpItem", marker->Position());
        }
    }
}

void ReplaceLightsByDirections() {
    // The cars ask for the sun by this name, whatever the scene calls it.
    if (const Ref<Light> sun = Light::Sun()) Tracks::lightDirections["Directional Light"] = sun->Object()->Forward();
    for (const Ref<Light>& light : SceneObject::FindComponentsInScene<Light>()) {
        // Lights that share a name share an entry, and the last one counts. A light that is itself
        // called "Directional Light" therefore replaces the entry made for the sun.
        Tracks::lightDirections[light->Object()->name] = light->Object()->Forward();
        if (light->IsEnabled()) light->Object()->SetActive(false);
    }
}

}  // namespace

std::shared_ptr<TrackData> Tracks::Create(const ChallengeData& challenge) {
    return Create(std::make_shared<TrackData>(challenge.scene));
}

std::shared_ptr<TrackData> Tracks::Create(std::shared_ptr<TrackData> track) {
    // Made current before the parts are looked for. If one is missing, the exception leaves a new
    // track with initialized still false, and OnFrame passes over it.
    Ensure().trackData = track;
    const Ref<SceneObject> scenery = AdoptPart(track->name + "_Prefab", Need::Required);
    const Ref<SceneObject> animations = AdoptPart(track->name + "Animations_Prefab", Need::Optional);
    const Ref<SceneObject> dummies = AdoptPart(track->name + "Dummies_Prefab", Need::Required);
    // The result is not needed, but under the common parent this part has its walls set up and is
    // destroyed with the rest.
    AdoptPart(track->name + "Misc_Prefab", Need::Optional);
    const Ref<SceneObject> path = AdoptPart(track->name + "Path_Prefab", Need::Required);

    SetUpSurfaces(scenery, dummies);
    PlacePickUps(*dummies);
    track->Initialize(scenery, animations, dummies, path);
    if (Game::platform.isMobile) ReplaceLightsByDirections();
    return track;
}

void Tracks::Reset() {
    if (!Initialized()) return;
    // Goes from the back, so that a child leaving the list does not shift those still to be
    // destroyed.
    for (int i = ParentObject()->ChildCount(); i-- > 0;) ParentObject()->Child(i)->Destroy();
}

void Tracks::OnFrame() {
    if (trackData->initialized) trackData->Update();
}

Ref<TrackIntro> Tracks::SetupTrackIntro() {
    trackIntro = Ensure().Object()->AddComponent<TrackIntro>();
    // This may end the intro at once, so the one returned can already be on its way out. The same
    // holds for the outro below.
    trackIntro->Initialize(*CurrentTrackData());
    return trackIntro;
}

Ref<TrackOutro> Tracks::SetupTrackOutro() {
    trackOutro = Ensure().Object()->AddComponent<TrackOutro>();
    trackOutro->Initialize(CurrentTrackData());
    return trackOutro;
}

void Tracks::DestroyTrackIntro() {
    // The static is cleared before the intro ends, so a second call finds nothing to do.
    if (const Ref<TrackIntro> intro = std::exchange(trackIntro, nullptr)) intro->DestroyTrackIntro();
}

void Tracks::DestroyTrackOutro() {
    if (const Ref<TrackOutro> outro = std::exchange(trackOutro, nullptr)) outro->DestroyTrackOutro();
}

}  // namespace palisk
