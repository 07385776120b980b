// Vectors, rotations and scalar helpers.
//
// Space is left-handed: x right, y up, z forward, in metres and degrees. Euler angles apply z, then x, then y and read
// back in 0..360; positive pitch looks down and positive yaw turns right. Blends clamp their share to 0..1, a zero
// vector normalises to zero, and LookRotation accepts any pair of directions.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace palisk {

// The build defines GLM_FORCE_CTOR_INIT: vectors start at zero, rotations and matrices at identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// Scalars

inline float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
inline int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// -1 below zero, otherwise 1.
inline float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }
/// Halves go to the even neighbour.
inline int RoundToInt(float value) { return int(std::nearbyint(value)); }
/// Wraps into 0..length.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }
/// Lands exactly on `to` at a share of 1.
inline float Lerp(float from, float to, float share) { return share >= 1 ? to : from + (to - from) * Clamp01(share); }
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
float SmoothStep(float from, float to, float share);
float MoveTowards(float from, float to, float maxStep);
/// The short way from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float share);
/// A critically damped spring that reaches `to` in about `smoothTime` seconds; `velocity` is its state.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
float SmoothDampAngle(float from, float to, float& velocity, float smoothTime, float deltaTime);
bool Approximately(float a, float b);

// Vectors

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// Cross(kForward, kRight) is kUp.
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 Lerp(Vec2 from, Vec2 to, float share);
Vec3 Lerp(Vec3 from, Vec3 to, float share);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 Reflected(Vec3 v, Vec3 normal);
/// Degrees, 0..180; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);
/// Degrees, -180..180, positive for a positive turn about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
bool IsFinite(Vec3 v);

// Rotations. `a * b` applies b first; `rotation * vector` turns the vector.

Quat Euler(Vec3 degrees);
inline Quat Euler(float pitch, float yaw, float roll) { return Euler(Vec3(pitch, yaw, roll)); }
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns z to `forward` and y as near to `up` as it can; no rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
/// An all-zero rotation becomes no rotation.
Quat Normalized(Quat rotation);
/// Normalised linear blend, the short way round.
Quat Lerp(Quat from, Quat to, float share);
Quat Slerp(Quat from, Quat to, float share);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);
bool IsFinite(Quat rotation);

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

/// Red, green, blue and alpha in 0..1 as a picture editor shows them. Starts transparent black.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    /// "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kClear{0, 0, 0, 0};
Color Lerp(Color from, Color to, float share);

/// Measured from the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    static Bounds FromCorners(Vec3 min, Vec3 max);
    Vec3 Min() const;
    Vec3 Max() const;
    Vec3 Size() const;
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The smallest axis-aligned box around this one after the transform.
    Bounds Transformed(const Mat4& transform) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward;  // unit length

    Ray() = default;
    Ray(Vec3 from, Vec3 towards) : origin(from), direction(Normalized(towards)) {}
    Vec3 PointAt(float distance) const;
};

/// "(1.0, 2.5, -3.0)", for logs.
std::string ToString(Vec3 v);

}  // namespace palisk
