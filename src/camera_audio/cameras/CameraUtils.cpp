/*
 * Picks a view's share of the screen from fixed layouts, in fractions with `y` counted from the
 * bottom, and on mobile shrinks the rows to leave the top bar free.
 */
#include "camera_audio/cameras/CameraUtils.h"

#include "framework/game/Game.h"
#include "framework/interface/Interface.h"

namespace palisk {
namespace {

constexpr Rect kFull{0, 0, 1, 1};
constexpr Rect kTop{0, 0.5f, 1, 0.5f}, kBottom{0, 0, 1, 0.5f};
constexpr Rect kLeftHalf{0, 0, 0.5f, 1}, kRightHalf{0.5f, 0, 0.5f, 1};
constexpr Rect kTopLeft{0, 0.5f, 0.5f, 0.5f}, kTopRight{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Rect kBottomLeft{0, 0, 0.5f, 0.5f}, kBottomRight{0.5f, 0, 0.5f, 0.5f};

constexpr int kMaxViews = 4;
constexpr Rect kLayouts[kMaxViews][kMaxViews] = {
    {kFull}, {kTop, kBottom}, {kTopLeft, kTopRight, kBottom}, {kTopLeft, kTopRight, kBottomLeft, kBottomRight}};
constexpr Rect kSideBySide[] = {kLeftHalf, kRightHalf};

}  // namespace

Rect CameraUtils::GetRect(int aView, int aCount) {
    if (aCount < 1 || aCount > kMaxViews) return kFull;
    const Rect* layout = aCount == 2 && splitVertical ? kSideBySide : kLayouts[aCount - 1];
    // The check also keeps the index within the layout's filled entries, since a row lists just as
    // many views as its count.
    Rect rect = aView >= 1 && aView <= aCount ? layout[aView - 1] : kFull;

    if (Game::platform.isMobile && Interface::instance) {
        // The rows give up the height of the top bar in equal parts.
        const float loss = (1 - Interface::instance->maxHeight) / (aCount == 1 ? 1 : 2);
        const int viewsInTopRow = aCount == 1 ? 0 : aCount == 2 ? 1 : 2;
        rect.height -= loss;
        // With a `maxHeight` of 0.9 and four views each row loses 0.05: the top row then spans
        // 0.45 to 0.9 and the bottom row 0 to 0.45.
        if (aView >= 1 && aView <= viewsInTopRow) rect.y -= loss;
    }
    return rect;
}

}  // namespace palisk
