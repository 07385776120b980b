// Sprites that are born, drift and die, simulated on the CPU so that game rules may read and change them. In data:
//
//     ParticleSystem:
//       materials: [Materials/Effects/Smoke_Material]
//       bursts: [[0, 12]]                  # [seconds, count]; or `loop: true` with `rate` or `rateOverDistance`
//       shape: {kind: Hemisphere, radius: 0.5}
//       lifetime: [0.8, 1.4]               # a range is [least, most] or one number
//       startSpeed: [2, 5]
//       startSize: 1.2
//       startRotation: [0, 360]
//       drag: 3
//       gravity: -0.2
//       sizeOverLife: [[0, 0.4], [0.2, 1], [1, 1.5]]
//       colorOverLife: [[0, "#ffc860"], [0.3, "#55504c"], [1, "#55504c00"]]
//
// Every field may be changed while it runs. The whole effect grows with the object's scale. A system that has played
// out costs nothing, and one seed always gives the same particles.
#pragma once

#include <span>

#include "engine/core/Curve.h"
#include "engine/particles/EffectRenderer.h"
#include "engine/particles/EmitterShape.h"
#include "engine/particles/Gradient.h"

namespace palisk {

/// Position and velocity are in the world, or in the object's own space when its system is not `worldSpace`.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float remainingLifetime = 0;  // at 0 or less it is dead
    float startLifetime = 0;
    float size = 0;  // before `sizeOverLife`
    float rotation = 0;
    float spin = 0;
    Color color;  // before `colorOverLife`
    int tile = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};
REFLECT(ParticleBurst, time, count);

class ParticleSystem : public EffectRenderer {
public:
    enum class Facing {
        Camera,
        Velocity,  // the picture's top leads, and the rest trails behind the particle
        Flat,      // across the object's z axis
    };
    /// From x to y.
    using Range = Vec2;

    // Playing
    bool playOnEnable = true;
    bool loop = false;
    float duration = 0.1f;  // seconds of emission in one cycle
    float delay = 0;        // seconds before the first cycle
    float prewarm = 0;      // seconds that have already passed when it starts
    float simulationSpeed = 1;
    int seed = 0;            // read by Play; 0 takes a new one from the game's stream each time
    bool worldSpace = true;  // otherwise the particles move with the object
    int maxParticles = 100;

    // Emission
    bool emission = true;        // off: it plays on, but only Emit makes particles
    float rate = 0;              // per second
    float rateOverDistance = 0;  // per metre that the object moves
    std::vector<ParticleBurst> bursts;
    EmitterShape shape;

    // Birth
    Range lifetime{1};    // seconds
    Range startSpeed;     // metres per second
    Range startSize{1};   // metres across
    Range startRotation;  // degrees
    Range spin;           // degrees per second
    Range brightness{1};  // multiplies the start colour
    Color startColor = kWhite;
    float inheritVelocity = 0;  // share of the object's velocity; world space only

    // Life
    float gravity = 0;         // multiples of 9.81 m/s²; negative rises
    float drag = 0;            // per second
    float turbulence = 0;      // metres per second squared, of a swirling push
    float externalForces = 0;  // share of `wind` that it feels
    Curve sizeOverLife;        // over 0..1; without keys, 1
    Gradient colorOverLife;

    // Look
    Facing facing = Facing::Camera;
    float aspect = 1;   // height over width
    float stretch = 0;  // seconds of travel added to the height, when facing Velocity
    float pull = 0;  // widths by which it is drawn nearer to the camera, at the same apparent size, to clear the ground
    float nearFade = 0;  // widths from the camera within which it thins out, so as not to blind the view
    Vec2 tiles{1};       // columns and rows of pictures in the texture; each particle gets one at random

    static inline Vec3 wind;  // metres per second squared

    /// Starts a new cycle; a looping system that is playing just goes on. Live particles stay.
    void Play();
    /// Ends the emission; the particles live out their lives.
    void Stop() { playing = false; }
    void Clear();
    /// Clear, then play from time 0.
    void Restart();

    /// Makes particles at once, playing or not.
    void Emit(int count);
    /// The same with the shape moved to a point in the world.
    void EmitAt(Vec3 worldPosition, int count = 1);

    /// Within a cycle.
    bool IsEmitting() const { return playing; }
    /// Within a cycle, or with particles left.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return int(particles.size()); }
    /// The oldest first, to read and change in place. Good until the next emission or frame.
    std::span<Particle> Particles();

    Bounds WorldBounds() const override;
    void Draw(const Camera& camera, DrawQueue& queue) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    bool Advance(float seconds) override;

    void Reseed();
    void Simulate(float seconds, Vec3 from, Vec3 to);
    void MoveParticles(float seconds);
    void EmitBursts(float from, float to, Vec3 origin);
    /// Emits evenly along the object's path since the last frame, so a fast emitter leaves no gaps.
    void EmitStream(float seconds, Vec3 from, Vec3 to);
    void Spawn(Vec3 origin, float age = 0);
    /// Width and height, in the particle's space.
    Vec2 SizeOf(const Particle& particle) const;

    std::vector<Particle> particles;
    RandomStream random;
    bool seeded = false;
    bool playing = false;
    float cycleTime = 0;  // negative during the delay
    float owed = 0;       // the fraction of a particle that the stream has yet to emit
    float clock = 0;      // drives the turbulence
    float prewarmLeft = 0;
    std::optional<Vec3> lastPosition;
    Vec3 emitterVelocity;
    mutable std::optional<Bounds> particleBounds;  // in their own space
};
REFLECT_ENUM(ParticleSystem::Facing, Camera, Velocity, Flat);

}  // namespace palisk
