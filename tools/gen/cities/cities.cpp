// The twelve city plans: each sets its ground, water and landmarks, then the shared steps in
// city_build.cpp lay out wards and lots, and city_draw.cpp inks the sheet.
#include "city_build.h"

#include "common/city_records.h"
#include "common/paper.h"

#include "categories.h"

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
    /** Moves the wall and the wards' seeds as the ground asks, after the lobes: a town on a
     *  curving ridge or a saddle is no ellipse. */
    std::function<QPointF(QPointF)> bend;
};

/** Boundary, wards and the central square of an ordinary walled town. */
void town(Plan &p, const TownShape &t)
{
    p.centre = t.c;
    p.radius = std::max(t.rx, t.ry);
    p.boundary = wobblyEllipse(p, t.c, t.rx, t.ry, t.rotation, t.wallVertices, t.noise);
    // No town grows as a circle: the wall swells in two or three lobes where the town spread,
    // and on a hill it keeps to the high ground, bulging out along the spurs.
    {
        const double a2 = p.rng.range(0, 2 * pi), a3 = p.rng.range(0, 2 * pi);
        double lo = 1e9, hi = -1e9;
        std::vector<double> ground(p.boundary.size(), 0);
        if (p.height) {
            for (std::size_t k = 0; k < p.boundary.size(); ++k) {
                ground[k] = p.height(p.boundary[k].x(), p.boundary[k].y());
                lo = std::min(lo, ground[k]);
                hi = std::max(hi, ground[k]);
            }
        }
        for (std::size_t k = 0; k < p.boundary.size(); ++k) {
            const QPointF d = p.boundary[k] - t.c;
            const double a = std::atan2(d.y(), d.x());
            double f = 0.1 * std::cos(2 * a + a2) + 0.07 * std::cos(3 * a + a3) +
                       0.04 * std::cos(5 * a + a2 * 1.7);
            if (p.height && hi > lo)
                f += 0.24 * ((ground[k] - lo) / (hi - lo) - 0.5);
            p.boundary[k] = t.c + d * (1 + std::clamp(f, -0.12, 0.2));
        }
    }
    std::vector<QPointF> seeds = spiralSeeds(p, t.wards, t.c, t.rx * 0.96, t.ry * 0.96, t.rotation);
    if (t.bend) {
        for (QPointF &q : p.boundary)
            q = t.bend(q);
        for (QPointF &q : seeds)
            q = t.bend(q);
    }
    makeWards(p, seeds);
    for (Ward &w : p.wards) {
        const QPointF d = w.seed - t.c;
        const double r = std::hypot(d.x() / t.rx, d.y() / t.ry);
        if (r > t.sparseFrom)
            w.kind = WardKind::Sparse;
    }
}

/** An outline about an ellipse with bays and points at three lengths, as a shore or a wall on
 *  uneven ground has: never a smooth oval. */
Poly raggedEllipse(Plan &p, QPointF c, double rx, double ry, double rotation, double amount)
{
    Poly ring;
    const std::uint64_t s = p.rng.next();
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    const int n = 40;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * pi * k / n, ca = std::cos(a), sa = std::sin(a);
        const double f = 1 + amount * (0.6 * gradientNoise(1.3 * ca + 3, 1.3 * sa + 3, s) +
                                       0.3 * gradientNoise(3.2 * ca + 7, 3.2 * sa + 7, s + 1) +
                                       0.15 * gradientNoise(7.5 * ca + 11, 7.5 * sa + 11, s + 2));
        const double x = rx * f * ca, y = ry * f * sa;
        ring.push_back(c + QPointF(x * cr - y * sr, x * sr + y * cr));
    }
    return smoothRing(ring, 1);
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

/** A ship's hull centred at c, bow towards angle. */
QPainterPath hullPath(QPointF c, double len, double wid, double angle)
{
    const QPointF u = polar(1, angle), v = perpendicular(u);
    QPainterPath hull;
    hull.moveTo(c - u * (len / 2) - v * (wid / 2));
    hull.lineTo(c + u * (len / 2 - wid) - v * (wid / 2));
    hull.quadTo(c + u * (len / 2) - v * (wid * 0.2), c + u * (len / 2));
    hull.quadTo(c + u * (len / 2) + v * (wid * 0.2), c + u * (len / 2 - wid) + v * (wid / 2));
    hull.lineTo(c - u * (len / 2) + v * (wid / 2));
    hull.closeSubpath();
    return hull;
}

