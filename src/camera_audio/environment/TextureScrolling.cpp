// Three components that slide textures to animate water, belts, screens and clouds. Data places them; no code does.
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "framework/debug/Debug.h"

namespace palisk {
namespace {

constexpr std::string_view kMainTexture = "_MainTex";

/// The texture offsets of an object's interface image, which has the main texture only, or else of its material.
class ScrollSurface {
public:
    ScrollSurface() = default;
    // An image wins over a renderer, so at most one of the two members is set. With neither, Has
    // is false, Offset gives zero and SetOffset does nothing.
    ScrollSurface(const SceneObject& object, bool ownMaterial) : image(object.GetComponent<RawImage>()) {
        const Ref<Renderer> renderer = object.GetComponent<Renderer>();
        if (!image && renderer) material = ownMaterial ? renderer->OwnMaterial() : renderer->SharedMaterial();
    }

    bool Has(std::string_view texture) const {
        return material ? material->HasProperty(texture) : image && texture == kMainTexture;
    }

    Vec2 Offset(std::string_view texture) const {
        return material ? material->GetTextureOffset(texture) : image ? image->uvRect.Min() : Vec2();
    }

    void SetOffset(std::string_view texture, Vec2 offset) const {
        if (material) material->SetTextureOffset(texture, offset);
        // Width and height are kept, so the visible part moves without changing its size.
        if (image) image->uvRect = {offset.x, offset.y, image->uvRect.width, image->uvRect.height};
    }

    // Adds to whatever offset the surface has now, so the surface itself holds the running
    // position. A velocity of 2 over a frame of 0.02 s moves it by 0.04 repeats.
    void Slide(std::string_view texture, Vec2 velocity) const {
        SetOffset(texture, Offset(texture) + velocity * Time::Delta());
    }

private:
    Ref<RawImage> image;
    std::shared_ptr<Material> material;
};

}  // namespace

/// Scrolls a shared material, and so everything that uses it.
class TextureScrollScript : public Component {
public:
    Vec2 speed{0, -1};  // repeats a second

private:
    void OnCreate() override {
        surface = {*Object(), false};
        if (!surface.Has(kMainTexture)) DestroyComponent();
        surface.SetOffset(kMainTexture, {});
    }

    void OnFrame() override {
        scrollVector += speed * Time::Delta();
        // Whole repeats are dropped and the sign is kept, so -1.25 becomes -0.25. On a repeating
        // texture both look alike, and the small number keeps its float precision however long
        // this runs.
        scrollVector -= glm::trunc(scrollVector);
        surface.SetOffset(kMainTexture, scrollVector);
    }

    // The material is shared and can outlive this object, so the offset must not stay behind.
    void OnDestroy() override { surface.SetOffset(kMainTexture, {}); }

    ScrollSurface surface;
    Vec2 scrollVector;
};
REGISTER_CLASS(TextureScrollScript, Component, speed);

/// Scrolls this object alone.
class TextureScrollingScript : public Component {
public:
    Vec2 offset;  // the direction
    float speed = 0;

private:
    // Reads the offset before the first Slide changes it, so that OnDestroy can put it back. If
    // the component goes before this has run, the surface is still empty and OnDestroy changes
    // nothing.
    void OnFirstFrame() override {
        surface = {*Object(), true};
        sourceOffset = surface.Offset(kMainTexture);
    }
    void OnFrame() override { surface.Slide(kMainTexture, offset * speed); }
    void OnDestroy() override { surface.SetOffset(kMainTexture, sourceOffset); }

    ScrollSurface surface;
    Vec2 sourceOffset;
};
REGISTER_CLASS(TextureScrollingScript, Component, offset, speed);

/// Scrolls several textures of a shared material, each its own way.
class AdvancedTextureScrollingScript : public Component {
public:
    struct LayerOffset {
        std::string textureName;
        Vec2 offset;  // the direction
        float speed = 0;
        Vec2 sourceOffset;
    };
    std::vector<LayerOffset> layers;

private:
    void OnFirstFrame() override {
        surface = {*Object(), false};
        // Layers without their texture go first, so the later loops need no check. On an interface
        // image only layers for the main texture remain.
        std::erase_if(layers, [&](const LayerOffset& layer) {
            if (surface.Has(layer.textureName)) return false;
            Debug::LogWarning("Removed layer since we couldn't find the following property in. Propery was {}",
                              layer.textureName);
            return true;
        });
        // The offsets are all read before anything slides, so two layers on one texture add up
        // their motion and still restore the same offset.
        for (LayerOffset& layer : layers) layer.sourceOffset = surface.Offset(layer.textureName);
    }

    void OnFrame() override {
        for (const LayerOffset& layer : layers) surface.Slide(layer.textureName, layer.offset * layer.speed);
    }

    void OnDestroy() override {
        for (const LayerOffset& layer : layers) surface.SetOffset(layer.textureName, layer.sourceOffset);
    }

    ScrollSurface surface;
};
REFLECT(AdvancedTextureScrollingScript::LayerOffset, textureName, offset, speed);
REGISTER_CLASS(AdvancedTextureScrollingScript, Component, layers);

}  // namespace palisk
