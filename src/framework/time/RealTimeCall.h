#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace palisk {

/// A delayed call that goes on counting in a pause. It ends with the component that runs it.
Routine CallAfterRealSeconds(float seconds, std::function<void()> call);

}  // namespace palisk
