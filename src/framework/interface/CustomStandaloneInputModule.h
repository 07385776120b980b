#pragma once

#include "engine/ui/Pointer.h"

namespace palisk {

class CustomStandaloneInputModule : public MouseInputModule {
public:
    /// The left mouse pointer, or null before the module has seen it.
    const PointerData* GetPointerData() const { return mouse ? &*mouse : nullptr; }
};

}  // namespace palisk
