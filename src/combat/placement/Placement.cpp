/*
 * Re-applies a position or a tint on every frame from what it follows, so other changes to them
 * last only until the next frame.
 */
#include "combat/placement/Placement.h"

#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"

namespace palisk {

REGISTER_CLASS(PositionOnScript, Component, target);
REGISTER_CLASS(ShadowCastPosition, Component, lightTransform, dist);
REGISTER_CLASS(ParticleAmbientColorScript, Component, addColor, renderers);

void PositionOnScript::OnFrame() {
    if (target) Object()->SetPosition(target->Position());
}

void ShadowCastPosition::OnFirstFrame() {
    // Points against the light: a forward of (0, -1, 0) and a dist of 12 give (0, 12, 0).
    if (lightTransform) back = -lightTransform->Forward() * dist;
}

void ShadowCastPosition::OnFrame() {
    if (const auto parent = Object()->Parent()) Object()->SetPosition(parent->Position() + back);
}

void ParticleAmbientColorScript::OnFrame() {
    const Color tint = Environment::Current().ambientColor + addColor;
    for (const Ref<Renderer>& renderer : renderers) {
        const auto material = renderer ? renderer->SharedMaterial() : nullptr;
        // Keeps the material's own alpha. The tint is set, not added, so a material shared by two
        // renderers gets the same colour twice.
        if (material) material->SetColor("_TintColor", tint.WithAlpha(material->GetColor("_TintColor").a));
    }
}

}  // namespace palisk
