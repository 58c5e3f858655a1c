// The twelve city plans: each sets its ground, water and landmarks, then the shared steps in
// city_build.cpp lay out wards and lots, and city_draw.cpp inks the sheet.
#include "city_build.h"
#include "paper.h"

#include "kategorie.h"

namespace atlas {

namespace {

struct TownShape
{
    QPointF c;
    double rx = 200, ry = 200, rotation = 0;
    int wallVertices = 18;
    double noise = 0.08;
    int wards = 30;
    double sparseFrom = 0.82; // wards beyond this part of the radius have gardens between houses
};

/** Boundary, wards and the central square of an ordinary walled town. */
void town(Plan &p, const TownShape &t)
{
    p.centre = t.c;
    p.radius = std::max(t.rx, t.ry);
    p.boundary = wobblyEllipse(p, t.c, t.rx, t.ry, t.rotation, t.wallVertices, t.noise);
    makeWards(p, spiralSeeds(p, t.wards, t.c, t.rx * 0.96, t.ry * 0.96, t.rotation));
    for (Ward &w : p.wards) {
        const QPointF d = w.seed - t.c;
        const double r = std::hypot(d.x() / t.rx, d.y() / t.ry);
        if (r > t.sparseFrom)
            w.kind = WardKind::Sparse;
    }
}

/** The point where a ray from the centre leaves the picture, pulled in a little. */
QPointF edgePoint(const Plan &p, double angle)
{
    const QPointF d = polar(1, angle);
    double t = 1e9;
    if (d.x() > 1e-9)
        t = std::min(t, (p.w + 5 - p.centre.x()) / d.x());
    if (d.x() < -1e-9)
        t = std::min(t, (-5 - p.centre.x()) / d.x());
    if (d.y() > 1e-9)
        t = std::min(t, (p.h + 5 - p.centre.y()) / d.y());
    if (d.y() < -1e-9)
        t = std::min(t, (-5 - p.centre.y()) / d.y());
    return p.centre + d * t;
}

/** A gate at angle with its street to the main square and a road to the edge of the sheet. */
void gateTo(Plan &p, double angle, QPointF square, double bend = 0)
{
    const QPointF far = edgePoint(p, angle + bend);
    const QPointF mid = p.centre + polar(p.radius * 1.35, angle + bend * 0.4);
    addGate(p, angle, square, {mid, far});
}

double smoothBump(double x, double centre, double width)
{
    const double t = (x - centre) / width;
    return std::exp(-t * t);
}

/** Sea below a coast line y = coast(x). */
void seaBelow(Plan &p, const std::function<double(double)> &coast)
{
    Poly sea;
    for (double x = -10; x <= p.w + 10; x += 4)
        sea.push_back({x, coast(x)});
    sea.push_back({p.w + 10.0, p.h + 10.0});
    sea.push_back({-10.0, p.h + 10.0});
    p.water = p.water.united(toPath(sea));
}

/** A river of a width along smooth points. */
void river(Plan &p, const Poly &through, double width)
{
    const Poly line = smoothLine(through, 8);
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::FlatCap);
    s.setJoinStyle(Qt::RoundJoin);
    p.water = p.water.united(s.createStroke(toOpenPath(line))).simplified();
}

void lake(Plan &p, QPointF c, double rx, double ry, double noise, int vertices = 24)
{
    p.water = p.water.united(toPath(smoothRing(wobblyEllipse(p, c, rx, ry, 0, vertices, noise), 4)))
                  .simplified();
}

/** Piers reaching from the shore into water, with a boat beside some. */
void piers(Plan &p, QPointF from, QPointF to, int count, double reach, QPointF seaward)
{
    for (int i = 0; i < count; ++i) {
        QPointF q = lerp(from, to, (i + 0.5) / count);
        // Walk seaward to the shore.
        int guard = 0;
        while (!p.water.contains(q) && guard++ < 400)
            q += seaward;
        if (guard >= 400)
            continue;
        const double ang = std::atan2(seaward.y(), seaward.x());
        const double len = reach * p.rng.range(0.7, 1.1);
        const QPointF c = q + unit(seaward) * (len / 2 - 6);
        addLandmark(p, toPath(orientedRect(c, len, 7, ang)), c, Site::Quay, Look::Pier, false);
        if (p.rng.chance(0.7)) {
            const QPointF side = perpendicular(unit(seaward)) * (p.rng.chance(0.5) ? 12.0 : -12.0);
            const QPointF sc = c + side + unit(seaward) * p.rng.range(-4, 8);
            QPainterPath hull;
            const QPointF u = unit(seaward), v = perpendicular(u);
            const double L = p.rng.range(22, 32), W = 7;
            hull.moveTo(sc - u * (L / 2) - v * (W / 2));
            hull.lineTo(sc + u * (L / 2 - 6) - v * (W / 2));
            hull.quadTo(sc + u * (L / 2), sc + u * (L / 2) + v * 0.0);
            hull.quadTo(sc + u * (L / 2), sc + u * (L / 2 - 6) + v * (W / 2));
            hull.lineTo(sc - u * (L / 2) + v * (W / 2));
            hull.closeSubpath();
            if (p.water.contains(hull.boundingRect()))
                addLandmark(p, hull, sc, Site::Quay, Look::Ship, false);
        }
    }
}

Land countryside(const Plan &p, QPointF c, Rng &rng, double forestFrom)
{
    const double d = distance(c, p.centre) / p.radius;
    const double n = fbm(c.x() / 300.0, c.y() / 300.0, p.seed + 77, 3);
    if (d < 1.05 || p.isWater(c))
        return Land::None;
    if (n + (d - 1.3) * 0.25 > forestFrom)
        return Land::Forest;
    const double r = rng.uniform();
    if (r < 0.5)
        return Land::Field;
    if (r < 0.68)
        return Land::Meadow;
    if (r < 0.85)
        return Land::Orchard;
    return Land::Field;
}

// ---------------------------------------------------------------------------------------------

void anvil(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    seaBelow(p, [&](double x) {
        return h * 0.74 - h * 0.26 * smoothBump(x, w * 0.55, w * 0.1) +
               h * 0.2 * smoothBump(x, w * 0.76, w * 0.016) + h * 0.05 * smoothBump(x, w * 0.28, w * 0.06) +
               h * 0.025 * fbm(x / 120.0, 0.5, s, 3);
    });
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 2;
    layoutDecorations(p);
    town(p, {{w * 0.5, h * 0.42}, w * 0.3, h * 0.34, 0, 20, 0.07, 34});
    const QPointF sq = p.centre;
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, {w * 0.4, h * 0.52}), Site::Market, true);
    gateTo(p, -pi / 2, sq, 0.1);
    gateTo(p, pi * 0.98, sq);
    gateTo(p, 0.05, sq);
    makeWallFromBoundary(p, 70);
    const double lx = w * 0.76;
    double ly = h * 0.6;
    while (!p.water.contains(QPointF(lx, ly + 20)))
        ly += 2;
    addLandmark(p, circlePath({lx, ly}, 9), {lx, ly}, Site::Tower, Look::Tower);
    Landmark &castle = p.landmarks.emplace_back();
    castle.path = castlePath({w * 0.27, h * 0.62}, 34, 0.3, p.rng);
    castle.at = {w * 0.27, h * 0.62};
    castle.site = Site::Castle;
    castle.look = Look::Castle;
    castle.region = 4;
    castle.angle = 0.3;
    addLandmark(p, templePath({w * 0.6, h * 0.24}, 48, 0.1), {w * 0.6, h * 0.24}, Site::Temple,
                Look::Building);
    addLandmark(p, hallPath({w * 0.66, h * 0.42}, 40, 28, -0.2, true), {w * 0.66 - 14, h * 0.42},
                Site::Guild, Look::Courtyard);
    piers(p, {w * 0.45, h * 0.4}, {w * 0.66, h * 0.4}, 6, 46, {0, 1.5});
    fillLots(p);
    addSuburbs(p, 180, 0.6);
    makePatches(p, 110, [&](QPointF c, Rng &rng) { return countryside(p, c, rng, 0.25); });
    choosePlaces(p, 26);
}

