#include "engine/render/PostEffects.h"

namespace palisk {
namespace {

constexpr int kLongestGap = 6;  // frames; after a longer one the old view says nothing about the motion

}  // namespace

REGISTER_CLASS(PostProfile, Asset, bloom, depthOfField, antialiasing, ambientOcclusion, motionBlur);
REGISTER_CLASS(PostEffects, Component, profile);
REGISTER_CLASS(MobileBloom, Component, bloom);

Mat4 PostEffects::PreviousViewProjection(const Mat4& current) {
    const int gap = Time::FrameCount() - lastDrawnFrame;
    const bool usable = lastDrawnFrame >= 0 && gap >= 1 && gap <= kLongestGap;
    const Mat4 previous = usable ? current + (lastDrawn - current) / float(gap) : current;
    lastDrawn = current;
    lastDrawnFrame = Time::FrameCount();
    return previous;
}

}  // namespace palisk
