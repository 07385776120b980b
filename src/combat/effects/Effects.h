// The scene's effects manager: the parent of every spawned effect and the keeper of the table and materials that the
// factories share. The factories hold no state, so they are called directly: Explosions, Impacts, Decals, Debris,
// Blast.
#pragma once

#include "combat/effects/EffectsData.h"
#include "framework/managers/Manager.h"

namespace palisk {

class Material;

class Effects : public Manager<Effects> {
public:
    /// What area damages, blasts and decals reach: layers 0, 9, 10, 12 and 20.
    static constexpr int layerMask = 1054209;
    static inline int layer = 0;        // "Effects"
    static inline int debrisLayer = 0;  // "Debris"
    /// Set before the manager starts, it blows a steady wind at the particles that feel external forces.
    static inline bool wind = false;

    /// The manager's object; starts the manager if need be.
    static Ref<SceneObject> Parent() { return Ensure().Object(); }

    /// Plays the template at "Prefabs/" + path: from a pool for "Folder/Name", as a new clone for a longer path.
    /// With `autoDestroy` it goes when its particles have. Empty when there is no such template.
    static Ref<SceneObject> Create(std::string_view path, Vec3 position, bool autoDestroy = true);

    /// Bursts a template's children away from the reference object's position plus `offset`; with `flatten`, level.
    /// An empty folder means "Effects/Debris/". `rotate` turns the template by -90 degrees about its z axis.
    static void CreateGibs(Ref<SceneObject> referenceObject, std::string_view prefab, std::string_view prefabPath,
                           Vec3 offset, bool rotate, bool flatten);

    template <class T>
    static T GetData(std::string_view name) {
        return Ensure().data->Get<T>(name);
    }

    /// Ends every effect that is directly under the manager.
    static void Reset();

    std::shared_ptr<EffectsData> data;
    std::shared_ptr<Material> debrisMaterial;
    std::shared_ptr<Material> debrisGlowMaterial;

private:
    void OnManagerCreate() override;
    void OnManagerDestroy() override;
};

}  // namespace palisk
