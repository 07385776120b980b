#include "framework/managers/ManagersData.h"

#include "engine/core/Frame.h"
#include "engine/core/Text.h"
#include "framework/debug/Debug.h"

namespace palisk {
namespace {

void Walk(const std::vector<ManagerData>& list, ManagerKind kind, std::string_view operationName) {
    constexpr std::string_view kListNames[] = {"EngineManagers", "GameManagers", "ThirdPartyManagers"};
    for (const ManagerData& entry : list) {
        if (!entry.active) continue;
        if (const StaticOperation operation = FindStaticOperation(entry.name, operationName)) {
            Frame::Guard(nullptr, entry.name, operation);  // one failing manager must not keep the rest from starting
            continue;
        }
        const std::string line = fmt::format("[{}] Trying to {} a manager without an {}() method. Manager was {}",
                                             kListNames[int(kind)], ToLower(operationName), operationName, entry.name);
        if (kind == ManagerKind::GameManager) {
            Debug::LogError(line);
        } else {
            Debug::Log(line);
        }
    }
}

}  // namespace

template <ManagerKind kind>
void ManagerListData<kind>::Initialize() const {
    Walk(list, kind, "Initialize");
}

template <ManagerKind kind>
void ManagerListData<kind>::Reset() const {
    Walk(list, kind, "Reset");
}

template struct ManagerListData<ManagerKind::EngineManager>;
template struct ManagerListData<ManagerKind::GameManager>;
template struct ManagerListData<ManagerKind::ThirdPartyManager>;

}  // namespace palisk
