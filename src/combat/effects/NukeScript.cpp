/*
 * Animates the cloud by adding decaying speeds to its scale and texture offsets. OnCreate fetches
 * the materials and notes the fire's colours, which Initialize needs to undo the cooling of an
 * earlier showing. OnFrame spends a moment in Hold and then calls Cool in each frame, which slows
 * the speeds, thickens the smoke and at last darkens the fire.
 */
#include "combat/effects/NukeScript.h"

#include "engine/render/Renderer.h"

namespace palisk {

REGISTER_CLASS(NukeScript, Component, scale);

namespace {
constexpr float kSmokeFadeSpeed = 0.66f;  // alpha per second
constexpr float kThickestSmoke = 0.99f;
constexpr float kCoolingShare = 0.01f;  // per frame
}  // namespace

void NukeScript::OnCreate() {
    const Ref<SceneObject> fire = Object()->Child(0), smoke = Object()->Child(1);
    // Done in OnCreate and not in Initialize, as each further showing would otherwise shrink the
    // smoke again.
    smoke->SetLocalScale(smoke->LocalScale() * 0.99f);
    fireMaterial = fire->GetComponent<Renderer>()->OwnMaterial();
    fireMaterial->SetAssetName("NukeFire_Material (Instance)");
    smokeMaterial = smoke->GetComponent<Renderer>()->OwnMaterial();
    smokeMaterial->SetAssetName("NukeSmoke_Material (Instance)");
    fireMaterialColor = fireMaterial->GetColor();
    fireEmissionColor = fireMaterial->GetColor("_EmissionColor");
}

void NukeScript::Initialize(Vec3 position) {
    // Brings back the timers, speeds and starting scale in one go. The colours live in the
    // materials and have to be reset separately below.
    progress = {};
    Object()->SetPosition(position);
    Object()->SetLocalScale(progress.localScale);
    fireMaterial->SetColor("_Color", fireMaterialColor);
    fireMaterial->SetColor("_EmissionColor", fireEmissionColor);
    smokeMaterial->SetColor("_Color", smokeMaterial->GetColor().WithAlpha(0));
}

void NukeScript::OnFrame() {
    const float deltaTime = Time::Delta();
    const float widening = progress.XZScale.current;
    progress.localScale += Vec3(widening, progress.YScale.current, widening) * deltaTime;

    if (progress.state == States::Cool) {
        Cool(deltaTime);
    } else if (Time::CountDown(progress.timer, deltaTime)) {
        progress.state = States::Cool;
    }

    fireMaterial->SetTextureOffset("_MainTex",
                                   fireMaterial->GetTextureOffset() + Vec2(progress.fireScrollList.current));
    smokeMaterial->SetTextureOffset("_MainTex",
                                    smokeMaterial->GetTextureOffset() - Vec2(0, progress.smokeScrollList.current));
    // `progress.localScale` stays free of `scale`, which is applied afresh here and so doesn't
    // compound from frame to frame.
    Object()->SetLocalScale(progress.localScale * scale);
}

void NukeScript::Cool(float deltaTime) {
    // XZScale goes 0.2, 0.194, 0.188 and so on, and meets its floor of 0.0009 after 178 frames.
    // The floors are above zero, so the cloud keeps creeping outwards.
    for (Rate* rate : {&progress.XZScale, &progress.YScale, &progress.fireScrollList, &progress.smokeScrollList})
        rate->Decay();
    const Color smoke = smokeMaterial->GetColor();
    // From clear to the cap of 0.99 takes 1.5 s.
    smokeMaterial->SetColor("_Color", smoke.WithAlpha(std::min(smoke.a + deltaTime * kSmokeFadeSpeed, kThickestSmoke)));

    Time::CountDown(progress.fireCoolDelay, deltaTime);
    if (progress.fireCoolDelay > 0) return;
    // Covers 1% of the remaining way each frame, so the colour nears its goal ever more slowly:
    // after 100 frames some 37% of the difference is left.
    fireMaterial->SetColor("_Color", Lerp(fireMaterial->GetColor(), kClear, kCoolingShare));
    fireMaterial->SetColor("_EmissionColor", Lerp(fireMaterial->GetColor("_EmissionColor"), kBlack, kCoolingShare));
}

}  // namespace palisk
