// Reflected values as compact bytes, for bulk data such as baked vertex colours.
//
// Fields are stored by position in the machine's byte order, so the bytes are only good for the record layout that
// wrote them. Assets and Refs are not stored.
#pragma once

#include "engine/core/Reflection.h"

namespace palisk::BinaryForm {

std::string Write(Value value);
/// Throws DataError for bytes that are cut short, too long or of another type; `into` is then partly read.
void Read(std::string_view bytes, Value into);

}  // namespace palisk::BinaryForm
