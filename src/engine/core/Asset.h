#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace palisk {

/// Base of everything that is loaded by resource path: meshes, materials, clips and the game's data assets.
///
/// Assets are held by shared pointer. A reflected `std::shared_ptr<SomeAsset>` field is written in data as a resource
/// path, or in place as `{class: Name, ...fields}`, and copies of the record that holds it share the asset.
class Asset : public Tracked, public std::enable_shared_from_this<Asset> {
public:
    /// Empty for an asset made at run time.
    const std::string& AssetPath() const { return assetPath; }
    /// The last part of the path, unless renamed. Clones keep it.
    const std::string& AssetName() const { return assetName; }
    void SetAssetPath(std::string path);
    void SetAssetName(std::string name) { assetName = std::move(name); }

    /// Runs once the fields are filled, after a load and after a clone.
    virtual void OnLoaded() {}

private:
    std::string assetPath;
    std::string assetName;
};

std::shared_ptr<Asset> CloneAssetOfAnyClass(const Asset& original);

/// A new asset of the same (registered) class with deep copies of the reflected fields. Null for null.
template <class T>
std::shared_ptr<T> CloneAsset(const std::shared_ptr<T>& original) {
    return original ? std::static_pointer_cast<T>(CloneAssetOfAnyClass(*original)) : nullptr;
}

}  // namespace palisk
