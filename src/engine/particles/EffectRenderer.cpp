/*
 * Lets an effect outlive the hiding of its component: it advances through the roster while its
 * object is active, and ends when a disable or the next step finds the object inactive.
 */
#include "engine/particles/EffectRenderer.h"

namespace palisk {

namespace {
Roster<EffectRenderer> awake;
}

REGISTER_CLASS(EffectRenderer, Renderer);
REGISTER_PHASE(Effects, 0, EffectRenderer::AdvanceAll);

void EffectRenderer::AdvanceAll() { awake.Step("effects", &EffectRenderer::Step); }

void EffectRenderer::OnEnable() {
    Renderer::OnEnable();
    if (!std::exchange(begun, true)) OnActivated();
}

void EffectRenderer::OnDisable() {
    Renderer::OnDisable();
    if (!Object()->IsActive()) End();
}

void EffectRenderer::Wake() { awake.Join(this, seat); }

bool EffectRenderer::Step() {
    // A paused frame keeps the seat but skips Advance, so overrides may divide by their seconds.
    if (Object()->IsActive()) return Time::Delta() == 0 || Advance(Time::Delta());
    End();  // a hidden effect hears nothing of its object's deactivation
    return false;
}

void EffectRenderer::End() {
    begun = false;
    OnDeactivated();
}

}  // namespace palisk
