/*
 * Breaks shapes such as planes, boxes and circles into line segments for a selectable line
 * function, and draws triangles, quads and circle sectors through immediate mode. One static State
 * holds the selected functions, the nesting count, a scratch vertex buffer and the cached
 * material. Drawing calls open a Scope, so an override set beforehand covers the whole call,
 * nested calls included, and ends with it. The state has no locking, so calls must come from one
 * thread at a time.
 */
#include "framework/debug/DebugDraw.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/DebugLines.h"
#include "platform/scene/Gizmos.h"
#include "platform/scene/ImmediateDraw.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::Vector3;

namespace {

constexpr float kTwoPi = 6.2831855f;

struct Material {
    std::string shader;
    Color color;
};

struct State {
    // Indexed by the numeric value of EDrawLineFunc, so the order here must follow the enum. The
    // null entry makes Segment draw nothing.
    DebugDraw::DDrawLineFunc funcs[3] = {nullptr, &DebugDraw::DrawLine_Debug, &DebugDraw::DrawLine_Gizmos};
    DebugDraw::EDrawLineFunc defaultFunc = DebugDraw::EDrawLineFunc::Debug;
    DebugDraw::EDrawLineFunc overrideFunc = DebugDraw::EDrawLineFunc::Null;
    // Number of Scopes open at the moment.
    int lock = 0;
    // Scratch space shared by the box, star and sector code. Each fills the entries it needs
    // before reading them, so nothing here lasts beyond one call.
    std::array<Vector3, DebugDraw::_vertexBufferSize> vertexBuffer{};
    std::optional<std::string> shader;
    std::optional<Material> material;
};

State& state() {
    // Built on first use, so it's ready even for code that runs during static initialisation.
    static State s;
    return s;
}

const bool resetRegistered = platform::StaticReset::Register([] { DebugDraw::Reset(); });

Vector3 Apply(const DebugDraw::TransformPointFn& fn, const Vector3& p) {
    return fn ? fn(p) : p;
}

// How many whole steps a count of `value` gives, for counts that may be huge, infinite or NaN.
int ClampedCeil(double value, int max) {
    // Written as a negation because every comparison with NaN is false; NaN therefore gives 0 too.
    if (!(value > 0)) return 0;
    // Must come before the cast: converting infinity or an out-of-range double to int is
    // undefined.
    if (value >= max) return max;
    return static_cast<int>(std::ceil(value));
}

}  // namespace

