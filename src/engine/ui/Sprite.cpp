/*
 * Loads a .png file as a sprite whose texture does not repeat.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"

namespace palisk {

namespace {

std::shared_ptr<Asset> ReadSprite(const std::filesystem::path& file, std::string_view) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::OpenFile(file);
    sprite->texture->repeats = false;
    return sprite;
}

}  // namespace

REGISTER_CLASS(Sprite, Asset);
REGISTER_LOADER(Sprite, ".png", ReadSprite);

// Without a texture it is 1 x 1 and not 0, because Image divides by it.
Vec2 Sprite::Size() const { return texture ? Vec2(texture->Width(), texture->Height()) : Vec2(1); }

}  // namespace palisk
