// Draws the bevelled cube in perspective, turned about its own vertical axis, lit by a
// warm key light from the upper left, a cool fill light from the lower right and a dim
// surrounding sky. The axis is tipped toward the viewer so the top face shows.
#pragma once

#include "BevelledCube.h"
#include "Mat3.h"
#include "RgbImage.h"

#include <vector>

class CCubeRenderer {
public:
    // tilt: how far the top leans toward the viewer; roll: how far the axis leans sideways.
    CCubeRenderer(double bevel, double tilt, double roll);

    // Scales and places the view so that the cube, at each of `spins`, keeps at least
    // `margin` pixels from every side of a size x size picture. The centre stays the same
    // for every spin, so frames drawn with one fit do not wobble.
    void Fit(int size, double margin, const std::vector<double>& spins);
    // The cube turned by `spin` radians; samples x samples rays per pixel. A pixel's
    // coverage is the share of its rays that hit; its colour is the mean of those that hit.
    CRgbImage Render(double spin, int samples) const;

private:
    struct Material {
        Vec3 albedo;
        Vec3 specular;
        double shininess;
        double reflection;
    };

    Mat3 Orientation(double spin) const;
    bool Trace(const Mat3& orientation, double px, double py, Vec3& colour) const;
    Vec3 Shade(const Vec3& point, const Vec3& normal, const Material& material,
               const Vec3& toEye) const;
    static Vec3 Sky(const Vec3& direction);
    static const Material& MaterialOf(Surface surface);

    CBevelledCube m_cube;
    double m_dTilt;
    double m_dRoll;
    Vec3 m_eye;
    int m_nSize = 0;
    double m_dFocal = 1.0;
    double m_dCentreX = 0.0;
    double m_dCentreY = 0.0;
};
