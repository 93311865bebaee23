/*
 * Implements the numeric helpers as static functions that work on their arguments, apart from the
 * frame time, the random source and one per-thread equation solver. Approach functions without a
 * dt fetch the frame time and forward to the overload that takes it. The arc functions build on
 * each other: radius and centre give the arc length, and radius and arc length give the speed
 * limit. The bounds and extents overloads funnel into two templates, where a small traits type per
 * transform kind supplies the matrix and the point mapping.
 */
#include "framework/util/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/util/FloatMatrix.h"
#include "framework/util/Rotation3d.h"
#include "framework/util/SimEqSolver.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/text/ValueText.h"

using platform::Bounds;
using platform::Mathf;
using platform::Matrix4x4;
using platform::Plane;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

const std::array<MathHelper::ExponentInfo, 10> MathHelper::_exponents = {{
    {1.0f, 1.0f},
    {10.0f, 0.1f},
    {100.0f, 0.01f},
    {1000.0f, 0.001f},
    {10000.0f, 0.0001f},
    {100000.0f, 0.00001f},
    {1000000.0f, 0.000001f},
    {10000000.0f, 0.0000001f},
    {100000000.0f, 0.00000001f},
    {1000000000.0f, 0.000000001f},
}};

namespace {

// Shared scratch of ClosestPointOnLines, one per thread so that concurrent calls cannot mix.
thread_local MathHelper::SimEqSolver _sClosestPointOnLinesSolver(2, 2);
// Two equations in two unknowns: each row holds two coefficients and then the right-hand side.
thread_local FloatMatrix _sClosestPointOnLinesEqs(2, 3);

bool IsNanOrInfinite(float f) {
    return !std::isfinite(f);
}

// Rounds a double to the nearest integer, halves to the even one, whatever the rounding mode.
double RoundHalfToEven(double v) {
    // std::round sends halves away from zero, so exact halves are redone at half scale: 2.5
    // becomes 2 * round(1.25) = 2, and 3.5 becomes 2 * round(1.75) = 4.
    const double rounded = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return rounded;
}

// Σ_j |e_j M_ij| for the rows i of the 3x3 part, or of its transpose.
template <class Element>
Vector3 AbsoluteExtents(const Element& m, const Vector3& e, bool transposed) {
    // Taking absolute values adds up the largest reach of the box along each output axis, which
    // gives the half-sizes of the axis-aligned box around the turned one. A quarter turn about z
    // takes (1, 2, 3) to (2, 1, 3).
    auto at = [&](int i, int j) { return transposed ? m(j, i) : m(i, j); };
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = std::fabs(e.x * at(i, 0)) + std::fabs(e.y * at(i, 1)) + std::fabs(e.z * at(i, 2));
    }
    return result;
}

// A SimpleTransform's rotation matrix, whose columns are its right, up and forward axes.
struct AxesMatrix {
    // Held by reference, so the adapter must not outlive the transform it was made from.
    const SimpleTransform& tm;
    // The indices are swapped because the transform is indexed by axis first and component second,
    // while AbsoluteExtents expects row first.
    float operator()(int i, int j) const { return tm(j, i); }
};

// What each kind of transform gives the bounds helpers: the matrix its extents go through and
// how it moves a point there and back.
template <class T>
struct BoundsSpace;

template <>
struct BoundsSpace<platform::Transform> {
    // The local-to-world matrix; the inverse forms use it transposed.
    static Matrix4x4 Axes(const platform::Transform& tm) { return tm.localToWorldMatrix(); }
    static Vector3 Point(const platform::Transform& tm, const Vector3& p) { return tm.TransformPoint(p); }
    static Vector3 InversePoint(const platform::Transform& tm, const Vector3& p) {
        return tm.InverseTransformPoint(p);
    }
};

