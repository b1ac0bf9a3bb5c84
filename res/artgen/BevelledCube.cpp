#include "BevelledCube.h"

#include <limits>

CBevelledCube::CBevelledCube(double bevel) {
    const double signs[2] = {-1.0, 1.0};
    for (double s : signs) {
        AddPlane({s, 0.0, 0.0}, 1.0, Surface::Face);
        AddPlane({0.0, s, 0.0}, 1.0, Surface::Face);
        AddPlane({0.0, 0.0, s}, 1.0, Surface::Face);
    }
    // A bevel plane through the edges of the two faces' squares: x + y = 2 - bevel.
    for (double a : signs) {
        for (double b : signs) {
            AddPlane({a, b, 0.0}, 2.0 - bevel, Surface::Bevel);
            AddPlane({a, 0.0, b}, 2.0 - bevel, Surface::Bevel);
            AddPlane({0.0, a, b}, 2.0 - bevel, Surface::Bevel);
        }
    }
    // A corner plane through the corners of the three faces' squares: x + y + z = 3 - 2 bevel.
    for (double a : signs) {
        for (double b : signs) {
            for (double c : signs) {
                AddPlane({a, b, c}, 3.0 - 2.0 * bevel, Surface::Bevel);
            }
        }
    }
}

void CBevelledCube::AddPlane(const Vec3& direction, double offset, Surface surface) {
    const double length = Length(direction);
    m_planes.push_back({direction * (1.0 / length), offset / length, surface});
}

bool CBevelledCube::Intersect(const Vec3& origin, const Vec3& dir, RayHit& hit) const {
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    const Plane* entered = nullptr;
    for (const Plane& plane : m_planes) {
        const double along = Dot(plane.normal, dir);
        const double inside = plane.offset - Dot(plane.normal, origin);
        if (along == 0.0) {
            if (inside < 0.0) {
                return false;
            }
            continue;
        }
        const double t = inside / along;
        if (along < 0.0 && t > enter) {
            enter = t;
            entered = &plane;
        } else if (along > 0.0 && t < leave) {
            leave = t;
        }
    }
    if (entered == nullptr || enter > leave || enter <= 0.0) {
        return false;
    }
    hit = {enter, entered->normal, entered->surface};
    return true;
}

std::vector<Vec3> CBevelledCube::Corners() {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back({(i & 1) ? 1.0 : -1.0, (i & 2) ? 1.0 : -1.0, (i & 4) ? 1.0 : -1.0});
    }
    return corners;
}
