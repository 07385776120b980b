/*
 * Pushes loose bodies away from a point while a sphere grows around it. Create puts a record on a
 * new object under the effects parent. Its script waits out the delay, then on each unpaused frame
 * looks up the colliders within the present radius, pushes the bodies it has not pushed before,
 * and grows the sphere until its life ends.
 */
#include "combat/damage/Blast.h"

#include <ranges>

#include "combat/effects/Effects.h"
#include "engine/physics/Physics.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(BlastScript, Component);

namespace {
constexpr float kLift = 2;  // metres below the centre from which bodies are pushed, so that they leave the ground
}

Ref<BlastScript> Blast::Create(Vec3 position, Ref<SceneObject> sender, std::string_view type,
                               std::vector<Ref<SceneObject>> exclude) {
    BlastData record = Effects::GetData<BlastData>(type);
    record.position = position;
    record.sender = sender;
    record.exclude = std::move(exclude);
    return Create(std::move(record));
}

Ref<BlastScript> Blast::Create(BlastData blastData) {
    const auto blast = SceneObject::Create("Blast", Effects::Parent())->AddComponent<BlastScript>();
    blastData.Initialize();
    blast->Initialize(std::move(blastData));
    return blast;
}

void BlastScript::Initialize(BlastData data) {
    blastData = std::move(data);
    if (blastData.sender) blastData.exclude.push_back(blastData.sender);
    blastedList.clear();
    Object()->SetPosition(blastData.position);
    Blast::RegisterBlast(this);
}

void BlastScript::OnFrame() {
    if (Game::state.paused) return;
    // The frame that counts down returns too, so even the shortest delay costs one frame.
    if (blastData.delay > 0) {
        Time::CountDown(blastData.delay);
        return;
    }
    const auto colliders = Physics::OverlapSphere(blastData.position, blastData.radius, Effects::layerMask);
    for (const Ref<Collider>& collider : std::views::reverse(colliders)) {
        const auto body = collider->GetComponent<RigidBody>();
        if (!body || body->IsKinematic() || std::ranges::count(blastedList, body)) continue;
        // Frozen axes would hold the body against the push.
        body->SetConstraints(Freeze::None);
        // At half the present radius, a strength of 10 gives 0.5 * 0.5 * 10 = 2.5.
        const float correctedStrength = blastData.RimFactor(body->Object()->Position()) * blastData.strength;
        body->AddExplosionForce(correctedStrength, blastData.position, 0, kLift, ForceMode::Impulse);
        blastedList.push_back(body);
    }
    // Growing comes after the pass, so the first pass uses minDistance.
    if (blastData.Grow(Time::Delta())) Object()->Destroy();
}

void BlastScript::OnDestroy() { Blast::DeRegisterBlast(this); }

}  // namespace palisk