/** Ships riding at anchor in open water inside a rectangle. */
void shipsAtAnchor(Plan &p, int count, QRectF area)
{
    for (int tries = 0; count > 0 && tries < count * 40; ++tries) {
        const QPointF c(p.rng.range(area.left(), area.right()),
                        p.rng.range(area.top(), area.bottom()));
        bool open = p.isWater(c) && !p.isReserved(c, 40);
        for (int k = 0; k < 8 && open; ++k)
            open = p.isWater(c + polar(36, k * pi / 4));
        for (const Landmark &l : p.landmarks)
            open = open && distance(l.at, c) > 60;
        if (!open)
            continue;
        const double ang = p.rng.range(-0.6, 0.6) + (p.rng.chance(0.5) ? 0 : pi);
        const double len = p.rng.range(30, 52);
        addLandmark(p, hullPath(c, len, len * 0.3, ang), c, Site::Quay, LandmarkShape::Ship, false);
        p.landmarks.back().angle = ang;
        --count;
    }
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
        addLandmark(p, toPath(orientedRect(c, len, 7, ang)), c, Site::Quay, LandmarkShape::Pier,
                    false);
        if (p.rng.chance(0.7)) {
            const QPointF side = perpendicular(unit(seaward)) * (p.rng.chance(0.5) ? 14.0 : -14.0);
            const QPointF sc = c + side + unit(seaward) * p.rng.range(-4, 8);
            const double L = p.rng.range(26, 40);
            const QPainterPath hull = hullPath(sc, L, 10, ang + (p.rng.chance(0.5) ? pi : 0));
            if (p.water.contains(hull.boundingRect())) {
                addLandmark(p, hull, sc, Site::Quay, LandmarkShape::Ship, false);
                p.landmarks.back().angle = ang;
            }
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

void addCastle(Plan &p, QPointF at, double size, double angle)
{
    Landmark &c = p.landmarks.emplace_back();
    c.path = castlePath(at, size, angle, p.rng);
    c.at = at;
    c.site = Site::Castle;
    c.shape = LandmarkShape::Castle;
    c.angle = angle;
    const int w = wardNear(p, at);
    c.region = w >= 0 ? p.wards[static_cast<std::size_t>(w)].region : 0;
}

void addTemple(Plan &p, QPointF at, double size, double angle)
{
    addLandmark(p, templePath(at, size, angle), at, Site::Temple, LandmarkShape::Building);
}

/** A line without points that crowd the one before. */
Poly simplifiedQuay(const Poly &line)
{
    Poly r;
    for (QPointF q : line)
        if (r.empty() || distance(r.back(), q) > 12)
            r.push_back(q);
    return r;
}

/** A point of the bay's shore ellipse at angle a, scaled by k (1 on the shore). */
QPointF bayPoint(QPointF b, double rx, double ry, double a, double k)
{
    return b + QPointF(rx * k * std::cos(a), ry * k * std::sin(a));
}

void anvil(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    // The bay opens to the south-west off the sheet; the town is a crescent round its head,
    // its quays on the water and its wall on the landward side, with the castle on the eastern
    // headland and a light at the end of the mole.
    const QPointF bay(w * 0.3, h * 1.04);
    const double rx = w * 0.4, ry = h * 0.6;
    {
        Poly shore;
        for (int k = 0; k < 72; ++k) {
            const double a = 2 * pi * k / 72;
            const double f = 1 + 0.05 * fbm(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, s, 3);
            shore.push_back(bayPoint(bay, rx, ry, a, f));
        }
        p.water = toPath(smoothRing(shore, 3));
        // The headland under the castle.
        const QPointF head = bayPoint(bay, rx, ry, -0.32, 1.0);
        p.water = p.water
                      .subtracted(toPath(smoothRing(
                          wobblyEllipse(p, head + QPointF(-40, 30), 95, 60, -0.5, 10, 0.12), 3)))
                      .simplified();
    }
    finishWater(p);
    p.cartoucheCorner = 1;
    p.compassCorner = 2;
    layoutDecorations(p);
    p.centre = bayPoint(bay, rx, ry, -pi / 2, 1.0);
    p.radius = w * 0.3;
    // The crescent: from the shore out into the water (the wall stops there) to a landward
    // edge that wanders with the ground.
    {
        Poly ring;
        const double a0 = -pi * 0.83, a1 = -pi * 0.12;
        for (int k = 0; k <= 30; ++k) {
            const double a = a0 + (a1 - a0) * k / 30;
            const double t = static_cast<double>(k) / 30;
            const double k1 =
                1.42 + 0.06 * std::sin(t * 9 + 1) + 0.05 * fbm(t * 4, 1.5, s + 3, 2) - 0.12 * t * t;
            ring.push_back(bayPoint(bay, rx, ry, a, k1));
        }
        for (int k = 30; k >= 0; --k)
            ring.push_back(bayPoint(bay, rx, ry, a0 + (a1 - a0) * k / 30, 0.93));
        p.boundary = ring;
    }
    std::vector<QPointF> seeds;
    for (double k : {1.05, 1.19, 1.33})
        for (double a = -pi * 0.83; a < -pi * 0.12; a += 58.0 / (rx * k)) {
            const QPointF q =
                bayPoint(bay, rx, ry, a + p.rng.range(-0.02, 0.02), k + p.rng.range(-0.03, 0.03));
            if (contains(p.boundary, q))
                seeds.push_back(q);
        }
    makeWards(p, seeds);
    for (Ward &wd : p.wards) {
        const QPointF d = wd.seed - bay;
        const double k = std::hypot(d.x() / rx, d.y() / ry);
        if (k > 1.3)
            wd.kind = WardKind::Sparse;
    }
    const QPointF sq = landNear(p, bayPoint(bay, rx, ry, -pi * 0.5, 1.1), 24);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    const QPointF mk = landNear(p, bayPoint(bay, rx, ry, -pi * 0.6, 1.17), 24);
    makeOpen(p, wardNear(p, mk), Site::Market, true);
    // Gates on the landward edge, roads out to the north, the west and the east.
    auto gateOn = [&](double a, QPointF streetEnd, const Poly &road) {
        double k = 1.6;
        while (k > 1.0 && !contains(p.boundary, bayPoint(bay, rx, ry, a, k)))
            k -= 0.005;
        const QPointF at = bayPoint(bay, rx, ry, a, k + 0.004);
        addGateAt(p, at, at - bay, streetEnd, road);
    };
    gateOn(-pi * 0.5, sq, {bayPoint(bay, rx, ry, -pi * 0.48, 1.75), {w * 0.36, -10}});
    gateOn(-pi * 0.63, mk, {bayPoint(bay, rx, ry, -pi * 0.66, 1.62), {-10, h * 0.1}});
    gateOn(-pi * 0.22, sq, {bayPoint(bay, rx, ry, -pi * 0.2, 1.6), {w + 10, h * 0.3}});
    // The quay street along the water.
    {
        Poly quay;
        for (double a = -pi * 0.8; a < -pi * 0.15; a += 0.04)
            quay.push_back(landNear(p, bayPoint(bay, rx, ry, a, 1.02), 9));
        p.streets.push_back({smoothLine(simplifiedQuay(quay), 4), p.streetWidth * 1.6});
    }
    makeWallFromBoundary(p, 70);
    const QPointF castleAt = landNear(p, bayPoint(bay, rx, ry, -0.3, 1.03), 40);
    addCastle(p, castleAt, 34, 0.3);
    addTemple(p, landNear(p, bayPoint(bay, rx, ry, -pi * 0.58, 1.27), 20), 46, -0.25);
    {
        const QPointF q = landNear(p, bayPoint(bay, rx, ry, -pi * 0.38, 1.25), 20);
        addLandmark(p, hallPath(q, 40, 28, 0.5, true), q - polar(14, 0.5), Site::Guild,
                    LandmarkShape::Courtyard);
    }
    {
        // A stone mole out from the western shore, the light at its end.
        const QPointF root = landNear(p, bayPoint(bay, rx, ry, -pi * 0.8, 1.0), 4);
        const QPointF tip = bayPoint(bay, rx, ry, -pi * 0.66, 0.62);
        const Poly mole = smoothLine({root, lerp(root, tip, 0.5) + QPointF(-20, 10), tip}, 10);
        QPainterPathStroker st;
        st.setWidth(12);
        st.setCapStyle(Qt::FlatCap);
        addLandmark(p, st.createStroke(toOpenPath(mole)), mole[mole.size() / 2], Site::Quay,
                    LandmarkShape::Pier, false);
        addLandmark(p, circlePath(tip, 10), tip, Site::Tower, LandmarkShape::Tower);
    }
    for (double a0 : {-pi * 0.7, -pi * 0.55, -pi * 0.42, -pi * 0.3})
        piers(p, bayPoint(bay, rx, ry, a0, 1.08), bayPoint(bay, rx, ry, a0 + 0.1, 1.08), 2, 50,
              unit(bay - bayPoint(bay, rx, ry, a0 + 0.05, 1.0)) * 1.5);
    shipsAtAnchor(p, 7, QRectF(w * 0.02, h * 0.6, w * 0.55, h * 0.36));
    fillLots(p);
    addSuburbs(p, 180, 0.6);
    makePatches(p, 110, [&](QPointF c, Rng &rng) {
        if (p.isWater(c) || contains(p.boundary, c))
            return Land::None;
        const double n = fbm(c.x() / 300.0, c.y() / 300.0, p.seed + 77, 3);
        if (n + (c.y() < h * 0.2 ? 0.15 : 0) > 0.3)
            return Land::Forest;
        const double r = rng.uniform();
        return r < 0.5 ? Land::Field : r < 0.7 ? Land::Meadow : Land::Orchard;
    });
    choosePlaces(p, 26);
}

/** Small ponds scattered over the marshes outside the town. */
void marshPonds(Plan &p, int count, double minR, double maxR, double awayFrom)
{
    for (int i = 0; i < count; ++i) {
        const QPointF c(p.rng.range(30, p.w - 30), p.rng.range(30, p.h - 30));
        if (distance(c, p.centre) < p.radius * awayFrom)
            continue;
        const double r = p.rng.range(minR, maxR);
        p.water = p.water.united(toPath(smoothRing(
            wobblyEllipse(p, c, r * p.rng.range(1, 1.8), r, p.rng.range(0, pi), 8, 0.25), 3)));
    }
    p.water = p.water.simplified();
}

void bravil(Plan &p)
{
    const double w = p.w, h = p.h;
    p.style.water = QColor(128, 156, 136);
    p.style.roof = QColor(120, 104, 82);
    p.style.ground = QColor(214, 206, 170);
    p.style.crookedAll = true;
    p.style.jitter = 0.9;
    p.walled = false;
    p.maxQuays = 5;
    // No wall: the town stands on a cluster of islands in a marsh lagoon, the islands joined
    // by bridges, causeways leading out over the reeds, the lagoon draining off the sheet.
    const QPointF c(w * 0.57, h * 0.53);
    p.centre = c;
    p.radius = w * 0.36;
    const Poly lagoon = smoothRing(wobblyEllipse(p, c, w * 0.37, h * 0.43, 0.1, 18, 0.1), 3);
    p.water = toPath(lagoon);
    river(p, {{w * 0.36, -20}, {w * 0.4, h * 0.12}, {w * 0.47, h * 0.22}}, 54);
    river(p, {{w * 0.8, h * 0.8}, {w * 0.9, h * 0.9}, {w * 0.97, h + 20}}, 66);
    struct Isle
    {
        QPointF at;
        double rx, ry, turn;
    };
    const std::vector<Isle> isles{
        {c + QPointF(-10, 0), 170, 120, 0.2},    {c + QPointF(-300, -30), 130, 150, 0.4},
        {c + QPointF(40, -265), 165, 92, -0.1},  {c + QPointF(330, -90), 120, 140, 0.3},
        {c + QPointF(230, 225), 150, 100, -0.4}, {c + QPointF(-190, 270), 140, 95, 0.2}};
    std::vector<Poly> land;
    for (const Isle &is : isles) {
        land.push_back(raggedEllipse(p, is.at, is.rx, is.ry, is.turn, 0.28));
        p.water = p.water.subtracted(toPath(land.back()));
    }
    p.water = p.water.simplified();
    marshPonds(p, 70, 8, 22, 1.25);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 2;
    layoutDecorations(p);
    p.boundary = lagoon;
    for (std::size_t i = 0; i < isles.size(); ++i) {
        const Isle &is = isles[i];
        const int count = std::max(4, static_cast<int>(pi * is.rx * is.ry / 5200));
        makeWardsIn(p, spiralSeeds(p, count, is.at, is.rx * 0.85, is.ry * 0.85, is.turn),
                    insetRing(land[i], 9));
    }
    for (Ward &wd : p.wards) {
        bool shore = false;
        for (int k = 0; k < 8; ++k)
            shore = shore || p.isWater(wd.seed + polar(34, k * pi / 4));
        if (shore && p.rng.chance(0.5))
            wd.kind = WardKind::Sparse;
    }
    const QPointF sq = landNear(p, isles[0].at + QPointF(-20, 10), 30);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    const QPointF mk = landNear(p, isles[3].at, 30);
    makeOpen(p, wardNear(p, mk), Site::Market, true);
    // The streets run island to island over bridges; causeways go out over the marsh.
    auto way = [&](const Poly &through, double width) {
        p.streets.push_back({smoothLine(through, 6), width});
    };
    way({isles[1].at, sq, mk}, p.streetWidth * 1.8);
    way({isles[2].at + QPointF(-40, 0), sq, isles[4].at + QPointF(-30, -10)}, p.streetWidth * 1.6);
    way({sq, isles[5].at}, p.streetWidth * 1.4);
    for (const auto &[from, to] :
         std::vector<std::pair<QPointF, QPointF>>{{isles[1].at, {-10, h * 0.42}},
                                                  {mk, {w + 10, h * 0.3}},
                                                  {isles[5].at, {w * 0.3, h + 10}}}) {
        Street road;
        road.line = smoothLine({from, lerp(from, to, 0.5) + QPointF(0, 25), to}, 8);
        road.width = 7;
        p.roads.push_back(road);
    }
    addCastle(p, landNear(p, isles[2].at + QPointF(60, -10), 40), 34, 0.3);
    addTemple(p, landNear(p, isles[0].at + QPointF(80, -40), 28), 44, -0.3);
    {
        const QPointF q = landNear(p, isles[4].at + QPointF(40, 20), 24);
        addLandmark(p, hallPath(q, 34, 24, 0.4, false), q, Site::Guild, LandmarkShape::Building);
    }
    addLandmark(p, circlePath(landNear(p, isles[1].at + QPointF(-20, 70), 16), 9),
                landNear(p, isles[1].at + QPointF(-20, 70), 16), Site::Tower, LandmarkShape::Tower);
    // Landing stages on stilts round the islands.
    for (std::size_t i = 0; i < isles.size(); ++i) {
        const double a = p.rng.range(0, 2 * pi);
        const QPointF d = polar(1, a);
        const QPointF from = isles[i].at + perpendicular(d) * 40,
                      to = isles[i].at - perpendicular(d) * 40;
        piers(p, from, to, 2, 34, d * 1.5);
    }
    fillLots(p);
    makePatches(p, 100, [&](QPointF q, Rng &rng) {
        if (p.isWater(q) || contains(lagoon, q))
            return Land::None;
        const double r = rng.uniform();
        return r < 0.55   ? Land::Marsh
               : r < 0.72 ? Land::Meadow
               : r < 0.88 ? Land::Forest
                          : Land::Field;
    });
    choosePlaces(p, 26);
}

void bruma(Plan &p)
{
    const double w = p.w, h = p.h;
    p.style.paper = QColor(236, 233, 224);
    p.style.ground = QColor(222, 218, 206);
    p.style.roof = QColor(104, 96, 94);
    p.style.accent = QColor(124, 74, 62);
    p.style.forest = QColor(72, 104, 84);
    p.style.meadow = QColor(176, 186, 160);
    p.style.water = QColor(160, 186, 196);
    p.style.snow = true;
    // A long town on a saddle between two heights, running from the south-west up to the
    // north-east, with the castle at its low western end and the temple at the top.
    p.centre = {w * 0.48, h * 0.54};
    p.radius = w * 0.3;
    const double axis = -0.62;
    const QPointF along = polar(1, axis), across = polar(1, axis + pi / 2);
    const std::uint64_t s = p.seed;
    p.height = [s, c = p.centre, along, across](double x, double y) {
        const QPointF d(x - c.x(), y - c.y());
        const double a = d.x() * along.x() + d.y() * along.y();
        const double b = d.x() * across.x() + d.y() * across.y();
        const double r = std::hypot(a / 1.25, b * 1.1) / 420.0;
        return std::max(0.0, r - 0.45) * 1.6 + 0.35 * fbm(x / 260.0, y / 260.0, s, 4);
    };
    p.contourStep = 0.07;
    lake(p, {w * 0.78, h * 0.15}, 70, 44, 0.2);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 3;
    layoutDecorations(p);
    // The saddle bows to the north-west and pinches at its lowest point, so the wall follows it:
    // narrow at the waist, broad where the town climbs on to either height.
    TownShape shape{p.centre, w * 0.40, h * 0.15, axis, 34, 0.13, 26};
    const double len = w * 0.40;
    shape.bend = [c = p.centre, along, across, len](QPointF q) {
        const QPointF d = q - c;
        const double a = d.x() * along.x() + d.y() * along.y();
        const double b = d.x() * across.x() + d.y() * across.y();
        const double pinch = 1 - 0.3 * std::exp(-std::pow(a / (0.3 * len), 2));
        const double bow = 48 * (1 - std::pow(std::clamp(a / len, -1.0, 1.0), 2));
        return c + along * a + across * (b * pinch - bow);
    };
    town(p, shape);
    const QPointF sq = p.centre;
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    gateTo(p, axis + pi, sq, 0.15);
    gateTo(p, axis, sq, -0.15);
    gateTo(p, axis + pi / 2, sq, 0.3);
    makeWallFromBoundary(p, 48);
    // Both beside the long street, not across it.
    addCastle(p, p.centre - along * (w * 0.25) + across * 52, 38, axis);
    addTemple(p, p.centre + along * (w * 0.2) - across * 50, 42, axis);
    addLandmark(p, hallPath(p.centre - along * (w * 0.1) - across * 55, 40, 26, axis, true),
                p.centre - along * (w * 0.1) - across * 55 - along * 14, Site::Hall,
                LandmarkShape::Courtyard);
    fillLots(p);
    addSuburbs(p, 120, 0.45);
    makePatches(p, 95, [&](QPointF c, Rng &rng) {
        const double d = distance(c, p.centre) / p.radius;
        if (d < 1.05 || p.isWater(c))
            return Land::None;
        const double v = p.height(c.x(), c.y());
        if (v > 0.55)
            return Land::Rock;
        if (v > 0.3 || rng.chance(0.35))
            return Land::Forest;
        return rng.chance(0.6) ? Land::Meadow : Land::Field;
    });
    choosePlaces(p, 24);
}

void chorrol(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.style.roof = QColor(142, 96, 72);
    p.style.meadow = QColor(160, 184, 110);
    // The great tree crowns a knoll; the town fans out down the slope below it, narrow at the
    // top, broad at the foot, inside a wall that keeps to the knoll's flanks.
    const QPointF c(w * 0.4, h * 0.56);
    const double rx = w * 0.22, ry = h * 0.38;
    const QPointF treeAt = c + QPointF(0, -ry * 0.62);
    p.height = [s, treeAt](double x, double y) {
        const double a = std::hypot(x - treeAt.x(), (y - treeAt.y()) * 0.8) / 520.0;
        return 1.0 * std::exp(-a * a) + 0.1 * fbm(x / 220.0, y / 220.0, s, 3);
    };
    p.contourStep = 0.1;
    // The lake below the knoll on the west, where the world map has it.
    lake(p, {w * 0.1, h * 0.66}, 70, 46, 0.2);
    finishWater(p);
    p.cartoucheCorner = 1;
    p.compassCorner = 3;
    layoutDecorations(p);
    p.centre = c;
    p.radius = std::max(rx, ry);
    {
        // A blunt teardrop, its narrow end up the knoll, wobbled.
        Poly ring;
        const std::uint64_t ns = p.rng.next();
        for (int k = 0; k < 40; ++k) {
            const double t = 2 * pi * k / 40;
            const double f =
                1 + 0.08 * gradientNoise(std::cos(t) * 1.6 + 5, std::sin(t) * 1.6 + 5, ns);
            const double x = rx * std::sin(t) * std::sqrt((1 - std::cos(t)) / 2) / 0.77;
            const double y = -ry * std::cos(t);
            ring.push_back(c + QPointF(x, y) * f);
        }
        p.boundary = ring;
    }
    std::vector<QPointF> seeds{treeAt};
    for (QPointF q : spiralSeeds(p, 60, c + QPointF(0, ry * 0.1), rx * 1.1, ry * 1.0, 0))
        if (contains(insetRing(p.boundary, 30), q) && distance(q, treeAt) > 110)
            seeds.push_back(q);
    makeWards(p, seeds);
    for (Ward &wd : p.wards)
        if (distance(wd.seed, c) > ry * 0.8)
            wd.kind = WardKind::Sparse;
    p.wards[static_cast<std::size_t>(wardNear(p, treeAt))].kind = WardKind::Empty;
    OpenSpace g;
    g.shape = smoothRing(wobblyEllipse(p, treeAt, 110, 95, 0.0, 10, 0.08), 3);
    g.site = Site::Square;
    g.paved = false;
    g.hasAt = true;
    g.at = treeAt + QPointF(0, 72);
    p.opens.push_back(g);
    addLandmark(p, circlePath(treeAt, 54), treeAt, Site::Garden, LandmarkShape::Tree);
    const QPointF mk = c + QPointF(w * 0.04, ry * 0.55);
    makeOpen(p, wardNear(p, mk), Site::Market, true);
    // The streets climb from the three gates at the foot and flanks to the tree.
    gateTo(p, pi / 2, treeAt, 0.15);
    gateTo(p, pi * 0.88, treeAt, 0.1);
    gateTo(p, 0.1, treeAt, -0.1);
    makeWallFromBoundary(p, 72);
    addCastle(p, c + QPointF(-rx * 0.45, ry * 0.05), 40, 0.6);
    addTemple(p, c + QPointF(rx * 0.45, ry * 0.15), 50, 0.05);
    addLandmark(p, hallPath(c + QPointF(-rx * 0.3, ry * 0.62), 48, 30, -0.3, true),
                c + QPointF(-rx * 0.3, ry * 0.62) - polar(16, -0.3), Site::Guild,
                LandmarkShape::Courtyard);
    fillLots(p);
    addSuburbs(p, 190, 0.55);
    makePatches(p, 115, [&](QPointF q, Rng &rng) {
        if (p.isWater(q) || contains(p.boundary, q))
            return Land::None;
        if (distance(q, treeAt) < 260 && q.y() < treeAt.y() + 40)
            return Land::Meadow;
        return countryside(p, q, rng, q.y() < h * 0.4 ? 0.0 : 0.3);
    });
    choosePlaces(p, 27);
}

void cheydinhal(Plan &p)
{
    const double w = p.w, h = p.h;
    p.style.roof = QColor(100, 98, 104);
    p.style.accent = QColor(132, 78, 64);
    p.centre = {w * 0.5, h * 0.5};
    p.radius = w * 0.34;
    river(p,
          {{w * 0.6, -20},
           {w * 0.62, h * 0.28},
           {w * 0.54, h * 0.52},
           {w * 0.61, h * 0.78},
           {w * 0.55, h + 20}},
          52);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 1;
    layoutDecorations(p);
    // A long town strung along its river.
    town(p, {p.centre, w * 0.25, h * 0.38, 0.05, 24, 0.09, 40});
    const QPointF sq = landNear(p, {w * 0.42, h * 0.5}, 30);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, landNear(p, {w * 0.66, h * 0.42}, 30)), Site::Market, true);
    gateTo(p, -pi / 2 - 0.25, sq, 0.1);
    gateTo(p, pi / 2 + 0.3, sq);
    gateTo(p, pi, sq);
    gateTo(p, 0.1, sq);
    Street cross;
    cross.line = smoothLine({landNear(p, {w * 0.38, h * 0.68}, 10),
                             {w * 0.58, h * 0.66},
                             landNear(p, {w * 0.66, h * 0.7}, 10)},
                            6);
    cross.width = p.streetWidth * 1.6;
    p.streets.push_back(cross);
    makeWallFromBoundary(p, 70);
    addCastle(p, {w * 0.34, h * 0.33}, 44, 0.3);
    addTemple(p, landNear(p, {w * 0.67, h * 0.6}, 30), 48, pi / 2 + 0.1);
    addLandmark(p, hallPath({w * 0.3, h * 0.6}, 44, 28, 0.1, true), {w * 0.3 - 15, h * 0.6},
                Site::Guild, LandmarkShape::Courtyard);
    fillLots(p);
    addSuburbs(p, 170, 0.5);
    makePatches(p, 110, [&](QPointF q, Rng &rng) {
        return countryside(p, q, rng, q.x() > w * 0.6 ? -0.1 : 0.3);
    });
    choosePlaces(p, 27);
}

