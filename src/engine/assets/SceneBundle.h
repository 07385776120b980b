#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palisk {

/// An unpacked zip archive holding one cooked scene, stored as "<scene name>.json".
class SceneBundle {
public:
    /// Null when the bytes are not a whole, undamaged zip archive.
    static std::shared_ptr<SceneBundle> FromZip(std::string name, std::string_view bytes);

    const std::string& Name() const { return name; }
    std::vector<std::string> ScenePaths() const;
    /// The content of the entry at one of those paths.
    const std::string& Read(const std::string& path) const { return entries.at(path); }

private:
    std::string name;
    std::map<std::string, std::string> entries;
};

}  // namespace palisk
