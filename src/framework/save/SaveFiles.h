#pragma once

#include "engine/core/Reflection.h"

/// Records to and from files. A save replaces the file whole or not at all, and gives false, with a log line, when it
/// could not. A missing file loads as a new record; so does a JSON file that holds no such record, once it is set
/// aside.
namespace palisk::Utils {

bool SaveJSONValue(const std::string& path, Value record, bool encrypt);
bool SaveBinaryValue(const std::string& path, Value record);
/// False when there was no record; `into` may then be partly read.
bool LoadJSONValue(const std::string& path, Value into, bool decrypt);
bool LoadBinaryValue(const std::string& path, Value into);

/// False for text that is not, or does not decipher to, the JSON of such a record.
bool ReadSavedText(std::string_view text, Value into, bool decrypt);
/// Renames an unreadable save to "<file>.bad", or the next free such name, so that nothing overwrites it.
void SetAside(const std::string& path);

/// Compact and enciphered, or else indented.
template <class T>
bool SaveJSON(const std::string& path, const T& record, bool encrypt = true) {
    return SaveJSONValue(path, ValueOf(record), encrypt);
}

/// A path without ".json" names a text resource.
template <class T>
T LoadJSON(const std::string& path, bool decrypt = true) {
    T record{};
    return LoadJSONValue(path, ValueOf(record), decrypt) ? record : T{};
}

template <class T>
bool Save(const std::string& path, const T& record) {
    return SaveBinaryValue(path, ValueOf(record));
}

/// Throws DataError for a file that cannot be read as a T.
template <class T>
T Load(const std::string& path) {
    T record{};
    return LoadBinaryValue(path, ValueOf(record)) ? record : T{};
}

}  // namespace palisk::Utils
