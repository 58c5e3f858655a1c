#pragma once
// Plane geometry for the city plans: polygons as point lists, clipping by half-planes (which is
// all a Voronoi cell or a lot cut needs), insets and a few measures.

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace atlas {

using Poly = std::vector<QPointF>;

inline constexpr double pi = 3.14159265358979323846;

inline double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}
inline double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}
inline double length(QPointF a)
{
    return std::sqrt(dot(a, a));
}
inline double distance(QPointF a, QPointF b)
{
    return length(a - b);
}
inline QPointF unit(QPointF a)
{
    const double l = length(a);
    return l > 1e-12 ? a / l : QPointF(1, 0);
}
inline QPointF perpendicular(QPointF a)
{
    return QPointF(-a.y(), a.x());
}
inline QPointF lerp(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}
inline QPointF polar(double r, double angle)
{
    return QPointF(r * std::cos(angle), r * std::sin(angle));
}

/** Signed area, positive for counter-clockwise in y-up terms (clockwise on screen). */
inline double signedArea(const Poly &p)
{
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i)
        a += cross(p[i], p[(i + 1) % n]);
    return a / 2;
}
inline double area(const Poly &p)
{
    return std::abs(signedArea(p));
}

inline QPointF centroid(const Poly &p)
{
    double a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const double c = cross(p[i], p[(i + 1) % n]);
        a += c;
        cx += (p[i].x() + p[(i + 1) % n].x()) * c;
        cy += (p[i].y() + p[(i + 1) % n].y()) * c;
    }
    if (std::abs(a) < 1e-9) {
        QPointF s;
        for (auto q : p)
            s += q;
        return p.empty() ? s : s / static_cast<double>(p.size());
    }
    return QPointF(cx / (3 * a), cy / (3 * a));
}

/** Keeps the part of p where dot(normal, x) <= offset. Each vertex carries a flag for the edge
 *  that leaves it; edges made by the cut get cutFlag, so a lot knows which of its sides face a
 *  street. */
inline void clipHalf(const Poly &p, const std::vector<int> &flags, QPointF normal, double offset,
                     int cutFlag, Poly &outP, std::vector<int> &outF)
{
    outP.clear();
    outF.clear();
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF s = p[i], e = p[(i + 1) % n];
        const double ds = dot(normal, s) - offset, de = dot(normal, e) - offset;
        const bool sin = ds <= 0, ein = de <= 0;
        const int f = flags.empty() ? 0 : flags[i];
        if (sin) {
            outP.push_back(s);
            outF.push_back(f);
        }
        if (sin != ein) {
            const QPointF x = s + (e - s) * (ds / (ds - de));
            outP.push_back(x);
            outF.push_back(sin ? cutFlag : f);
        }
    }
}

inline Poly clipHalf(const Poly &p, QPointF normal, double offset)
{
    Poly out;
    std::vector<int> f;
    clipHalf(p, {}, normal, offset, 0, out, f);
    return out;
}

/** The part of p nearer to a than to b, moved back by gap/2 from the bisector. */
inline Poly clipNearer(const Poly &p, QPointF a, QPointF b, double gap)
{
    const QPointF n = unit(b - a);
    const double mid = dot(n, (a + b) / 2) - gap / 2;
    return clipHalf(p, n, mid);
}

inline bool isCounterClockwise(const Poly &p)
{
    return signedArea(p) > 0;
}

/** A convex (or nearly convex) polygon shrunk by d on every side, by clipping with its own edges
 *  moved inwards. */
inline Poly insetConvex(const Poly &p, double d)
{
    if (p.size() < 3)
        return {};
    const double s = isCounterClockwise(p) ? 1.0 : -1.0;
    Poly r = p;
    for (std::size_t i = 0, n = p.size(); i < n && r.size() >= 3; ++i) {
        const QPointF a = p[i], b = p[(i + 1) % n];
        if (distance(a, b) < 1e-6)
            continue;
        // Outward normal of edge a->b: for a counter-clockwise polygon it is on the right.
        const QPointF dir = unit(b - a);
        const QPointF out = QPointF(dir.y(), -dir.x()) * s;
        r = clipHalf(r, out, dot(out, a) - d);
    }
    return r.size() >= 3 ? r : Poly{};
}

/** A star-shaped ring moved inwards by d along its vertex bisectors (for walls, which bend
 *  gently). */
inline Poly insetRing(const Poly &p, double d)
{
    const std::size_t n = p.size();
    const double s = isCounterClockwise(p) ? 1.0 : -1.0;
    Poly r(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const QPointF d1 = unit(b - a), d2 = unit(c - b);
        const QPointF n1 = QPointF(-d1.y(), d1.x()) * s, n2 = QPointF(-d2.y(), d2.x()) * s;
        const QPointF bis = unit(n1 + n2);
        const double k = std::max(0.35, dot(bis, n1));
        r[i] = b + bis * (d / k);
    }
    return r;
}

