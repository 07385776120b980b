// The table of texts in the chosen language, read from the resource "Localization/<language>": one "key = value" a
// line, with \n for a line break. A look-up always gives a text: the key itself when there is none.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace palisk {

class ZLocalization {
public:
    static const std::string& Language();
    /// Loads that language, unless it is the current one, and refills every registered object.
    static void SetLanguage(const std::string& language);
    static void Load();
    static void LoadLocalization();

    static std::string Get(const std::string& key);
    /// Also registers the object, whose ZLocalize is run again when the language changes.
    static std::string Get(Ref<SceneObject> currentObject, const std::string& key);
    static void Set(const std::string& key, std::string value);
};

/// Fills the label on its object with the text of `Key`, or its image with the picture that the text names.
class ZLocalize : public Component {
public:
    std::string Key;
    std::string filePath;  // the pictures' folder, from the key "FilePath"

    void LoadKey();

private:
    void OnCreate() override { LoadKey(); }
};

}  // namespace palisk
