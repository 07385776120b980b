// Reflected values to and from JSON, and deep copies.
//
// Writing gives fields in declaration order and enums as numbers. Reading goes into an existing value: absent keys
// keep what they had, lists and maps are replaced, unknown keys are ignored, and an enum may be a name or a number.
#pragma once

#include <functional>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

namespace palisk {

struct ReadOptions {
    /// Unknown keys and enum numbers throw too. The cooker reads this way.
    bool strict = false;
    /// Finds the asset that a path names; by default through Resources.
    std::function<std::shared_ptr<Asset>(const Type& assetClass, const Json& path)> loadAsset;
    /// Is given each Ref field with its path; without it they stay as they are.
    std::function<void(Value ref, const Json& path)> linkRef;
};

Json WriteValue(Value value);
/// Throws DataError for a value of the wrong kind or an unknown enum name; `into` is then partly read.
void ReadValue(const Json& json, Value into, const ReadOptions& options = {});
/// An asset of the class named by the key "class", else of `expected`, with its fields read and OnLoaded still to run.
std::shared_ptr<Asset> ReadAsset(const Json& json, const Type& expected, const ReadOptions& options = {});
/// Copies the reflected fields between two values of one type. Assets are shared; Refs go through `remap`, if given.
void CopyValue(Value from, Value to, const std::function<Tracked*(Tracked*)>& remap = {});

template <class T>
Json ToJson(const T& value) {
    return WriteValue(ValueOf(value));
}

template <class T>
void FromJson(const Json& json, T& into) {
    ReadValue(json, ValueOf(into));
}

/// False for empty or malformed text and for values that do not fit.
bool TryReadText(std::string_view text, Value into);
template <class T>
bool FromJsonText(std::string_view text, T& into) {
    return TryReadText(text, ValueOf(into));
}

/// What writing the record and reading it back gives: a new T with deep copies of the reflected fields only.
template <class T>
T DeepCopy(const T& original) {
    T copy{};
    CopyValue({&TypeOf<T>(), const_cast<T*>(&original)}, {&TypeOf<T>(), &copy});
    return copy;
}

}  // namespace palisk
