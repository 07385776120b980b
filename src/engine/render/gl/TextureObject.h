#pragma once

#include "engine/render/Texture.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Target.h"

namespace palisk::gl {

/// A texture's counterpart on the device.
struct TextureObject {
    TextureObject() = default;
    TextureObject(const TextureObject&) = delete;
    ~TextureObject();

    /// Uploads edited pixels first.
    static void BindFlat(Slot slot, const Texture& texture, bool repeats);
    /// Binds a cube target, or a picture wrapped around a cube as a panorama. False when there is nothing to show yet.
    static bool BindCube(Slot slot, const Texture& texture);
    /// What cameras draw into; throws for a picture. For a cube it is one face, to be handed on by CopyToFace.
    static Target& TargetOf(const Texture& texture);
    static void CopyToFace(const Texture& cubeTarget, int face);
    /// How a camera is turned to see a face of a cube, upside down as cube maps are stored.
    static Quat FaceRotation(int face);
    /// Uploads the picture, to stay for this scene.
    static void Preload(const Texture& texture);
    /// Makes left-overs of all the pictures from files that are on the device.
    static void BeginScene();
    /// Takes the left-overs off the device that have not been used since the last call.
    static void DropLeftOvers();

    void ReadPixels(Pixel* into) const;

private:
    static TextureObject& Of(const Texture& texture);
    void UploadFlat(const Texture& texture);
    void UploadPanorama(const Texture& texture);
    void MakeCube(int size);

    std::unique_ptr<Target> target;
    unsigned flat = 0, cube = 0;
    std::uint32_t flatVersion = 0, cubeVersion = 0;
    bool isInUse = false;
    bool repeating = false;
};

}  // namespace palisk::gl