void leyawiin(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.style.roof = QColor(156, 104, 72);
    p.style.water = QColor(118, 160, 150);
    p.style.forest = QColor(78, 118, 70);
    p.style.ground = QColor(226, 212, 170);
    // The river comes down from the north and opens into a broad estuary towards the sea in
    // the south; the town stands on its western bank with a straight line of quays along the
    // water and a half-round wall to the landward side; the eastern bank is fen and jungle.
    auto westBank = [&](double y) {
        const double t = std::clamp(y / h, 0.0, 1.0);
        return w * 0.56 - w * 0.05 * t * t + w * 0.015 * fbm(y / 150.0, 4.5, s, 3);
    };
    auto eastBank = [&](double y) {
        const double t = std::clamp(y / h, 0.0, 1.0);
        return westBank(y) + 70 + w * 0.4 * std::pow(t, 2.2) + w * 0.02 * fbm(y / 130.0, 8.5, s, 3);
    };
    {
        Poly estuary;
        for (double y = -20; y <= h + 20; y += 12)
            estuary.push_back({westBank(y), y});
        for (double y = h + 20; y >= -20; y -= 12)
            estuary.push_back({eastBank(y), y});
        p.water = toPath(estuary);
    }
    seaBelow(p, [&](double x) {
        return h * 0.9 - h * 0.03 * smoothBump(x, w * 0.3, w * 0.1) +
               h * 0.015 * fbm(x / 140.0, 2.5, s, 3);
    });
    p.water = p.water.simplified();
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 3;
    p.maxQuays = 5;
    layoutDecorations(p);
    const double cy = h * 0.52;
    p.centre = {westBank(cy) - w * 0.16, cy};
    p.radius = w * 0.3;
    {
        // Half round: the landward wall swells where the town spread, the other side is the
        // bank.
        const QPointF c(westBank(cy) - w * 0.04, cy);
        p.boundary = wobblyEllipse(p, c, w * 0.3, h * 0.31, 0.0, 30, 0.07);
        const double a2 = p.rng.range(0, 2 * pi);
        for (QPointF &q : p.boundary) {
            const QPointF d = q - c;
            q = c + d * (1 + 0.08 * std::cos(2 * std::atan2(d.y(), d.x()) + a2));
            q.setX(std::min(q.x(), westBank(q.y()) + 24));
        }
        makeWards(p, spiralSeeds(p, 44, c + QPointF(-w * 0.08, 0), w * 0.22, h * 0.29, 0));
        for (Ward &wd : p.wards)
            if (std::hypot((wd.seed.x() - c.x()) / (w * 0.3), (wd.seed.y() - c.y()) / (h * 0.31)) >
                0.85)
                wd.kind = WardKind::Sparse;
    }
    const QPointF sq = landNear(p, {westBank(h * 0.45) - w * 0.12, h * 0.45}, 30);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    const QPointF mk = landNear(p, {westBank(h * 0.66) - 60, h * 0.66}, 30);
    makeOpen(p, wardNear(p, mk), Site::Market, true);
    gateTo(p, pi, sq, 0.1);
    gateTo(p, -pi * 0.62, sq, 0.1);
    addGate(p, pi * 0.72, mk, {p.centre + polar(p.radius * 1.25, pi * 0.78), {-10, h * 0.8}});
    // The quay street along the bank, from the north gate's street to the harbour.
    {
        Poly quay;
        for (double y = h * 0.26; y < h * 0.84; y += 30)
            quay.push_back(landNear(p, {westBank(y) - 26, y}, 8));
        p.streets.push_back({smoothLine(simplifiedQuay(quay), 4), p.streetWidth * 1.6});
    }
    makeWallFromBoundary(p, 80);
    addCastle(p, landNear(p, {westBank(h * 0.3) - 70, h * 0.3}, 50), 44, -0.2);
    addTemple(p, landNear(p, p.centre + QPointF(-w * 0.08, h * 0.1), 30), 50, 0.2);
    {
        const QPointF q = landNear(p, p.centre + QPointF(-w * 0.02, -h * 0.16), 24);
        addLandmark(p, hallPath(q, 46, 30, 0.25, true), q - polar(16, 0.25), Site::Guild,
                    LandmarkShape::Courtyard);
    }
    piers(p, {westBank(h * 0.4), h * 0.4}, {westBank(h * 0.8), h * 0.8}, 7, 60, {1.5, 0});
    shipsAtAnchor(p, 7, QRectF(w * 0.55, h * 0.45, w * 0.4, h * 0.5));
    fillLots(p);
    // A fishing hamlet on the far bank, its track running off to the east.
    {
        Street track;
        const QPointF from(eastBank(h * 0.3) + 8, h * 0.3);
        track.line = smoothLine({from, from + QPointF(120, -40), {w + 10, h * 0.22}}, 8);
        track.width = 5;
        p.roads.push_back(track);
    }
    addSuburbs(p, 180, 0.55);
    makePatches(p, 105, [&](QPointF q, Rng &rng) {
        if (p.isWater(q) || contains(p.boundary, q))
            return Land::None;
        if (q.x() > westBank(q.y()))
            return rng.chance(0.5) ? Land::Marsh : Land::Jungle;
        const double edge = std::min(q.x(), q.y()) / (w * 0.2);
        if (edge < 0.5 || rng.chance(0.1))
            return Land::Jungle;
        return rng.chance(0.6) ? Land::Field : Land::Orchard;
    });
    choosePlaces(p, 27);
}

