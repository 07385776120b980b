// What the person at the big screen must hear about saved data: a file set aside because it could not be read, a file
// that could not be written, a player's progress that could not be read. The host's prompt shows each sentence over
// the game and prints it on the terminal. The log has the details, such as full paths, from the caller.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace palisk::SaveWarnings {

/// A short sentence that a player understands.
void Warn(const std::string& sentence);
extern Event<const std::string&> OnWarning;

}  // namespace palisk::SaveWarnings
