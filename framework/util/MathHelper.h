#pragma once
// The framework's numeric helpers: rounding, comparison, wrapping, half-life approach, springs,
// circle and arc geometry, vector and transform arithmetic, bounds and plane transforms, and
// line and equation solving. Angles are degrees where the engine's angle functions are involved
// and radians where sines and cosines are taken directly, as each function says.

#include <array>
#include <string_view>

#include "framework/util/SimpleTransform.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class FloatMatrix;

namespace platform {
class Transform;
}

class MathHelper {
  public:
    static constexpr const char* LOG_TAG = "[MathHelper] ";
    static constexpr float TAU = 6.2831855f;

    struct ExponentInfo {
        float _exp;
        float _rec;
    };
    class SimEqSolver;

    // Entry i holds 10^i and 10^-i.
    static const std::array<ExponentInfo, 10> _exponents;
    static inline float _halfToPowerGradient = -0.68520063f;

    // ---- rounding and comparison ----

    // Halves away from zero; decimal places outside 0..9 are clamped to that range.
    static float RoundToPrecision(float n, int decimalPlaces);
    // Halves to even; decimal places outside 0..15 are clamped to that range.
    static double RoundToPrecision(double n, int decimalPlaces);
    static platform::Vector3 RoundVector3ToPrecision(const platform::Vector3& v, int decimalPlaces);
    static bool ApproxEquals(float a, float b, float tolerance);
    static bool ApproxEquals(const platform::Vector2& a, const platform::Vector2& b, float tolerance);
    static bool ApproxEquals(const platform::Vector3& a, const platform::Vector3& b, float tolerance);
    // Both below or both above 0 (0 is on neither side).
    static bool SameSideOfZero(float a, float b) { return (a < 0.0f && b < 0.0f) || (a > 0.0f && b > 0.0f); }
    static bool OppositeSidesOfZero(float a, float b) {
        return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f);
    }
    static bool IsInOpenRange(float val, float min, float max) { return min < val && val < max; }
    static bool IsInClosedRange(float val, float min, float max) { return min <= val && val <= max; }
    static bool IsBetween01(float val) { return 0.0f < val && val < 1.0f; }
    static float Square(float n) { return n * n; }
    // Logs the error "NaN: <message>" when num is NaN or infinite.
    static void CheckNan(float num, std::string_view message);
    static void CheckNan(const platform::Vector2& v, std::string_view message);
    static void CheckNan(const platform::Vector3& v, std::string_view message);

    // ---- wrapping ----

    static float Wrap(float val, float closedMin, float openMax);
    // An empty range (closedMin == openMax) gives closedMin and logs an error.
    static int Wrap(int val, int closedMin, int openMax);
    static float Wrap01(float val);
    // Each component into -180..180.
    static platform::Vector3 WrapAngles(const platform::Vector3& angles);

    // ---- interpolation, approach and springs (no dt: the frame time) ----

    // The line through (x1, y1) and (x2, y2) at x, not limited.
    static float Lerp(float x1, float y1, float x2, float y2, float x);
    static platform::Vector2 LerpVector2(float x1, const platform::Vector2& y1, float x2,
                                         const platform::Vector2& y2, float x);
    static platform::Vector3 LerpVector3(float x1, const platform::Vector3& y1, float x2,
                                         const platform::Vector3& y2, float x);
    // The part of the gap closed in dt with a half-life of lambda seconds; 1 for lambda <= 0.
    static float LambdaDecay(float lambda, float dt);
    static float LambdaDecay(float value, float lambda, float dt) { return value * LambdaDecay(lambda, dt); }
    // A lambda of 0 or less gives the target.
    static float LambdaApproach(float value, float target, float lambda);
    static float LambdaApproach(float value, float target, float lambda, float dt);
    static platform::Vector3 LambdaApproach(const platform::Vector3& value, const platform::Vector3& target,
                                            float lambda);
    static platform::Vector3 LambdaApproach(const platform::Vector3& value, const platform::Vector3& target,
                                            float lambda, float dt);
    static platform::Quaternion LambdaApproach(const platform::Quaternion& value,
                                               const platform::Quaternion& target, float lambda);
    static platform::Quaternion LambdaApproach(const platform::Quaternion& value,
                                               const platform::Quaternion& target, float lambda, float dt);
    // A straight-line approximation of 0.5^p.
    static float HalfToPowerApprox(float p) { return 1.0f + _halfToPowerGradient * p; }
    // A lambda of 0 or less gives `to`.
    static float EaseTowards(float value, float to, float lambda);
    static float EaseTowards(float value, float to, float lambda, float dt);
    // The same, updating *value in place.
    static void EaseTowards(float* value, float to, float lambda);
    static void EaseTowards(float* value, float to, float lambda, float dt);
    // One step of a damped spring; returns the change of its energy.
    static float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass,
                            float dt);

    // ---- angles, circles and speeds ----

    // Signed angle in degrees from v1 to v2 about normal.
    static float GetAngle(const platform::Vector3& v1, const platform::Vector3& v2,
                          const platform::Vector3& normal);
    // The rotation from a to b as an axis and an angle in radians. Parallel vectors (or a zero one)
    // give 0 about (1, 0, 0); opposite ones give pi about an axis perpendicular to a.
    static float GetAxisAndAngle(const platform::Vector3& fromVecA, const platform::Vector3& toVecB,
                                 platform::Vector3& axis);
    // The circle that is tangent to the heading (originRotation * forward) at the origin and
    // passes through the destination. The radius is infinite for a destination on the heading's
    // line (NaN at the origin itself), and the centre is then not finite.
    static float GetCircleRadius(const platform::Vector3& originPosition,
                                 const platform::Quaternion& originRotation,
                                 const platform::Vector3& destinationPosition);
    static platform::Vector3 GetCircleCenter(const platform::Vector3& originPosition,
                                             const platform::Quaternion& originRotation,
                                             const platform::Vector3& destinationPosition);
    // +infinity when the radius is infinite or NaN.
    static float GetArcDistance(const platform::Vector3& originPosition,
                                const platform::Quaternion& originRotation,
                                const platform::Vector3& destinationPosition);
    static float GetCircleRadius(float maxSpeed, float grip, float gravity);
    static float GetMaxSpeed(float radius, float grip, float gravity);
    static float GetMaxSpeed(const platform::Vector3& originPosition,
                             const platform::Quaternion& originRotation,
                             const platform::Vector3& destinationPosition, float destinationSpeed, float grip,
                             float deceleration, float gravity);
    // (sin a, cos a, 0) for a random a in 0..360, taken as radians.
    static platform::Vector3 RandomOnUnitCircle();

    // ---- vectors and transforms (axes are unit vectors, 2D angles in radians) ----

    static platform::Vector3 ProjectVector3(const platform::Vector3& v, const platform::Vector3& axis);
    static platform::Vector2 ProjectVector2(const platform::Vector2& v, const platform::Vector2& axis);
    static platform::Vector3 ClipVector3(const platform::Vector3& v, const platform::Vector3& axis);
    static platform::Vector2 ClipVector2(const platform::Vector2& v, const platform::Vector2& axis);
    static platform::Vector3 RotateVector3(const platform::Vector3& v, const platform::Vector3& axis,
                                           float angle);
    static platform::Vector2 RotateVector2(const platform::Vector2& v, float angle);
    static platform::Vector2 RotateExtents2(const platform::Vector2& e, float angle);
    static float Vector2Cross(const platform::Vector2& a, const platform::Vector2& b) {
        return a.x * b.y - a.y * b.x;
    }
    static platform::Vector2 Vector2Perp(const platform::Vector2& a) { return {-a.y, a.x}; }
    static platform::Vector3 GeneratePerpVector3(const platform::Vector3& a);
    static platform::Vector3 TripleProduct(const platform::Vector3& a, const platform::Vector3& b,
                                           const platform::Vector3& c);
    static platform::Vector3 GetUphillVector(const platform::Vector3& groundNormal);
    static platform::Quaternion GetRelativeQuaternion(const platform::Quaternion& from,
                                                      const platform::Quaternion& to);
    static void GetAxesFromQuaternion(const platform::Quaternion& quat, platform::Vector3& right,
                                      platform::Vector3& up, platform::Vector3& forward);
    // The corner of a unit box with that rotation that lies furthest along direction, as signs.
    static platform::Vector3 GetBoxMaxCorner(const platform::Quaternion& boxRot,
                                             const platform::Vector3& direction);
    static void CombineTransforms(const platform::Vector3& posA, const platform::Quaternion& rotA,
                                  const platform::Vector3& posB, const platform::Quaternion& rotB,
                                  platform::Vector3& posR, platform::Quaternion& rotR);
    static void InvertTransform(const platform::Vector3& pos, const platform::Quaternion& rot,
                                platform::Vector3& invPos, platform::Quaternion& invRot);
    static float ExtentInDirection(const platform::Vector2& extents, const platform::Vector2& direction);
    static float ExtentInDirection(const platform::Vector3& extents, const platform::Vector3& direction);

    // ---- bounds and extents ----
    // An engine transform uses its local-to-world matrix; its inverse forms use that matrix
    // transposed, which inverts pure rotations only.

    static platform::Vector3 TransformExtents(const platform::Transform& tm,
                                              const platform::Vector3& extents);
    static platform::Vector3 TransformExtents(const platform::Matrix4x4& tm,
                                              const platform::Vector3& extents);
    static platform::Vector3 TransformExtents(const SimpleTransform& tm, const platform::Vector3& extents);
    static platform::Vector3 InverseTransformExtents(const platform::Transform& tm,
                                                     const platform::Vector3& extents);
    static platform::Vector3 InverseTransformExtents(const platform::Matrix4x4& tm,
                                                     const platform::Vector3& extents);
    static platform::Vector3 InverseTransformExtents(const SimpleTransform& tm,
                                                     const platform::Vector3& extents);
    static platform::Bounds TransformBounds(const platform::Transform& tm, const platform::Bounds& bounds);
    static platform::Bounds TransformBounds(const platform::Matrix4x4& tm, const platform::Bounds& bounds);
    static platform::Bounds TransformBounds(const SimpleTransform& tm, const platform::Bounds& bounds);
    static platform::Bounds InverseTransformBounds(const platform::Transform& tm,
                                                   const platform::Bounds& bounds);
    // The centre goes through the matrix's inverse.
    static platform::Bounds InverseTransformBounds(const platform::Matrix4x4& tm,
                                                   const platform::Bounds& bounds);
    static platform::Bounds InverseTransformBounds(const SimpleTransform& tm, const platform::Bounds& bounds);

    // ---- planes and lines ----

    // A null transform leaves the plane as it is.
    static platform::Plane TransformPlane(const platform::Transform* tm, const platform::Plane& plane);
    static platform::Plane InverseTransformPlane(const platform::Transform* tm, const platform::Plane& plane);
    // The closest point to A on line B is pointB + coeffB * dirB; false (coeffB 0) for a zero dirB.
    static bool ClosestPointOnLine(const platform::Vector3& pointA, const platform::Vector3& pointB,
                                   const platform::Vector3& dirB, float& coeffB);
    // The closest points of two lines as coefficients of their directions; false (both 0) when
    // the lines are parallel.
    static bool ClosestPointOnLines(const platform::Vector3& pointA, const platform::Vector3& dirA,
                                    const platform::Vector3& pointB, const platform::Vector3& dirB,
                                    float& coeffA, float& coeffB);
    // The real roots (-b - sqrt D) / 2a and (sqrt D - b) / 2a of a x^2 + b x + c; false (both 0)
    // when a is 0 or there are none.
    static bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);
};