/** A closed outline round a line, half as wide as halfWidth says at each point along it. */
Poly bandAround(const Poly &spine, const std::function<double(double)> &halfWidth)
{
    Poly left, right;
    const std::size_t n = spine.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF d = unit(spine[std::min(n - 1, i + 1)] - spine[i > 0 ? i - 1 : 0]);
        const double hw = halfWidth(static_cast<double>(i) / static_cast<double>(n - 1));
        left.push_back(spine[i] + perpendicular(d) * hw);
        right.push_back(spine[i] - perpendicular(d) * hw);
    }
    // A round end at the last point.
    const QPointF d = unit(spine[n - 1] - spine[n - 2]);
    const double hw = halfWidth(1.0);
    for (int k = 1; k < 8; ++k)
        left.push_back(spine[n - 1] + polar(hw, std::atan2(d.y(), d.x()) + pi / 2 - pi * k / 8));
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

/** The point of a polyline a fraction t along its length. */
QPointF alongLine(const Poly &line, double t)
{
    double total = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        total += distance(line[i], line[i + 1]);
    double want = total * std::clamp(t, 0.0, 1.0);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double l = distance(line[i], line[i + 1]);
        if (want <= l && l > 0)
            return lerp(line[i], line[i + 1], want / l);
        want -= l;
    }
    return line.back();
}

void skingrad(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.style.roof = QColor(160, 100, 74);
    p.style.ground = QColor(230, 214, 176);
    // A long town along the crest of a curving ridge across the middle of the sheet, rising
    // from the west gate to the castle on a crag at the ridge's eastern end; woods on the
    // northern slopes, vineyards down the southern ones to the river, and the road climbing to
    // the town in bends.
    const Poly spine = smoothLine({{w * 0.09, h * 0.5},
                                   {w * 0.28, h * 0.43},
                                   {w * 0.48, h * 0.41},
                                   {w * 0.64, h * 0.35},
                                   {w * 0.72, h * 0.29}},
                                  10);
    const QPointF crag(w * 0.85, h * 0.23);
    p.centre = alongLine(spine, 0.5);
    p.radius = w * 0.3;
    p.height = [s, spine, crag, h](double x, double y) {
        const double d = distanceToPolyline(QPointF(x, y), spine) / 240.0;
        const double b = std::hypot(x - crag.x(), y - crag.y()) / 110.0;
        return 0.9 * std::exp(-d * d) + 1.1 * std::exp(-b * b) + 0.35 * (1 - y / h) +
               0.12 * fbm(x / 200.0, y / 200.0, s, 3);
    };
    p.contourStep = 0.08;
    river(p, {{-20, h * 0.88}, {w * 0.35, h * 0.83}, {w * 0.7, h * 0.9}, {w + 20, h * 0.86}}, 24);
    finishWater(p);
    p.cartoucheCorner = 2;
    p.compassCorner = 3;
    layoutDecorations(p);
    // The wall keeps to the crest: wide where the ridge is broad, pinched where it narrows.
    auto halfWidth = [&](double t) {
        return 118 + 30 * std::sin(t * 7.5 + 0.6) + 16 * fbm(t * 5, 0.5, s + 5, 2) - 34 * t * t;
    };
    p.boundary = bandAround(spine, halfWidth);
    std::vector<QPointF> seeds;
    for (double t = 0.03; t < 1.0; t += 0.07) {
        const QPointF a = alongLine(spine, t), b = alongLine(spine, t + 0.01);
        const QPointF n = perpendicular(unit(b - a));
        for (double side : {-1.0, 1.0}) {
            seeds.push_back(a + n * (side * p.rng.range(44, 52)));
            // Where the crest is broad, a second row of wards down its flanks.
            if (halfWidth(t) > 100)
                seeds.push_back(a + n * (side * p.rng.range(92, 100)));
        }
    }
    makeWards(p, seeds);
    // The long street along the crest, from the western edge to the eastern gate.
    const QPointF sq = alongLine(spine, 0.52);
    makeOpen(p, wardNear(p, sq + QPointF(0, 30)), Site::Square, true);
    p.streets.push_back(
        {smoothLine({alongLine(spine, 0.0), alongLine(spine, 0.25), alongLine(spine, 0.5),
                     alongLine(spine, 0.75), alongLine(spine, 0.9)},
                    6),
         p.streetWidth * 1.9});
    auto gateNear = [&](QPointF from, QPointF dir, QPointF streetEnd, const Poly &road) {
        QPointF q = from;
        for (int k = 0; k < 400 && contains(p.boundary, q); ++k)
            q += unit(dir);
        addGateAt(p, q, dir, streetEnd, road);
    };
    // South gate: the road winds down the slope to the bridge and on to the south.
    {
        const QPointF from = alongLine(spine, 0.46);
        QPointF g = from;
        for (int k = 0; k < 400 && contains(p.boundary, g); ++k)
            g += QPointF(0, 1);
        gateNear(from, {0, 1}, sq,
                 {g + QPointF(110, 90),
                  g + QPointF(-90, 200),
                  g + QPointF(120, 330),
                  g + QPointF(-40, 460),
                  {w * 0.45, h * 0.86},
                  {w * 0.6, h + 10}});
    }
    // East gate: the road to the castle on its crag.
    {
        const QPointF from = alongLine(spine, 0.93);
        const QPointF dir = unit(crag - from);
        QPointF g = from;
        for (int k = 0; k < 400 && contains(p.boundary, g); ++k)
            g += dir;
        gateNear(from, dir, alongLine(spine, 0.8), {lerp(g, crag, 0.5) + QPointF(6, 12), crag});
    }
    // West gate: where the long street leaves the ridge for the lowland.
    gateNear(alongLine(spine, 0.04), {-1, 0.15}, alongLine(spine, 0.06),
             {alongLine(spine, 0.0) + QPointF(-90, 30), {-10, h * 0.55}});
    // North gate: out to the woods.
    gateNear(alongLine(spine, 0.3), {0.1, -1}, alongLine(spine, 0.3),
             {alongLine(spine, 0.3) + QPointF(30, -160), {w * 0.3, -10}});
    makeWallFromBoundary(p, 60);
    addCastle(p, crag, 48, 0.4);
    addTemple(p, alongLine(spine, 0.68) + QPointF(0, 48), 40, -0.3);
    {
        const QPointF q = alongLine(spine, 0.35) + QPointF(0, -50);
        addLandmark(p, hallPath(q, 40, 26, -0.3, true), q - polar(14, -0.3), Site::Hall,
                    LandmarkShape::Courtyard);
    }
    addLandmark(p, circlePath(alongLine(spine, 0.12) + QPointF(0, 46), 8),
                alongLine(spine, 0.12) + QPointF(0, 46), Site::Tower, LandmarkShape::Tower);
    fillLots(p);
    addSuburbs(p, 150, 0.5);
    makePatches(p, 90, [&](QPointF q, Rng &rng) {
        if (p.isWater(q) || contains(p.boundary, q))
            return Land::None;
        if (distance(q, crag) < 130)
            return Land::Rock;
        const bool north = q.y() < alongLine(spine, std::clamp(q.x() / w, 0.0, 1.0)).y();
        if (north && rng.chance(0.75))
            return Land::Forest;
        if (q.y() > h * 0.8)
            return rng.chance(0.6) ? Land::Meadow : Land::Field;
        return rng.chance(0.7) ? Land::Vineyard : rng.chance(0.5) ? Land::Orchard : Land::Field;
    });
    choosePlaces(p, 24);
}

/** A ring sector between radii and angles, moved back by half a street on every side. */
Poly annularSector(QPointF c, double r0, double r1, double a0, double a1, double gap)
{
    Poly s;
    const double g = gap / 2;
    auto arc = [&](double r, bool forward) {
        const double b0 = a0 + g / r, b1 = a1 - g / r;
        const int n = std::max(2, static_cast<int>((b1 - b0) * r / 22));
        for (int i = 0; i <= n; ++i) {
            const double t = forward ? static_cast<double>(i) / n : 1 - static_cast<double>(i) / n;
            s.push_back(c + polar(r, b0 + (b1 - b0) * t));
        }
    };
    arc(r1 - g, true);
    arc(r0 + g, false);
    return s;
}

