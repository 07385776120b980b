// Still pictures of objects: icons, portraits, mission photos and previews.
#pragma once

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace palisk::Studio {

struct Shot {
    int width = 256;
    int height = 256;
    float yaw = 215;  // the camera's heading: 180 looks at the front of a subject that faces +z
    float pitch = 18;
    float fieldOfView = 30;
    float zoom = 1;                // 1 just fits the subject
    std::optional<Vec3> position;  // places the camera by hand; `zoom` is then unused
    std::optional<Vec3> lookAt;    // by default the middle of the subject
    bool sky = false;              // shows the scene's sky in place of the background
    Color background = kClear;
    int supersampling = 3;
    std::optional<Bounds> framed;  // a box to fit in place of the subject
};

/// Draws the scene as it is, framed on the renderers at and below `subject` (on all of them when it is empty).
/// A scene without a sun gets one for the shot, over the camera's right shoulder.
std::shared_ptr<Texture> Photograph(Ref<SceneObject> subject, const Shot& shot);

/// The box around the running renderers at and below `subject`, or around all of them.
Bounds BoundsOf(Ref<SceneObject> subject);

}  // namespace palisk::Studio