inline QPolygonF toPolygon(const Poly &p)
{
    QPolygonF q;
    q.reserve(static_cast<qsizetype>(p.size()));
    for (auto v : p)
        q << v;
    return q;
}

inline bool contains(const Poly &p, QPointF q)
{
    bool in = false;
    for (std::size_t i = 0, n = p.size(), j = n - 1; i < n; j = i++) {
        if ((p[i].y() > q.y()) != (p[j].y() > q.y())) {
            const double x =
                (p[j].x() - p[i].x()) * (q.y() - p[i].y()) / (p[j].y() - p[i].y()) + p[i].x();
            if (q.x() < x)
                in = !in;
        }
    }
    return in;
}

inline double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double l2 = dot(ab, ab);
    const double t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return distance(p, a + ab * t);
}

inline double distanceToPolyline(QPointF p, const Poly &line)
{
    double best = 1e18;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, distanceToSegment(p, line[i], line[i + 1]));
    return best;
}

inline double distanceToRing(QPointF p, const Poly &ring)
{
    double best = 1e18;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i)
        best = std::min(best, distanceToSegment(p, ring[i], ring[(i + 1) % n]));
    return best;
}

/** A point of p well inside it: the centroid when it lies inside, else the middle of the longest
 *  horizontal chord through the centroid. */
inline QPointF interiorPoint(const Poly &p)
{
    const QPointF c = centroid(p);
    if (contains(p, c))
        return c;
    std::vector<double> xs;
    for (std::size_t i = 0, n = p.size(), j = n - 1; i < n; j = i++)
        if ((p[i].y() > c.y()) != (p[j].y() > c.y()))
            xs.push_back((p[j].x() - p[i].x()) * (c.y() - p[i].y()) / (p[j].y() - p[i].y()) +
                         p[i].x());
    std::sort(xs.begin(), xs.end());
    double best = -1;
    QPointF r = c;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > best) {
            best = xs[i + 1] - xs[i];
            r = QPointF((xs[i] + xs[i + 1]) / 2, c.y());
        }
    return r;
}

/** A rectangle centred at c, its long side along angle. */
inline Poly orientedRect(QPointF c, double len, double wid, double angle)
{
    const QPointF u = polar(1, angle), v = perpendicular(u);
    return {c - u * (len / 2) - v * (wid / 2), c + u * (len / 2) - v * (wid / 2),
            c + u * (len / 2) + v * (wid / 2), c - u * (len / 2) + v * (wid / 2)};
}

/** A smooth closed curve through points (Catmull-Rom), sampled with steps per span. */
inline Poly smoothRing(const Poly &p, int steps)
{
    Poly r;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
            r.push_back(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                               (-p0 + 3 * p1 - 3 * p2 + p3) * t3));
        }
    }
    return r;
}

/** An open smooth curve through points (Catmull-Rom with doubled ends). */
inline Poly smoothLine(const Poly &p, int steps)
{
    Poly r;
    const std::size_t n = p.size();
    if (n < 2)
        return p;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1],
                      p3 = p[std::min(n - 1, i + 2)];
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
            r.push_back(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                               (-p0 + 3 * p1 - 3 * p2 + p3) * t3));
        }
    }
    r.push_back(p.back());
    return r;
}

inline QPainterPath toOpenPath(const Poly &p)
{
    QPainterPath path;
    if (p.empty())
        return path;
    path.moveTo(p[0]);
    for (std::size_t i = 1; i < p.size(); ++i)
        path.lineTo(p[i]);
    return path;
}

inline QPainterPath toPath(const Poly &p)
{
    QPainterPath path = toOpenPath(p);
    if (!p.empty())
        path.closeSubpath();
    return path;
}

/** The corners an open space's walks run to from its middle: the farthest out towards each of
 *  the four diagonals, so that a many-sided space gets four walks, not a fan of them. */
inline std::vector<QPointF> walkEnds(const Poly &shape)
{
    std::vector<QPointF> ends;
    const QPointF c = centroid(shape);
    for (const QPointF dir : {QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1), QPointF(1, -1)}) {
        double best = -1e18;
        QPointF at = c;
        for (const QPointF v : shape) {
            const double d = (v.x() - c.x()) * dir.x() + (v.y() - c.y()) * dir.y();
            if (d > best) {
                best = d;
                at = v;
            }
        }
        if (std::find(ends.begin(), ends.end(), at) == ends.end())
            ends.push_back(at);
    }
    return ends;
}

} // namespace atlas
