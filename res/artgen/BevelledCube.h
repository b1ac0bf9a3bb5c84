// A cube of half-size 1 around the origin whose edges and corners are cut off flat:
// six square faces, twelve bevel strips and eight corner triangles, all convex.
#pragma once

#include "Vec3.h"

#include <vector>

enum class Surface { Face, Bevel };

struct RayHit {
    double distance = 0.0;
    Vec3 normal;
    Surface surface = Surface::Face;
};

class CBevelledCube {
public:
    // `bevel`: how far each face's square stops short of the cube's edge.
    explicit CBevelledCube(double bevel);

    // The nearest point where the ray (origin + t dir, t > 0) enters the solid.
    bool Intersect(const Vec3& origin, const Vec3& dir, RayHit& hit) const;
    // The corners of the uncut cube: everything lies inside their hull.
    static std::vector<Vec3> Corners();

private:
    struct Plane {
        Vec3 normal; // unit, pointing out
        double offset;
        Surface surface;
    };

    void AddPlane(const Vec3& direction, double offset, Surface surface);

    std::vector<Plane> m_planes;
};
