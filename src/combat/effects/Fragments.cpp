/*
 * Begin sets the layer and, when asked, builds a trail through the subclass's MakeTrail and hangs
 * it on the piece, silent at first. OnFrame switches the trail on, counts `timer` down, and at the
 * end passes the trail to ReleaseParticles before Remove disposes of the piece. The subclasses
 * differ in which trail fits which size and in how the piece is disposed of.
 */
#include "combat/effects/Fragments.h"

#include "combat/effects/ParticleHelpers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(FragmentScript, Component, timer);
REGISTER_CLASS(DebrisScript, FragmentScript);
REGISTER_CLASS(DebrisGibScript, FragmentScript);
REGISTER_CLASS(GibScript, FragmentScript);

namespace {
constexpr float kWorldFloor = -50;
constexpr float kLargestBurningPiece = 0.8f;  // metres from centre to corner
constexpr float kSmallestFlame = 0.5f;        // metres
constexpr float kSmokeOverFlame = 3;          // the size of a fire trail's second system over that of its first
constexpr float kLargestGibPuff = 0.45f;      // metres
}  // namespace

void FragmentScript::Begin(std::string_view layerName, bool withEffect) {
    Object()->SetLayer(Layers::Named(layerName));
    hasEffect = false;
    if (!withEffect) return;
    // Twenty steps of 0.1 s, so pieces of one object don't all vanish in the same frame: from 3 s
    // the range is 3 to 4.9 s.
    timer += float(Random::Range(0, 20)) * 0.1f;

    const auto renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    const Bounds bounds = renderer->WorldBounds();
    trail = MakeTrail(bounds);
    if (!trail) return;
    hasEffect = true;
    trail->SetPosition(bounds.center);
    trail->SetParent(Object());
    ObjectExtensions::SetEmissionInChildren(trail, false);
}

void FragmentScript::OnFrame() {
    // Stands before the pause test, so a trail made just before a pause is switched on all the
    // same.
    if (trail && !std::exchange(emission, true)) ObjectExtensions::SetEmissionInChildren(trail, true);
    if (Game::state.paused) return;
    Time::CountDown(timer);
    if (timer > 0 && Object()->Position().y >= kWorldFloor) return;
    // The trail is a child of the piece and would go with it, so it is detached before Remove.
    if (trail) ReleaseParticles(std::exchange(trail, nullptr));
    Remove();
}

void FragmentScript::Remove() { Pools::ReturnObjectToPool(Object()->name, Object()); }

Ref<SceneObject> DebrisScript::MakeTrail(const Bounds& bounds) {
    // Extents are half sizes: a box of 1 x 1 x 0.6 m gives 0.77 and burns, a cube of 1 m gives
    // 0.87 and gets no trail.
    const float size = Length(bounds.extents);
    if (size > kLargestBurningPiece) return {};
    const auto fireTrail = Pools::GetObjectFromPool("Effects/", "DebrisFireTrail_Prefab", true);
    if (!fireTrail) return {};
    ObjectExtensions::SetMeshInChildren(fireTrail, GetComponent<MeshRenderer>()->SharedMesh());
    ObjectExtensions::SetSizeInChildren(fireTrail, std::max(kSmallestFlame, size));
    fireTrail->Child(1)->GetComponent<ParticleSystem>()->startSize *= kSmokeOverFlame;
    return fireTrail;
}

Ref<SceneObject> DebrisGibScript::MakeTrail(const Bounds& bounds) {
    const auto gibTrail = Pools::GetObjectFromPool("Effects/", "DebrisGibTrail_Prefab", true);
    // Takes the full diagonal, not half of it as DebrisScript does: a cube of 0.2 m gives 0.35,
    // one of 0.3 m gives 0.52 and is held at 0.45.
    if (gibTrail) ObjectExtensions::SetSizeInChildren(gibTrail, std::min(kLargestGibPuff, Length(bounds.Size())));
    return gibTrail;
}

Ref<SceneObject> GibScript::MakeTrail(const Bounds&) { return Loader::LoadTemplate("Effects/GibBloodEffect_Prefab"); }

}  // namespace palisk
