#pragma once

#include "engine/render/gl/MeshBuffers.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Target.h"
#include "engine/render/gl/View.h"

namespace palisk::gl {

/// The sun's shadows: two maps side by side in one texture, so that a pixel needs a single look-up.
///
/// The far map holds all static scenery and is drawn again only when that or the sun changes. The near map holds
/// everything, moving things too, around what the view looks at, and is drawn for every view.
class ShadowMaps {
public:
    /// Draws what is needed, binds the texture and fills in the shadow values.
    void Prepare(const View& view, Vec3 sunDirection, ViewUniforms& uniforms);
    /// Binds the texture with whatever it holds.
    void Bind();

private:
    /// `window` is the map's rectangle as the sun sees it, in metres.
    struct Map {
        Rect window;
        Area tile;
    };

    void FitAtlas();
    void DrawFarMap();
    void DrawNearMap(const View& view);
    void DrawQueued(const Map& map);
    Mat4 WorldToClip(const Map& map) const;
    Vec4 TileTransform(const Map& map) const;

    ProgramFamily programs{kDepthShader, {}};
    std::unique_ptr<Target> atlas;
    DrawQueue queue;
    MeshBuffers copied;
    Map far, near;
    Mat4 worldToSun;
    Vec3 farSunDirection;
    int farVersion = -1;
};

}  // namespace palisk::gl
