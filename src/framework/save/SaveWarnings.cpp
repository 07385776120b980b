/*
 * Passes each warning sentence on to whoever listens to OnWarning.
 */
#include "framework/save/SaveWarnings.h"

namespace palisk::SaveWarnings {

Event<const std::string&> OnWarning;

void Warn(const std::string& sentence) { OnWarning(sentence); }

}  // namespace palisk::SaveWarnings
