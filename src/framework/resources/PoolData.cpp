#include "framework/resources/PoolData.h"

#include "engine/assets/Resources.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/resources/Pools.h"

namespace palisk {

bool PoolData::Initialize(std::string_view folder, std::string_view name, int amount, bool mayGrow) {
    templateName = name;
    source = Resources::LoadTemplate(fmt::format("Prefabs/{}{}", folder, name));
    if (!source) return false;
    for (const Ref<Component>& component : source->GetComponents()) ignoreComponents.push_back(ClassNameOf(*component));

    // Inactive from the start, so that a clone's hooks first run when it is handed out.
    holder = SceneObject::Create(templateName, Pools::Ensure().Object());
    holder->SetActive(false);
    for (int i = 0; i <= amount; ++i) CreateObject();
    allowNew = mayGrow;
    forceReturn = !mayGrow;
    return true;
}

void PoolData::CreateObject() {
    lastClone = source->Clone(holder);
    lastClone->name = templateName;
    TransformExtensions::Reset(lastClone, false);
    freeObjects.push_back(lastClone);
}

Ref<SceneObject> PoolData::TakeFree() {
    while (!freeObjects.empty()) {
        const Ref<SceneObject> object = freeObjects.front();
        freeObjects.pop_front();
        if (object && !object->IsPendingDestruction()) return object;
    }
    return {};
}

Ref<SceneObject> PoolData::GetObject() {
    std::erase(inUseObjects, nullptr);
    Ref<SceneObject> object = TakeFree();
    if (!object && allowNew) {
        CreateObject();
        object = TakeFree();
    } else if (!object && forceReturn && !inUseObjects.empty()) {
        object = inUseObjects.front();
        TakeBack(object);
        // Its next user comes within this frame, and must not find the last one's components.
        for (const Ref<Component>& component : object->GetComponents()) {
            if (component->IsPendingDestruction()) component->DestroyComponentNow();
        }
    }
    if (!object) return {};
    inUseObjects.push_back(object);
    TransformExtensions::UnParent(object);
    object->SetActive(true);
    return object;
}

void PoolData::TakeBack(Ref<SceneObject> object) {
    object->SetLayer(source->Layer());
    std::erase(inUseObjects, object);
    for (const Ref<Component>& component : object->GetComponents()) {
        if (std::ranges::count(ignoreComponents, ClassNameOf(*component)) == 0) component->DestroyComponent();
    }
    TransformExtensions::ResetToParent(object, holder, false);
    if (object) object->SetActive(false);
}

void PoolData::ReturnObject(Ref<SceneObject> object) {
    if (!object || std::ranges::count(storedObjects, object) > 0 || std::ranges::count(freeObjects, object) > 0) return;
    storedObjects.push_back(object);  // first, as its disable hooks may give it back again
    TakeBack(object);
}

void PoolData::FreeObjects() {
    freeObjects.insert(freeObjects.end(), storedObjects.begin(), storedObjects.end());
    storedObjects.clear();
}

void PoolData::Destroy() {
    const std::vector<Ref<SceneObject>> lent = inUseObjects;
    std::for_each(lent.rbegin(), lent.rend(), [this](Ref<SceneObject> object) { ReturnObject(object); });
    if (holder) holder->Destroy();
}

}  // namespace palisk
