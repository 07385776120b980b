#pragma once

#include "engine/core/Curve.h"
#include "framework/database/GameDataObject.h"

namespace palisk {

struct AnimationCurveData {
    std::string name;
    Curve curve;
};
REFLECT(AnimationCurveData, name, curve);

/// The lists of records that the whole game shares. Each module adds its own lists, in the record's .cpp:
///
///     REGISTER_DATA_LIST(CameraData, cameraData);
class GameDataBase : public GameDataObject {
public:
    template <class T>
    std::vector<T>& List() {
        std::shared_ptr<void>& list = lists[&TypeOf<T>()];
        if (!list) list = std::make_shared<std::vector<T>>();
        return *static_cast<std::vector<T>*>(list.get());
    }

    template <class T>
    static bool AddList(std::string_view fieldName) {
        const auto address = [](void* database) -> void* { return &static_cast<GameDataBase*>(database)->List<T>(); };
        return ExtendClass(typeid(GameDataBase), {fieldName, &TypeOf<std::vector<T>>, address});
    }

private:
    std::map<const Type*, std::shared_ptr<void>> lists;  // by record type
};

}  // namespace palisk

#define REGISTER_DATA_LIST(T, fieldName) PALISK_AT_START = GameDataBase::AddList<T>(#fieldName)