// Brackets every drawing call: the override lives until the outermost call ends.
struct DebugDraw::Scope {
    Scope() {
        (void)resetRegistered;
        ++state().lock;
    }
    ~Scope() {
        State& s = state();
        // Reset within an open Scope sets the count to 0, and closing that Scope then takes it to
        // -1. The test and the assignment below bring it back to 0, so the next call nests
        // properly.
        if (--s.lock <= 0) {
            s.lock = 0;
            s.overrideFunc = EDrawLineFunc::Null;
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

const char* ToString(DebugDraw::EDrawLineFunc value) {
    switch (value) {
        case DebugDraw::EDrawLineFunc::Null:
            return "Null";
        case DebugDraw::EDrawLineFunc::Debug:
            return "Debug";
        case DebugDraw::EDrawLineFunc::Gizmos:
            return "Gizmos";
    }
    return "Unknown";
}

void DebugDraw::Reset() {
    // Goes back to the Debug function as default, drops an override and forgets the shader and
    // material, which EnsureMaterial then looks up again.
    state() = State{};
}

void DebugDraw::_setOverrideDrawLineFunc(EDrawLineFunc value) {
    State& s = state();
    if (value == EDrawLineFunc::Null) {
        s.overrideFunc = EDrawLineFunc::Null;
        return;
    }
    // The first override wins: a second one is refused with a warning until the current one ends
    // or is cleared with Null.
    if (s.overrideFunc != EDrawLineFunc::Null) {
        platform::Log::Warning("Override draw-line function already set");
        return;
    }
    s.overrideFunc = value;
}

DebugDraw::DDrawLineFunc DebugDraw::_drawLineFunc() {
    const State& s = state();
    // An override hides the default without changing it. The result is nullptr when the default
    // itself is Null.
    const EDrawLineFunc which = s.overrideFunc != EDrawLineFunc::Null ? s.overrideFunc : s.defaultFunc;
    return s.funcs[static_cast<int>(which)];
}

DebugDraw::EDrawLineFunc DebugDraw::_defaultDrawLineFunc() {
    return state().defaultFunc;
}
void DebugDraw::_defaultDrawLineFunc(EDrawLineFunc value) {
    state().defaultFunc = value;
}

void DebugDraw::DrawLine_Debug(const Vector3& a, const Vector3& b, const Color& c) {
    platform::DebugLines::Draw(a, b, c);
}

void DebugDraw::DrawLine_Gizmos(const Vector3& a, const Vector3& b, const Color& c) {
    // Gizmos take their colour from a current setting, so it has to be set before the line is
    // drawn.
    platform::Gizmos::color(c);
    platform::Gizmos::DrawLine(a, b);
}

void DebugDraw::Segment(const Vector3& a, const Vector3& b, const Color& c) {
    if (DDrawLineFunc fn = _drawLineFunc()) fn(a, b, c);
}

// Number of straight pieces for a full circle, with each piece about arcLength long. Radius 1 and
// arcLength 0.5 give 6.283 / 0.5 = 12.57, rounded up to 13. The count never drops below 4, which
// also covers a zero or NaN arcLength, and ClampedCeil limits it for tiny arcs.
int DebugDraw::CurveSegments(float radius, float arcLength) {
    if (!(arcLength > 0)) return 4;
    const int n = ClampedCeil(static_cast<double>(kTwoPi * radius / arcLength), MAX_SEGMENTS);
    return n < 4 ? 4 : n;
}

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& colour) {
    Scope scope;
    Segment(start, end, colour);
}

void DebugDraw::DrawTransform(const Vector3& position, const platform::Quaternion& rotation,
                              const Vector3& scale) {
    Scope scope;
    const Vector3 right = rotation * Vector3::right;
    const Vector3 up = rotation * Vector3::up;
    Segment(position, position + right * scale.x, Color::red);
    Segment(position, position + up * scale.y, Color::green);
    // The third axis is the cross product of the other two, so it stands at right angles to both.
    Segment(position, position + Vector3::Cross(right, up) * scale.z, Color::blue);
}

void DebugDraw::DrawPlane(const Vector3& pos, const Vector3& normal, float size, const Color& colour,
                          std::optional<Vector3> fwdHint, float res) {
    Scope scope;
    // A step of zero or less (or NaN) would never reach the end.
    if (!(res > 0)) return;
    const Vector3 f = fwdHint ? *fwdHint : Vector3::forward;
    // u and v span the plane. The hint only has to point away from the normal's line, as the
    // second cross product makes v perpendicular to both u and the normal.
    const Vector3 u = Vector3::Cross(normal, f).normalized();
    const Vector3 v = Vector3::Cross(u, normal).normalized();
    // A zero normal, or a hint parallel to it, leaves no direction to draw in.
    if (normal.sqrMagnitude() == 0 || u.sqrMagnitude() == 0 || v.sqrMagnitude() == 0) return;
    // The start is a whole number of steps from the centre, so a grid line passes through pos.
    // Size 10 and res 3 give trunc(1.67) * 3 = 3: the span is -3 to 7, with lines at -3, 0, 3 and
    // 6.
    const float start = -std::trunc(size * 0.5f / res) * res;
    const float end = start + size;
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    // An upper bound on the lines per direction; the test against `end` does the exact cut. In the
    // example, 10 / 3 + 1 rounds up to 5, and the fifth line at 9 is left out.
    const int lines = ClampedCeil(static_cast<double>(end - start) / res + 1, MAX_SEGMENTS + 1);
    for (int k = 0; k < lines; ++k) {
        // Multiplying by k, rather than adding res each time, keeps rounding errors from piling
        // up.
        const float t = start + static_cast<float>(k) * res;
        if (t > end) break;
        Segment(pos + u * t + v * start, pos + u * t + v * end, colour);
    }
    for (int k = 0; k < lines; ++k) {
        const float t = start + static_cast<float>(k) * res;
        if (t > end) break;
        Segment(pos + u * start + v * t, pos + u * end + v * t, colour);
    }
}

void DebugDraw::DrawPlane(const Vector3& pos, const Vector3& normal, float distance, float size,
                          const Color& colour, std::optional<Vector3> fwdHint, float res) {
    Scope scope;
    // Moves pos along the normal onto the plane where Dot(p, normal) equals distance; this needs a
    // unit normal. With pos (0, 5, 0), normal (0, 1, 0) and distance 2, it moves back by 5 - 2 = 3
    // to (0, 2, 0).
    const Vector3 centre = pos - normal * (Vector3::Dot(pos, normal) - distance);
    DrawPlane(centre, normal, size, colour, fwdHint, res);
}

void DebugDraw::DrawPlane4(const Vector3& pos, const platform::Vector4& plane, float size,
                           const Color& colour, std::optional<Vector3> fwdHint, float res) {
    Scope scope;
    // The plane is stored as Dot(n, p) + w = 0, so its distance along the normal is -w.
    DrawPlane(pos, Vector3(plane.x, plane.y, plane.z), -plane.w, size, colour, fwdHint, res);
}

// `centre` goes in as a local point and comes out in world space; the other references are outputs
// only. Without a transform the centre is left as it is and the world axes with unit scale are
// used.
void DebugDraw::AxesOf(const platform::Transform* tm, Vector3& centre, Vector3& right, Vector3& up,
                       Vector3& forward, Vector3& scale) {
    if (tm == nullptr) {
        right = Vector3::right;
        up = Vector3::up;
        forward = Vector3::forward;
        scale = Vector3::one;
        return;
    }
    centre = tm->TransformPoint(centre);
    right = tm->right();
    up = tm->up();
    forward = tm->forward();
    scale = tm->lossyScale();
}

void DebugDraw::DrawBox(const Vector3& centre, const Vector3& extents, const Color& colour,
                        const platform::Transform* tm) {
    Scope scope;
    Vector3 c = centre, right, up, forward, scale;
    AxesOf(tm, c, right, up, forward, scale);
    const Vector3 X = right * (extents.x * scale.x), Y = up * (extents.y * scale.y),
                  Z = forward * (extents.z * scale.z);
    auto& b = state().vertexBuffer;
    // The bits of the index choose the side on each axis: 4 for X, 2 for Y, 1 for Z. Corner 5 is 4
    // + 1, so it lies at +X, -Y, +Z.
    for (int i = 0; i < 8; ++i)
        b[static_cast<std::size_t>(i)] = c + ((i & 4) ? X : -X) + ((i & 2) ? Y : -Y) + ((i & 1) ? Z : -Z);
    // An edge joins two corners whose indices differ in one bit: the first four run along Z, the
    // next four along Y and the last four along X. A change to the corner numbering has to be
    // matched here.
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges)
        Segment(b[e[0]], b[e[1]], colour);
}

void DebugDraw::DrawCylinder(const Vector3& centre, float radius, float height, float arcLength,
                             const Color& colour, const TransformPointFn& transformPointFn) {
    Scope scope;
    const int n = CurveSegments(radius, arcLength);
    const float step = kTwoPi / static_cast<float>(n);
    const float bottom = centre.y - height / 2;
    const float top = bottom + height;
    // The ring starts at +Z (angle 0). These points stay untransformed from step to step, and the
    // transform is applied only to the ends being drawn, so it's never applied twice.
    Vector3 prevBottom(centre.x, bottom, centre.z + radius), prevTop(centre.x, top, centre.z + radius);
    for (int k = 1; k <= n; ++k) {
        const float angle = step * static_cast<float>(k);
        const float x = centre.x + std::sin(angle) * radius, z = centre.z + std::cos(angle) * radius;
        const Vector3 nextBottom(x, bottom, z), nextTop(x, top, z);
        Segment(Apply(transformPointFn, prevBottom), Apply(transformPointFn, nextBottom), colour);
        Segment(Apply(transformPointFn, prevTop), Apply(transformPointFn, nextTop), colour);
        Segment(Apply(transformPointFn, prevBottom), Apply(transformPointFn, prevTop), colour);
        prevBottom = nextBottom;
        prevTop = nextTop;
    }
}

void DebugDraw::DrawStar(const Vector3& pos, float innerRadius, float outerRadius, const Color& colour,
                         const platform::Transform* tm) {
    Scope scope;
    Vector3 c = pos, right, up, forward, scale;
    AxesOf(tm, c, right, up, forward, scale);
    // The inner radius is a half-extent along each axis, not a distance: at unit scale the cube's
    // corners lie about 1.73 times as far out.
    const Vector3 I = scale * innerRadius, O = scale * outerRadius;
    const Vector3 X = right * I.x, Y = up * I.y, Z = forward * I.z;
    auto& b = state().vertexBuffer;
    for (int i = 0; i < 8; ++i)
        b[static_cast<std::size_t>(i)] = c + ((i & 4) ? X : -X) + ((i & 2) ? Y : -Y) + ((i & 1) ? Z : -Z);
    // The tips take entries 8 to 13, after the eight cube corners, in the order -X, +X, -Y, +Y,
    // -Z, +Z.
    b[8] = c - right * O.x;
    b[9] = c + right * O.x;
    b[10] = c - up * O.y;
    b[11] = c + up * O.y;
    b[12] = c - forward * O.z;
    b[13] = c + forward * O.z;
    // Row t lists the four cube corners on the side of tip 8 + t, so the rows must keep the order
    // of the tips. Row 0 holds the indices without bit 4, which is the -X side. Six tips with four
    // lines each make 24 lines.
    static constexpr int kCorners[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 4, 5},
                                           {2, 3, 6, 7}, {0, 2, 4, 6}, {1, 3, 5, 7}};
    for (std::size_t tip = 0; tip < 6; ++tip)
        for (int corner : kCorners[tip])
            Segment(b[8 + tip], b[static_cast<std::size_t>(corner)], colour);
}

