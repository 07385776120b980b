// Classes by name.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk::Utils {

/// The object "_" + class name, found or made, with a component of that class.
Ref<SceneObject> CreateManagerObject(std::string_view className);
inline const Type* GetType(std::string_view className) { return FindClass(className); }
template <class T>
T GetObject() {
    return T{};
}

}  // namespace palisk::Utils
