/*
 * Names assets after their paths and clones them through reflection, so a clone has the class of
 * its original.
 */
#include "engine/core/Asset.h"

#include "engine/core/Serialization.h"

namespace palisk {

REGISTER_CLASS(Asset, Tracked);

void Asset::SetAssetPath(std::string path) {
    // "a/b#c" gives "c"; a path without either separator is used whole, as npos + 1 is 0.
    assetName = path.substr(path.find_last_of("/#") + 1);
    assetPath = std::move(path);
}

std::shared_ptr<Asset> CloneAssetOfAnyClass(const Asset& original) {
    const Value from = ValueOf(original);
    if (!from.type->create) throw std::logic_error("cannot clone the unregistered class " + ClassNameOf(original));
    std::shared_ptr<Asset> clone(static_cast<Asset*>(from.type->create()));
    CopyValue(from, ValueOf(*clone));
    clone->SetAssetPath(original.AssetPath());
    // Has to follow SetAssetPath, which would overwrite a changed name.
    clone->SetAssetName(original.AssetName());
    clone->OnLoaded();
    return clone;
}

}  // namespace palisk