Poly circleRing(QPointF c, double r, int n)
{
    Poly ring;
    for (int i = 0; i < n; ++i)
        ring.push_back(c + polar(r, 2 * pi * i / n));
    return ring;
}

void addWard(Plan &p, const Poly &block, WardKind kind)
{
    Ward w;
    w.block = block;
    w.seed = centroid(block);
    const QPointF d = w.seed - p.centre;
    w.region = static_cast<int>(std::floor((std::atan2(d.y(), d.x()) + pi) / (2 * pi) * 8)) & 7;
    w.kind = kind;
    p.wards.push_back(w);
}

/** The Imperial City's island rock: its centre and radius, and the bend that swells and pinches
 *  the districts with it. */
struct ImperialRock
{
    QPointF c;
    double R;

    /** The island's rock is no disc: the districts spread further where it runs out into the
     *  lake and draw in where it falls away, so the wall, the ring streets and the shore swell
     *  and pinch together. */
    static double swell(double a)
    {
        return 0.075 * std::sin(2 * a + 0.9) + 0.045 * std::sin(3 * a + 2.3) +
               0.02 * std::sin(5 * a + 0.4);
    }
    /** A point moved with the rock: the heart stays round, the outer rings bend most; the
     *  spokes stay straight. */
    QPointF bend(QPointF q) const
    {
        const QPointF d = q - c;
        const double r = std::hypot(d.x(), d.y());
        const double t = std::clamp((r - 0.2 * R) / (0.8 * R), 0.0, 1.0);
        return c + d * (1 + swell(std::atan2(d.y(), d.x())) * t * t * (3 - 2 * t));
    }
    Poly bent(Poly poly) const
    {
        for (QPointF &q : poly)
            q = bend(q);
        return poly;
    }
    /** A point r from the centre in the k-th of the eight districts, frac of the way across. */
    QPointF at(double r, int k, double frac) const
    {
        return bend(c + polar(r, (k + frac) * pi / 4));
    }
    /** Rings: the inner one round the heart, the middle one, the outer edge of the districts. */
    double inner() const { return 0.18 * R; }
    double ring() const { return 0.58 * R; }
    double edge() const { return R - 8; }
};

/** The lake all round the island and the mainland shore across the south-west corner. */
void imperialLake(Plan &p, const ImperialRock &rock)
{
    const double w = p.w, h = p.h;
    QPainterPath lakeArea;
    lakeArea.addRect(QRectF(-20, -20, w + 40, h + 40));
    const Poly island = rock.bent(
        smoothRing(wobblyEllipse(p, rock.c, rock.R * 1.13, rock.R * 1.1, 0.3, 30, 0.05), 3));
    lakeArea = lakeArea.subtracted(toPath(island));
    Poly shore;
    for (double x = -20; x <= w * 0.66; x += 20) {
        const double t = (x + 20) / (w * 0.66 + 20);
        shore.push_back({x, h * 0.52 + t * h * 0.5 + 60 * fbm(x / 180.0, 3.3, p.seed, 3) -
                                90 * smoothBump(x, w * 0.22, w * 0.06)});
    }
    shore.push_back({w * 0.66, h + 20});
    shore.push_back({-20, h + 20});
    lakeArea = lakeArea.subtracted(toPath(shore));
    p.water = lakeArea.simplified();
}

/** Eight districts between spokes, each in an inner and two outer wards, the ring streets, the
 *  gates to the landing stages and the wall. */
void imperialDistricts(Plan &p, const ImperialRock &rock)
{
    const QPointF c = rock.c;
    const double R = rock.R, h = p.h;
    // The wall bends with the island's rock, well clear of the outer districts.
    p.boundary.clear();
    for (int k = 0; k < 96; ++k) {
        const double a = 2 * pi * k / 96;
        const double r = R + 16 + 11 * std::sin(5 * a + 0.7) + 7 * std::sin(3 * a + 2.1);
        p.boundary.push_back(rock.bend(c + polar(r, a)));
    }
    const double ring = rock.ring(), inner = rock.inner(), edge = rock.edge();
    const double street = 10;
    for (int k = 0; k < 8; ++k) {
        const double a0 = k * pi / 4, a1 = (k + 1) * pi / 4, m = (a0 + a1) / 2;
        addWard(p, rock.bent(annularSector(c, inner + 6, ring, a0, a1, street)), WardKind::Dense);
        addWard(p, rock.bent(annularSector(c, ring, edge, a0, m, street * 0.8)), WardKind::Dense);
        addWard(p, rock.bent(annularSector(c, ring, edge, m, a1, street * 0.8)), WardKind::Dense);
    }
    for (int k = 0; k < 8; ++k) {
        Street s;
        s.line = {rock.bend(c + polar(inner, k * pi / 4)), rock.bend(c + polar(R, k * pi / 4))};
        s.width = street;
        p.streets.push_back(s);
    }
    for (double r : {ring, inner}) {
        Street s;
        s.line = rock.bent(circleRing(c, r, 90));
        s.line.push_back(s.line.front());
        s.width = street;
        p.streets.push_back(s);
    }
    // Four gates lead down to landing stages on the shore; the south-west one carries the long
    // bridge to the mainland.
    for (int k = 0; k < 4; ++k) {
        const double a = k * pi / 2;
        addGate(p, a, rock.bend(c + polar(inner, a)), {rock.bend(c + polar(R * 1.07, a))});
    }
    {
        const double a = 3 * pi / 4;
        const QPointF landing = rock.bend(c + polar(R * 1.16, a));
        addGate(p, a, rock.bend(c + polar(inner, a)),
                {landing, landing + polar(R * 0.55, a + 0.08), {-10, h * 0.93}});
    }
    // The gates' streets run along the spokes already drawn.
    p.streets.resize(p.streets.size() - 5);
    makeWallFromBoundary(p, 58);
}

/** The tower at the heart in its garden, ringed by trees. */
void imperialHeart(Plan &p, const ImperialRock &rock)
{
    const QPointF c = rock.c;
    const double inner = rock.inner();
    OpenSpace garden;
    garden.shape = circleRing(c, inner - 6, 48);
    garden.site = Site::Garden;
    garden.paved = false;
    garden.hasAt = true;
    garden.at = c + polar(inner * 0.7, pi * 0.75);
    p.opens.push_back(garden);
    QPainterPath tower = circlePath(c, 42);
    for (int k = 0; k < 8; ++k)
        tower = tower.united(
            toPath(orientedRect(c + polar(44, k * pi / 4 + pi / 8), 14, 10, k * pi / 4 + pi / 8)));
    addLandmark(p, tower.simplified(), c, Site::Tower, LandmarkShape::Tower);
    for (int k = 0; k < 8; ++k) {
        const QPointF q = c + polar(inner * 0.72, k * pi / 4 + pi / 8);
        p.trees.push_back({q, 7, 0});
        p.trees.push_back({c + polar(inner * 0.55, k * pi / 4), 5, 1});
    }
}

/** The arena, an ellipse turned along its district. */
void imperialArena(Plan &p, QPointF q)
{
    QPainterPath arena;
    arena.addEllipse(QPointF(0, 0), 92, 68);
    QTransform t;
    t.translate(q.x(), q.y());
    t.rotate((1.5 * pi / 4 + pi / 2) * 180 / pi);
    addLandmark(p, t.map(arena), q, Site::Hall, LandmarkShape::Arena);
}

/** A ward laid out as a garden with a scatter of great trees. */
void imperialGardens(Plan &p, const ImperialRock &rock, Ward &ward)
{
    ward.kind = WardKind::Park;
    OpenSpace g;
    g.shape = ward.block;
    g.site = Site::Garden;
    g.paved = false;
    g.walks = true;
    g.region = ward.region;
    p.opens.push_back(g);
    const double R = rock.R;
    for (QPointF q : std::vector<QPointF>{rock.at(0.7 * R, 3, 0.12), rock.at(0.8 * R, 3, 0.3),
                                          rock.at(0.9 * R, 3, 0.18), rock.at(0.68 * R, 3, 0.35),
                                          rock.at(0.86 * R, 3, 0.08)})
        p.trees.push_back({q, 9, 0});
    // Groves between the walks, and a row of trees along the edge, so that the gardens are
    // planted ground and not an empty ward.
    const QPointF middle = centroid(g.shape);
    const Poly inner = insetRing(g.shape, 9);
    if (inner.size() < 3)
        return;
    auto offTheWalks = [&](QPointF q) {
        for (QPointF v : walkEnds(g.shape))
            if (distanceToPolyline(q, {middle, v}) < 10)
                return false;
        return distance(q, middle) > 26;
    };
    const QRectF box = toPath(inner).boundingRect();
    for (double y = box.top() + 8; y < box.bottom(); y += 17)
        for (double x = box.left() + 8; x < box.right(); x += 17) {
            const QPointF q(x + p.rng.range(-4, 4), y + p.rng.range(-4, 4));
            const double grove = gradientNoise(q.x() / 70.0, q.y() / 70.0, p.seed + 77);
            if (!contains(inner, q) || !offTheWalks(q) || grove < -0.05 || !p.rng.chance(0.8))
                continue;
            bool apart = true;
            for (const Tree &t : p.trees)
                apart = apart && distance(t.at, q) > t.r + 6;
            if (apart)
                p.trees.push_back({q, p.rng.range(5, 7.5), p.rng.chance(0.3) ? 1 : 0});
        }
}

/** A round plaza in a ward, with a statue and a ring of trees. */
void imperialPlaza(Plan &p, const Ward &ward)
{
    const QPointF q = centroid(ward.block);
    OpenSpace plaza;
    plaza.shape = circleRing(q, 78, 40);
    plaza.site = Site::Square;
    plaza.region = ward.region;
    plaza.hasAt = true;
    plaza.at = q + QPointF(0, 40);
    p.opens.push_back(plaza);
    Landmark st;
    st.path = circlePath(q, 9);
    st.at = q;
    st.site = Site::Square;
    st.shape = LandmarkShape::Tower;
    st.located = false;
    p.landmarks.push_back(st);
    for (int k = 0; k < 10; ++k)
        p.trees.push_back({q + polar(62, k * pi / 5), 5.5, 1});
}

/** What each of the eight districts is known by: market, arena, temple, gardens, prison, plaza,
 *  palace, guilds. */
