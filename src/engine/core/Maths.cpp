/*
 * Implements the vector, rotation, colour and box helpers on top of glm. Nothing is remembered
 * between calls: damping keeps its state in the caller's velocity, which has to come back
 * unchanged for the next step. Degenerate input is caught low down, where normalising a tiny
 * vector gives exactly zero; the rotation builders then test for that zero and fall back.
 */
#include "engine/core/Maths.h"

#include <fmt/format.h>

#include <charconv>
#include <glm/glm.hpp>

namespace palisk {
namespace {

constexpr float kTinyLength = 1e-5f;  // a shorter vector has no direction

/// The spring's closed form, with e^-x replaced by a rational fit that is good for the steps a game takes.
template <class T>
T Spring(T from, T to, T& velocity, float smoothTime, float deltaTime) {
    // The floor keeps a smoothTime of zero from dividing by zero; the spring then all but snaps to
    // its target.
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float x = frequency * deltaTime;
    // With smoothTime 0.2 and deltaTime 0.02, frequency is 10, x is 0.2 and decay about 0.819,
    // close to e^-0.2. Going from 0 to 10 at rest, drift is -2, velocity becomes about 16.4 and
    // the result about 0.17.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const T offset = from - to;
    const T drift = (velocity + offset * frequency) * deltaTime;
    velocity = (velocity - drift * frequency) * decay;
    const T newOffset = (offset + drift) * decay;
    // A negative product means the step crossed the target, so the spring stops there. Zero
    // passes, so a spring that starts on its target can still be carried off by its velocity.
    if (glm::dot(offset, newOffset) >= 0) return to + newOffset;
    velocity = T(0);
    return to;
}

// Expects a unit vector. Within about 26 degrees of vertical the cross product with kUp would
// shrink towards zero, so kForward takes over.
Vec3 AnyPerpendicular(Vec3 v) { return Normalized(Cross(std::abs(v.y) < 0.9f ? kUp : kForward, v)); }

float WrapDegrees(float radians) {
    const float degrees = radians * kRadToDeg;
    // Rounding noise just below zero must not read back as 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

float SmoothStep(float from, float to, float share) {
    share = Clamp01(share);
    return Lerp(from, to, share * share * (3 - 2 * share));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // becomes -20. An exact half turn gives 180.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float share) { return from + DeltaAngle(from, to) * Clamp01(share); }

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return Spring(from, to, velocity, smoothTime, deltaTime);
}

float SmoothDampAngle(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return Spring(from, from + DeltaAngle(from, to), velocity, smoothTime, deltaTime);
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)) + std::numeric_limits<float>::min();
}

float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
float Distance(Vec3 a, Vec3 b) { return Length(a - b); }

Vec2 Normalized(Vec2 v) { return Normalized(Vec3(v, 0)); }

Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : kZero;
}

Vec2 Lerp(Vec2 from, Vec2 to, float share) { return {Lerp(from.x, to.x, share), Lerp(from.y, to.y, share)}; }
Vec3 Lerp(Vec3 from, Vec3 to, float share) { return share >= 1 ? to : from + (to - from) * Clamp01(share); }
Color Lerp(Color from, Color to, float share) { return share >= 1 ? to : from + (to - from) * Clamp01(share); }

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = Distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
    return Spring(from, to, velocity, smoothTime, deltaTime);
}

Vec3 ClampLength(Vec3 v, float maxLength) { return Length(v) > maxLength ? Normalized(v) * maxLength : v; }

