/*
 * Moves pictures by adding up frame time and turning the total into a sprite index or a texture
 * offset, which is then written to the component on the same object.
 */
#include "framework/widgets/PictureEffects.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace palisk {

REGISTER_CLASS(ImageAnimatorScript, Component, sprites, speed);
REGISTER_CLASS(ScrollingScript, Component, speedX, speedY, scrollX, scrollY);
REGISTER_CLASS(CrowdScrollScript, Component, scrollSpeed);

void ImageAnimatorScript::OnFrame() {
    if (sprites.empty()) return;
    counterTime += Time::Delta() * speed;
    // The absolute value keeps the index valid when speed is negative. With 3 sprites, a counter
    // of 7.9 shows sprite 1.
    GetComponent<Image>()->sprite = sprites[std::size_t(std::abs(counterTime)) % sprites.size()];
}

void ScrollingScript::OnFrame() {
    if (!scrollX && !scrollY) return;
    // Only the fraction of a repeat is kept, so the offset stays small however long it runs.
    if (scrollX) offset.x = std::fmod(offset.x + Time::Delta() * speedX, 1.0f);
    if (scrollY) offset.y = std::fmod(offset.y + Time::Delta() * speedY, 1.0f);
    Rect& uv = GetComponent<RawImage>()->uvRect;
    uv.x = offset.x;
    uv.y = offset.y;
}

void CrowdScrollScript::OnFrame() {
    constexpr int kPictures = 4;
    tTime += Time::Delta();
    if (tTime > scrollSpeed) {
        tTime = 0;
        // Cycles 1, 2, 3, 4 and back to 1, for offsets of 0.25 up to 1.
        tIndex = tIndex % kPictures + 1;
    }
    GetComponent<Renderer>()->OwnMaterial()->SetTextureOffset("_MainTex", {0, float(tIndex) / kPictures});
}

}  // namespace palisk