void imperialLandmarks(Plan &p, const ImperialRock &rock)
{
    const double R = rock.R;
    auto wardOf = [&](int k, int part) -> Ward & {
        return p.wards[static_cast<std::size_t>(k * 3 + part)];
    };
    auto at = [&](double r, int k, double frac) { return rock.at(r, k, frac); };
    makeOpen(p, 0, Site::Market, true);
    imperialArena(p, at(0.79 * R, 1, 0.5));
    addTemple(p, at(0.38 * R, 2, 0.5), 120, 2.5 * pi / 4);
    addLandmark(p, hallPath(at(0.8 * R, 2, 0.3), 60, 40, 2.3 * pi / 4, true),
                at(0.8 * R, 2, 0.3) + polar(24, 2.3 * pi / 4), Site::Guild,
                LandmarkShape::Courtyard);
    imperialGardens(p, rock, wardOf(3, 1));
    wardOf(3, 2).kind = WardKind::Sparse;
    addLandmark(p, hallPath(at(0.79 * R, 4, 0.5), 130, 100, 4.5 * pi / 4, true),
                at(0.79 * R, 4, 0.5) + polar(38, 4.5 * pi / 4), Site::Cells,
                LandmarkShape::Courtyard);
    addLandmark(p, toPath(orientedRect(at(0.4 * R, 4, 0.3), 70, 30, 4.3 * pi / 4 + pi / 2)),
                at(0.4 * R, 4, 0.3), Site::Barracks, LandmarkShape::Building);
    imperialPlaza(p, wardOf(5, 0));
    addLandmark(p, hallPath(at(0.38 * R, 6, 0.5), 110, 80, 6.5 * pi / 4 + pi / 2, true),
                at(0.38 * R, 6, 0.5) + polar(30, 6.5 * pi / 4), Site::Hall,
                LandmarkShape::Courtyard);
    addLandmark(p, hallPath(at(0.8 * R, 7, 0.25), 60, 44, 7.25 * pi / 4, true),
                at(0.8 * R, 7, 0.25) + polar(-22, 7.25 * pi / 4), Site::Guild,
                LandmarkShape::Courtyard);
    addLandmark(p, circlePath(at(0.8 * R, 7, 0.75), 26), at(0.8 * R, 7, 0.75), Site::Tower,
                LandmarkShape::Tower);
}

void imperialCity(Plan &p)
{
    const double w = p.w, h = p.h;
    // The great city fills an island off to the north-east of the sheet, the lake running off
    // the northern and eastern edges; the mainland shore cuts across the south-west corner and
    // a long bridge strides out to it from the south-west gate.
    const ImperialRock rock{QPointF(w * 0.6, h * 0.42), w * 0.33};
    p.centre = rock.c;
    p.radius = rock.R;
    p.wallWidth = 9;
    p.lotArea = 300;
    p.style.water = QColor(132, 166, 176);
    p.style.roof = QColor(120, 100, 86);
    p.style.accent = QColor(150, 92, 70);
    imperialLake(p, rock);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 1;
    layoutDecorations(p);
    imperialDistricts(p, rock);
    imperialHeart(p, rock);
    imperialLandmarks(p, rock);
    fillLots(p);
    addSuburbs(p, 150, 0.6);
    makePatches(p, 120, [&](QPointF q, Rng &rng) {
        const QPointF c = rock.c;
        const double a = std::atan2(q.y() - c.y(), q.x() - c.x());
        if (distance(q, c) < rock.R * 1.06 * (1 + rock.swell(a)) || p.isWater(q))
            return Land::None;
        const double r = rng.uniform();
        return r < 0.35  ? Land::Orchard
               : r < 0.6 ? Land::Meadow
               : r < 0.8 ? Land::Field
                         : Land::Forest;
    });
    choosePlaces(p, 38);
}

void waterfront(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.style.roofDark = QColor(120, 106, 90);
    p.style.jitter = 1.1;
    p.style.water = QColor(128, 162, 172);
    p.walled = false;
    p.maxQuays = 6;
    p.quayReach = 56;
    p.wallWidth = 9;
    p.trades = {Site::Tavern, Site::House, Site::Shop,  Site::House,
                Site::Tavern, Site::Shop,  Site::Guild, Site::House};
    auto shoreY = [&](double x) {
        return h * 0.54 + h * 0.04 * fbm(x / 160.0, 7.5, s, 3) -
               h * 0.05 * smoothBump(x, w * 0.3, w * 0.07);
    };
    seaBelow(p, shoreY);
    const QPointF islet(w * 0.8, h * 0.84);
    p.water =
        p.water.subtracted(toPath(smoothRing(wobblyEllipse(p, islet, 42, 30, 0.2, 9, 0.15), 3)))
            .simplified();
    finishWater(p);
    p.cartoucheCorner = 2;
    p.compassCorner = 3;
    layoutDecorations(p);
    p.centre = {w * 0.45, h * 0.4};
    p.radius = w * 0.5;
    p.boundary = {{-30, -30}, {w + 30, -30}, {w + 30, h * 0.9}, {-30, h * 0.9}};
    // The great wall of the city above, an arc of a circle far larger than the sheet.
    const double wallR = h * 2.8;
    const QPointF wallC(w * 0.48, h * 0.2 - wallR);
    auto wallY = [&](double x) {
        return wallC.y() + std::sqrt(wallR * wallR - (x - wallC.x()) * (x - wallC.x()));
    };
    Poly arc;
    for (double x = -10; x <= w + 10; x += 12)
        arc.push_back({x, wallY(x)});
    std::vector<QPointF> seeds;
    for (double y = 30; y < h * 0.8; y += 95)
        for (double x = 20; x < w; x += 105)
            seeds.push_back({x + p.rng.range(-30, 30), y + p.rng.range(-25, 25)});
    makeWardsIn(p, seeds, p.boundary);
    for (Ward &wd : p.wards) {
        const bool below = wd.seed.y() > wallY(wd.seed.x());
        wd.dark = below;
        wd.lotArea = below ? 190 : 360;
        if (below && p.rng.chance(0.45))
            wd.kind = WardKind::Sparse;
        wd.region = (below ? 4 : 0) + std::clamp(static_cast<int>(wd.seed.x() / (w / 4)), 0, 3);
    }
    Street wallStreet;
    wallStreet.line = arc;
    wallStreet.width = 20;
    p.streets.push_back(wallStreet);
    Poly shoreRoad;
    for (double x = -10; x <= w + 10; x += 20)
        shoreRoad.push_back({x, shoreY(x) - 26});
    p.streets.push_back({smoothLine(shoreRoad, 3), 11});
    const double gx = w * 0.42;
    Gate g;
    g.at = {gx, wallY(gx)};
    g.outward = {0, 1};
    g.region = 1;
    p.gates.push_back(g);
    p.streets.push_back({smoothLine({{gx, wallY(gx)},
                                     {gx + 20, (wallY(gx) + shoreY(gx)) / 2},
                                     {gx - 10, shoreY(gx - 10) - 26}},
                                    6),
                         10});
    p.streets.push_back({smoothLine({{gx, wallY(gx)}, {gx - 40, h * 0.1}, {gx - 140, 0}}, 6), 9});
    p.streets.push_back({smoothLine({{w * 0.72, wallY(w * 0.72) + 10},
                                     {w * 0.75, (wallY(w * 0.72) + shoreY(w * 0.75)) / 2},
                                     {w * 0.72, shoreY(w * 0.72) - 26}},
                                    6),
                         8});
    Poly left, right;
    for (QPointF q : arc)
        (q.x() < gx - 12 ? left : q.x() > gx + 12 ? right : left).push_back(q);
    while (!left.empty() && left.back().x() > gx - 12)
        left.pop_back();
    p.wallRuns = {left, right};
    for (double x = 40; x < w; x += 110)
        if (std::abs(x - gx) > 40)
            p.towers.push_back({x, wallY(x)});
    makeOpen(p, wardNear(p, {w * 0.55, shoreY(w * 0.55) - 60}), Site::Market, true);
    makeOpen(p, wardNear(p, {gx + 60, h * 0.08}), Site::Square, true);
    const QPointF li = islet + QPointF(0, -4);
    addLandmark(p, circlePath(li, 11), li, Site::Tower, LandmarkShape::Tower);
    for (int k = 0; k < 3; ++k) {
        const double x = w * (0.12 + 0.26 * k) + 40;
        const QPointF q(x, shoreY(x) - 50);
        addLandmark(p, toPath(orientedRect(q, 84, 24, 0.02 * k)), q,
                    k == 1 ? Site::Hall : Site::Guild, LandmarkShape::Building);
    }
    addTemple(p, {w * 0.2, wallY(w * 0.2) + 60}, 40, 0.1);
    piers(p, {w * 0.05, h * 0.4}, {w * 0.76, h * 0.4}, 9, 96, {0, 1.5});
    {
        // A stone mole out to the lighthouse rock.
        const double mx = w * 0.9;
        const Poly mole =
            smoothLine({{mx, shoreY(mx) - 10}, {w * 0.88, h * 0.7}, islet + QPointF(30, -10)}, 10);
        QPainterPathStroker st;
        st.setWidth(13);
        st.setCapStyle(Qt::FlatCap);
        addLandmark(p, st.createStroke(toOpenPath(mole)), mole[mole.size() / 2], Site::Quay,
                    LandmarkShape::Pier, false);
    }
    shipsAtAnchor(p, 8, QRectF(w * 0.05, h * 0.62, w * 0.9, h * 0.3));
    fillLots(p);
    choosePlaces(p, 28);
}