template <>
struct BoundsSpace<Matrix4x4> {
    // Hands back the caller's own matrix by reference, so nothing is copied.
    static const Matrix4x4& Axes(const Matrix4x4& tm) { return tm; }
    static Vector3 Point(const Matrix4x4& tm, const Vector3& p) { return tm.MultiplyPoint(p); }
    // The inverse is worked out anew on each call, and only the centre of a box needs it; extents
    // use the transposed matrix instead.
    static Vector3 InversePoint(const Matrix4x4& tm, const Vector3& p) {
        return tm.inverse().MultiplyPoint(p);
    }
};

template <>
struct BoundsSpace<SimpleTransform> {
    static AxesMatrix Axes(const SimpleTransform& tm) { return AxesMatrix{tm}; }
    static Vector3 Point(const SimpleTransform& tm, const Vector3& p) { return tm.TransformPoint(p); }
    static Vector3 InversePoint(const SimpleTransform& tm, const Vector3& p) {
        return tm.InverseTransformPoint(p);
    }
};

template <class T>
Vector3 ExtentsThrough(const T& tm, const Vector3& extents, bool inverse) {
    return AbsoluteExtents(BoundsSpace<T>::Axes(tm), extents, inverse);
}

// Centre and extents take separate routes: the centre is mapped as a point, so translation counts,
// while the extents are sizes and go through the 3x3 part only. The inverse flag must reach both,
// or the box would be sized for one direction and placed for the other.
template <class T>
Bounds BoundsThrough(const T& tm, const Bounds& bounds, bool inverse) {
    Bounds result = bounds;
    result.center =
        inverse ? BoundsSpace<T>::InversePoint(tm, bounds.center) : BoundsSpace<T>::Point(tm, bounds.center);
    result.extents = ExtentsThrough(tm, bounds.extents, inverse);
    return result;
}

}  // namespace

// ---- rounding and comparison ----

float MathHelper::RoundToPrecision(float n, int decimalPlaces) {
    // The clamp also keeps the index inside the ten-entry table.
    const ExponentInfo& info = _exponents[static_cast<std::size_t>(std::clamp(decimalPlaces, 0, 9))];
    // Adding half a unit with the sign of n before truncating rounds away from zero on both sides:
    // 1.25 to one place gives trunc(13.0) * 0.1 = 1.3, and -1.25 gives -1.3.
    return info._rec * std::trunc(info._exp * n + Mathf::Sign(n) * 0.5f);
}

// Scales up, rounds to a whole number and scales back, so 0.125 to two places goes 12.5, 12, 0.12.
// The negated comparison at the top also sends NaN and infinities back unchanged.
double MathHelper::RoundToPrecision(double n, int decimalPlaces) {
    // Beyond 1e16 a double has no decimals left to round.
    if (!(std::fabs(n) < 1e16)) return n;
    const double power = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
    return RoundHalfToEven(n * power) / power;
}

Vector3 MathHelper::RoundVector3ToPrecision(const Vector3& v, int decimalPlaces) {
    return {RoundToPrecision(v.x, decimalPlaces), RoundToPrecision(v.y, decimalPlaces),
            RoundToPrecision(v.z, decimalPlaces)};
}

