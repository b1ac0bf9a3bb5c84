#include "LogoPainter.h"

#include "Srgb.h"
#include "Vec3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kBackground{192, 192, 192};

struct Point {
    double x;
    double y;
};

using Polyline = std::vector<Point>;

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double PolylineDistance(Point p, const Polyline& line) {
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        d = std::min(d, SegmentDistance(p, line[i], line[i + 1]));
    }
    return d;
}

// Signed distance to a convex polygon given clockwise on screen: negative inside.
double PolygonDistance(Point p, const Polyline& corners) {
    Polyline closed = corners;
    closed.push_back(corners.front());
    bool inside = true;
    for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
        const Point a = closed[i];
        const Point b = closed[i + 1];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0) {
            inside = false;
        }
    }
    const double d = PolylineDistance(p, closed);
    return inside ? -d : d;
}

Polyline Arc(Point centre, double rx, double ry, double fromDeg, double toDeg) {
    Polyline line;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0;
        line.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return line;
}

Polyline Offset(Polyline line, Point by) {
    for (Point& p : line) {
        p = {p.x + by.x, p.y + by.y};
    }
    return line;
}

Vec3 Linear(Rgb c) {
    return FromSrgb8(c);
}

// ---- The ring: an annulus open toward the right, with squared-off ends.

const Point kCentre{55.0, 49.0};
constexpr double kOuter = 41.0;
constexpr double kInner = 28.0;
constexpr double kOpening = 40.0; // degrees on each side of the right-hand axis

double RingDistance(Point p) {
    const double dx = p.x - kCentre.x;
    const double dy = p.y - kCentre.y;
    const double r = std::hypot(dx, dy);
    const double band = std::abs(r - (kOuter + kInner) / 2.0) - (kOuter - kInner) / 2.0;
    const double angle = std::abs(std::atan2(dy, dx)) * 180.0 / kPi;
    const double gap = (kOpening - angle) * kPi / 180.0 * r; // along the circle
    return std::max(band, gap);
}

Vec3 RingColour(Point p, double d) {
    // Lit from the upper left: brighter where the band faces up-left, with a dark rim.
    const double dx = (p.x - kCentre.x) / kOuter;
    const double dy = (p.y - kCentre.y) / kOuter;
    const double light = std::clamp(0.55 - 0.45 * (dx + dy), 0.0, 1.0);
    Vec3 c = Mix(Linear({28, 30, 92}), Linear({74, 86, 178}), light);
    if (d > -1.3) {
        c = Mix(c, Linear({16, 16, 52}), 0.75);
    }
    return c;
}

// ---- The cube inside the ring, seen from a corner: three rhombi.

const Point kCubeCentre{57.0, 49.0};
constexpr double kCubeSize = 19.5;

Point CubeCorner(int sixth) {
    const double a = (-90.0 + 60.0 * sixth) * kPi / 180.0;
    return {kCubeCentre.x + kCubeSize * std::cos(a), kCubeCentre.y + kCubeSize * std::sin(a)};
}

struct Facet {
    Polyline corners;
    Rgb colour;
};

std::vector<Facet> CubeFacets() {
    const Point o = kCubeCentre;
    return {{{CubeCorner(0), CubeCorner(1), o, CubeCorner(5)}, {243, 196, 112}},
            {{o, CubeCorner(3), CubeCorner(4), CubeCorner(5)}, {204, 132, 58}},
            {{CubeCorner(1), CubeCorner(2), CubeCorner(3), o}, {136, 74, 32}}};
}

double CubeDistance(Point p) {
    return PolygonDistance(p, {CubeCorner(0), CubeCorner(1), CubeCorner(2), CubeCorner(3),
                               CubeCorner(4), CubeCorner(5)});
}

// ---- The name: stroked capitals 11 pixels high.

constexpr double kCapHeight = 11.0;
constexpr double kStroke = 1.15; // half the stroke width
constexpr double kLetterGap = 3.6;
constexpr double kBaseline = 112.0;

struct Glyph {
    double width;
    std::vector<Polyline> strokes;
};