void prison(Plan &p)
{
    const double w = p.w, h = p.h;
    const QPointF c(w * 0.5, h * 0.5);
    p.centre = c;
    p.radius = w * 0.3;
    p.lotArea = 260;
    p.style.roof = QColor(120, 108, 100);
    p.style.accent = QColor(128, 84, 70);
    p.trades = {Site::House, Site::Tavern, Site::Shop, Site::House, Site::Guild};
    p.maxQuays = 0;
    auto octagon = [&](double hx, double hy, double cut) {
        return Poly{{c.x() - hx + cut, c.y() - hy}, {c.x() + hx - cut, c.y() - hy},
                    {c.x() + hx, c.y() - hy + cut}, {c.x() + hx, c.y() + hy - cut},
                    {c.x() + hx - cut, c.y() + hy}, {c.x() - hx + cut, c.y() + hy},
                    {c.x() - hx, c.y() + hy - cut}, {c.x() - hx, c.y() - hy + cut}};
    };
    const double hx = w * 0.3, hy = h * 0.3;
    p.boundary = octagon(hx, hy, 50);
    const Poly moatOut = octagon(hx + 44, hy + 44, 68), moatIn = octagon(hx + 20, hy + 20, 58);
    p.water = toPath(moatOut).subtracted(toPath(moatIn));
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 1;
    layoutDecorations(p);
    p.keepOut = {octagon(hx + 50, hy + 50, 72)};
    p.wallWidth = 8;
    makeWards(p, spiralSeeds(p, 9, c, hx * 0.8, hy * 0.8, 0.3));
    for (Ward &wd : p.wards) {
        wd.kind = WardKind::Sparse;
        wd.lotArea = 520;
        wd.region = 4 + (wd.region & 3);
    }
    std::vector<QPointF> outer;
    for (int k = 0; k < 16; ++k)
        outer.push_back(
            c + polar(w * 0.62 + p.rng.range(-20, 20), k * pi / 8 + p.rng.range(-0.1, 0.1)));
    // Seeds inside the compound keep the outer wards from reaching into it; their own cells
    // are dropped.
    for (int k = 0; k < 8; ++k)
        outer.push_back(c + polar(w * 0.2, k * pi / 4 + pi / 16));
    outer.push_back(c);
    const Poly sheet{{0, 0}, {w, 0}, {w, h}, {0, h}};
    const std::size_t before = p.wards.size();
    makeWardsIn(p, outer, sheet);
    for (std::size_t i = p.wards.size(); i-- > before;)
        if (distance(p.wards[i].seed, c) < w * 0.3)
            p.wards.erase(p.wards.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t i = before; i < p.wards.size(); ++i)
        p.wards[i].outside = true;
    p.wards[static_cast<std::size_t>(wardNear(p, c))].kind = WardKind::Empty;
    OpenSpace yard;
    yard.shape = orientedRect(c + QPointF(0, 8), 150, 104, 0);
    yard.site = Site::Square;
    // The exercise yard: walks worn corner to corner by the prisoners' rounds, a well between.
    yard.walks = true;
    yard.region = 0;
    yard.hasAt = true;
    yard.at = c + QPointF(-30, 20);
    p.opens.push_back(yard);
    addGate(p, pi / 2, c + QPointF(0, 60), {{c.x(), h + 10.0}});
    addGate(p, -pi / 2 + 0.01, c - QPointF(0, 30), {{c.x() + 30, -10.0}});
    makeWallFromBoundary(p, 64);
    auto cells = [&](QPointF q, double len, double angle, int region) {
        Landmark l;
        l.path = toPath(orientedRect(q, len, 30, angle));
        l.at = q;
        l.site = Site::Cells;
        l.shape = LandmarkShape::CellBlock;
        l.angle = angle;
        l.region = region;
        p.landmarks.push_back(l);
    };
    cells(c + QPointF(0, -92), 190, 0, 1);
    cells(c + QPointF(-122, 12), 150, pi / 2, 2);
    cells(c + QPointF(122, 12), 150, pi / 2, 3);
    addLandmark(p, circlePath(c + QPointF(hx - 62, -hy + 52), 24), c + QPointF(hx - 62, -hy + 52),
                Site::Tower, LandmarkShape::Tower);
    addTemple(p, c + QPointF(-hx + 72, -hy + 58), 46, 0);
    addLandmark(p, hallPath(c + QPointF(-92, hy - 50), 92, 40, 0, false), c + QPointF(-92, hy - 50),
                Site::Barracks, LandmarkShape::Building);
    addLandmark(p, hallPath(c + QPointF(96, hy - 52), 84, 52, 0, true),
                c + QPointF(96 - 30, hy - 52), Site::Hall, LandmarkShape::Courtyard);
    p.streets.push_back({circleRing(c, w * 0.5, 60), 10});
    p.streets.back().line.push_back(p.streets.back().line.front());
    fillLots(p);
    choosePlaces(p, 22);
}

void university(Plan &p)
{
    const double w = p.w, h = p.h;
    const QPointF c(w * 0.5, h * 0.53);
    p.centre = c;
    p.radius = w * 0.37;
    p.lotArea = 260;
    p.style.roof = QColor(132, 104, 86);
    p.style.accent = QColor(120, 88, 120);
    p.trades = {Site::Guild, Site::House, Site::Shop, Site::Tavern, Site::House, Site::Guild};
    lake(p, {w * 1.02, h * 1.02}, 190, 170, 0.1);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 1;
    layoutDecorations(p);
    const double hx = w * 0.36, hy = h * 0.3;
    p.boundary = smoothRing({{c.x() - hx, c.y() - hy},
                             {c.x() + hx, c.y() - hy},
                             {c.x() + hx, c.y() + hy},
                             {c.x() - hx, c.y() + hy}},
                            1);
    Poly rounded;
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF a = p.boundary[i], b = p.boundary[(i + 1) % 4];
        for (int k = 0; k < 6; ++k)
            rounded.push_back(lerp(a, b, 0.08 + 0.84 * k / 5));
    }
    p.boundary = rounded;
    makeWards(p, spiralSeeds(p, 14, c, hx * 0.85, hy * 0.85, 0.4));
    for (Ward &wd : p.wards) {
        wd.kind = WardKind::Sparse;
        wd.lotArea = 420;
    }
    p.wards[static_cast<std::size_t>(wardNear(p, c))].kind = WardKind::Empty;
    OpenSpace green;
    green.shape = orientedRect(c, 196, 150, 0);
    green.site = Site::Garden;
    green.paved = false;
    green.walks = true;
    green.hasAt = true;
    green.at = c + QPointF(-62, 16);
    p.opens.push_back(green);
    for (QPointF d : {QPointF(-84, -50), QPointF(84, -50), QPointF(-84, 50), QPointF(84, 50),
                      QPointF(0, -52), QPointF(0, 52)})
        p.trees.push_back({c + d, 7, 0});
    addGate(p, pi / 2, c + QPointF(0, 75), {{c.x() - 30, h + 10.0}});
    addGate(p, pi, c + QPointF(-98, 0), {{-10, c.y() + 40}});
    makeWallFromBoundary(p, 64);
    addLandmark(p, hallPath(c + QPointF(0, -138), 200, 70, 0, true), c + QPointF(-40, -163),
                Site::Hall, LandmarkShape::Courtyard);
    addLandmark(p, hallPath(c + QPointF(160, 10), 70, 150, 0, true), c + QPointF(185, 40),
                Site::Guild, LandmarkShape::Courtyard);
    addLandmark(p, hallPath(c + QPointF(-165, -78), 64, 72, 0, true), c + QPointF(-165, -100),
                Site::Guild, LandmarkShape::Courtyard);
    addLandmark(p, circlePath(c + QPointF(170, -150), 30), c + QPointF(170, -150), Site::Tower,
                LandmarkShape::Tower);
    addTemple(p, c + QPointF(-150, 120), 60, 0);
    addLandmark(p, toPath(orientedRect(c + QPointF(118, 138), 110, 36, 0)), c + QPointF(118, 138),
                Site::Hall, LandmarkShape::Building);
    fillLots(p);
    makePatches(p, 80, [&](QPointF q, Rng &rng) {
        if (contains(p.boundary, q) || p.isWater(q))
            return Land::None;
        const double r = rng.uniform();
        return r < 0.4 ? Land::Garden : r < 0.7 ? Land::Orchard : Land::Forest;
    });
    choosePlaces(p, 22);
}

/** The river round the palace isle, on relief that rises to the isle; gives the river alone. */
QPainterPath sheothRiver(Plan &p, QPointF isle)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.height = [s, isle](double x, double y) {
        const double a = std::hypot(x - isle.x(), y - isle.y()) / 260.0;
        return 1.2 * std::exp(-a * a) + 0.14 * fbm(x / 220.0, y / 220.0, s, 3);
    };
    p.contourStep = 0.12;
    river(p,
          {{w * 0.62, -20},
           {w * 0.55, h * 0.2},
           {w * 0.52, h * 0.52},
           {w * 0.47, h * 0.72},
           {w * 0.55, h * 0.88},
           {w * 0.5, h + 20}},
          120);
    lake(p, isle, 185, 165, 0.1, 14);
    p.water =
        p.water.subtracted(toPath(smoothRing(wobblyEllipse(p, isle, 100, 105, 0.3, 10, 0.1), 3)))
            .simplified();
    return p.water;
}

/** Ponds over the country, kept only on the dark side, whose country it marks. */
void sheothDarkPonds(Plan &p, const QPainterPath &river)
{
    const double w = p.w, h = p.h;
    marshPonds(p, 30, 10, 26, 0.9);
    Poly east;
    for (double y = -10; y <= h + 10; y += 20)
        east.push_back({w * 0.62 + 40 * gradientNoise(y / 300.0, 1.5, p.seed), y});
    east.push_back({w + 10, h + 10});
    east.push_back({w + 10, -10.0});
    QPainterPath keep = toPath(east);
    QPainterPath west;
    west.addRect(QRectF(-10, -10, w * 0.62, h + 20));
    p.water = p.water.intersected(keep).united(river.intersected(west)).simplified();
    p.darkCountry = keep;
}

/** The bright town's wall: a rounded oblong in long runs that still give to the ground: out over
 *  the rises, in along the dips. */
Poly brightTownWall(const Plan &p, QPointF bc, double bx, double by)
{
    // Straight runs between seven angles, each run its own length and turned its own way, as a
    // wall laid out by surveyors on uneven ground: ordered, but no rounded square. Each run is
    // cut into a few pieces along its line for the towers.
    const int corners = 7;
    auto unitOf = [](std::uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); };
    std::vector<QPointF> angle;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * pi * (k + 0.3 * (unitOf(hash64(p.seed, 70 + k)) - 0.5)) / corners +
                         0.35;
        const double r = 0.93 + 0.14 * unitOf(hash64(p.seed, 90 + k));
        angle.push_back(bc + QPointF(bx * 1.04 * r * std::cos(a), by * 1.04 * r * std::sin(a)));
    }
    Poly bright;
    for (int k = 0; k < corners; ++k) {
        const QPointF a = angle[static_cast<std::size_t>(k)],
                      b = angle[static_cast<std::size_t>((k + 1) % corners)];
        for (int j = 0; j < 4; ++j)
            bright.push_back(a + (b - a) * (j / 4.0));
    }
    return bright;
}

/** The dark town's wall: lobed and wandering. */
Poly darkTownWall(Plan &p, QPointF dc)
{
    Poly dark = wobblyEllipse(p, dc, p.w * 0.23, p.h * 0.23, 0.4, 26, 0.1);
    for (QPointF &q : dark) {
        const QPointF d = q - dc;
        const double a = std::atan2(d.y(), d.x());
        q = dc + d * (1 + 0.1 * std::cos(3 * a + 1.1) + 0.06 * std::cos(5 * a + 0.4));
    }
    return dark;
}

/** The bright town's wards on a grid, the dark town's from a spiral, each half in four regions
 *  from north to south. */
void sheothWards(Plan &p, const Poly &bright, QPointF bc, double bx, double by, const Poly &dark,
                 QPointF dc)
{
    const double w = p.w, h = p.h;
    std::vector<QPointF> seeds;
    for (double y = bc.y() - by + 70; y < bc.y() + by; y += 130)
        for (double x = bc.x() - bx + 70; x < bc.x() + bx; x += 120)
            seeds.push_back({x + p.rng.range(-6, 6), y + p.rng.range(-6, 6)});
    p.boundary = bright;
    makeWards(p, seeds);
    const std::size_t brightWards = p.wards.size();
    p.boundary = dark;
    makeWards(p, spiralSeeds(p, 40, dc, w * 0.22, h * 0.22, 0.4));
    for (std::size_t i = 0; i < p.wards.size(); ++i) {
        Ward &wd = p.wards[i];
        wd.dark = i >= brightWards;
        // The dark town is crowded, but not to a solid mass: its lots are small, yet yards and
        // plots open between them here and there, so its lanes read.
        wd.lotArea = wd.dark ? 300 : 420;
        if (p.rng.chance(wd.dark ? 0.2 : 0.25))
            wd.kind = WardKind::Sparse;
        const int band = std::clamp(static_cast<int>(wd.seed.y() / (h / 4)), 0, 3);
        wd.region = (wd.dark ? 4 : 0) + band;
    }
    p.darkGround = toPath(dark);
}

