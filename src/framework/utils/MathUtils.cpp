/*
 * Answers geometry questions about lines, segments, circles, throws and angles. The segment
 * functions build on each other: a point is projected onto the endless line, then sorted by which
 * side of the segment it falls on. The functions keep no state, and the two intersection functions
 * that return a point set it to zero when there is none.
 */
#include "framework/utils/MathUtils.h"

#include "engine/physics/Physics.h"

namespace palisk::MathUtils {
namespace {

constexpr float kLineTolerance = 0.0001f;

float GroundCross(Vec3 a, Vec3 b) { return a.x * b.z - a.z * b.x; }

}  // namespace

Vec3 ProjectPointOnLine(Vec3 linePoint, Vec3 lineVec, Vec3 point) {
    return linePoint + lineVec * Dot(point - linePoint, lineVec);
}

int PointOnWhichSideOfLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    const Vec3 lineVec = linePoint2 - linePoint1;
    const Vec3 pointVec = point - linePoint1;
    // A segment without length gives 1 here, as the dot product is 0.
    if (Dot(pointVec, lineVec) <= 0) return 1;
    return LengthSquared(pointVec) <= LengthSquared(lineVec) ? 0 : 2;
}

Vec3 ProjectPointOnLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    // The projection multiplies by the direction twice, so it needs unit length.
    const Vec3 projected = ProjectPointOnLine(linePoint1, Normalized(linePoint2 - linePoint1), point);
    const int side = PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected);
    return side == 0 ? projected : side == 1 ? linePoint1 : linePoint2;
}

bool IsProjectPointOnLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    const Vec3 projected = ProjectPointOnLine(linePoint1, Normalized(linePoint2 - linePoint1), point);
    return PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected) == 0;
}

bool LineSegmentsIntersection(Vec3& intersection, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) {
    intersection = kZero;
    const float determinant = GroundCross(p2 - p1, p4 - p3);
    // Parallel segments count as not crossing, even when they overlap.
    if (determinant == 0) return false;
    // Crossing with the other segment's direction cancels the unknown along it. For (0, 0, 0)-(4,
    // 0, 0) and (1, 0, -1)-(1, 0, 1) the determinant is 8, the shares are 2 / 8 and 4 / 8, and the
    // result is (1, 0, 0).
    const float alongFirst = GroundCross(p3 - p1, p4 - p3) / determinant;
    const float alongSecond = GroundCross(p3 - p1, p2 - p1) / determinant;
    if (alongFirst < 0 || alongFirst > 1 || alongSecond < 0 || alongSecond > 1) return false;
    intersection = p1 + (p2 - p1) * alongFirst;
    intersection.y = 0;
    return true;
}

bool LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2, Vec3 lineVec2) {
    const Vec3 between = linePoint2 - linePoint1;
    const Vec3 normal = Cross(lineVec1, lineVec2);
    // The lines must share a plane and not be parallel. The vectors aren't normalised, so their
    // lengths affect how strict both tests are.
    const bool meet = std::abs(Dot(between, normal)) < kLineTolerance && LengthSquared(normal) > kLineTolerance;
    intersection =
        meet ? linePoint1 + lineVec1 * (Dot(Cross(between, lineVec2), normal) / LengthSquared(normal)) : kZero;
    return meet;
}

// Also true when the circles just touch or one lies inside the other.
bool CircleCircleIntersection(Vec3 c1, float r1, Vec3 c2, float r2) { return Distance(c1, c2) <= r1 + r2; }

bool PointInCircleCircleIntersection(Vec3 p, Vec3 c1, float r1, Vec3 c2, float r2) {
    return Distance(p, c1) <= r1 && Distance(p, c2) <= r2;
}

Vec3 CalculateBallisticVelocity(Vec3 endPosition, Ref<SceneObject> source, float angle) {
    const Vec3 offset = endPosition - source->Position();
    const Vec3 level(offset.x, 0, offset.z);
    const float distance = Length(level);
    const float slope = std::tan(angle * kDegToRad);
    // The throw falls g t² / 2 below its launch line in t = distance / level speed. A target near or above that line
    // would need an endless speed, so the fall counts as a metre at least.
    const float fall = std::max(1.0f, distance * slope - offset.y);
    // With a level distance of 10, 45 degrees, equal heights and gravity 10, the fall is 10 and
    // the level speed about 7.07, with the same speed upwards.
    const float levelSpeed = distance * std::sqrt(0.5f * Length(Physics::Gravity()) / fall);
    return (Normalized(level) + kUp * slope) * levelSpeed;
}

float CalculateJumpSpeed(float jumpHeight, float gravity) { return std::sqrt(2 * jumpHeight * std::abs(gravity)); }

float ClampAngle(float angle, float min, float max) {
    const auto outside = [&] { return angle < min || angle > max; };
    // For -30..30, an angle of 350 becomes -10 and is kept. An angle of 100 becomes -260, still
    // outside, so the end nearer around the circle, 30, is returned. A range that touches zero, or
    // lies below it, gets a plain clamp.
    const float turn = min < 0 && max > 0 ? -360.0f : min > 0 ? 360.0f : 0.0f;
    if (turn != 0 && outside()) {
        angle += turn;
        if (outside()) return std::abs(DeltaAngle(angle, min)) < std::abs(DeltaAngle(angle, max)) ? min : max;
    }
    return Clamp(angle, min, max);
}

}  // namespace palisk::MathUtils