void generic(Plan &p)
{
    const double w = p.w, h = p.h;
    finishWater(p);
    layoutDecorations(p);
    town(p, {{w * 0.5, h * 0.5}, w * 0.32, h * 0.32, 0, 18, 0.08, 30});
    const QPointF sq = p.centre;
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    gateTo(p, -pi / 2, sq);
    gateTo(p, pi / 2, sq);
    gateTo(p, 0, sq);
    makeWallFromBoundary(p, 70);
    addLandmark(p, templePath({w * 0.6, h * 0.4}, 44, 0.1), {w * 0.6, h * 0.4}, Site::Temple,
                Look::Building);
    fillLots(p);
    addSuburbs(p, 150, 0.5);
    makePatches(p, 110, [&](QPointF c, Rng &rng) { return countryside(p, c, rng, 0.25); });
    choosePlaces(p, 24);
}

} // namespace

MapOut makeCity(int indeks)
{
    const Obraz &o = obrazMiasta(indeks);
    const Miasto &m = miasta().at(static_cast<std::size_t>(indeks));
    Plan p;
    p.index = indeks;
    p.w = o.szerokosc;
    p.h = o.wysokosc;
    p.seed = hash64(0xC17E5, static_cast<std::uint64_t>(indeks));
    p.rng = Rng(p.seed);
    p.title = QString::fromUtf8(m.nazwa.data(), static_cast<qsizetype>(m.nazwa.size()));
    switch (indeks) {
    case 0:
        anvil(p);
        break;
    default:
        generic(p);
        break;
    }
    MapOut out;
    out.picture = paper(p.w, p.h, p.style.paper, 100 + static_cast<std::uint64_t>(indeks));
    drawPlan(p, out.picture);
    for (PlanPlace &pp : p.places) {
        pp.place.rodzaj = m.kod;
        out.places.push_back(pp.place);
    }
    return out;
}

} // namespace atlas
