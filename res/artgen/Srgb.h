// Conversion between linear light and 8-bit sRGB.
#pragma once

#include "Rgb.h"
#include "Vec3.h"

#include <algorithm>
#include <cmath>

inline double EncodeSrgb(double linear) {
    const double v = std::clamp(linear, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

inline double DecodeSrgb(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

inline std::uint8_t ToByte(double unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

inline Rgb ToSrgb8(const Vec3& linear) {
    return {ToByte(EncodeSrgb(linear.x)), ToByte(EncodeSrgb(linear.y)),
            ToByte(EncodeSrgb(linear.z))};
}

inline Vec3 FromSrgb8(const Rgb& c) {
    return {DecodeSrgb(c.r / 255.0), DecodeSrgb(c.g / 255.0), DecodeSrgb(c.b / 255.0)};
}