/** A gate found by walking out from a town's middle; one that would open on the water stands on
 *  the shore instead. */
void gateOut(Plan &p, const Poly &town, QPointF from, QPointF dir, QPointF streetEnd,
             const Poly &road)
{
    QPointF q = from;
    for (int k = 0; k < 2000 && contains(town, q) && !p.isWater(q + unit(dir) * 14); ++k)
        q += unit(dir);
    addGateAt(p, q, dir, streetEnd, road);
}

/** Three gates of each town, the bridge road between them over the isle, and both walls. */
void sheothGatesAndWalls(Plan &p, QPointF isle, const Poly &bright, QPointF bc, QPointF bsq,
                         const Poly &dark, QPointF dc, QPointF dsq)
{
    const double w = p.w, h = p.h;
    // The bridge road: bright east gate, over the isle, to the dark west gate.
    const QPointF toIsle = unit(isle - bc), fromIsle = unit(isle - dc);
    p.boundary = bright;
    gateOut(p, bright, bc, toIsle, bsq, {isle + QPointF(-30, -20), isle});
    gateOut(p, bright, bc, {-1, 0.15}, bsq, {{-10, bc.y() + 90}});
    gateOut(p, bright, bc, {0.1, -1}, bsq, {{bc.x() + 60, -10}});
    makeWallFromBoundary(p, 80);
    const std::vector<Poly> brightWall = p.wallRuns;
    p.boundary = dark;
    gateOut(p, dark, dc, fromIsle, dsq, {isle + QPointF(30, 20), isle});
    gateOut(p, dark, dc, {1, 0.1}, dsq, {{w + 10, dc.y() - 60}});
    gateOut(p, dark, dc, {-0.2, 1}, dsq, {{dc.x() - 40, h + 10}});
    makeWallFromBoundary(p, 60);
    p.wallRuns.insert(p.wallRuns.end(), brightWall.begin(), brightWall.end());
    p.otherTowns = {bright};
}

/** The palace on the isle, a temple and a tower in each town, and the bright town's hall. */
void sheothLandmarks(Plan &p, QPointF isle, QPointF bc, QPointF dc)
{
    const double w = p.w, h = p.h;
    addCastle(p, isle, 62, 0.2);
    addTemple(p, bc + QPointF(-w * 0.1, h * 0.09), 60, 0.0);
    addTemple(p, dc + QPointF(w * 0.1, -h * 0.1), 60, pi + 0.3);
    addLandmark(p, circlePath(bc + QPointF(w * 0.12, -h * 0.12), 16),
                bc + QPointF(w * 0.12, -h * 0.12), Site::Tower, LandmarkShape::Tower);
    addLandmark(p, circlePath(dc + QPointF(-w * 0.05, h * 0.16), 16),
                dc + QPointF(-w * 0.05, h * 0.16), Site::Tower, LandmarkShape::Tower);
    addLandmark(p, hallPath(bc + QPointF(w * 0.09, h * 0.1), 56, 36, 0, true),
                bc + QPointF(w * 0.09 - 18, h * 0.1), Site::Hall, LandmarkShape::Courtyard);
}

void newSheoth(Plan &p)
{
    const double w = p.w, h = p.h;
    p.style.paper = QColor(240, 230, 206);
    p.style.roof = QColor(190, 146, 96);
    p.style.roofDark = QColor(66, 54, 62);
    p.style.accent = QColor(150, 70, 110);
    p.style.jitter = 1.6;
    p.style.water = QColor(120, 150, 150);
    // Two towns facing each other across a river: the bright one in the north-west, walled in
    // straight runs and laid out on a grid; the dark one in the south-east, sprawling and
    // crooked inside a lobed wall; the palace on a rocky isle in the river between, bridged to
    // both.
    const QPointF isle(w * 0.52, h * 0.52);
    p.centre = isle;
    p.radius = w * 0.45;
    sheothDarkPonds(p, sheothRiver(p, isle));
    finishWater(p);
    p.cartoucheCorner = 1;
    p.compassCorner = 2;
    layoutDecorations(p);

    const QPointF bc(w * 0.24, h * 0.27);
    const double bx = w * 0.19, by = h * 0.19;
    const Poly bright = brightTownWall(p, bc, bx, by);
    const QPointF dc(w * 0.75, h * 0.71);
    const Poly dark = darkTownWall(p, dc);
    sheothWards(p, bright, bc, bx, by, dark, dc);
    const QPointF bsq = bc + QPointF(10, 0);
    makeOpen(p, wardNear(p, bsq), Site::Square, true);
    const QPointF dsq = dc + QPointF(-30, 20);
    makeOpen(p, wardNear(p, dsq), Site::Market, true);
    sheothGatesAndWalls(p, isle, bright, bc, bsq, dark, dc, dsq);
    sheothLandmarks(p, isle, bc, dc);
    fillLots(p);
    addSuburbs(p, 180, 0.5);
    makePatches(p, 110, [&](QPointF q, Rng &rng) {
        if (p.isWater(q) || contains(bright, q) || contains(dark, q))
            return Land::None;
        const double r = rng.uniform();
        if (!p.darkCountry.contains(q))
            return r < 0.35   ? Land::Garden
                   : r < 0.65 ? Land::Orchard
                   : r < 0.85 ? Land::Field
                              : Land::Forest;
        return r < 0.45 ? Land::Marsh : r < 0.8 ? Land::Jungle : Land::Rock;
    });
    choosePlaces(p, 32);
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
    addTemple(p, {w * 0.6, h * 0.4}, 44, 0.1);
    fillLots(p);
    addSuburbs(p, 150, 0.5);
    makePatches(p, 110, [&](QPointF c, Rng &rng) { return countryside(p, c, rng, 0.25); });
    choosePlaces(p, 24);
}

/** Degrees between two compass bearings, 0..180. */
double bearingGap(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

double bearingTo(QPointF from, QPointF to)
{
    return std::fmod(std::atan2(to.x() - from.x(), from.y() - to.y()) * 180 / pi + 360.0, 360.0);
}

/** The plan keeps the water its record says the world map shows about the town, on the same
 *  side: the world's generator checks its side against the same record. */
void checkWaterside(const Plan &p, const CityRecord &r)
{
    auto fail = [&](const char *what, double bearing) {
        std::fprintf(stderr, "city plan %d (%s): %s (at bearing %.0f, its record says %.0f)\n",
                     p.index, qPrintable(p.title), what, bearing, double(r.side));
        std::abort();
    };
    constexpr double tolerance = 60;
    switch (r.water) {
    case Waterside::None:
        break;
    case Waterside::Bay:
    case Waterside::Lake:
    case Waterside::RiverBy:
    case Waterside::Estuary: {
        // Where the plan's open water lies, taken as a whole.
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 4; y < p.h; y += 8)
            for (int x = 4; x < p.w; x += 8)
                if (p.isWater(x, y)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        if (n == 0)
            fail("no water on the plan", -1);
        const double b = bearingTo(p.centre, QPointF(sx / n, sy / n));
        if (r.side >= 0 && bearingGap(b, r.side) > tolerance)
            fail("its water lies on the other side", b);
        break;
    }
    case Waterside::River: {
        bool through = false;
        const QRectF box = toPath(p.boundary).boundingRect();
        for (double y = box.top(); y < box.bottom() && !through; y += 6)
            for (double x = box.left(); x < box.right() && !through; x += 6)
                through = p.isWater(x, y) && contains(p.boundary, QPointF(x, y));
        if (!through)
            fail("no river runs through the town", -1);
        break;
    }
    case Waterside::LakeIsle: {
        if (r.side < 0)
            break;
        // The bridge: where the roads out of the town cross the water.
        double sx = 0, sy = 0;
        int n = 0;
        for (const Street &road : p.roads)
            for (std::size_t k = 0; k + 1 < road.line.size(); ++k)
                for (double f = 0; f < 1; f += 0.25) {
                    const QPointF q = road.line[k] + (road.line[k + 1] - road.line[k]) * f;
                    if (p.isWater(q)) {
                        sx += q.x();
                        sy += q.y();
                        ++n;
                    }
                }
        if (n == 0)
            fail("no bridge over the water", -1);
        const double b = bearingTo(p.centre, QPointF(sx / n, sy / n));
        if (bearingGap(b, r.side) > tolerance)
            fail("its bridge leaves on the other side", b);
        break;
    }
    }
}

} // namespace

MapOut makeCity(int cityIndex)
{
    const MapPicture &o = cityPicture(cityIndex);
    const City &m = cities().at(static_cast<std::size_t>(cityIndex));
    Plan p;
    p.index = cityIndex;
    p.w = o.width;
    p.h = o.height;
    p.seed = hash64(0xC17E5, static_cast<std::uint64_t>(cityIndex));
    p.rng = Rng(p.seed);
    p.title = QString::fromUtf8(m.caption.data(), static_cast<qsizetype>(m.caption.size()));
    const CityRecord &record = cityRecord(cityIndex);
    p.subtitle = QString::fromLatin1(record.subtitle);
    p.waterName = QString::fromLatin1(record.waterName);
    p.fields = record.fields;
    switch (cityIndex) {
    case 0:
        anvil(p);
        break;
    case 1:
        bravil(p);
        break;
    case 2:
        bruma(p);
        break;
    case 3:
        chorrol(p);
        break;
    case 4:
        cheydinhal(p);
        break;
    case 5:
        leyawiin(p);
        break;
    case 6:
        skingrad(p);
        break;
    case 7:
        imperialCity(p);
        break;
    case 8:
        waterfront(p);
        break;
    case 9:
        prison(p);
        break;
    case 10:
        university(p);
        break;
    case 11:
        newSheoth(p);
        break;
    default:
        generic(p);
        break;
    }
    checkWaterside(p, record);
    MapOut out;
    out.picture = paper(p.w, p.h, p.style.paper, 100 + static_cast<std::uint64_t>(cityIndex));
    drawPlan(p, out.picture);
    for (PlanPlace &pp : p.places) {
        pp.place.rodzaj = m.code;
        out.places.push_back(pp.place);
    }
    out.words = {p.cartouche, p.compass, p.scaleBar};
    if (!p.waterNameAt.isNull())
        out.words.push_back(p.waterNameAt);
    return out;
}

} // namespace atlas
