/*
 * Hands the base scaler a substitute screen size while the override is on.
 */
#include "framework/screen/zCanvasScaler.h"

#include "engine/core/Serialization.h"

namespace palisk {

REGISTER_CLASS(zCanvasScaler, CanvasScaler, overrideScreenSize, overrideSize);

void zCanvasScaler::OverrideScreenSize(int width, int height) {
    overrideScreenSize = true;
    overrideSize = Vec2(width, height);
}

void zCanvasScaler::CopySettings(const CanvasScaler& source) {
    // Both sides are described as the base type, so the override fields of this class are not part
    // of the copy. A Value takes a non-const pointer, hence the const_cast.
    const Type* settings = &TypeOf<CanvasScaler>();
    CopyValue({settings, const_cast<CanvasScaler*>(&source)}, {settings, static_cast<CanvasScaler*>(this)});
}

float zCanvasScaler::ScaleFor(Vec2 screenSize) const {
    return CanvasScaler::ScaleFor(overrideScreenSize ? overrideSize : screenSize);
}

}  // namespace palisk
