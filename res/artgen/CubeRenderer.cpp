#include "CubeRenderer.h"

#include "Srgb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kEyeDistance = 7.0;
const Vec3 kKeyLight{-5.0, 6.0, 6.0};
const Vec3 kKeyColour{1.05, 1.0, 0.92};
const Vec3 kFillDirection = Normalize(Vec3{4.0, -2.0, 2.5});
const Vec3 kFillColour{0.12, 0.15, 0.22};
const Vec3 kAmbient{0.03, 0.03, 0.04};
const Vec3 kSkyLight{0.16, 0.18, 0.24}; // from above, fading toward the ground
constexpr double kBrightest = 0.93;     // in linear light: keeps every colour short of white

double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Vec3 Limit(const Vec3& c) {
    return {std::min(c.x, kBrightest), std::min(c.y, kBrightest), std::min(c.z, kBrightest)};
}

} // namespace

CCubeRenderer::CCubeRenderer(double bevel, double tilt, double roll)
    : m_cube(bevel), m_dTilt(tilt), m_dRoll(roll), m_eye{0.0, 0.0, kEyeDistance} {}

Mat3 CCubeRenderer::Orientation(double spin) const {
    return RotationZ(m_dRoll) * RotationX(m_dTilt) * RotationY(spin);
}

void CCubeRenderer::Fit(int size, double margin, const std::vector<double>& spins) {
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double top = left;
    double bottom = -left;
    for (double spin : spins) {
        const Mat3 orientation = Orientation(spin);
        for (const Vec3& corner : CBevelledCube::Corners()) {
            const Vec3 p = orientation * corner;
            const double u = p.x / (m_eye.z - p.z);
            const double v = -p.y / (m_eye.z - p.z);
            left = std::min(left, u);
            right = std::max(right, u);
            top = std::min(top, v);
            bottom = std::max(bottom, v);
        }
    }
    m_nSize = size;
    m_dFocal = (size - 2.0 * margin) / std::max(right - left, bottom - top);
    m_dCentreX = size / 2.0 - m_dFocal * (left + right) / 2.0;
    m_dCentreY = size / 2.0 - m_dFocal * (top + bottom) / 2.0;
}

CRgbImage CCubeRenderer::Render(double spin, int samples) const {
    const Mat3 orientation = Orientation(spin);
    CRgbImage image(m_nSize, m_nSize);
    for (int y = 0; y < m_nSize; ++y) {
        for (int x = 0; x < m_nSize; ++x) {
            Vec3 sum;
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Vec3 colour;
                    if (Trace(orientation, x + (sx + 0.5) / samples, y + (sy + 0.5) / samples,
                              colour)) {
                        sum = sum + colour;
                        ++hits;
                    }
                }
            }
            if (hits > 0) {
                const double coverage = static_cast<double>(hits) / (samples * samples);
                image.Set(x, y, ToSrgb8(sum * (1.0 / hits)), ToByte(coverage));
            }
        }
    }
    return image;
}

bool CCubeRenderer::Trace(const Mat3& orientation, double px, double py, Vec3& colour) const {
    const Vec3 dir = Normalize({(px - m_dCentreX) / m_dFocal, -(py - m_dCentreY) / m_dFocal, -1.0});
    const Mat3 inverse = Transpose(orientation);
    RayHit hit;
    if (!m_cube.Intersect(inverse * m_eye, inverse * dir, hit)) {
        return false;
    }
    const Vec3 point = m_eye + dir * hit.distance;
    const Vec3 normal = orientation * hit.normal;
    colour = Shade(point, normal, MaterialOf(hit.surface), dir * -1.0);
    return true;
}

Vec3 CCubeRenderer::Shade(const Vec3& point, const Vec3& normal, const Material& material,
                          const Vec3& toEye) const {
    const Vec3 toKey = kKeyLight - point;
    const double keyDistance = Length(toKey);
    const Vec3 keyDir = toKey * (1.0 / keyDistance);
    const double falloff = Dot(kKeyLight, kKeyLight) / (keyDistance * keyDistance);
    const Vec3 key = kKeyColour * falloff;

    const double keyDiffuse = std::max(0.0, Dot(normal, keyDir));
    const double fillDiffuse = std::max(0.0, Dot(normal, kFillDirection));
    const double skyShare = 0.5 + 0.5 * normal.y;
    Vec3 light = kAmbient + key * keyDiffuse + kFillColour * fillDiffuse + kSkyLight * skyShare;
    Vec3 colour = Modulate(material.albedo, light);

    const Vec3 halfway = Normalize(keyDir + toEye);
    const double highlight = std::pow(std::max(0.0, Dot(normal, halfway)), material.shininess);
    colour = colour + Modulate(material.specular, key) * (highlight * keyDiffuse);

    const double facing = std::max(0.0, Dot(normal, toEye));
    const double fresnel =
        material.reflection + (1.0 - material.reflection) * std::pow(1.0 - facing, 5.0);
    colour = colour + Modulate(material.specular, Sky(Reflect(toEye * -1.0, normal))) * fresnel;
    return Limit(colour);
}

Vec3 CCubeRenderer::Sky(const Vec3& direction) {
    const Vec3 ground{0.004, 0.004, 0.006};
    const Vec3 horizon{0.10, 0.11, 0.14};
    const Vec3 zenith{0.30, 0.34, 0.45};
    if (direction.y < 0.0) {
        return Mix(horizon, ground, SmoothStep(0.0, 0.5, -direction.y));
    }
    return Mix(horizon, zenith, SmoothStep(0.0, 0.8, direction.y));
}

const CCubeRenderer::Material& CCubeRenderer::MaterialOf(Surface surface) {
    // Deep blue lacquer faces, polished gold bevels.
    static const Material face{FromSrgb8({38, 92, 210}), {0.55, 0.55, 0.6}, 70.0, 0.04};
    static const Material bevel{FromSrgb8({150, 110, 40}), {0.95, 0.72, 0.33}, 28.0, 0.45};
    return surface == Surface::Face ? face : bevel;
}
