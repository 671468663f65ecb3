// Matrix products, inverse and the standard pose and projection matrices.
#include "platform/engine/Matrix4x4.h"

#include <cmath>

namespace town::platform {

// Columns and rows are numbered 0 to 3 and not range-checked. Column 3 of a pose matrix holds its
// translation.
Vector4 Matrix4x4::GetColumn(int c) const {
    return Vector4((*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c));
}

Vector4 Matrix4x4::GetRow(int r) const {
    return Vector4((*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3));
}

void Matrix4x4::SetColumn(int c, Vector4 v) {
    for (int r = 0; r < 4; ++r) (*this)(r, c) = v[r];
}

void Matrix4x4::SetRow(int r, Vector4 v) {
    for (int c = 0; c < 4; ++c) (*this)(r, c) = v[c];
}

Matrix4x4 Matrix4x4::Translate(Vector3 p) {
    Matrix4x4 m = identity;
    m(0, 3) = p.x;
    m(1, 3) = p.y;
    m(2, 3) = p.z;
    return m;
}

// The quaternion is normalized first because the formulas below give a pure rotation only for unit
// length. A quarter turn about z has z = w = 0.7071, so zz = wz = 0.5; that makes m(0, 0) = 0,
// m(0, 1) = -1 and m(1, 0) = 1, which carries +x onto +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    q = Quaternion::Normalize(q);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m = identity;
    m(0, 0) = 1.0f - 2.0f * (yy + zz);
    m(0, 1) = 2.0f * (xy - wz);
    m(0, 2) = 2.0f * (xz + wy);
    m(1, 0) = 2.0f * (xy + wz);
    m(1, 1) = 1.0f - 2.0f * (xx + zz);
    m(1, 2) = 2.0f * (yz - wx);
    m(2, 0) = 2.0f * (xz - wy);
    m(2, 1) = 2.0f * (yz + wx);
    m(2, 2) = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 m = identity;
    m(0, 0) = s.x;
    m(1, 1) = s.y;
    m(2, 2) = s.z;
    return m;
}

// Gives the same matrix as Translate(p) * Rotate(q) * Scale(s) without two full products: scaling
// on the right multiplies each rotation column by one factor, and the translation simply fills
// column 3, untouched by the scale.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 m = Rotate(q);
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= s.x;
        m(r, 1) *= s.y;
        m(r, 2) *= s.z;
    }
    m(0, 3) = p.x;
    m(1, 3) = p.y;
    m(2, 3) = p.z;
    return m;
}

// Maps each range linearly onto [-1, 1]. With left 0 and right 800, m(0, 0) = 0.0025 and m(0, 3) =
// -1, so x = 0 lands on -1 and x = 800 on 1. Depth is negated because the view looks down -z: z =
// -zNear gives -1 and z = -zFar gives 1. The two ends of each range must differ, as their
// difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m = identity;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// The factor f is the cotangent of half the vertical angle, after turning degrees into radians; 90
// degrees gives f = 1. With zNear 1 and zFar 3, m(2, 2) = -2 and m(2, 3) = -3: z = -1 gives -1
// over w = 1, and z = -3 gives 3 over w = 3, so the planes land on -1 and 1. The aspect must not
// be 0, and the planes must differ.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * 0.017453292519943295f * 0.5f);
    Matrix4x4 m = zero;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (zFar + zNear) / (zNear - zFar);
    m(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so the later division by w shrinks distant points. Use MultiplyPoint with
    // this matrix; MultiplyPoint3x4 never computes w.
    m(3, 2) = -1.0f;
    return m;
}

// Pairs the 2 x 2 minors of the first two columns (a0 to a5) with the complementary minors of the
// last two (b0 to b5). This takes fewer products than a full cofactor expansion.
float Matrix4x4::determinant() const {
    const auto& m = values;
    float a0 = m[0] * m[5] - m[1] * m[4];
    float a1 = m[0] * m[6] - m[2] * m[4];
    float a2 = m[0] * m[7] - m[3] * m[4];
    float a3 = m[1] * m[6] - m[2] * m[5];
    float a4 = m[1] * m[7] - m[3] * m[5];
    float a5 = m[2] * m[7] - m[3] * m[6];
    float b0 = m[8] * m[13] - m[9] * m[12];
    float b1 = m[8] * m[14] - m[10] * m[12];
    float b2 = m[8] * m[15] - m[11] * m[12];
    float b3 = m[9] * m[14] - m[10] * m[13];
    float b4 = m[9] * m[15] - m[11] * m[13];
    float b5 = m[10] * m[15] - m[11] * m[14];
    return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double precision, then one division by the determinant.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = values[i];
    // Holds the adjugate: each entry is a signed 3 x 3 cofactor, already transposed. The formulas
    // work on the flat array whether it is read by rows or by columns, because the inverse of a
    // transpose is the transpose of the inverse.
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Reuses four finished cofactors, so the determinant costs only four more products.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The limit is absolute and depends on scale: a uniform scale of 1e-6 has determinant 1e-18
    // and is inverted, while 1e-7 gives 1e-21 and counts as singular. Callers can recognise the
    // failure by the zero matrix.
    if (std::fabs(det) < 1e-20) return zero;
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.values[i] = static_cast<float>(inv[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

// Uses the tolerant comparison of operator==, so a matrix with small rounding errors still counts
// as identity.
bool Matrix4x4::isIdentity() const { return *this == identity; }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& m = *this;
    float x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    float y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    float z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
    float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    // A point with w = 0 has no finite image, so the undivided coordinates are returned rather
    // than infinities or NaN.
    if (w == 0.0f) return Vector3(x, y, z);
    return Vector3(x / w, y / w, z / w);
}

// For a pose from TRS this equals MultiplyPoint without the work of computing w and dividing by
// it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& m = *this;
    return Vector3(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                   m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                   m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3));
}

// Column 3 is left out, so moving an object does not change its directions. The result keeps any
// scale and is not normalized.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& m = *this;
    return Vector3(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
                   m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                   m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
}

// With column vectors, the product applies b first and then a, so a parent's matrix goes on the
// left of its child's.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = m(row, 0) * v.x + m(row, 1) * v.y + m(row, 2) * v.z + m(row, 3) * v.w;
    return r;
}

// Elements match when they differ by at most 1e-6, an absolute tolerance. From 16 upward
// neighbouring floats are at least 1.9e-6 apart, so such values must match exactly. Equality is
// also not transitive: 0 matches 8e-7, which matches 1.6e-6, but 0 does not match 1.6e-6.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.values[i] - b.values[i]) > 1e-6f) return false;
    return true;
}

}  // namespace town::platform
