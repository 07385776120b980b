#pragma once

#include "engine/ui/Pointer.h"

namespace palisk {

/// What a button does by data alone, beside whatever its panel makes of the press.
class ButtonAction : public Component, public IPointerDownHandler {
public:
    std::string hide;  // a panel; hidden first, so that the shown one ends up current
    std::string show;  // a panel
    std::string call;  // "Class.Operation", registered as class-wide
    std::string sound;

    void OnPointerDown(const PointerData& pointer) override;
};

}  // namespace palisk
