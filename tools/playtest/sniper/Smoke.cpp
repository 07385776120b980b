/*
 * Works out how much light gets through the scene's alpha-blended particles between two points.
 * The first query of a frame flattens the living particles of enabled systems drawn with the
 * Particles/Alpha shader into world-space puffs. Queries in that frame share the list, and each
 * multiplies together what the puffs on its line let through.
 */
#include "playtest/sniper/Smoke.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"

namespace palisk::Smoke {

namespace {

struct Puff {
    Vec3 centre;
    float radius = 0;
    float opacity = 0;
};

std::vector<Puff> AllPuffs() {
    std::vector<Puff> puffs;
    for (const Ref<SceneObject>& root : SceneObject::Roots()) {
        for (const Ref<ParticleSystem>& system : root->GetComponentsInChildren<ParticleSystem>()) {
            const std::shared_ptr<Material> material = system->SharedMaterial();
            if (!system->IsEnabled() || !material || material->ShaderName() != "Particles/Alpha") continue;
            const SceneObject& object = *system->Object();
            // A world-space system holds its positions and sizes in world units already. The
            // others take the size of the object's x scale, so a mirrored object still gets
            // positive widths.
            const float scale = system->worldSpace ? 1 : std::abs(object.WorldScale().x);
            for (const Particle& particle : system->Particles()) {
                if (particle.remainingLifetime <= 0) continue;
                // Age as a share of the whole life: with 0.5 s left of 2 s it is 0.75.
                const float share = Clamp01(1 - particle.remainingLifetime / particle.startLifetime);
                const float width = particle.size * scale *
                                    (system->sizeOverLife.keys.empty() ? 1 : system->sizeOverLife.Evaluate(share));
                const float opacity = (particle.color * Evaluate(system->colorOverLife, share)).a;
                if (width <= 0 || opacity <= 0) continue;
                const Vec3 centre = system->worldSpace ? particle.position : object.TransformPoint(particle.position);
                puffs.push_back({centre, width / 2, Clamp01(opacity)});
            }
        }
    }
    return puffs;
}

}  // namespace

float Transmission(Vec3 from, Vec3 to) {
    static int readAt = -1;
    static std::vector<Puff> puffs;
    // exchange returns the frame of the last reading while storing the present one, so the scene
    // is walked at most once a frame, however many lines are tested.
    if (std::exchange(readAt, Time::FrameCount()) != Time::FrameCount()) puffs = AllPuffs();

    const Vec3 line = to - from;
    const float length = Length(line);
    if (length == 0) return 1;
    const Vec3 direction = line / length;
    float through = 1;
    for (const Puff& puff : puffs) {
        const float along = Dot(puff.centre - from, direction);
        // A puff whose centre lies behind the eye or beyond the target covers nothing.
        if (along <= 0 || along >= length) continue;
        const float off = Length(puff.centre - (from + direction * along));
        if (off >= puff.radius) continue;
        const float rim = off / puff.radius;
        // Halfway to the rim, a puff of opacity 0.8 lets 1 - 0.8 * 0.75 = 0.4 through; two of them
        // let 0.16 through, which Hides counts as hidden.
        through *= 1 - puff.opacity * (1 - rim * rim);
    }
    return through;
}

}  // namespace palisk::Smoke
