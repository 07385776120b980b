#pragma once

#include "engine/assets/Resources.h"
#include "framework/database/GameDataObject.h"

namespace palisk {

/// A manager's own copy of a table: the given lists of every asset in the folder `path`, followed by those of the asset
/// of that name. A title adds records, or replaces the common ones, by putting a file of its own into the folder.
template <class Table, class... Records>
std::shared_ptr<Table> LoadRecordTable(std::string_view path, std::vector<Records> Table::*... lists) {
    std::vector<std::string> files = Resources::List(path);
    files.emplace_back(path);

    const auto table = std::make_shared<Table>();
    const auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    for (const std::string& file : files) {
        if (const auto part = Resources::Load<Table>(file)) (append((*table).*lists, (*part).*lists), ...);
    }
    return table;
}

/// Records switch a step off by naming "None".
inline bool IsNamed(std::string_view name) { return !name.empty() && name != "None"; }

/// The name with "_Prefab" appended, unless it has that already.
inline std::string TemplateName(std::string name) {
    return name.find("_Prefab") == name.npos ? name + "_Prefab" : name;
}

}  // namespace palisk
