// 3 x 3 matrix of rotations; rows are the images of the axes' coordinates.
#pragma once

#include "Vec3.h"

struct Mat3 {
    Vec3 r0{1.0, 0.0, 0.0};
    Vec3 r1{0.0, 1.0, 0.0};
    Vec3 r2{0.0, 0.0, 1.0};
};

inline Vec3 operator*(const Mat3& m, const Vec3& v) {
    return {Dot(m.r0, v), Dot(m.r1, v), Dot(m.r2, v)};
}

inline Mat3 Transpose(const Mat3& m) {
    return {{m.r0.x, m.r1.x, m.r2.x}, {m.r0.y, m.r1.y, m.r2.y}, {m.r0.z, m.r1.z, m.r2.z}};
}

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    const Mat3 bt = Transpose(b);
    return {bt * a.r0, bt * a.r1, bt * a.r2};
}

// Turns y toward z (positive angles tip the top toward a viewer on +z).
inline Mat3 RotationX(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {{1.0, 0.0, 0.0}, {0.0, c, -s}, {0.0, s, c}};
}

// Turns z toward x.
inline Mat3 RotationY(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {{c, 0.0, s}, {0.0, 1.0, 0.0}, {-s, 0.0, c}};
}

// Turns x toward y.
inline Mat3 RotationZ(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}};
}
