#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// One entry of a manager list.
struct ManagerData {
    std::string name = "None";  // the manager's class
    bool active = false;
};
REFLECT(ManagerData, name, active);

/// Which list a record is: it decides how a faulty entry is logged.
enum class ManagerKind { EngineManager, GameManager, ThirdPartyManager };

/// Managers to start by class name, in order.
template <ManagerKind kind>
struct ManagerListData {
    std::vector<ManagerData> list;

    void Initialize() const;
    void Reset() const;
};

using EngineManagersData = ManagerListData<ManagerKind::EngineManager>;
using GameManagersData = ManagerListData<ManagerKind::GameManager>;
using ThirdPartyManagersData = ManagerListData<ManagerKind::ThirdPartyManager>;
REFLECT(EngineManagersData, list);
REFLECT(GameManagersData, list);
REFLECT(ThirdPartyManagersData, list);

struct ManagersData {
    EngineManagersData engine;          // started once
    GameManagersData game;              // started after every scene load
    ThirdPartyManagersData thirdParty;  // outside services, started once
};
REFLECT(ManagersData, engine, game, thirdParty);

}  // namespace palisk