std::vector<Glyph> Glyphs() {
    const double h = kCapHeight;
    const Glyph c{8.0, {Arc({4.5, h / 2}, 4.5, h / 2, 40.0, 320.0)}};
    const Glyph o{9.0, {Arc({4.5, h / 2}, 4.5, h / 2, 0.0, 360.0)}};
    Polyline bowl = {{0.0, h / 2}, {4.0, h / 2}};
    for (const Point& p : Arc({4.0, h / 4}, 3.0, h / 4, 90.0, -90.0)) {
        bowl.push_back(p);
    }
    bowl.push_back({0.0, 0.0});
    bowl.push_back({0.0, h});
    const Glyph r{7.0, {bowl, {{3.2, h / 2}, {7.0, h}}}};
    const Glyph v{8.0, {{{0.0, 0.0}, {4.0, h}, {8.0, 0.0}}}};
    const Glyph a{8.0, {{{0.0, h}, {4.0, 0.0}, {8.0, h}}, {{1.7, h * 0.66}, {6.3, h * 0.66}}}};
    const Glyph n{8.0, {{{0.0, h}, {0.0, 0.0}, {8.0, h}, {8.0, 0.0}}}};
    const Glyph e{7.0,
                  {{{7.0, 0.0}, {0.0, 0.0}, {0.0, h}, {7.0, h}}, {{0.0, h / 2}, {5.5, h / 2}}}};
    return {c, o, r, v, a, n, e};
}

std::vector<Polyline> NameStrokes() {
    const std::vector<Glyph> glyphs = Glyphs();
    double width = -kLetterGap;
    for (const Glyph& g : glyphs) {
        width += g.width + kLetterGap;
    }
    double x = (CLogoPainter::kWidth - width) / 2.0;
    std::vector<Polyline> strokes;
    for (const Glyph& g : glyphs) {
        for (const Polyline& s : g.strokes) {
            strokes.push_back(Offset(s, {x, kBaseline - kCapHeight}));
        }
        x += g.width + kLetterGap;
    }
    return strokes;
}

const Rgb kName{30, 32, 92};
const Point kShadowOffset{1.8, 2.4};
constexpr double kShadowReach = 3.5;

double NameDistance(Point p) {
    static const std::vector<Polyline> strokes = NameStrokes();
    double d = std::numeric_limits<double>::infinity();
    for (const Polyline& s : strokes) {
        d = std::min(d, PolylineDistance(p, s));
    }
    return d - kStroke;
}

Vec3 CubeColour(Point p, double d) {
    static const std::vector<Facet> facets = CubeFacets();
    Vec3 c = Linear(facets.back().colour);
    for (const Facet& f : facets) {
        if (PolygonDistance(p, f.corners) <= 0.0) {
            c = Linear(f.colour);
            break;
        }
    }
    return d > -1.0 ? Mix(c, Linear({70, 36, 14}), 0.6) : c;
}

double EmblemDistance(Point p) {
    return std::min(RingDistance(p), CubeDistance(p));
}

// The colour at one point, and whether anything but the plain background is there.
Vec3 Sample(Point p, bool& marked) {
    Vec3 colour = Linear(kBackground);
    marked = false;
    const double shadow = EmblemDistance({p.x - kShadowOffset.x, p.y - kShadowOffset.y});
    if (shadow < kShadowReach) {
        const double t = std::clamp((kShadowReach - shadow) / (kShadowReach + 1.5), 0.0, 1.0);
        colour = Mix(colour, Linear({96, 96, 108}), 0.4 * t * t * (3.0 - 2.0 * t));
        marked = true;
    }
    const double ring = RingDistance(p);
    if (ring < 0.0) {
        colour = RingColour(p, ring);
        marked = true;
    }
    const double cube = CubeDistance(p);
    if (cube < 0.0) {
        colour = CubeColour(p, cube);
        marked = true;
    }
    if (NameDistance(p) < 0.0) {
        colour = Linear(kName);
        marked = true;
    }
    return colour;
}

} // namespace

CRgbImage CLogoPainter::Paint(int samples) {
    CRgbImage image(kWidth, kHeight, kBackground, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Vec3 sum;
            bool anyMarked = false;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    bool marked = false;
                    sum =
                        sum + Sample({x + (sx + 0.5) / samples, y + (sy + 0.5) / samples}, marked);
                    anyMarked = anyMarked || marked;
                }
            }
            if (anyMarked) {
                image.Set(x, y, ToSrgb8(sum * (1.0 / (samples * samples))), 255);
            }
        }
    }
    return image;
}