void DebugDraw::DrawRectangleXZ(const Vector3& centre, float width, float height, const Color& colour,
                                const TransformPointFn& transformPointFn) {
    Scope scope;
    const float w = width / 2, h = height / 2;
    // The corners run round the outline, so joining each to the next, with % 4 leading the last
    // back to the first, gives four sides and no diagonal.
    const Vector3 corners[4] = {centre + Vector3(-w, 0, -h), centre + Vector3(-w, 0, h),
                                centre + Vector3(w, 0, h), centre + Vector3(w, 0, -h)};
    for (int i = 0; i < 4; ++i)
        Segment(Apply(transformPointFn, corners[i]), Apply(transformPointFn, corners[(i + 1) % 4]), colour);
}

void DebugDraw::DrawCircle(const Vector3& centre, float radius, float arcLength, const Color& colour,
                           const TransformPointFn& transformPointFn) {
    Scope scope;
    const int n = CurveSegments(radius, arcLength);
    const float step = kTwoPi / static_cast<float>(n);
    // This circle lies in the XY plane and starts at +X. The last step reaches a full turn, which
    // closes it without an extra segment.
    Vector3 prev = centre + Vector3(radius, 0, 0);
    for (int k = 1; k <= n; ++k) {
        const float angle = step * static_cast<float>(k);
        const Vector3 next = centre + Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
        Segment(Apply(transformPointFn, prev), Apply(transformPointFn, next), colour);
        prev = next;
    }
}

