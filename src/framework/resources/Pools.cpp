#include "framework/resources/Pools.h"

#include "framework/resources/PoolData.h"

namespace palisk {

REGISTER_MANAGER(Pools);

// Ahead of the pools' users: a clone given back in this frame must stay parked until its stripped components have died.
int Pools::Priority() const { return -10000; }

void Pools::OnFrame() {
    for (const auto& pool : allPoolData) pool->FreeObjects();
}

PoolData* Pools::Find(std::string_view name) {
    const auto& pools = Ensure().availablePools;
    const auto found = pools.find(name);
    return found == pools.end() ? nullptr : found->second.get();
}

std::shared_ptr<PoolData> Pools::CreatePool(std::string_view folder, std::string_view name, int amount, bool allowNew) {
    Pools& pools = Ensure();
    auto pool = std::make_shared<PoolData>();
    if (!pool->Initialize(folder, name, amount, allowNew)) {
        Debug::LogError("[Pools] CreatePool(). FAILED to create pool for {}. The prefab probably doesn't exist.", name);
        return nullptr;
    }
    pools.availablePools[std::string(name)] = pool;
    pools.allPoolData.push_back(pool);
    return pool;
}

bool Pools::DoesPoolExist(std::string_view name) { return Find(name) != nullptr; }

Ref<SceneObject> Pools::GetObjectFromPool(std::string_view folder, std::string_view name, bool dynamicPool) {
    PoolData* pool = Find(name);
    if (!pool && dynamicPool) {
        pool = CreatePool(folder, name, 1, true).get();
    } else if (!pool && debug) {
        Debug::Log(
            "[PoolManager] GetObjectFromPool. This is a last resort fallback! There is no pool with this name: {}",
            name);
    }
    return pool ? pool->GetObject() : nullptr;
}

void Pools::ReturnObjectToPool(std::string_view name, Ref<SceneObject> object) {
    if (!object) return;
    // Objects are also given back while a scene is torn down, which must not start a new manager.
    PoolData* pool = Initialized() ? Find(name) : nullptr;
    if (pool && pool->holder) {
        pool->ReturnObject(object);
        return;
    }
    if (debug) {
        Debug::Log(
            "[PoolManager] ReturnObjectToPool. This is a last resort fallback! There is no pool with this name: {}. "
            "This "
            "object will be destroyed instead.",
            name);
    }
    object->Destroy();
}

void Pools::Reset() {
    if (!Initialized()) return;
    Pools& pools = *Instance();
    std::for_each(pools.allPoolData.rbegin(), pools.allPoolData.rend(), [](const auto& pool) { pool->Destroy(); });
    pools.allPoolData.clear();
    pools.availablePools.clear();
    initialized = false;
}

}  // namespace palisk
