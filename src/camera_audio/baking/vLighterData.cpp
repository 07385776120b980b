/*
 * Runs bakes and edits over every bake script in the scene. Ray bakes first fill in missing
 * samples, then swap the scene's colliders for the scripts' meshes, and put everything back when
 * the `PreparedScene` goes out of scope. The other operations cast no rays: they pass the change
 * to each script, which blends its stored layers again.
 */
#include "camera_audio/baking/vLighterBakeScript.h"
#include "framework/debug/Debug.h"

namespace palisk {

REGISTER_CLASS(vLighterData, Asset, isLockedToScene, sceneName, includeInactiveMeshRenderers, removeColorStreams,
               baseColor, layers);

namespace {

using Scripts = std::vector<Ref<vLighterBakeScript>>;

/// While it lives, the scripts' meshes are all that bake rays can hit.
class PreparedScene {
public:
    // In rounds, because a script's colliders include those of the scripts below it.
    explicit PreparedScene(Scripts all) : scripts(std::move(all)) {
        for (const auto& script : scripts) script->RecordColliders();
        // Starts only once every script has recorded, since preparing changes the colliders that a
        // parent's record would find.
        for (const auto& script : scripts) script->Prepare();
    }
    ~PreparedScene() {
        // Runs on an exception too, so a bake that throws still gives the objects their own layers
        // and colliders back.
        for (const auto& script : scripts) script->Restore();
    }

private:
    Scripts scripts;
};

/// One object's failure must not cost the whole bake.
template <class Step, class Message>
void BakeEach(const Scripts& scripts, Step step, Message messageFor) {
    for (const auto& script : scripts) {
        try {
            // A step that throws a standard exception is logged against its object, and the loop
            // goes on to the next script.
            step(*script);
        } catch (const std::exception&) {
            Debug::LogError(messageFor(script->Object()->name), script->Object());
        }
    }
}

}  // namespace

void vLighterData::StoreMissingSamples() {
    for (vLighterLayerData& layer : layers) {
        // Relies on the enum's order: AmbientOcclusion and SkyLight come first and are the two
        // kinds given samples. Samples already stored are kept.
        if (layer.type <= vLighter::LayerTypes::SkyLight && layer.samples.empty()) layer.StoreSamples();
    }
}

void vLighterData::Bake() {
    const BakeTimer timer;
    StoreMissingSamples();
    Scripts contributors, receivers;
    for (const auto& script : vLighterBakeScript::All())
        (script->contribute ? contributors : receivers).push_back(script);

    const auto bakeAll = [this](const Scripts& scripts) {
        BakeEach(
            scripts, [this](vLighterBakeScript& script) { script.BakeAll(*this); },
            [](const std::string& name) {
                return fmt::format("[vLighterData] Something went wrong during baking of object {}.", name);
            });
    };
    {
        const PreparedScene scene(vLighterBakeScript::All());
        // Objects that do not contribute are hidden while the contributors bake, so they cast
        // nothing on them. They return before their own bake, which then has the contributors'
        // meshes around it.
        for (const auto& script : receivers) script->Object()->SetActive(false);
        bakeAll(contributors);
        for (const auto& script : receivers) script->Object()->SetActive(true);
        bakeAll(receivers);
    }
    // The block above has ended, so listeners run with the scene's own colliders and layers
    // restored.
    for (const auto& listener : SceneObject::FindComponentsInScene<BakeListener>()) listener->Store();
    Debug::Log("[vLighterData] Total time for FULL bake: <color=red>{}s.</color>", timer.Seconds());
}

void vLighterData::BakeLayer(int anIndex) {
    const BakeTimer timer;
    // Read first, so that a bad index throws before the scene is changed.
    const vLighter::LayerTypes type = layers.at(anIndex).type;
    StoreMissingSamples();
    const PreparedScene scene(vLighterBakeScript::All());
    BakeEach(
        vLighterBakeScript::All(), [&](vLighterBakeScript& script) { script.BakeLayer(*this, anIndex); },
        [&](const std::string& name) {
            return fmt::format(
                "[vLighterData] Something went wrong during baking layer {} (index) of {}. Did you (manually) remove "
                "or add layers on this object?",
                anIndex, name);
        });
    Debug::Log("[vLighterData] Total time for LAYER ({}) bake: <color=red>{}s.</color>", ToString(type),
               timer.Seconds());
}

void vLighterData::BlurLayer(int anIndex) const {
    // Each script must already hold this layer: an index it lacks throws, and no catch here lets
    // the loop go on.
    for (const auto& script : vLighterBakeScript::All()) script->BlurLayer(*this, anIndex);
}

void vLighterData::UpdateData(UpdateTypes aType) const {
    // Every script blends again for each layer, so 3 layers mean 3 blends a script.
    for (int index = 0; index < int(layers.size()); ++index) UpdateData(aType, index);
}

void vLighterData::UpdateData(UpdateTypes aType, int anIndex) const {
    for (const auto& script : vLighterBakeScript::All()) script->UpdateData(*this, aType, anIndex);
}

void vLighterData::RemoveLayer(std::string_view anID) const {
    // Only the scripts' baked copies change; `layers` is left as it is.
    for (const auto& script : vLighterBakeScript::All()) script->RemoveLayer(*this, anID);
}

void vLighterData::ReorderLayer(int anOldIndex, int aNewIndex) const {
    for (const auto& script : vLighterBakeScript::All()) script->ReorderLayer(*this, anOldIndex, aNewIndex);
}

void vLighterData::AssignColors() const {
    for (const auto& script : vLighterBakeScript::All()) script->AssignColors(baseColor);
}

}  // namespace palisk
