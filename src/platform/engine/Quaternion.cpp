// Quaternion construction, interpolation and Euler-angle conversion.
#include "platform/engine/Quaternion.h"

#include <algorithm>

namespace town::platform {

namespace {

// Builds rotations from angles, axes and directions, blends between them and reads angles back
// out. Euler and eulerAngles are a pair: both assume the order z, x, y, so a change to one needs
// the same change in the other. LookRotation goes through a basis matrix, while RotateTowards
// measures with Angle and then steps with SlerpUnclamped. Inputs that define no rotation, such as
// a zero axis or direction, give the identity.
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270. Values within 1e-4 of a
// full turn become 0, so that noise just below zero does not read as 359.99999.
float WrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

// Quaternion of an orthonormal basis given as matrix columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it takes from the diagonal, so the branches
    // pick one that is well away from zero. A trace above 0 means |w| > 0.5; the identity has
    // trace 3, s = 4 and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    } else {
        // A half turn about z has diagonal (-1, -1, 1) and trace -1, so it lands here: s = 4 and
        // the result is (0, 0, 1, 0).
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    float hx = xDegrees * kDegToRad * 0.5f;
    float hy = yDegrees * kDegToRad * 0.5f;
    float hz = zDegrees * kDegToRad * 0.5f;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The right-hand factor acts first, hence z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return Quaternion(n.x * s, n.y * s, n.z * s, std::cos(h));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // The cross product vanishes when the two directions are parallel or `upwards` is zero, and
    // normalising it would leave no usable right axis.
    if (r.sqrMagnitude() < 1e-12f) {
        // Up parallel to forward: any perpendicular right axis will do; keep it stable.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up : Vector3::back, f);
    }
    r = r.normalized();
    // Up is rebuilt from the other two axes, so the basis is orthonormal even when `upwards` was
    // not perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity;
    // For opposite vectors both the cross product and 1 + d below go to zero, so a half turn about
    // some axis perpendicular to `a` is used. The second cross product covers `a` lying along the
    // x axis.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // sin t = 2 sin(t/2) cos(t/2) and 1 + cos t = 2 cos²(t/2), so (c, 1 + d) is the half-angle
    // quaternion up to scale. At 90 degrees c has length 1 and w is 1, which normalises to 0.707
    // each.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as the same rotation; the cap keeps rounding from handing
    // acos a value above 1, which would give NaN.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal, which makes RotateTowards
    // finish exactly on its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-6f) return identity;
    return Quaternion(q.x / m, q.y / m, q.z / m, q.w / m);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way round.
    if (d < 0.0f) {
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }
    // Close together (under about 3.6 degrees of rotation) sin(theta) is too small to divide by,
    // and a normalised straight blend is practically the same.
    if (d > 0.9995f) {
        return Normalize(Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                    a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t));
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Blends the components in a straight line and normalises, so unlike Slerp the turning speed is
// not constant over t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Dot(a, b) < 0.0f) b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    return Normalize(Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                                a.w + (b.w - a.w) * t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative limit gives a negative t and turns away from `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // Entries of the rotation matrix that the z-x-y order needs.
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // m12 is -sin(x). Rounding can push it slightly past 1, where asin returns NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey;
    float ez;
    // The atan2 arguments all carry a factor cos(x), which vanishes near 90 degrees. Since asin
    // yields x only from -90 to 90, angles may come back in another form: (100, 0, 0) returns as
    // (80, 180, 180), the same rotation.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: z folds into y.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return Vector3(WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg),
                   WrapDegrees(ez * kRadToDeg));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // A non-negative w keeps the angle within 180 degrees: 270 about +y is reported as 90 about
    // -y.
    if (q.w < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
    float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    degrees = 2.0f * std::acos(std::min(q.w, 1.0f)) * kRadToDeg;
    axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

}  // namespace town::platform
