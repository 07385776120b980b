#pragma once

#include "engine/core/Reflection.h"
#include "framework/textdata/DicEntry.h"

/// Fills reflected records from text data. An entry of the wrong type throws TextDataError.
namespace palisk::ParseUtils {

inline constexpr float COLORINTTOFLOAT = 1.0f / 255;

void Fill(const Dictionary& dictionary, Value record);
void FillCached(const Dictionary& dictionary, const std::string& referenceName, Value record);

/// Sets each field that has an entry of exactly its name. Lists give vectors and colours, texts give enums, and a
/// dictionary fills a nested record. A DynamicPhysicsData field names a preset of the shared set "Physics".
template <class T>
T& ParseDictionaryToClass(const Dictionary& dictionary, T& record) {
    Fill(dictionary, ValueOf(record));
    return record;
}

/// The same, but a later call with that class and reference name gets the first call's result.
template <class T>
T ParseDictionaryToClass(const Dictionary& dictionary, const std::string& referenceName, T record) {
    FillCached(dictionary, referenceName, ValueOf(record));
    return record;
}

/// The elements must be floats.
Vec3 VectorFromList(const DicEntry::List& list);
inline Vec3 Vector3FromList(const DicEntry::List& list) { return VectorFromList(list); }
Vec2 Vector2FromList(const DicEntry::List& list);
/// Three or four floats of 0..1, or integers of 0..255.
Color ColorFromList(const DicEntry::List& list);

inline const Type* GetType(std::string_view className) { return FindClass(className); }

}  // namespace palisk::ParseUtils
