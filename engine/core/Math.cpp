/*
 * Builds and combines the engine's rotations, matrices and colours, with no state kept between
 * calls. Rotations start as unit quaternions made from angles or a view direction, are chained by
 * multiplication, and become the upper 3x3 of a matrix in TRS. Both quaternion and matrix products
 * apply the right operand first. The matrix helpers for points and vectors go through Multiply and
 * differ in the w they feed in and in what they do with the w that comes out.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace eng {

// The vector part is the axis scaled by the sine of half the angle, so 90 degrees about y gives
// (0, 0.7071, 0, 0.7071). A zero axis stays zero, and the result then leaves vectors unturned.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// AngleAxis about a unit axis (its normalization gives the axis back), without the sine and
// cosine of a zero angle, which are the angle itself (its sign kept) and 1: the same rotation,
// cheaper for the axes an animation leaves at 0.
static Quat TurnAbout(float degrees, Vec3 unitAxis) {
    float half = degrees * kDeg2Rad * 0.5f;
    float s = half == 0 ? half : std::sin(half);
    float c = half == 0 ? 1.0f : std::cos(half);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, c};
}

Quat Quat::Euler(Vec3 d) {
    // z first, then x, then y, each about the fixed world axes: q = qy * qx * qz.
    Quat qx = TurnAbout(d.x, {1, 0, 0});
    Quat qy = TurnAbout(d.y, {0, 1, 0});
    Quat qz = TurnAbout(d.z, {0, 0, 1});
    // The product is read right to left, so swapping factors changes the rotation. Normalizing
    // removes the rounding error of the two multiplications.
    return (qy * qx * qz).Normalized();
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Computes v + 2w(u x v) + 2u x (u x v), which avoids building a matrix but holds only for a unit
// quaternion. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), the two added terms
// are (1, 0, 0) and (0, 0, -1), and the result is (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; negating b when the dot product is negative makes the blend
    // take the shorter way round.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float k0, k1;
    // Nearly equal rotations would divide by a sine close to 0, so they get linear weights
    // instead. Otherwise, for rotations 90 degrees apart omega is 45 degrees, and t = 0.5 gives
    // both weights 0.541.
    if (1.0f - cosom > 1e-5f) {
        float omega = std::acos(std::min(cosom, 1.0f));
        float sinom = std::sin(omega);
        k0 = std::sin((1.0f - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    } else {
        k0 = 1.0f - t;
        k1 = t;
    }
    return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
        .Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.Length() < 1e-6f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // `up` parallel to the view direction gives no right axis. World back then stands in for it,
    // which works when looking straight up or down; if that is parallel too, the view is along z
    // and x is already perpendicular.
    if (r.Length() < 1e-6f) r = Vec3::Cross(Vec3{0, 0, -1}, f).Normalized();
    if (r.Length() < 1e-6f) r = {1, 0, 0};
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component known to be large, with s four times that
    // component, so the divisions stay well away from zero. A half turn about y has trace -1 and
    // goes to the m11 branch, where s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

static float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would fall outside [0, 360).
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    Quat q = Normalized();
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near a pitch of +-90 degrees, yaw and roll turn about the same axis and can't be told apart,
    // so roll is set to 0 and yaw carries both: Euler(90, 30, 10) reads back as about (90, 20, 0).
    // The test also keeps asin away from arguments that rounding pushed past 1.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinx);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

// Scales first, then rotates, then translates. Each of the first three columns is a rotated axis
// times its scale; q must be of unit length, or its length distorts the axes.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = (2 * (xy + wz)) * s.x;
    r.m[0][2] = (2 * (xz - wy)) * s.x;
    r.m[0][3] = 0;
    r.m[1][0] = (2 * (xy - wz)) * s.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = (2 * (yz + wx)) * s.y;
    r.m[1][3] = 0;
    r.m[2][0] = (2 * (xz + wy)) * s.z;
    r.m[2][1] = (2 * (yz - wx)) * s.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    // Left-handed view space (camera looks along +z) to OpenGL clip space.
    Mat4 r;
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    r.m[2][2] = (f + n) / (f - n);
    // Copies view z into clip w, so the later divide shrinks distant points. Depth n ends at -1
    // and depth f at 1.
    r.m[2][3] = 1;
    r.m[3][2] = -2 * f * n / (f - n);
    // A new Mat4 is the identity, so this 1 must be cleared or w would be z + 1.
    r.m[3][3] = 0;
    return r;
}

// Maps each range linearly to [-1, 1]: with l = 0 and rt = 800, x = 800 gives 2 - 1 = 1. Opposite
// bounds must differ, since their difference is a divisor.
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.m[0][0] = 2 / (rt - l);
    r.m[1][1] = 2 / (t - b);
    r.m[2][2] = 2 / (f - n);
    r.m[3][0] = -(rt + l) / (rt - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec4 Mat4::Multiply(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = Multiply({p.x, p.y, p.z, 1});
    // With w close to 0 the point has no finite projection, so the undivided coordinates are
    // returned.
    if (std::fabs(r.w) < 1e-12f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    Vec4 r = Multiply({p.x, p.y, p.z, 1});
    return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // w = 0 drops the translation column, so directions are rotated and scaled but not moved.
    Vec4 r = Multiply({v.x, v.y, v.z, 0});
    return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix with a determinant this small yields the identity, with no error reported. That
    // includes a uniform scale of 1e-7, whose determinant is 1e-21.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.0f / det;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] * invDet;
    return r;
}

bool Color::Parse(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255. `out` is written only after every digit has passed, so it keeps its value on failure.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                byte |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                byte |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string Color::ToHex() const {
    // Clamping keeps each channel to two digits, and rounding instead of truncating lets a parsed
    // byte come back unchanged; 0.5 becomes 128, printed as 80.
    auto toByte = [](float f) { return int(std::lround(Clamp01(f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", toByte(r), toByte(g), toByte(b), toByte(a));
    return buf;
}

}  // namespace eng
