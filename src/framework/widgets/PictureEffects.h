// Small components that make the picture on their object move, in game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace palisk {

/// Loops an image through a row of sprites.
class ImageAnimatorScript : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;
    float speed = 0;  // sprites a second

private:
    void OnFrame() override;

    float counterTime = 0;
};

/// Slides a raw image's texture along for ever.
class ScrollingScript : public Component {
public:
    float speedX = 10;  // repeats a second
    float speedY = 10;
    bool scrollX = true;
    bool scrollY = false;

private:
    void OnEnable() override { offset = {}; }
    void OnFrame() override;

    Vec2 offset;
};

/// Steps a mesh through the four crowd pictures that its texture holds one above the other.
class CrowdScrollScript : public Component {
public:
    float scrollSpeed = 0.25f;  // seconds for each picture

private:
    void OnFrame() override;

    float tTime = 0;
    int tIndex = 1;
};

}  // namespace palisk
