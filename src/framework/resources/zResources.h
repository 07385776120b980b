#pragma once

#include "engine/core/Reflection.h"

/// Resource loading that remembers each path's result, a miss too, for the rest of the run.
namespace palisk::zResources {

/// Null when missing. Throws when the path was first loaded as another kind.
std::shared_ptr<Asset> Load(const Type& kind, std::string_view path);

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(TypeOf<T>(), path));
}

inline void PreloadResources() {}

}  // namespace palisk::zResources
