#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace palisk {

/// Shows a sprite, tinted by its colour; without a sprite it draws nothing.
class Image : public Graphic {
public:
    enum class Fit {
        Stretch,
        Contain,  // all of the picture, in its own proportions
        Cover,    // all of the rectangle, cropping the picture
    };
    enum class FillFrom { Left, Right, Bottom, Top };

    std::shared_ptr<Sprite> sprite;
    Fit fit = Fit::Stretch;
    float slice = 0;       // pixels along each edge that keep their size while the middle stretches
    float fillAmount = 1;  // the share that is drawn; clamped to 0..1
    FillFrom fillFrom = FillFrom::Left;

    /// Gives the rectangle the size of the sprite.
    void SetNativeSize();

    void BuildMesh(const PaintContext& context, UiMesh& mesh) final;

protected:
    virtual void BuildShape(const PaintContext& context, UiMesh& mesh) const;
};
REFLECT_ENUM(Image::Fit, Stretch, Contain, Cover);
REFLECT_ENUM(Image::FillFrom, Left, Right, Bottom, Top);

/// An image that needs no picture: a plain, rounded or slanted shape with smooth edges. A sprite, if it is given one,
/// is stretched over the shape.
class Plate : public Image {
public:
    float radius = 0;       // of the corners; half the shorter side or more gives a pill or a disc
    float slant = 0;        // units that the top leans to the right for each unit of height
    float stroke = 0;       // above 0, only an outline this wide is drawn
    float blur = 0;         // width of a soft edge, for shadows and glows
    Color shade = kWhite;   // multiplies the colour at the bottom, fading in from the top
    bool sideways = false;  // the shade runs from left to right

private:
    void BuildShape(const PaintContext& context, UiMesh& mesh) const override;
};

/// Shows part of a texture, or several repeats of it; without a texture, its plain colour.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void BuildMesh(const PaintContext& context, UiMesh& mesh) override;
};

}  // namespace palisk