void DebugDraw::DrawCircleXZ(const Vector3& centre, float radius, float arcLength, const Color& colour,
                             const TransformPointFn& transformPointFn) {
    Scope scope;
    const int n = CurveSegments(radius, arcLength);
    const float step = kTwoPi / static_cast<float>(n);
    // The same walk in the XZ plane, starting at +Z and turning towards +X.
    Vector3 prev = centre + Vector3(0, 0, radius);
    for (int k = 1; k <= n; ++k) {
        const float angle = step * static_cast<float>(k);
        const Vector3 next = centre + Vector3(std::sin(angle) * radius, 0, std::cos(angle) * radius);
        Segment(Apply(transformPointFn, prev), Apply(transformPointFn, next), colour);
        prev = next;
    }
}

bool DebugDraw::EnsureMaterial() {
    State& s = state();
    // A shader that isn't found is tried again on the next call; once found, the name is kept.
    // Until then this returns false and the immediate-mode shapes draw nothing.
    if (!s.shader && platform::ImmediateDraw::HasShader(SHADER_NAME)) s.shader = SHADER_NAME;
    if (!s.material && s.shader) s.material = Material{*s.shader, Color::white};
    return s.shader && s.material;
}

namespace {

// One batch in the material's shader and `colour`.
void Emit(platform::ImmediateMode mode, const Color& colour, const Vector3* points, const int* order,
          int count, const std::string& shader) {
    platform::ImmediateDraw::SetShader(shader);
    platform::ImmediateDraw::SetColor(colour);
    platform::ImmediateDraw::Begin(mode);
    // Going through `order` lets one point array serve both face and outline: a quad's outline
    // visits 0 1, 1 2, 2 3, 3 0 without storing its points twice.
    for (int i = 0; i < count; ++i)
        platform::ImmediateDraw::Vertex(points[order[i]]);
    platform::ImmediateDraw::End();
}

}  // namespace