// The tolerance itself still counts as equal. A NaN on either side gives false, as does comparing
// two equal infinities, whose difference is NaN.
bool MathHelper::ApproxEquals(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Compares the distance between the points, not each component: (0, 0) and (3, 4) need a tolerance
// of 5.
bool MathHelper::ApproxEquals(const Vector2& a, const Vector2& b, float tolerance) {
    return (a - b).magnitude() <= tolerance;
}

bool MathHelper::ApproxEquals(const Vector3& a, const Vector3& b, float tolerance) {
    return (a - b).magnitude() <= tolerance;
}

void MathHelper::CheckNan(float num, std::string_view message) {
    if (IsNanOrInfinite(num)) platform::Log::Error("NaN: " + std::string(message));
}

// Each component is checked on its own, so one vector can log several errors. The prefixes nest: a
// bad x with the message "speed" logs "NaN: vec.x: speed".
void MathHelper::CheckNan(const Vector2& v, std::string_view message) {
    CheckNan(v.x, "vec.x: " + std::string(message));
    CheckNan(v.y, "vec.y: " + std::string(message));
}

void MathHelper::CheckNan(const Vector3& v, std::string_view message) {
    CheckNan(v.x, "vec.x: " + std::string(message));
    CheckNan(v.y, "vec.y: " + std::string(message));
    CheckNan(v.z, "vec.z: " + std::string(message));
}

// ---- wrapping ----

float MathHelper::Wrap(float val, float closedMin, float openMax) {
    const float range = openMax - closedMin;
    // fmod keeps the sign of its first argument, so a value below closedMin leaves a negative
    // remainder that the next line lifts by one range: -30 in 0..360 becomes 330.
    float v = std::fmod(val - closedMin, range) + closedMin;
    if (v < closedMin) v += range;
    return v;
}

int MathHelper::Wrap(int val, int closedMin, int openMax) {
    // An empty range has to be caught here, since the remainder below would divide by zero.
    if (closedMin == openMax) {
        platform::Log::Error(LOG_TAG, "Wrap: empty range from " + platform::ToText(closedMin) + " to " +
                                          platform::ToText(openMax) + ", returning its start");
        return closedMin;
    }
    // In 64 bits, so that no difference of two ints can overflow.
    const std::int64_t min = closedMin;
    const std::int64_t range = static_cast<std::int64_t>(openMax) - min;
    // The % operator truncates toward zero, so values below the start come out negative first: -1
    // in 0..5 gives -1, and adding the range gives 4.
    std::int64_t v = (static_cast<std::int64_t>(val) - min) % range + min;
    if (v < min) v += range;
    return static_cast<int>(v);
}

float MathHelper::Wrap01(float val) {
    // Keeps the fractional part, negative for negative input, so -0.25 is raised to 0.75.
    float v = std::fmod(val, 1.0f);
    if (v < 0.0f) v += 1.0f;
    return v;
}

Vector3 MathHelper::WrapAngles(const Vector3& angles) {
    auto wrap = [](float a) {
        // Shifting by 180 puts the seam at the half turn: 270 becomes 450, then 90, then -90.
        // Exactly 180 comes out as -180. Below -180 the remainder is negative, so -200 needs the
        // extra 360 to reach 160.
        a = std::fmod(a + 180.0f, 360.0f) - 180.0f;
        if (a < -180.0f) a += 360.0f;
        return a;
    };
    return {wrap(angles.x), wrap(angles.y), wrap(angles.z)};
}

// ---- interpolation, approach and springs ----

float MathHelper::Lerp(float x1, float y1, float x2, float y2, float x) {
    // Slope times distance from x1, plus y1. From (0, 10) to (2, 20), x = 1 gives 15 and x = 3
    // runs on to 25. x1 and x2 must differ, as their difference is the divisor.
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

Vector2 MathHelper::LerpVector2(float x1, const Vector2& y1, float x2, const Vector2& y2, float x) {
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

Vector3 MathHelper::LerpVector3(float x1, const Vector3& y1, float x2, const Vector3& y2, float x) {
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

// The gap left after dt is 2^(-dt / lambda), so with lambda 0.5 a dt of 0.5 closes half of it and
// a dt of 1 closes 0.75. The remaining parts multiply, so two short steps close as much as one
// long step of the same total time.
float MathHelper::LambdaDecay(float lambda, float dt) {
    if (lambda <= 0.0f) return 1.0f;
    return 1.0f - std::pow(2.0f, -dt / lambda);
}

float MathHelper::LambdaApproach(float value, float target, float lambda) {
    return LambdaApproach(value, target, lambda, platform::Time::deltaTime());
}

float MathHelper::LambdaApproach(float value, float target, float lambda, float dt) {
    // Returns the target itself instead of relying on an interpolation with factor 1 to land on it
    // exactly.
    if (lambda <= 0.0f) return target;
    return Mathf::Lerp(value, target, LambdaDecay(lambda, dt));
}

Vector3 MathHelper::LambdaApproach(const Vector3& value, const Vector3& target, float lambda) {
    return LambdaApproach(value, target, lambda, platform::Time::deltaTime());
}

Vector3 MathHelper::LambdaApproach(const Vector3& value, const Vector3& target, float lambda, float dt) {
    if (lambda <= 0.0f) return target;
    return Vector3::Lerp(value, target, LambdaDecay(lambda, dt));
}

Quaternion MathHelper::LambdaApproach(const Quaternion& value, const Quaternion& target, float lambda) {
    return LambdaApproach(value, target, lambda, platform::Time::deltaTime());
}

Quaternion MathHelper::LambdaApproach(const Quaternion& value, const Quaternion& target, float lambda,
                                      float dt) {
    if (lambda <= 0.0f) return target;
    return Quaternion::Lerp(value, target, LambdaDecay(lambda, dt));
}

float MathHelper::EaseTowards(float value, float to, float lambda) {
    return EaseTowards(value, to, lambda, platform::Time::deltaTime());
}

float MathHelper::EaseTowards(float value, float to, float lambda, float dt) {
    if (lambda <= 0.0f) return to;
    return value + (to - value) * (1.0f - HalfToPowerApprox(dt / lambda));
}

void MathHelper::EaseTowards(float* value, float to, float lambda) {
    EaseTowards(value, to, lambda, platform::Time::deltaTime());
}

void MathHelper::EaseTowards(float* value, float to, float lambda, float dt) {
    // A null pointer makes the call do nothing.
    if (value != nullptr) *value = EaseTowards(*value, to, lambda, dt);
}

// Takes one step with the acceleration held constant, found from the state at its start. Mass is a
// divisor and must not be zero. With pos 1, vel 0, spring 10, mass 1, dt 0.1 and no damping or
// outside force, a is -10, so pos becomes 0.95, vel becomes -1 and the result is 5.0125 - 5 =
// 0.0125.
float MathHelper::StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass,
                             float dt) {
    const float oldPos = pos;
    const float oldVel = vel;
    const float a = (extForce - pos * spring - vel * damping) / mass;
    // The position must move before the velocity changes, because this formula needs the starting
    // velocity.
    pos += vel * dt + 0.5f * a * dt * dt;
    vel += a * dt;
    // Spring energy plus kinetic energy now, minus the same sum from the saved starting values.
    return 0.5f * (pos * pos * spring + vel * vel * mass) -
           0.5f * (oldVel * oldVel * mass + oldPos * oldPos * spring);
}

// ---- angles, circles and speeds ----

float MathHelper::GetAngle(const Vector3& v1, const Vector3& v2, const Vector3& normal) {
    // The cross product carries the sine and the dot product the cosine, both scaled by the same
    // lengths, which atan2 cancels. The normal should have length 1 to keep that balance. From x
    // to y about +z this gives 90, and about -z it gives -90.
    return std::atan2(Vector3::Dot(normal, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * 57.29578f;
}

float MathHelper::GetAxisAndAngle(const Vector3& fromVecA, const Vector3& toVecB, Vector3& axis) {
    // The product of both lengths. Dividing by it turns the cross and dot products into sine and
    // cosine, so the inputs need not be unit vectors: (2, 0, 0) and (0, 3, 0) give k = 6 and a
    // quarter turn about +z.
    const float k = std::sqrt(fromVecA.sqrMagnitude() * toVecB.sqrMagnitude());
    if (k == 0.0f) {
        // A zero vector has no direction to turn from or to.
        axis = Vector3::right;
        return 0.0f;
    }
    const Vector3 c = Vector3::Cross(fromVecA, toVecB) / k;
    const float length = c.magnitude();
    const float cosine = Vector3::Dot(fromVecA, toVecB) / k;
    // Without a cross product there is no axis to normalize, and only the sign of the cosine tells
    // equal from opposite directions.
    if (length == 0.0f) {
        if (cosine < 0.0f) {
            // Opposite vectors: half a turn about any axis perpendicular to them.
            axis = GeneratePerpVector3(fromVecA);
            return Mathf::PI;
        }
        axis = Vector3::right;
        return 0.0f;
    }
    axis = c / length;
    return std::atan2(length, cosine);
}

namespace {

// The part of the way to the destination that is across the heading; the circle's centre lies
// along it.
Vector3 AcrossHeading(const Quaternion& originRotation, const Vector3& toDestination) {
    const Vector3 heading = originRotation * Vector3::forward;
    return toDestination - Vector3::Dot(toDestination, heading) * heading;
}

}  // namespace

// The circle leaves the origin along its heading and passes through the destination. The way
// there, of length d, is a chord at the angle theta to the tangent, so d = 2 r sin(theta), and
// d sin(theta) is the length of the way's part across the heading: r = d^2 / (2 |across|).
float MathHelper::GetCircleRadius(const Vector3& originPosition, const Quaternion& originRotation,
                                  const Vector3& destinationPosition) {
    const Vector3 toDestination = destinationPosition - originPosition;
    const float across = AcrossHeading(originRotation, toDestination).magnitude();
    // For an origin at zero heading along +z and a destination of (1, 0, 1), the squared distance
    // is 2 and the across part is 1, so the radius is 1.
    return toDestination.sqrMagnitude() / (2.0f * across);
}

// The centre is r along the across part, on the destination's side. Not finite when the
// destination lies on the heading's line (there is no such circle).
Vector3 MathHelper::GetCircleCenter(const Vector3& originPosition, const Quaternion& originRotation,
                                    const Vector3& destinationPosition) {
    const Vector3 toDestination = destinationPosition - originPosition;
    const Vector3 across = AcrossHeading(originRotation, toDestination);
    // One factor of |across| in the divisor makes the direction a unit vector and the other
    // belongs to the radius, so no square root is needed. The destination (1, 0, 1) seen from zero
    // along +z gives the centre (1, 0, 0).
    return originPosition + across * (toDestination.sqrMagnitude() / (2.0f * across.sqrMagnitude()));
}

float MathHelper::GetArcDistance(const Vector3& originPosition, const Quaternion& originRotation,
                                 const Vector3& destinationPosition) {
    const float radius = GetCircleRadius(originPosition, originRotation, destinationPosition);
    // Must come before the centre is used, because the centre is not finite in the same cases.
    if (!std::isfinite(radius)) return Mathf::Infinity;
    const Vector3 center = GetCircleCenter(originPosition, originRotation, destinationPosition);
    // The circumference times the share of the circle between the two points as seen from the
    // centre. With radius 1 and a 90 degree angle this is about 1.57.
    return radius * TAU * Vector3::Angle(originPosition - center, destinationPosition - center) / 360.0f;
}

float MathHelper::GetCircleRadius(float maxSpeed, float grip, float gravity) {
    // The absolute value lets gravity be passed with either sign: speed 20, grip 1 and gravity -10
    // give a radius of 40. GetMaxSpeed turns this relation round and gets 20 back from 40.
    return std::fabs(maxSpeed * maxSpeed / (grip * gravity));
}

float MathHelper::GetMaxSpeed(float radius, float grip, float gravity) {
    // A straight path has an infinite radius, so a large fixed one takes its place and the speed
    // stays finite. With grip 1 and gravity 10 the limit is then about 316.
    if (!std::isfinite(radius)) radius = 10000.0f;
    return std::sqrt(std::fabs(radius * grip * gravity));
}

float MathHelper::GetMaxSpeed(const Vector3& originPosition, const Quaternion& originRotation,
                              const Vector3& destinationPosition, float destinationSpeed, float grip,
                              float deceleration, float gravity) {
    const float cornerSpeed =
        GetMaxSpeed(GetCircleRadius(originPosition, originRotation, destinationPosition), grip, gravity);
    // This limit rises in proportion to the arc length: an arc of 30, a deceleration of 0.5 and a
    // destination speed of 10 allow 25. On a straight path the arc is infinite, so with a positive
    // deceleration the corner speed decides.
    const float brakingSpeed =
        GetArcDistance(originPosition, originRotation, destinationPosition) * deceleration + destinationSpeed;
    // The lower of the two limits wins, but the result does not drop below 1.
    return Mathf::Max(1.0f, Mathf::Min(cornerSpeed, brakingSpeed));
}

Vector3 MathHelper::RandomOnUnitCircle() {
    const float a = platform::Random::value() * 360.0f;
    return {std::sin(a), std::cos(a), 0.0f};
}

// ---- vectors and transforms ----

Vector3 MathHelper::ProjectVector3(const Vector3& v, const Vector3& axis) {
    // Holds for an axis of length 1 only; a longer one would scale the result by its squared
    // length.
    return Vector3::Dot(v, axis) * axis;
}

Vector2 MathHelper::ProjectVector2(const Vector2& v, const Vector2& axis) {
    return Vector2::Dot(v, axis) * axis;
}

// Removes the part along the axis and leaves what is perpendicular to it: (3, 4, 0) clipped by the
// x axis is (0, 4, 0).
Vector3 MathHelper::ClipVector3(const Vector3& v, const Vector3& axis) {
    return v - ProjectVector3(v, axis);
}

Vector2 MathHelper::ClipVector2(const Vector2& v, const Vector2& axis) {
    return v - ProjectVector2(v, axis);
}

Vector3 MathHelper::RotateVector3(const Vector3& v, const Vector3& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The part along the axis stays fixed while the rest turns. The minus sign goes with the order
    // v, axis in the cross product, so swapping one without the other reverses the rotation.
    // Turning x about z by pi / 2 gives y.
    return c * v + (1.0f - c) * Vector3::Dot(v, axis) * axis - s * Vector3::Cross(v, axis);
}

Vector2 MathHelper::RotateVector2(const Vector2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

// Gives the half-sizes of the upright box around a turned one. The absolute values keep them from
// shrinking or going negative at other angles: (2, 1) turned by pi / 2 gives (1, 2).
Vector2 MathHelper::RotateExtents2(const Vector2& e, float angle) {
    const float c = std::fabs(std::cos(angle));
    const float s = std::fabs(std::sin(angle));
    return {e.x * c + e.y * s, e.y * c + e.x * s};
}

// Crosses the input with a coordinate axis other than the one of its largest component, so the two
// cannot be parallel and the product does not vanish. For (5, 0, 0) the helper is forward and the
// result is (0, 1, 0). The input must not be zero.
Vector3 MathHelper::GeneratePerpVector3(const Vector3& a) {
    const float x = std::fabs(a.x);
    const float y = std::fabs(a.y);
    const float z = std::fabs(a.z);
    Vector3 h;
    if (x > y && x > z) {
        h = Vector3::forward;
    } else if (x > y) {
        h = Vector3::up;
    } else if (y > z) {
        h = Vector3::right;
    } else {
        h = Vector3::up;
    }
    return Vector3::Cross(h, a).normalized();
}

Vector3 MathHelper::TripleProduct(const Vector3& a, const Vector3& b, const Vector3& c) {
    // The expansion of a x (b x c), which needs no cross product.
    return b * Vector3::Dot(a, c) - c * Vector3::Dot(a, b);
}

Vector3 MathHelper::GetUphillVector(const Vector3& groundNormal) {
    // Up minus its part along the unit normal, whose dot product with up is just its y. A normal
    // of (0.6, 0.8, 0) leaves (-0.48, 0.36, 0), normalized to (-0.8, 0.6, 0). Level ground leaves
    // a zero vector, which has no uphill direction.
    return (Vector3::up - groundNormal * groundNormal.y).normalized();
}

// The order matters: from * result gives back `to`, so the turn is expressed in the axes of
// `from`.
Quaternion MathHelper::GetRelativeQuaternion(const Quaternion& from, const Quaternion& to) {
    return Quaternion::Inverse(from) * to;
}

void MathHelper::GetAxesFromQuaternion(const Quaternion& quat, Vector3& right, Vector3& up,
                                       Vector3& forward) {
    VelmEngine::Rotation3d::AxesFromQuaternion(quat, right, up, forward);
}

// The signs refer to the box's own right, up and forward axes, not to world axes. With no
// rotation, direction (1, -2, 3) gives (1, -1, 1).
Vector3 MathHelper::GetBoxMaxCorner(const Quaternion& boxRot, const Vector3& direction) {
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    GetAxesFromQuaternion(boxRot, right, up, forward);
    return {Mathf::Sign(Vector3::Dot(right, direction)), Mathf::Sign(Vector3::Dot(up, direction)),
            Mathf::Sign(Vector3::Dot(forward, direction))};
}

void MathHelper::CombineTransforms(const Vector3& posA, const Quaternion& rotA, const Vector3& posB,
                                   const Quaternion& rotB, Vector3& posR, Quaternion& rotR) {
    // Transform B is applied first and A second. The position is written before the rotation
    // because it still needs rotA, so the outputs may be the same variables as the inputs when
    // transforms are chained in place.
    posR = posA + rotA * posB;
    rotR = rotA * rotB;
}

void MathHelper::InvertTransform(const Vector3& pos, const Quaternion& rot, Vector3& invPos,
                                 Quaternion& invRot) {
    invRot = Quaternion::Inverse(rot);
    // Undoing p' = rot * p + pos gives p = invRot * p' - invRot * pos, so the offset has to be
    // turned by the inverse rotation, not just negated.
    invPos = invRot * -pos;
}

// Half the width of the box's shadow on a unit direction: extents (2, 1) along (0.6, 0.8) reach
// 1.2 + 0.8 = 2.
float MathHelper::ExtentInDirection(const Vector2& extents, const Vector2& direction) {
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y);
}

float MathHelper::ExtentInDirection(const Vector3& extents, const Vector3& direction) {
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y) +
           std::fabs(extents.z * direction.z);
}

// ---- bounds and extents ----

Vector3 MathHelper::TransformExtents(const platform::Transform& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, false);
}

Vector3 MathHelper::TransformExtents(const Matrix4x4& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, false);
}

Vector3 MathHelper::TransformExtents(const SimpleTransform& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, false);
}

// The transposed matrix undoes a rotation but not a scale, so a uniform scale of 2 doubles the
// extents here just as it does in TransformExtents.
Vector3 MathHelper::InverseTransformExtents(const platform::Transform& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, true);
}

