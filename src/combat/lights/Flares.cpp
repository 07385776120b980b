/*
 * Sizes and turns a flare whenever a camera is about to draw it. OnFirstFrame lists the flare with
 * the manager and hooks Face to its renderer. Face multiplies the shares for distance, direction
 * and occlusion and eases the size towards the product. Rays are cast only in the frames that the
 * flare's place in the manager's list allows, and `occlusionMultiplier` carries the last answer
 * across the frames between.
 */
#include "combat/lights/Flares.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace palisk {

REGISTER_CLASS(FlareScript, Component, type, size, forwardTransform, maxSqrDistance, sqrFadeRange);
REGISTER_MANAGER(Flares, rayCast);

namespace {
constexpr float kResponse = 0.8f;  // share of the way to its new size per draw
}

void FlareScript::OnFirstFrame() {
    maxSqrDistance *= maxSqrDistance;
    sqrFadeRange *= sqrFadeRange;
    Flares::Register(this);
    if (const auto renderer = GetComponent<Renderer>()) renderer->OnWillDraw.Add(this, &FlareScript::Face);
}

void FlareScript::OnDestroy() { Flares::DeRegister(this); }

void FlareScript::Face(Camera& camera) {
    const Vec3 towardsViewer = -camera.Object()->Forward();
    const float beyond = LengthSquared(camera.Object()->Position() - Object()->Position()) - maxSqrDistance;
    // Works on squares: with the defaults, now 2500 and 100, the flare is full up to 50 m, about
    // half at 50.5 m and gone from 51 m.
    const float rangeMultiplier = beyond <= 0 ? 1 : std::max(0.0f, 1 - beyond / sqrFadeRange);
    const bool directed = type == Types::Forward && forwardTransform;
    // 1 when it shines straight at the viewer, 0.5 at 60 degrees, 0 from the side or behind. A
    // Forward flare without a transform counts as Omni.
    const float viewMultiplier = directed ? std::max(0.0f, Dot(towardsViewer, forwardTransform->Forward())) : 1;
    const float visible = rangeMultiplier * viewMultiplier;
    if (visible > 0 && Flares::ShouldRayCast(this)) occlusionMultiplier = IsOccluded(camera) ? 0 : 1;

    // A flare that becomes hidden falls from 1 to 0.2 and then 0.04 in successive draws.
    sizeMultiplier = Lerp(sizeMultiplier, visible * occlusionMultiplier, kResponse);
    Object()->SetRotation(LookRotation(towardsViewer));
    Object()->SetLocalScale(Vec3(size * sizeMultiplier));
}

bool FlareScript::IsOccluded(const Camera& camera) const {
    const SceneObject& eye = *camera.Object();
    const Vec3 position = Object()->Position();
    const RayHit hit = Physics::Raycast(Ray(position, eye.Position() - position), camera.farClip, Flares::layerMask);
    // The ray isn't cut off at the eye and may hit something beyond it. Such a point lies behind
    // the camera's plane, gives a negative product and hides nothing.
    return hit && Dot(hit.point - eye.Position(), eye.Forward()) >= 0;
}

void Flares::Register(Ref<FlareScript> flare) {
    if (Instance()) Instance()->allFlares.push_back(flare);
}

void Flares::DeRegister(Ref<FlareScript> flare) {
    // Later flares move up one place, which changes the frames in which they test.
    if (Instance()) std::erase(Instance()->allFlares, flare);
}

int Flares::GetIndex(Ref<FlareScript> flare) {
    if (!Instance()) return -1;
    const auto& all = Instance()->allFlares;
    const auto found = std::ranges::find(all, flare);
    return found == all.end() ? -1 : int(found - all.begin()) + 1;
}

bool Flares::ShouldRayCast(Ref<FlareScript> flare) {
    // Flare 3 tests in frames 3, 6, 9 and so on. Counting from 1 avoids a division by zero, and
    // the -1 of an unlisted flare leaves no remainder, so it tests in every frame.
    return !Instance() || (Instance()->rayCast && Time::FrameCount() % GetIndex(flare) == 0);
}

}  // namespace palisk
