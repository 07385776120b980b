#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

class PoolData;

/// Lends clones of templates for the length of a scene. A pool is known by its template's name alone, which every
/// clone bears; folders are relative to "Prefabs/" and end in "/". What is given back is lent again from the next
/// frame.
class Pools : public Manager<Pools> {
public:
    static inline bool debug = false;  // logs requests for pools that do not exist

    /// Null, with a log line, when there is no such template.
    static std::shared_ptr<PoolData> CreatePool(std::string_view folder, std::string_view name, int amount,
                                                bool allowNew = false);
    static bool DoesPoolExist(std::string_view name);

    /// With `dynamicPool`, a missing pool is made now and grows as needed. May give nothing.
    static Ref<SceneObject> GetObjectFromPool(std::string_view folder, std::string_view name, bool dynamicPool = false);
    static Ref<SceneObject> GetObjectFromPool(std::string_view name) { return GetObjectFromPool("", name); }
    /// An object without such a pool is destroyed.
    static void ReturnObjectToPool(std::string_view name, Ref<SceneObject> object);

    /// Destroys every pool with its clones.
    static void Reset();

    const std::vector<std::shared_ptr<PoolData>>& AllPoolData() const { return allPoolData; }

private:
    static PoolData* Find(std::string_view name);

    int Priority() const override;
    void OnFrame() override;

    std::map<std::string, std::shared_ptr<PoolData>, std::less<>> availablePools;
    std::vector<std::shared_ptr<PoolData>> allPoolData;  // in the order of creation
};

}  // namespace palisk