Vector3 MathHelper::InverseTransformExtents(const Matrix4x4& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, true);
}

Vector3 MathHelper::InverseTransformExtents(const SimpleTransform& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, true);
}

Bounds MathHelper::TransformBounds(const platform::Transform& tm, const Bounds& bounds) {
    return BoundsThrough(tm, bounds, false);
}

Bounds MathHelper::TransformBounds(const Matrix4x4& tm, const Bounds& bounds) {
    return BoundsThrough(tm, bounds, false);
}

Bounds MathHelper::TransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    return BoundsThrough(tm, bounds, false);
}

Bounds MathHelper::InverseTransformBounds(const platform::Transform& tm, const Bounds& bounds) {
    return BoundsThrough(tm, bounds, true);
}

Bounds MathHelper::InverseTransformBounds(const Matrix4x4& tm, const Bounds& bounds) {
    return BoundsThrough(tm, bounds, true);
}

Bounds MathHelper::InverseTransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    return BoundsThrough(tm, bounds, true);
}

// ---- planes and lines ----

// The plane's own closest point to the origin lies on it, whatever sign its equation gives the distance.
Plane MathHelper::TransformPlane(const platform::Transform* tm, const Plane& plane) {
    if (tm == nullptr) return plane;
    const Vector3 onPlane = plane.ClosestPointOnPlane(Vector3::zero);
    // A plane's offset changes with the translation, so a point on the plane is carried across and
    // the offset is rebuilt from it; the normal is mapped as a direction.
    return Plane(tm->TransformDirection(plane.normal), tm->TransformPoint(onPlane));
}

