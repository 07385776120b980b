/*
 * Gathers what drawing needs to know about one view, then filters objects by layer and distance
 * and hands their sorting depth and permitted detail error to the queue.
 */
#include "engine/render/gl/View.h"

#include "engine/render/Quality.h"

namespace palisk::gl {
namespace {

constexpr float kTolerancePixels = 1.5f;  // how far a level of detail may stray in the picture

}  // namespace

View::View(Camera& seenBy, const Mat4& worldToView, const Mat4& viewToClip, int pixelsHigh)
    : camera(seenBy),
      projection(viewToClip),
      worldToClip(viewToClip * worldToView),
      frustum(worldToClip),
      eye(seenBy.Object()->Position()),
      height(pixelsHigh),
      upsideDown(viewToClip[1][1] < 0),
      toleranceAtOneMetre(kTolerancePixels * (1 + Quality::level) * 2 / (std::abs(viewToClip[1][1]) * pixelsHigh)) {}

bool View::Admits(int layer, const Bounds& bounds) const {
    const float limit = camera.layerCullDistances[layer];
    return Layers::InMask(layer, camera.cullingMask) &&
           (limit <= 0 || Distance(bounds.ClosestPoint(eye), eye) <= limit);
}

void View::Introduce(DrawQueue& queue, const Bounds& bounds, bool receivesShadows, float sortBias) const {
    // Without perspective, distance does not change an object's size in the picture, so the
    // tolerance is left unscaled.
    const float nearest = camera.orthographicSize > 0 ? 1 : Distance(bounds.ClosestPoint(eye), eye);
    queue.source = {bounds, Distance(bounds.center, eye) + sortBias, nearest * toleranceAtOneMetre, receivesShadows};
}

}  // namespace palisk::gl
