/*
 * Finds or creates the scene object that carries a manager, looked up by class name.
 */
#include "framework/utils/ClassLookup.h"

#include <fmt/core.h>

namespace palisk::Utils {

Ref<SceneObject> CreateManagerObject(std::string_view className) {
    const std::string objectName = fmt::format("_{}", className);
    Ref<SceneObject> object = SceneObject::FindInScene(objectName);
    if (!object) object = SceneObject::Create(objectName);
    // An existing component is kept; the throw comes only when none can be added by that name.
    if (!object->GetComponent(className) && !object->AddComponent(className)) {
        throw std::logic_error(fmt::format("No component class is registered as '{}'", className));
    }
    return object;
}

}  // namespace palisk::Utils