void DebugDraw::DrawTriImmediate(const Vector3& v0, const Vector3& v1, const Vector3& v2,
                                 const Color& faceColour, const Color& edgeColour,
                                 const TransformPointFn& transformPointFn) {
    Scope scope;
    if (!EnsureMaterial()) return;
    // Points are transformed once here and then shared by both passes.
    const Vector3 p[3] = {Apply(transformPointFn, v0), Apply(transformPointFn, v1),
                          Apply(transformPointFn, v2)};
    const std::string& shader = state().material->shader;
    platform::ImmediateDraw::PushMatrix();
    static constexpr int kFace[3] = {0, 1, 2};
    static constexpr int kEdges[6] = {0, 1, 1, 2, 2, 0};
    // An alpha of zero or less skips that pass, so a caller can ask for just the face or just the
    // outline. The edges are sent after the face.
    if (faceColour.a > 0) Emit(platform::ImmediateMode::Triangles, faceColour, p, kFace, 3, shader);
    if (edgeColour.a > 0) Emit(platform::ImmediateMode::Lines, edgeColour, p, kEdges, 6, shader);
    platform::ImmediateDraw::PopMatrix();
}

void DebugDraw::DrawQuadImmediate(const Vector3& v0, const Vector3& v1, const Vector3& v2, const Vector3& v3,
                                  const Color& faceColour, const Color& edgeColour,
                                  const TransformPointFn& transformPointFn) {
    Scope scope;
    if (!EnsureMaterial()) return;
    const Vector3 p[4] = {Apply(transformPointFn, v0), Apply(transformPointFn, v1),
                          Apply(transformPointFn, v2), Apply(transformPointFn, v3)};
    const std::string& shader = state().material->shader;
    platform::ImmediateDraw::PushMatrix();
    static constexpr int kFace[4] = {0, 1, 2, 3};
    static constexpr int kEdges[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    if (faceColour.a > 0) Emit(platform::ImmediateMode::Quads, faceColour, p, kFace, 4, shader);
    if (edgeColour.a > 0) Emit(platform::ImmediateMode::Lines, edgeColour, p, kEdges, 8, shader);
    platform::ImmediateDraw::PopMatrix();
}

// Fills and outlines the area between two arcs, with angles in radians. Both arcs share the vertex
// buffer: inner vertices take 0 to ni - 1 and outer ones ni to ni + no - 1. An inner radius of 0
// leaves a single inner vertex, which gives a pie slice.
void DebugDraw::DrawCircleSectorImmediate(const Vector3& position, const platform::Quaternion& rotation,
                                          float innerRadius, float outerRadius, float startAngle,
                                          float endAngle, float maxEdgeLength, const Color& fillColour,
                                          const Color& edgeColour, const TransformPointFn& transformPointFn) {
    static constexpr const char* kTag = "[DebugDraw.DrawCircleSectorImmediate] ";
    Scope scope;
    if (!EnsureMaterial()) return;
    const float delta = endAngle - startAngle;
    // An edge length of zero or less asks for more vertices than any buffer: the densest
    // sector the buffer holds is drawn.
    const double perEdge = maxEdgeLength > 0 ? static_cast<double>(maxEdgeLength) : 0.0;
    auto count = [&](float radius) {
        // Arc length divided by edge length gives the edges, and one more vertex is needed than
        // edges: an angle of 1.5, radius 2 and edge 0.5 give 6 edges and 7 vertices. fabs lets the
        // end angle lie before the start. The cap keeps ni + no well within int.
        const double exact = perEdge > 0 ? std::fabs(static_cast<double>(delta)) * radius / perEdge : 1e9;
        return ClampedCeil(exact, 1 << 20) + 1;
    };
    int ni = count(innerRadius);
    int no = count(outerRadius);
    const double r = static_cast<double>(ni) / no;
    if (ni + no > _vertexBufferSize) {
        // Shrinks both arcs while keeping their ratio r, since no * (1 + r) then fits. If the
        // buffer held 90, counts of 100 and 200 (r = 0.5) would become 30 and 60.
        no = static_cast<int>(std::floor(_vertexBufferSize / (r + 1)));
        // At least one inner vertex must remain, because the fill and the sides of the outline
        // read it.
        ni = std::max(static_cast<int>(std::floor(r * no)), 1);
        if (ni + no > _vertexBufferSize) {
            // Drawing on would run past the buffer.
            platform::Log::Warning(kTag, "Vertex buffer still too small after attempted fix");
            return;
        }
    }
    auto& b = state().vertexBuffer;
    // Vertex i of n lies i / (n - 1) of the way along the arc, so the last one falls on the end
    // angle. The point is built in the XY plane, then rotated, moved and finally passed to the
    // caller's transform.
    auto place = [&](int index, int i, int n, float radius) {
        // A single vertex sits at the start angle.
        const float angle =
            n > 1 ? startAngle + static_cast<float>(i) * delta / static_cast<float>(n - 1) : startAngle;
        const Vector3 local(std::cos(angle) * radius, std::sin(angle) * radius, 0);
        b[static_cast<std::size_t>(index)] = Apply(transformPointFn, position + rotation * local);
    };
    for (int i = 0; i < ni; ++i)
        place(i, i, ni, innerRadius);
    for (int j = 0; j < no; ++j)
        place(ni + j, j, no, outerRadius);
    auto vertex = [&](int index) { platform::ImmediateDraw::Vertex(b[static_cast<std::size_t>(index)]); };
    const std::string& shader = state().material->shader;
    platform::ImmediateDraw::PushMatrix();
    if (fillColour.a > 0) {
        platform::ImmediateDraw::SetShader(shader);
        platform::ImmediateDraw::SetColor(fillColour);
        platform::ImmediateDraw::Begin(platform::ImmediateMode::Triangles);
        int h = 0;
        // Walks the outer arc and pairs outer vertex j with inner vertex k, about r * j; h is the
        // previous partner. With ni = 3 and no = 5, r is 0.6 and k runs 0, 1, 2, 2, which gives 1
        // + 2 + 2 + 1 = 6 triangles.
        for (int j = 0; j + 1 < no; ++j) {
            int k = static_cast<int>(std::ceil(r * j));
            // Rounding up can step past the last inner vertex. With one inner and four outer
            // vertices, r is 0.25 and j = 1 gives k = 1; rounding down brings it back to 0.
            if (k >= ni) k = static_cast<int>(std::floor(r * j));
            if (k >= ni) {
                platform::Log::Warning(kTag, "Inner vertex overflow for outer vertex " + std::to_string(j));
                break;
            }
            // When the partner moves on, this extra triangle fills the wedge between outer vertex
            // j and the inner vertices h and k. The triangle after it covers the outer edge from j
            // to j + 1.
            if (k != h) {
                vertex(ni + j);
                vertex(h);
                vertex(k);
            }
            vertex(ni + j);
            vertex(k);
            vertex(ni + j + 1);
            h = k;
        }
        platform::ImmediateDraw::End();
    }
    if (edgeColour.a > 0) {
        platform::ImmediateDraw::SetShader(shader);
        platform::ImmediateDraw::SetColor(edgeColour);
        platform::ImmediateDraw::Begin(platform::ImmediateMode::Lines);
        for (int i = 0; i + 1 < ni; ++i) {
            vertex(i);
            vertex(i + 1);
        }
        for (int j = 0; j + 1 < no; ++j) {
            vertex(ni + j);
            vertex(ni + j + 1);
        }
        // The two straight sides join the arcs at the start angle and at the end angle. With one
        // inner vertex, both sides meet in it.
        vertex(0);
        vertex(ni);
        vertex(ni - 1);
        vertex(ni + no - 1);
        platform::ImmediateDraw::End();
    }
    platform::ImmediateDraw::PopMatrix();
}
