#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace palisk {

/// The clones of one template. A clone that someone destroys simply drops out.
class PoolData {
public:
    /// Makes `amount` + 1 clones of "Prefabs/" + folder + name. False when there is no such template.
    bool Initialize(std::string_view folder, std::string_view name, int amount, bool mayGrow);
    void CreateObject();
    /// An active clone at the root of the scene; empty when the pool is dry and may not grow.
    Ref<SceneObject> GetObject();
    /// Strips what was added to the object and parks it. Giving it back twice is harmless.
    void ReturnObject(Ref<SceneObject> object);
    /// Lets the parked clones be handed out again.
    void FreeObjects();
    void Destroy();

    std::string templateName;
    Ref<SceneObject> holder;
    std::deque<Ref<SceneObject>> freeObjects;  // each list oldest first
    std::vector<Ref<SceneObject>> inUseObjects;
    std::vector<Ref<SceneObject>> storedObjects;  // parked
    bool allowNew = false;
    bool forceReturn = true;  // a dry pool takes back its oldest clone in use
    Ref<SceneObject> source;
    Ref<SceneObject> lastClone;
    std::vector<std::string> ignoreComponents;  // the classes of the template's own components

private:
    Ref<SceneObject> TakeFree();
    void TakeBack(Ref<SceneObject> object);
};

}  // namespace palisk
