#pragma once

#include "engine/render/gl/PostChain.h"
#include "engine/render/gl/ScenePass.h"

namespace palisk::gl {

/// Everything that lives on the graphics device, and the order in which a picture is made.
class Pipeline {
public:
    /// Makes the context and the pipeline on first use.
    static Pipeline& Get();
    /// Whether this run draws at all.
    static bool IsWanted();
    static Ref<Camera> CurrentCamera();

    /// Draws the screen and shows it in the window, if there is one.
    void ShowScreen();
    /// Draws the screen into a flat target of any size.
    void DrawScreen(const Texture& into);
    void DrawCamera(Camera& camera, const Texture& into);
    void DrawCube(Camera& camera, const Texture& cube, int faceMask);

private:
    Pipeline();

    void DrawScreen(const Target& screen);
    void DrawCamera(Camera& camera, const Target& destination, int samples);
    void DrawOverlay(const DrawList2D& list, const Target& destination, Area area);

    ScratchTargets scratch;
    ScenePass scene;
    PostChain post{scratch};
    ProgramFamily overlayPrograms{kOverlayShader, {"TEXTURE"}};
    MeshBuffers overlayBuffers;
    bool hasShown = false;
};

}  // namespace palisk::gl