Vec3 Project(Vec3 v, Vec3 onto) {
    const Vec3 axis = Normalized(onto);
    return axis * Dot(v, axis);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
Vec3 Reflected(Vec3 v, Vec3 normal) { return v - normal * (2 * Dot(v, normal)); }

float Angle(Vec3 a, Vec3 b) {
    // Both values carry the same factor, the product of the two lengths, so atan2 needs no unit
    // vectors. It also stays precise for tiny angles, where an arc cosine would not.
    const float sine = Length(Cross(a, b)), cosine = Dot(a, b);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Quat Euler(Vec3 degrees) {
    const Vec3 half = degrees * (kDegToRad / 2);
    const Vec3 c = glm::cos(half), s = glm::sin(half);
    return Quat(c.y, 0, s.y, 0) * Quat(c.x, s.x, 0, 0) * Quat(c.z, 0, 0, s.z);
}

Vec3 ToEuler(Quat rotation) {
    // Forward is (cos p sin y, -sin p, cos p cos y). Looking straight up or down, roll folds into yaw.
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // level is never negative, so pitch reads back in 0..90 or 270..360. Euler(120, 0, 0)
    // therefore returns as (60, 180, 180), the same rotation.
    const float pitch = WrapDegrees(std::atan2(-forward.y, level));
    // Here forward.x and forward.z are mostly rounding noise and would give a random yaw, so yaw
    // is read from the right axis instead.
    if (level < 1e-4f) return {pitch, WrapDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == kZero ? kNoRotation : glm::angleAxis(degrees * kDegToRad, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == kZero) return kNoRotation;
    const Vec3 right = Normalized(Cross(Normalized(up), forward));
    // Reached when up is zero or parallel to forward, which leaves the turn about forward open;
    // the shortest turn settles it.
    if (right == kZero) return FromToRotation(kForward, forward);
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = Dot(from, to);
    // For opposite vectors both parts of the quaternion below vanish and no axis is left, so any
    // perpendicular one serves for the half turn.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
    // Normalising (1 + cos, axis * sin) gives the half-angle quaternion without trigonometry: at
    // 90 degrees, (1, axis) becomes (0.707, 0.707 * axis). A zero input gives no rotation.
    return Normalized(Quat(1 + cosine, Cross(from, to)));
}

Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }

Quat Normalized(Quat rotation) {
    const float length = glm::length(rotation);
    return length < kTinyLength ? kNoRotation : rotation / length;
}

Quat Lerp(Quat from, Quat to, float share) {
    share = Clamp01(share);
    // A quaternion and its negative are the same rotation, so a negative dot product flips the
    // second one to blend the short way. Sign gives 1 for zero, so neither end drops out.
    return Normalized(from * (1 - share) + to * (share * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float share) { return Normalized(glm::slerp(from, to, Clamp01(share))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    // w is the cosine of half the turn. Its absolute value picks the short way: a 270 degree turn
    // has w = -0.707 and measures 90.
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

bool IsFinite(Quat rotation) { return std::isfinite(glm::dot(rotation, rotation)); }

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    // Parsing has to use up the whole text, so "#12345G" is refused. Eight digits fill the 32 bits
    // exactly and cannot overflow.
    if (std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) return std::nullopt;
    // Six digits mean opaque: "#FF8000" becomes FF8000FF, which reads as 1, 0.502, 0 and 1.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return float(bits >> shift & 0xFF) / 255; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

Bounds Bounds::FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
Vec3 Bounds::Min() const { return center - extents; }
Vec3 Bounds::Max() const { return center + extents; }
Vec3 Bounds::Size() const { return extents * 2.0f; }
bool Bounds::Contains(Vec3 point) const { return Intersects({point, kZero}); }
Vec3 Bounds::ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
void Bounds::Encapsulate(Vec3 point) { Encapsulate({point, kZero}); }

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& transform) const {
    Vec3 reach;
    // Absolute values add up the farthest reach of the turned box along each world axis. Extents
    // (2, 1, 1) turned 45 degrees about y give (2.12, 1, 2.12).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(transform[axis])) * extents[axis];
    return {Vec3(transform * Vec4(center, 1)), reach};
}

Vec3 Ray::PointAt(float distance) const { return origin + direction * distance; }

std::string ToString(Vec3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

}  // namespace palisk