Plane MathHelper::InverseTransformPlane(const platform::Transform* tm, const Plane& plane) {
    if (tm == nullptr) return plane;
    const Vector3 onPlane = plane.ClosestPointOnPlane(Vector3::zero);
    return Plane(tm->InverseTransformDirection(plane.normal), tm->InverseTransformPoint(onPlane));
}

bool MathHelper::ClosestPointOnLine(const Vector3& pointA, const Vector3& pointB, const Vector3& dirB,
                                    float& coeffB) {
    const float lengthSquared = dirB.sqrMagnitude();
    if (lengthSquared == 0.0f) {
        coeffB = 0.0f;
        return false;
    }
    // The coefficient counts in lengths of dirB, which need not be a unit vector, and is not
    // limited to 0..1. For A (3, 4, 0) and a line from zero along (2, 0, 0) it is 6 / 4 = 1.5, the
    // point (3, 0, 0).
    coeffB = Vector3::Dot(pointA - pointB, dirB) / lengthSquared;
    return true;
}

bool MathHelper::ClosestPointOnLines(const Vector3& pointA, const Vector3& dirA, const Vector3& pointB,
                                     const Vector3& dirB, float& coeffA, float& coeffB) {
    FloatMatrix& eqs = _sClosestPointOnLinesEqs;
    // The shortest link between the lines is perpendicular to both directions, and each row states
    // that for one of them. All six entries are rewritten on each call, so nothing left from an
    // earlier one matters. For A at zero along x and B at (2, 3, 5) along y, the rows read s = 2
    // and -t = 3, giving the points (2, 0, 0) and (2, 0, 5).
    eqs(0, 0) = Vector3::Dot(dirA, dirA);
    eqs(0, 1) = -Vector3::Dot(dirA, dirB);
    eqs(0, 2) = Vector3::Dot(pointB, dirA) - Vector3::Dot(pointA, dirA);
    eqs(1, 0) = Vector3::Dot(dirA, dirB);
    eqs(1, 1) = -Vector3::Dot(dirB, dirB);
    eqs(1, 2) = Vector3::Dot(pointB, dirB) - Vector3::Dot(pointA, dirB);
    const std::vector<float>* solution = _sClosestPointOnLinesSolver.Solve(eqs);
    if (solution == nullptr) {
        coeffA = 0.0f;
        coeffB = 0.0f;
        return false;
    }
    coeffA = (*solution)[0];
    coeffB = (*solution)[1];
    return true;
}

bool MathHelper::SolveQuadratic(float a, float b, float c, float& r1, float& r2) {
    const float discriminant = b * b - 4.0f * a * c;
    // Written as a negated comparison so that a NaN discriminant is turned away too.
    if (a == 0.0f || !(discriminant >= 0.0f)) {
        r1 = 0.0f;
        r2 = 0.0f;
        return false;
    }
    const float root = std::sqrt(discriminant);
    // r1 is the smaller root only for a positive a: (1, -3, 2) gives 1 and 2, while (-1, 3, -2)
    // gives 2 and 1. A zero discriminant gives the same root twice.
    r1 = (-b - root) / (2.0f * a);
    r2 = (root - b) / (2.0f * a);
    return true;
}
