/*
 * Blends colours, loads sky directions and times bakes for the vertex light bakers.
 */
#include "camera_audio/baking/BakeColors.h"

#include <chrono>

#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace palisk {
namespace {

double WallClock() {
    // A steady clock, so that setting the system time during a bake cannot distort the difference.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Color BlendBakedColors(Color below, Color above, BakeBlendModes mode) {
    // The product of what each colour lacks; Screen inverts it, so 0.5 and 0.5 give 1 - 0.25 =
    // 0.75.
    const Color unlit = (kWhite - below) * (kWhite - above);
    // Brightness decides for the whole colour, not for each channel. In Overlay, grey 0.25 under
    // 0.5 gives 0.25, and grey 0.75 under 0.5 gives 0.75.
    const bool dark = 0.299f * below.r + 0.587f * below.g + 0.114f * below.b < 0.5f;
    switch (mode) {
        case BakeBlendModes::Replace: break;
        case BakeBlendModes::Multiply: return below * above;
        case BakeBlendModes::Screen: return kWhite - unlit;
        case BakeBlendModes::Overlay: return dark ? below * above * 2 : kWhite - unlit * 2;
        case BakeBlendModes::Add: return below + above;
        case BakeBlendModes::Substract: return below - above;
    }
    return above;
}

std::string SkySampleName(BakeSkyTypes type, int level) { return fmt::format("Sky{}{}", ToString(type), level); }

std::vector<Vec3> LoadSkySamples(std::string_view name) {
    const Ref<SceneObject> sky = Resources::LoadTemplate("3D/Misc/VCSkyObjects")->Require(name);
    std::vector<Vec3> samples;
    // A faceted mesh repeats each corner for every face that meets there.
    for (const Vec3& position : sky->GetComponent<MeshRenderer>()->SharedMesh()->positions) {
        // Normalising first leaves only the direction, so the size of the sky mesh does not
        // matter.
        if (std::ranges::count(samples, Normalized(position)) == 0) samples.push_back(Normalized(position));
    }
    return samples;
}

BakeTimer::BakeTimer() : start(WallClock()) {}
float BakeTimer::Seconds() const { return float(WallClock() - start); }

}  // namespace palisk
