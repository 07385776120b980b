/*
 * Holds the table of texts for the current language and refills labels and pictures when the
 * language changes. Loading empties the table, splits the resource into lines and lets ReadEntry
 * store them; both Get versions end in LookUp, which does not load by itself. Objects that ask
 * through Get are remembered in localizeObjects, the list that SetLanguage walks. The state is
 * shared by the whole program, and localizationLoaded guards it: while it is set, loading does
 * nothing.
 */
#include "framework/localization/ZLocalization.h"

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/debug/Debug.h"

namespace palisk {

REGISTER_CLASS(ZLocalize, Component, Key);

namespace {

constexpr const char* kFolder = "Localization/";
constexpr std::string_view kSeparator = " = ";

std::map<std::string, std::string> dictionary;
bool localizationLoaded = false;
std::string currentLanguage = "Example";
std::vector<Ref<SceneObject>> localizeObjects;

// Splits at each " = ", spaces included, so "A=B" yields no entry. The first part is the key and
// the rest are joined again: "A = B = C" stores "B = C" under "A". A further part equal to the key
// or to the value so far is dropped, so "A = B = B" stores just "B".
void ReadEntry(std::string_view line) {
    std::vector<std::string> parts;
    for (std::size_t end; (end = line.find(kSeparator)) != line.npos; line.remove_prefix(end + kSeparator.size())) {
        parts.emplace_back(line.substr(0, end));
    }
    if (parts.empty()) return;
    parts.emplace_back(line);

    std::string value = parts[1];
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (parts[i] != parts[0] && parts[i] != value) value.append(kSeparator).append(parts[i]);
    }
    // The first of two identical keys wins; try_emplace leaves the stored text alone and the later
    // line only causes the warning.
    if (!dictionary.try_emplace(parts[0], ReplaceAll(value, "\\n", "\n")).second) {
        Debug::LogWarning("[Localization] Identical keys ({}) found while loading localization", parts[0]);
    }
}

std::string LookUp(const std::string& key, Ref<SceneObject> asker) {
    if (!localizationLoaded) {
        Debug::LogWarning("[Localization] Localization hasn't been loaded yet.");
        return key;
    }
    if (const auto entry = dictionary.find(key); entry != dictionary.end()) return entry->second;
    if (asker) {
        Debug::LogWarning("[Localization] Could not find the key: {} for SceneObject: {} (SceneObject)", key,
                          asker->name);
    } else {
        Debug::LogWarning("[Localization] Could not find the key {}", key);
    }
    Log::Missing("text key", key);
    return key;
}

}  // namespace

const std::string& ZLocalization::Language() { return currentLanguage; }

void ZLocalization::SetLanguage(const std::string& language) {
    Debug::Log("[ZLocalization] language set to: {}", language);
    if (language == currentLanguage) return;
    currentLanguage = language;
    // Must be cleared before Load, which would otherwise return at once and keep the old
    // language's texts.
    localizationLoaded = false;
    Load();
    // Walks a copy, because LoadKey calls Get, which erases from and may append to localizeObjects
    // and would invalidate the loop's iterators.
    for (const Ref<SceneObject>& object : std::vector(localizeObjects)) {
        if (const Ref<ZLocalize> localize = object ? object->GetComponent<ZLocalize>() : nullptr) localize->LoadKey();
    }
}

void ZLocalization::Load() {
    Debug::Log("[ZLocalization] Load(). Loading localization text file.");
    LoadLocalization();
}

void ZLocalization::LoadLocalization() {
    Debug::Log("[ZLocalization] LoadLocalization(). Loading localization text file.");
    if (localizationLoaded) return;
    dictionary.clear();
    const auto resource = Resources::Find<TextAsset>(kFolder + currentLanguage);
    // By now the table is empty and the flag is still unset, so look-ups return their keys until a
    // load succeeds.
    if (!resource) return Debug::LogWarning("[ZLocalization] Localization not found: {}{}", kFolder, currentLanguage);
    // A "\r\n" ending becomes two line breaks; the empty line between them has no separator and is
    // ignored.
    for (const std::string& line : Split(ReplaceAll(resource->text, "\r", "\n"), '\n')) ReadEntry(line);
    // Set before the test look-up below, since LookUp returns the bare key while it is unset.
    localizationLoaded = true;
    Debug::Log("[ZLocalization] Test value found for Language key: {}", Get("Language"));
}

std::string ZLocalization::Get(const std::string& key) { return LookUp(key, {}); }

std::string ZLocalization::Get(Ref<SceneObject> currentObject, const std::string& key) {
    // Drops destroyed objects, then keeps one entry per object, as a picture asks twice in one
    // LoadKey.
    std::erase(localizeObjects, Ref<SceneObject>());
    if (std::ranges::count(localizeObjects, currentObject) == 0) localizeObjects.push_back(currentObject);
    return LookUp(key, currentObject);
}

void ZLocalization::Set(const std::string& key, std::string value) {
    // Loading first keeps a later first load from wiping the new value. A change of language still
    // discards it, because the table is rebuilt.
    if (!localizationLoaded) Load();
    dictionary[key] = std::move(value);
}

void ZLocalize::LoadKey() {
    // Run only for pictures, so a label never looks up "FilePath". The two texts are joined as
    // they are: "Pictures/" and "Logo" give "Pictures/Logo", so the folder text must bring its own
    // slash.
    const auto picturePath = [this] {
        filePath = ZLocalization::Get(Object(), "FilePath");
        return filePath + ZLocalization::Get(Object(), Key);
    };
    // The first match decides: on an object with both a label and an image, only the label is
    // filled.
    if (const Ref<Label> label = GetComponent<Label>()) {
        label->text = ZLocalization::Get(Object(), Key);
    } else if (const Ref<Image> image = GetComponent<Image>()) {
        image->sprite = Resources::Find<Sprite>(picturePath());
    } else if (const Ref<RawImage> rawImage = GetComponent<RawImage>()) {
        rawImage->texture = Resources::Find<Texture>(picturePath());
    }
}

}  // namespace palisk
