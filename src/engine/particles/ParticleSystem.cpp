/*
 * Moves the living particles each frame, then emits new ones along the object's path, and turns
 * the living into quads when a camera draws. Advance feeds Simulate, which runs the cycle clock
 * through delay, bursts and stream; births from there and from Emit all pass through Spawn, which
 * keeps to the cap. Whatever moves, adds or exposes particles has to reset the cached bounds,
 * which WorldBounds rebuilds on demand. Advance gives up its place in the roster once nothing is
 * alive, so Play and EmitAt must call Wake.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"

namespace palisk {

REGISTER_CLASS(ParticleSystem, EffectRenderer, playOnEnable, loop, duration, delay, prewarm, simulationSpeed, seed,
               worldSpace, maxParticles, emission, rate, rateOverDistance, bursts, shape, lifetime, startSpeed,
               startSize, startRotation, spin, brightness, startColor, inheritVelocity, gravity, drag, turbulence,
               externalForces, sizeOverLife, colorOverLife, facing, aspect, stretch, pull, nearFade, tiles);

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.001f;  // seconds
constexpr float kMostPull = 0.5f;         // of the way to the camera
constexpr float kGoneAt = 0.35f;          // of `nearFade`
constexpr float kPrewarmStep = 0.1f;      // seconds

// 0 at birth and 1 at death: 0.5 s left of 2 s gives 0.75.
float LifeShare(const Particle& particle) { return Clamp01(1 - particle.remainingLifetime / particle.startLifetime); }

/// Each axis depends on the other two only, so the field swirls without bunching particles up.
Vec3 Swirl(Vec3 at, float time) {
    return {std::sin(at.y * 0.9f + time * 2.1f) + std::cos(at.z * 1.7f), std::sin(at.z * 1.1f + at.x - time * 1.7f),
            std::sin(at.x * 1.3f + time * 1.3f) + std::cos(at.y * 1.9f)};
}

}  // namespace

void ParticleSystem::Play() {
    if (playing && loop) return;
    playing = true;
    // The clock climbs from minus the delay, and emission starts once it is past 0.
    cycleTime = -delay;
    owed = 0;
    prewarmLeft = prewarm;
    lastPosition.reset();  // effects are often started first and put in place after
    emitterVelocity = kZero;
    Reseed();
    Wake();
}

void ParticleSystem::Clear() {
    particles.clear();
    particleBounds.reset();
    clock = 0;
}

void ParticleSystem::Restart() {
    Stop();
    Clear();
    Play();
}

void ParticleSystem::Emit(int count) { EmitAt(Object()->Position(), count); }

void ParticleSystem::EmitAt(Vec3 worldPosition, int count) {
    // Only a system that has never played is seeded here; later calls carry on with the same
    // stream, so repeated bursts differ.
    if (!seeded) Reseed();
    for (int i = 0; i < count; ++i) Spawn(worldPosition);
    Wake();
}

std::span<Particle> ParticleSystem::Particles() {
    // The caller may move or resize particles through the span, which would leave the cached
    // bounds stale.
    particleBounds.reset();
    return particles;
}

void ParticleSystem::OnActivated() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDeactivated() {
    Stop();
    Clear();
}

// Seed 3 at sibling index 1 starts the stream from 769.
void ParticleSystem::Reseed() {
    // The systems of one effect may share a seed; their place among their siblings keeps them from moving in step.
    random = RandomStream(seed != 0 ? std::uint64_t(seed) << 8 | Object()->SiblingIndex() : Random::Stream().Bits());
    seeded = true;
}

bool ParticleSystem::Advance(float seconds) {
    const Vec3 position = Object()->Position();
    // Without an earlier position the path has no length, so the first frame has no emitter
    // velocity and no particles for distance.
    const Vec3 previous = lastPosition.value_or(position);
    lastPosition = position;
    emitterVelocity = (position - previous) / seconds;

    // Prewarming waits until here so that it runs where the object has been put. Steps are whole:
    // a prewarm of 0.25 s takes three, 0.3 s in all.
    for (; prewarmLeft > 0; prewarmLeft -= kPrewarmStep) Simulate(kPrewarmStep, position, position);
    Simulate(seconds * simulationSpeed, previous, position);
    // Movement while the system sleeps must not count as path or velocity when a later Emit wakes
    // it.
    if (!IsAlive()) {
        lastPosition.reset();
        emitterVelocity = kZero;
    }
    return IsAlive();
}

void ParticleSystem::Simulate(float seconds, Vec3 from, Vec3 to) {
    // Moving comes before emission because Spawn already advances a newborn by its age; the other
    // order would move it twice.
    MoveParticles(seconds);
    if (!playing) return;

    const float cycle = std::max(duration, kShortestCycle);
    const float before = cycleTime;
    cycleTime += seconds;
    if (cycleTime <= 0) return;
    EmitBursts(before, cycleTime, to);
    // A single cycle streams only up to its end: with a duration of 0.1, a step from 0.09 to 0.106
    // counts 0.01 s. A loop counts the whole step, as the rest belongs to the next cycle.
    EmitStream((loop ? cycleTime : std::min(cycleTime, cycle)) - std::max(before, 0.0f), from, to);
    if (cycleTime < cycle) return;
    playing = loop;
    // The overhang opens the next cycle: with a duration of 1, a clock of 1.02 wraps to 0.02, and
    // bursts from 0 up to there fire in this same step.
    cycleTime = std::fmod(cycleTime, cycle);
    if (loop) EmitBursts(0, cycleTime, to);
}

void ParticleSystem::MoveParticles(float seconds) {
    if (particles.empty()) return;
    particleBounds.reset();
    clock += seconds;

    // Forces in the world grow with the object here; in the object's own space its matrix applies
    // the scale later.
    const float scale = worldSpace ? EffectScale() : 1;
    Vec3 push = (kDown * kGravity * gravity + wind * externalForces) * scale;
    if (!worldSpace) push = Object()->InverseTransformDirection(push);
    // The exponential makes drag independent of the step length: two half steps keep the same
    // share of the velocity as one whole step.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.remainingLifetime -= seconds;
        particle.velocity = (particle.velocity + push * seconds) * kept;
        if (turbulence != 0) particle.velocity += Swirl(particle.position, clock) * (turbulence * scale * seconds);
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Erasing keeps the order, on which the oldest-first promise of Particles rests.
    std::erase_if(particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
}

void ParticleSystem::EmitBursts(float from, float to, Vec3 origin) {
    if (!emission) return;
    for (const ParticleBurst& burst : bursts) {
        // The window includes its start but not its end, so adjoining steps never fire a burst
        // twice: one at 0.5 belongs to the step that begins at 0.5.
        if (burst.time < from || burst.time >= to) continue;
        for (int i = 0; i < burst.count; ++i) Spawn(origin);
    }
}

void ParticleSystem::EmitStream(float seconds, Vec3 from, Vec3 to) {
    const float due = emission ? rate * seconds + rateOverDistance * Distance(from, to) : 0;
    // The negated test also turns away NaN. An infinite amount would leave `owed` as NaN and stop
    // the stream until the next Play.
    if (!(due > 0) || !std::isfinite(due)) return;
    // With 0.4 owed and 2 due, the first particle falls at 0.6 / 2 = 0.3 of the path and the
    // second at 0.8, and 0.4 stays owed.
    const float first = 1 - owed;
    // The cap applies before the conversion, so a huge rate can neither overflow the int nor stall
    // the loop.
    const int count = int(std::min(owed + due, float(maxParticles)));
    owed = std::fmod(owed + due, 1.0f);
    for (int i = 0; i < count; ++i) {
        const float share = Clamp01((first + float(i)) / due);
        // A particle born at share 0.3 of a 0.02 s step has already lived 0.014 s by the end of
        // it.
        Spawn(Lerp(from, to, share), (1 - share) * seconds);
    }
}

void ParticleSystem::Spawn(Vec3 origin, float age) {
    if (ParticleCount() >= maxParticles) return;
    const auto pick = [&](Range range) { return random.Range(range.x, range.y); };
    const SceneObject& object = *Object();
    // The order of the random draws from here on decides what a seed looks like; adding or moving
    // one changes every later particle.
    const Ray start = shape.Sample(random);

    Particle particle;
    particle.startLifetime = pick(lifetime);
    particle.remainingLifetime = particle.startLifetime - age;
    particle.velocity = start.direction * pick(startSpeed);
    particle.size = pick(startSize);
    particle.rotation = pick(startRotation);
    particle.spin = pick(spin);
    // Brightness scales the colour only; the alpha of `startColor` is put back.
    particle.color = (startColor * pick(brightness)).WithAlpha(startColor.a);
    particle.tile = random.Range(0, int(tiles.x * tiles.y));
    if (worldSpace) {
        const float scale = EffectScale();
        particle.position = origin + object.TransformDirection(start.origin * scale);
        // The emitter's velocity is already in world metres per second, so it takes neither the
        // scale nor the rotation.
        particle.velocity = object.TransformDirection(particle.velocity * scale) + emitterVelocity * inheritVelocity;
        particle.size *= scale;
    } else {
        // The object carries its particles along, so where it was earlier in the frame does not matter to a stream.
        particle.position = start.origin + (age > 0 ? kZero : object.InverseTransformPoint(origin));
    }
    particle.position += particle.velocity * age;
    // A stream particle may have outlived a short lifetime within its first step, and a position
    // that is not finite would spoil the bounds.
    if (particle.remainingLifetime <= 0 || !IsFinite(particle.position)) return;
    particles.push_back(particle);
    particleBounds.reset();
}

Vec2 ParticleSystem::SizeOf(const Particle& particle) const {
    const float width = particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(LifeShare(particle)));
    // At 4 m/s, a stretch of 0.1 adds 0.4 to the height.
    return {width, width * aspect + (facing == Facing::Velocity ? Length(particle.velocity) * stretch : 0)};
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles.empty()) return {Object()->Position(), kZero};
    if (!particleBounds) {
        Vec3 low(kInfinity), high(-kInfinity);
        for (const Particle& particle : particles) {
            const Vec2 size = SizeOf(particle);
            // A quad that faces its velocity hangs its full height behind the position; the others
            // are centred on it and count half.
            const float reach = std::max(size.x, size.y) * (facing == Facing::Velocity ? 1 : 0.5f);
            low = glm::min(low, particle.position - reach);
            high = glm::max(high, particle.position + reach);
        }
        particleBounds = Bounds::FromCorners(low, high);
    }
    // The cache is in the particles' space, so moving the object alone does not make it stale.
    return worldSpace ? *particleBounds : particleBounds->Transformed(Object()->WorldMatrix());
}

void ParticleSystem::Draw(const Camera& camera, DrawQueue& queue) {
    if (particles.empty()) return;
    const SceneObject& object = *Object();
    const SceneObject& eye = *camera.Object();
    const SceneObject& plane = facing == Facing::Flat ? object : eye;
    const Vec3 planeRight = plane.Right(), planeUp = plane.Up(), eyePosition = eye.Position();
    // World particles took the scale at birth, the others get it here. It is halved because
    // corners are offset from the centre.
    const float halfScale = (worldSpace ? 1 : EffectScale()) / 2;
    const int columns = std::max(1, int(tiles.x));
    const Vec2 tileSize = Vec2(1) / glm::max(tiles, Vec2(1));

    static std::vector<Vertex> corners;
    corners.clear();
    for (const Particle& particle : particles) {
        // Game rules may have ended a particle through Particles since the last sweep.
        if (particle.remainingLifetime <= 0) continue;
        Vec3 center = worldSpace ? particle.position : object.TransformPoint(particle.position);
        Vec2 half = SizeOf(particle) * halfScale;
        // Distance in particle widths, with floors against division by zero: 6 m away and 2 m wide
        // is 3.
        const float widthsAway = std::max(Distance(center, eyePosition), 0.01f) / std::max(2 * half.x, 0.001f);
        // With a `nearFade` of 2, a particle is gone at 0.7 widths, half faded at 1.35 and full
        // from 2.
        const float opacity = nearFade > 0 ? Clamp01((widthsAway / nearFade - kGoneAt) / (1 - kGoneAt)) : 1;
        if (opacity == 0) continue;
        if (pull > 0) {
            // A pull of 1 at 4 widths moves it a quarter of the way and shrinks it to three
            // quarters. The cap keeps it from reaching the eye.
            const float share = std::min(kMostPull, pull / widthsAway);
            center = Lerp(center, eyePosition, share);
            half *= 1 - share;
        }
        Vec3 right, up;
        if (facing == Facing::Velocity) {
            up = Normalized(worldSpace ? particle.velocity : object.TransformDirection(particle.velocity));
            // Square to both the flight and the line of sight, so the quad turns about its path
            // towards the camera.
            right = Normalized(Cross(up, center - eyePosition));
            center -= up * half.y;
        } else {
            const float sine = std::sin(particle.rotation * kDegToRad);
            const float cosine = std::cos(particle.rotation * kDegToRad);
            right = planeRight * cosine - planeUp * sine;
            up = planeRight * sine + planeUp * cosine;
        }
        Color color = particle.color * Evaluate(colorOverLife, LifeShare(particle));
        color.a *= opacity;
        // Picture 5 in a sheet of 4 columns is column 1, row 1. Each corner below serves twice, as
        // texture coordinate and, stretched to -1..1, as offset.
        const Vec2 tile(particle.tile % columns, particle.tile / columns);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            const Vec2 offset = (corner * 2.0f - 1.0f) * half;
            corners.push_back({center + right * offset.x + up * offset.y, kUp, (tile + corner) * tileSize, color});
        }
    }
    const std::shared_ptr<Material> material = SharedMaterial();
    queue.AddQuads(corners, material ? *material : *Material::Default());
}

}  // namespace palisk
