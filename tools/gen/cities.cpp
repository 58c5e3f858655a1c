// The twelve city plans: each sets its ground, water and landmarks, then the shared steps in
// city_build.cpp lay out wards and lots, and city_draw.cpp inks the sheet.
#include "city_build.h"
#include "paper.h"

#include "categories.h"

namespace atlas {

namespace {

// The inputs of town(). Callers fill it by position, so the order of the fields matters: {{w *
// 0.5, h * 0.42}, w * 0.3, h * 0.34, 0, 20, 0.07, 34} means no rotation, 20 wall vertices, noise
// 0.07 and 34 wards, and leaves sparseFrom at 0.82.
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
    // Centre and radius are written into the plan because gateTo(), addWard(), marshPonds() and
    // the countryside choosers measure from them. The radius is the longer half axis, and it
    // replaces any radius a city set earlier for its rivers, ponds or heights.
    p.centre = t.c;
    p.radius = std::max(t.rx, t.ry);
    p.boundary = wobblyEllipse(p, t.c, t.rx, t.ry, t.rotation, t.wallVertices, t.noise);
    // No town grows as a circle: the wall swells in two or three lobes where the town spread,
    // and on a hill it keeps to the high ground, bulging out along the spurs.
    {
        // The two random phases turn the two-lobed and the three-lobed swelling independently, so
        // the lobes fall in different places from plan to plan.
        const double a2 = p.rng.range(0, 2 * pi), a3 = p.rng.range(0, 2 * pi);
        // The bounds start inverted, so the first height read sets both. Without a height function
        // they stay inverted and every entry of ground stays 0.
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
            // The two waves together reach at most 0.17 either way, and the ground adds at most
            // 0.08. The clamp below is lopsided: on flat ground a peak of 0.17 is cut to 0.16 and
            // moves a vertex at 200 out to 232, while a trough of -0.17 is cut to -0.06 and moves
            // it in only to 188.
            double f = 0.1 * std::cos(2 * a + a2) + 0.07 * std::cos(3 * a + a3);
            // Needs hi above lo, as a boundary on level ground would otherwise divide by zero. The
            // lowest vertex gets -0.08 and the highest +0.08.
            if (p.height && hi > lo)
                f += 0.16 * ((ground[k] - lo) / (hi - lo) - 0.5);
            p.boundary[k] = t.c + d * (1 + std::clamp(f, -0.06, 0.16));
        }
    }
    // The wards come after the swelling, when the boundary has its final shape. The seeds still
    // fill the plain ellipse, to 0.96 of its radii, and not the lobes.
    makeWards(p, spiralSeeds(p, t.wards, t.c, t.rx * 0.96, t.ry * 0.96, t.rotation));
    for (Ward &w : p.wards) {
        const QPointF d = w.seed - t.c;
        // Each axis is scaled by its own radius, so in an unrotated ellipse r is 1 on the rim
        // whatever its proportions. With radii 200 and 100, a seed 100 across and 75 down has r =
        // 0.90, beyond 0.82, and its ward becomes sparse.
        const double r = std::hypot(d.x() / t.rx, d.y() / t.ry);
        if (r > t.sparseFrom)
            w.kind = WardKind::Sparse;
    }
}

/** The point where a ray from the centre leaves the picture, pulled in a little. */
QPointF edgePoint(const Plan &p, double angle)
{
    // Finds how far the ray runs to each side of the sheet it heads for and takes the nearest. The
    // sides are taken 5 units further out, so a road drawn to this point runs off the paper. From
    // (500, 400) on a 1000 by 800 sheet, angle 0 gives (1005, 400). The 1e-9 tests skip sides that
    // the ray runs parallel to, which would divide by almost zero.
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
    // The gate itself stays at angle; only the road outside turns. With bend 0.1 the middle point,
    // at 1.35 radii, is turned by 0.04 and the far point by the full 0.1, so the road curves away
    // gradually. p.centre and p.radius must be set before, which town() does.
    const QPointF far = edgePoint(p, angle + bend);
    const QPointF mid = p.centre + polar(p.radius * 1.35, angle + bend * 0.4);
    addGate(p, angle, square, {mid, far});
}

// A bell curve for shaping coasts: 1 at the centre, about 0.37 one width away and 0.02 at two
// widths, so several bumps can be added up with little effect on each other. The width must not be
// 0.
double smoothBump(double x, double centre, double width)
{
    const double t = (x - centre) / width;
    return std::exp(-t * t);
}

/** Sea below a coast line y = coast(x). */
void seaBelow(Plan &p, const std::function<double(double)> &coast)
{
    // Samples the coast every 4 units and closes the shape along the bottom. It reaches 10 units
    // past the sheet, so that its straight sides and bottom stay out of the picture. Y grows
    // downwards, so a smaller coast(x) brings the sea further up. The result joins any water
    // already there.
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
    // The points give the middle of the river, and the stroker widens the line into a band of the
    // full width. The flat caps end the band right at the first and last points, so a river that
    // should leave the sheet needs its ends outside it, such as y = -20 and h + 20.
    const Poly line = smoothLine(through, 8);
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::FlatCap);
    s.setJoinStyle(Qt::RoundJoin);
    p.water = p.water.united(s.createStroke(toOpenPath(line))).simplified();
}

// Adds a wobbly ellipse with half axes rx and ry to the water, its corners rounded by
// smoothRing(). The outline draws on the plan's random numbers, so adding or moving a call also
// changes what is drawn after it.
void lake(Plan &p, QPointF c, double rx, double ry, double noise, int vertices = 24)
{
    p.water = p.water.united(toPath(smoothRing(wobblyEllipse(p, c, rx, ry, 0, vertices, noise), 4)))
                  .simplified();
}

/** A ship's hull centred at c, bow towards angle. */
QPainterPath hullPath(QPointF c, double len, double wid, double angle)
{
    // u points to the bow and v across the hull. The sides run straight until one hull width
    // before the tip, and two curves then close the bow. A hull 40 long and 10 wide has sides from
    // -20 to +10 along u and its tip at +20. The length must stay well above the width, or the bow
    // would start behind the stern.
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
    // Tries random spots, and gives up after a limit of 40 tries for each ship still to place: 240
    // for six ships, 200 once one is down. A narrow or crowded area may therefore get fewer ships
    // than asked for, or none.
    for (int tries = 0; count > 0 && tries < count * 40; ++tries) {
        const QPointF c(p.rng.range(area.left(), area.right()),
                        p.rng.range(area.top(), area.bottom()));
        bool open = p.isWater(c) && !p.isReserved(c, 40);
        // The longest hull reaches 26 units from its middle, so eight wet points at 36 around it
        // keep every ship off the shore at any heading.
        for (int k = 0; k < 8 && open; ++k)
            open = p.isWater(c + polar(36, k * pi / 4));
        // Earlier ships are landmarks too, so this also spaces the ships: two hulls of the
        // greatest length, 52, cannot touch when their middles are over 60 apart. Piers must be
        // added before this call to be avoided.
        for (const Landmark &l : p.landmarks)
            open = open && distance(l.at, c) > 60;
        if (!open)
            continue;
        // Ships lie within 0.6 radians of level, half of them facing the other way.
        const double ang = p.rng.range(-0.6, 0.6) + (p.rng.chance(0.5) ? 0 : pi);
        const double len = p.rng.range(30, 52);
        addLandmark(p, hullPath(c, len, len * 0.3, ang), c, Site::Quay, LandmarkShape::Ship, false);
        // Relies on addLandmark() putting the new entry last; nothing may be added to p.landmarks
        // between the two lines.
        p.landmarks.back().angle = ang;
        --count;
    }
}

/** Piers reaching from the shore into water, with a boat beside some. */
void piers(Plan &p, QPointF from, QPointF to, int count, double reach, QPointF seaward)
{
    for (int i = 0; i < count; ++i) {
        // Takes the middle of each of count equal parts of the line, so no pier stands at an end:
        // six piers start at 1/12, 3/12 and so on up to 11/12.
        QPointF q = lerp(from, to, (i + 0.5) / count);
        // Walk seaward to the shore.
        int guard = 0;
        // The length of seaward is the step, so {0, 1.5} searches up to 600 units. The start line
        // must lie on land: a point already in water stops at once and would leave the pier
        // detached from the shore. If the steps run out, the pier is left out.
        while (!p.water.contains(q) && guard++ < 400)
            q += seaward;
        if (guard >= 400)
            continue;
        const double ang = std::atan2(seaward.y(), seaward.x());
        const double len = reach * p.rng.range(0.7, 1.1);
        // Sets the landward end 6 units back on the shore, so no gap shows between pier and land.
        // A pier 56 long has its middle 22 units out and runs from -6 to 50.
        const QPointF c = q + unit(seaward) * (len / 2 - 6);
        addLandmark(p, toPath(orientedRect(c, len, 7, ang)), c, Site::Quay, LandmarkShape::Pier,
                    false);
        if (p.rng.chance(0.7)) {
            // The boat's middle is 14 units from the pier's. With half widths of 3.5 and 5, that
            // leaves 5.5 units of water between them.
            const QPointF side = perpendicular(unit(seaward)) * (p.rng.chance(0.5) ? 14.0 : -14.0);
            const QPointF sc = c + side + unit(seaward) * p.rng.range(-4, 8);
            const double L = p.rng.range(26, 40);
            const QPainterPath hull = hullPath(sc, L, 10, ang + (p.rng.chance(0.5) ? pi : 0));
            // The whole bounding box has to be in water, which is stricter than testing the hull.
            // Beside a ragged shore the boat is dropped, and the pier stays without one.
            if (p.water.contains(hull.boundingRect())) {
                addLandmark(p, hull, sc, Site::Quay, LandmarkShape::Ship, false);
                p.landmarks.back().angle = ang;
            }
        }
    }
}

// Chooses the land use around a town: nothing in water or within 1.05 radii, then woods by smooth
// noise, so that they form connected patches, then a random choice of farmland. A lower forestFrom
// gives more woods.
Land countryside(const Plan &p, QPointF c, Rng &rng, double forestFrom)
{
    const double d = distance(c, p.centre) / p.radius;
    const double n = fbm(c.x() / 300.0, c.y() / 300.0, p.seed + 77, 3);
    if (d < 1.05 || p.isWater(c))
        return Land::None;
    // Woods grow likelier away from the town. With forestFrom 0.25, noise above 0.25 is needed at
    // 1.3 radii, but above 0.05 is enough at 2.1 radii.
    if (n + (d - 1.3) * 0.25 > forestFrom)
        return Land::Forest;
    // Ground that is not wooded becomes field in 65 of 100 cases, counting the last return, meadow
    // in 18 and orchard in 17.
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
    // The steps keep an order that the other plans share: all water first, then finishWater() and
    // the decorations, then wards, open spaces, gates, wall and landmarks. fillLots() comes only
    // when those are in place, and choosePlaces() is last.
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    // The coast lies at about 0.74 h. Near 0.55 w the first bump lifts it to about 0.48 h, a bay
    // that cuts into the town. At 0.76 w a very narrow bump pushes it down to about 0.94 h, a thin
    // spit of land. The noise adds a ripple.
    seaBelow(p, [&](double x) {
        return h * 0.74 - h * 0.26 * smoothBump(x, w * 0.55, w * 0.1) +
               h * 0.2 * smoothBump(x, w * 0.76, w * 0.016) +
               h * 0.05 * smoothBump(x, w * 0.28, w * 0.06) + h * 0.025 * fbm(x / 120.0, 0.5, s, 3);
    });
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 2;
    layoutDecorations(p);
    town(p, {{w * 0.5, h * 0.42}, w * 0.3, h * 0.34, 0, 20, 0.07, 34});
    const QPointF sq = p.centre;
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, {w * 0.4, h * 0.52}), Site::Market, true);
    // Angles run clockwise on the sheet, since y grows downwards: -pi / 2 is the top, 0 the right
    // and pi the left. The three gates face up, left and right; the bay side gets none.
    gateTo(p, -pi / 2, sq, 0.1);
    gateTo(p, pi * 0.98, sq);
    gateTo(p, 0.05, sq);
    makeWallFromBoundary(p, 70);
    const double lx = w * 0.76;
    // Walks down the spit in steps of 2 until there is water 20 units ahead, so the tower of
    // radius 9 stands just short of the tip wherever the noise puts it. The start must be on land.
    // The walk ends because the sea continues to below the sheet.
    double ly = h * 0.6;
    while (!p.water.contains(QPointF(lx, ly + 20)))
        ly += 2;
    addLandmark(p, circlePath({lx, ly}, 9), {lx, ly}, Site::Tower, LandmarkShape::Tower);
    // Filled by hand rather than through addCastle(), as the region is fixed at 4 here and not
    // taken from the nearest ward. All fields are set before the next landmark is added, since
    // growing the list may move its entries and leave the reference dangling.
    Landmark &castle = p.landmarks.emplace_back();
    castle.path = castlePath({w * 0.31, h * 0.55}, 34, 0.3, p.rng);
    castle.at = {w * 0.31, h * 0.55};
    castle.site = Site::Castle;
    castle.shape = LandmarkShape::Castle;
    castle.region = 4;
    castle.angle = 0.3;
    addLandmark(p, templePath({w * 0.6, h * 0.24}, 48, 0.1), {w * 0.6, h * 0.24}, Site::Temple,
                LandmarkShape::Building);
    // The landmark's point is 14 units left of the hall's middle, so that it falls towards the end
    // of the building and not in the centre of the courtyard. Other courtyard halls shift their
    // points in the same way.
    addLandmark(p, hallPath({w * 0.66, h * 0.42}, 40, 28, -0.2, true), {w * 0.66 - 14, h * 0.42},
                Site::Guild, LandmarkShape::Courtyard);
    // The line at 0.4 h lies above the bay, and piers() walks each start down from it to the
    // actual shore.
    piers(p, {w * 0.45, h * 0.4}, {w * 0.66, h * 0.4}, 6, 56, {0, 1.5});
    shipsAtAnchor(p, 6, QRectF(w * 0.2, h * 0.78, w * 0.7, h * 0.14));
    fillLots(p);
    addSuburbs(p, 180, 0.6);
    makePatches(p, 110, [&](QPointF c, Rng &rng) { return countryside(p, c, rng, 0.25); });
    choosePlaces(p, 26);
}

void addCastle(Plan &p, QPointF at, double size, double angle)
{
    // Unlike a plain addLandmark() call this keeps the angle and takes the region of the nearest
    // ward, so the wards must exist by now. If wardNear() finds none and returns a negative
    // number, the region is 0.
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

/** Small ponds scattered over the marshes outside the town. */
void marshPonds(Plan &p, int count, double minR, double maxR, double awayFrom)
{
    // count is the number of tries, not of ponds: spots closer to the centre than awayFrom radii
    // are skipped. p.centre and p.radius must therefore be set before the call, even where the
    // town itself is made later.
    for (int i = 0; i < count; ++i) {
        const QPointF c(p.rng.range(30, p.w - 30), p.rng.range(30, p.h - 30));
        if (distance(c, p.centre) < p.radius * awayFrom)
            continue;
        const double r = p.rng.range(minR, maxR);
        p.water = p.water.united(toPath(smoothRing(
            wobblyEllipse(p, c, r * p.rng.range(1, 1.8), r, p.rng.range(0, pi), 8, 0.25), 3)));
    }
    // Overlapping ponds are merged once at the end, not after each one.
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
    // Set ahead of town() because marshPonds() needs them to keep its ponds away from the town.
    // town() later works out the radius again from the two half axes.
    p.centre = {w * 0.5, h * 0.52};
    p.radius = w * 0.27;
    river(p,
          {{w * 0.36, -20},
           {w * 0.44, h * 0.28},
           {w * 0.5, h * 0.55},
           {w * 0.6, h * 0.8},
           {w * 0.64, h + 20}},
          46);
    // This arm leaves the main river near its second point and rejoins it near (0.6 w, 0.8 h), and
    // the next one does the same on the west side. Their ends must stay on the main river, or the
    // islands between them would join the land around. All three have to come before
    // finishWater().
    river(p, {{w * 0.44, h * 0.27}, {w * 0.6, h * 0.4}, {w * 0.63, h * 0.6}, {w * 0.58, h * 0.78}},
          28);
    river(p,
          {{w * 0.46, h * 0.38},
           {w * 0.37, h * 0.55},
           {w * 0.42, h * 0.72},
           {w * 0.52, h * 0.75},
           {w * 0.6, h * 0.745}},
          22);
    marshPonds(p, 70, 8, 22, 1.15);
    finishWater(p);
    p.cartoucheCorner = 1;
    p.compassCorner = 2;
    layoutDecorations(p);
    town(p, {p.centre, w * 0.27, h * 0.35, 0.2, 16, 0.12, 34});
    // The channels run right through the town, so the wished spots go through landNear() first. It
    // depends on the water and must come after the rivers and ponds.
    const QPointF sq = landNear(p, {w * 0.53, h * 0.5}, 30);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, landNear(p, {w * 0.36, h * 0.42}, 30)), Site::Market, true);
    gateTo(p, -pi * 0.4, sq, -0.15);
    gateTo(p, pi * 0.58, sq);
    gateTo(p, 0.1, sq);
    gateTo(p, pi, sq);
    makeWallFromBoundary(p, 90);
    addCastle(p, landNear(p, {w * 0.56, h * 0.62}, 42), 30, 0.5);
    addTemple(p, landNear(p, {w * 0.66, h * 0.3}, 30), 44, -0.3);
    // The outline and the landmark's point come from two calls with the same arguments. Change
    // both together, or the point will no longer match the building.
    addLandmark(p, hallPath(landNear(p, {w * 0.4, h * 0.62}, 24), 34, 24, 0.4, false),
                landNear(p, {w * 0.4, h * 0.62}, 24), Site::Guild, LandmarkShape::Building);
    fillLots(p);
    addSuburbs(p, 160, 0.55);
    makePatches(p, 100, [&](QPointF c, Rng &rng) {
        const double d = distance(c, p.centre) / p.radius;
        if (d < 1.05 || p.isWater(c))
            return Land::None;
        // One draw is split by rising limits: 55 in 100 marsh, 17 meadow, 16 forest and 12 field.
        // The limits are running totals, so a changed share moves those after it.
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
    // Provisional, as town() sets the radius from its own half axes. The centre above is the one
    // that the height function copies.
    p.radius = w * 0.3;
    const double axis = -0.62;
    // Unit vectors of the town's own axes. The angle is negative and y grows downwards, so along
    // points up to the right, and across, a quarter turn on, points down to the right. Adding
    // across moves a building below the street, subtracting it above.
    const QPointF along = polar(1, axis), across = polar(1, axis + pi / 2);
    const std::uint64_t s = p.seed;
    // Has to be set before town(), which reads the heights to shape the wall. Everything is
    // captured by value because the function is kept in the plan and is still there after bruma()
    // has returned; references to its locals would dangle.
    p.height = [s, c = p.centre, along, across](double x, double y) {
        const QPointF d(x - c.x(), y - c.y());
        const double a = d.x() * along.x() + d.y() * along.y();
        const double b = d.x() * across.x() + d.y() * across.y();
        // Distance in the town's own axes, stretched along the street. The ground is level, but
        // for noise, up to r = 0.45, about 236 units along and 172 across, and climbs beyond. At
        // 300 units across, r is 0.79 and the height 0.54, just under the limit for rock used
        // further down.
        const double r = std::hypot(a / 1.25, b * 1.1) / 420.0;
        return std::max(0.0, r - 0.45) * 1.6 + 0.35 * fbm(x / 260.0, y / 260.0, s, 4);
    };
    p.contourStep = 0.07;
    lake(p, {w * 0.78, h * 0.15}, 70, 44, 0.2);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 3;
    layoutDecorations(p);
    town(p, {p.centre, w * 0.40, h * 0.15, axis, 22, 0.09, 26});
    const QPointF sq = p.centre;
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    // The first two gates sit at the two ends of the long axis, and the third opens on the lower
    // side.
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
        // Land use follows the same heights that shape the wall: rock above 0.55, forest above
        // 0.3. Lower down, 35 in 100 patches are forest, 39 meadow and 26 field.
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
    p.style.roof = QColor(142, 96, 72);
    p.style.meadow = QColor(160, 184, 110);
    lake(p, {w * 0.86, h * 0.72}, 60, 40, 0.2);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 3;
    layoutDecorations(p);
    // The town keeps to the west of its tree; the woods and the lake have the east.
    town(p, {{w * 0.37, h * 0.53}, w * 0.23, h * 0.29, 0.45, 22, 0.1, 38});
    const QPointF c = p.centre;
    // The central ward is emptied and the green added by hand, since makeOpen() would use the
    // ward's own shape and not this round one. The ward index is used directly, so town() must
    // have made wards before.
    p.wards[static_cast<std::size_t>(wardNear(p, c))].kind = WardKind::Empty;
    OpenSpace g;
    g.shape = smoothRing(wobblyEllipse(p, c, 125, 105, 0.3, 10, 0.08), 3);
    g.site = Site::Square;
    g.paved = false;
    g.hasAt = true;
    // Below the tree: its crown, of radius 58 around a point 12 above the centre, ends 46 below
    // the centre, and the green reaches about 105.
    g.at = c + QPointF(0, 80);
    p.opens.push_back(g);
    const QPointF treeAt = c + QPointF(0, -12);
    addLandmark(p, circlePath(treeAt, 58), treeAt, Site::Garden, LandmarkShape::Tree);
    makeOpen(p, wardNear(p, c + QPointF(w * 0.08, h * 0.13)), Site::Market, true);
    gateTo(p, -pi / 2, c, 0.2);
    gateTo(p, 0, c);
    gateTo(p, pi / 2, c, -0.2);
    gateTo(p, pi, c);
    makeWallFromBoundary(p, 72);
    addCastle(p, c + QPointF(-w * 0.11, -h * 0.2), 40, 0.6);
    addTemple(p, c + QPointF(w * 0.12, -h * 0.08), 50, 0.05);
    addLandmark(p, hallPath(c + QPointF(-w * 0.12, h * 0.14), 48, 30, -0.3, true),
                c + QPointF(-w * 0.12 - 16, h * 0.14), Site::Guild, LandmarkShape::Courtyard);
    fillLots(p);
    addSuburbs(p, 190, 0.55);
    makePatches(p, 115, [&](QPointF q, Rng &rng) {
        // The upper two fifths of the sheet use a limit of 0, the rest 0.3, so the woods gather in
        // the north.
        return countryside(p, q, rng, q.y() < h * 0.4 ? 0.0 : 0.3);
    });
    choosePlaces(p, 27);
}

void cheydinhal(Plan &p)
{
    const double w = p.w, h = p.h;
    p.style.roof = QColor(100, 98, 104);
    p.style.accent = QColor(132, 78, 64);
    // Set here although town() sets them again, so that the plan has its centre and radius while
    // the water and the decorations are laid out.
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
    // The river runs close to the centre, so the square is placed on the west bank instead and the
    // market on the east one. The gates take sq and not p.centre as the end of their streets.
    const QPointF sq = landNear(p, {w * 0.42, h * 0.5}, 30);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, landNear(p, {w * 0.66, h * 0.42}, 30)), Site::Market, true);
    gateTo(p, -pi / 2 - 0.25, sq, 0.1);
    gateTo(p, pi / 2 + 0.3, sq);
    gateTo(p, pi, sq);
    gateTo(p, 0.1, sq);
    // Ties the two banks together. The ends are put on land, but the middle point is left over the
    // river, which passes about 0.58 w at this height. The street is 1.6 times the usual width.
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
        // A limit of -0.1 east of 0.6 w turns most of that side to woods: near the town, noise
        // above -0.1 is enough there, against 0.3 in the west.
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
    p.centre = {w * 0.52, h * 0.55};
    p.radius = w * 0.28;
    // The coast is at about 0.86 h, with a shallow bay up to 0.79 h near 0.47 w. The river below
    // ends at 0.9 h inside that bay, so the two overlap and no strip of land is left across its
    // mouth.
    seaBelow(p, [&](double x) {
        return h * 0.86 - h * 0.07 * smoothBump(x, w * 0.47, w * 0.08) +
               h * 0.02 * fbm(x / 140.0, 2.5, s, 3);
    });
    river(p,
          {{w * 0.4, -20},
           {w * 0.43, h * 0.25},
           {w * 0.49, h * 0.5},
           {w * 0.45, h * 0.7},
           {w * 0.47, h * 0.9}},
          62);
    finishWater(p);
    p.cartoucheCorner = 1;
    p.compassCorner = 2;
    p.maxQuays = 4;
    layoutDecorations(p);
    // A broad town along the estuary shore.
    town(p, {p.centre, w * 0.32, h * 0.26, -0.1, 24, 0.09, 42});
    const QPointF sq = landNear(p, {w * 0.6, h * 0.5}, 30);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, landNear(p, {w * 0.58, h * 0.7}, 30)), Site::Market, true);
    gateTo(p, -pi / 2 + 0.3, sq);
    gateTo(p, 0.05, sq);
    gateTo(p, pi * 0.95, sq);
    makeWallFromBoundary(p, 80);
    // The spot lies on the west side, near the river and its 62 unit width, so it goes through
    // landNear() with a clearance of 50 for a castle of size 44.
    addCastle(p, landNear(p, {w * 0.34, h * 0.5}, 50), 44, -0.2);
    addTemple(p, {w * 0.64, h * 0.41}, 50, 0.2);
    addLandmark(p, hallPath({w * 0.68, h * 0.6}, 46, 30, 0.25, true), {w * 0.68 - 16, h * 0.6},
                Site::Guild, LandmarkShape::Courtyard);
    piers(p, {w * 0.52, h * 0.78}, {w * 0.72, h * 0.78}, 6, 50, {0, 1.5});
    shipsAtAnchor(p, 5, QRectF(w * 0.1, h * 0.88, w * 0.8, h * 0.06));
    fillLots(p);
    addSuburbs(p, 180, 0.55);
    makePatches(p, 105, [&](QPointF q, Rng &rng) {
        const double d = distance(q, p.centre) / p.radius;
        if (d < 1.05 || p.isWater(q))
            return Land::None;
        // Distance to the nearest of the left, right and top edges, as a part of 0.2 w; the bottom
        // is left out because the sea is there. Below 0.55 means within 0.11 w of an edge, 110
        // units on a sheet 1000 wide. Those strips are jungle, and so is one in ten of the other
        // patches.
        const double edge = std::min({q.x(), w - q.x(), q.y()}) / (w * 0.2);
        if (edge < 0.55 || rng.chance(0.1))
            return Land::Jungle;
        if (q.y() > h * 0.72)
            return Land::Marsh;
        return rng.chance(0.6) ? Land::Field : Land::Orchard;
    });
    choosePlaces(p, 27);
}

void skingrad(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.style.roof = QColor(160, 100, 74);
    p.style.ground = QColor(230, 214, 176);
    p.centre = {w * 0.42, h * 0.62};
    p.radius = w * 0.3;
    const QPointF crag(w * 0.72, h * 0.2);
    // Two hills: a broad one under the town, down to a third of its 0.9 at 380 units, and a steep
    // crag of 1.3 that falls as far in 110. town() reads this for the wall, so it comes first. The
    // values are copied because the function outlives this call.
    p.height = [s, c = p.centre, crag](double x, double y) {
        const double a = std::hypot(x - c.x(), y - c.y()) / 380.0;
        const double b = std::hypot(x - crag.x(), y - crag.y()) / 110.0;
        return 0.9 * std::exp(-a * a) + 1.3 * std::exp(-b * b) +
               0.15 * fbm(x / 200.0, y / 200.0, s, 3);
    };
    p.contourStep = 0.08;
    // Runs between the two hills: at the crag's 0.72 w it is at about 0.36 h, while the crag is at
    // 0.2 h and the town's centre at 0.62 h.
    river(p, {{w * 0.2, -20}, {w * 0.42, h * 0.3}, {w * 0.8, h * 0.38}, {w + 20, h * 0.36}}, 16);
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 3;
    layoutDecorations(p);
    town(p, {p.centre, w * 0.3, h * 0.22, 0.2, 18, 0.07, 26});
    const QPointF sq = p.centre;
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    // Must stay the first gate. Entry 0 of both p.gates and p.roads is taken below to be this one,
    // facing the crag, when its road is replaced; with another gate in front, the wrong road would
    // lead to the castle.
    gateTo(p, -pi / 4, sq, 0);
    gateTo(p, pi, sq);
    gateTo(p, pi / 2, sq, 0.3);
    // The road to the castle ends at the castle rather than the sheet's edge.
    p.roads[0].line = smoothLine(
        {p.gates[0].at, p.gates[0].at + QPointF(60, -80), crag + QPointF(-20, 60), crag}, 8);
    makeWallFromBoundary(p, 60);
    addCastle(p, crag, 48, 0.4);
    addTemple(p, p.centre + QPointF(w * 0.14, -h * 0.06), 44, 0.2);
    addLandmark(p, hallPath(p.centre + QPointF(-w * 0.12, h * 0.08), 40, 26, 0.2, true),
                p.centre + QPointF(-w * 0.12 - 14, h * 0.08), Site::Hall, LandmarkShape::Courtyard);
    addLandmark(p, circlePath(crag + QPointF(-70, 95), 8), crag + QPointF(-70, 95), Site::Tower,
                LandmarkShape::Tower);
    fillLots(p);
    addSuburbs(p, 150, 0.5);
    makePatches(p, 90, [&](QPointF q, Rng &rng) {
        const double d = distance(q, p.centre) / p.radius;
        if (d < 1.05 || p.isWater(q))
            return Land::None;
        // Tested before the other choices, so the crag stays bare rock even where the northern
        // woods would reach it.
        if (distance(q, crag) < 150)
            return Land::Rock;
        if (q.y() < h * 0.12 && rng.chance(0.7))
            return Land::Forest;
        // Two draws: 65 in 100 vineyard, and the rest shared evenly between orchard and field.
        return rng.chance(0.65) ? Land::Vineyard : rng.chance(0.5) ? Land::Orchard : Land::Field;
    });
    choosePlaces(p, 24);
}

/** A ring sector between radii and angles, moved back by half a street on every side. */
Poly annularSector(QPointF c, double r0, double r1, double a0, double a1, double gap)
{
    Poly s;
    const double g = gap / 2;
    auto arc = [&](double r, bool forward) {
        // The sides are moved by a length, so the angle taken off depends on the radius. For a gap
        // of 10, the 5 units are 0.05 radians at radius 100 and 0.025 at 200. The street between
        // two sectors then has the same width all along and not a wedge shape.
        const double b0 = a0 + g / r, b1 = a1 - g / r;
        // One point for about every 22 units of arc, and at least two steps, so that short inner
        // arcs still curve.
        const int n = std::max(2, static_cast<int>((b1 - b0) * r / 22));
        for (int i = 0; i <= n; ++i) {
            const double t = forward ? static_cast<double>(i) / n : 1 - static_cast<double>(i) / n;
            s.push_back(c + polar(r, b0 + (b1 - b0) * t));
        }
    };
    // The outer arc runs forward and the inner one back, which makes one ring that does not cross
    // itself.
    arc(r1 - g, true);
    arc(r0 + g, false);
    return s;
}

// The first point is not repeated at the end. That suits closed outlines, but a street made from
// this ring must add its first point again or it shows a break.
Poly circleRing(QPointF c, double r, int n)
{
    Poly ring;
    for (int i = 0; i < n; ++i)
        ring.push_back(c + polar(r, 2 * pi * i / n));
    return ring;
}

// Adds a ward with a ready-made outline, where makeWards() works from seeds. The region is the
// eighth of the circle in which the middle of the block lies, so p.centre must be set before.
void addWard(Plan &p, const Poly &block, WardKind kind)
{
    Ward w;
    w.block = block;
    w.seed = centroid(block);
    const QPointF d = w.seed - p.centre;
    // Maps the angle from -pi..pi to 0..8; the mask turns the 8 at exactly pi into 0. A block at
    // 22.5 degrees gives 4.5, region 4, and one at 202.5 degrees, which is -157.5, gives 0.5,
    // region 0.
    w.region = static_cast<int>(std::floor((std::atan2(d.y(), d.x()) + pi) / (2 * pi) * 8)) & 7;
    w.kind = kind;
    p.wards.push_back(w);
}

void imperialCity(Plan &p)
{
    const double w = p.w, h = p.h;
    const QPointF c(w * 0.5, h * 0.5);
    p.centre = c;
    // The radius of the round wall. Streets, wards and buildings below are all placed as parts of
    // it, so changing it scales the layout, though not the buildings, whose sizes are fixed.
    const double R = w * 0.355;
    p.radius = R;
    p.wallWidth = 9;
    p.lotArea = 300;
    p.style.water = QColor(132, 166, 176);
    p.style.roof = QColor(120, 100, 86);
    p.style.accent = QColor(150, 92, 70);
    QPainterPath lakeArea;
    // The water is made by taking land away: the whole sheet with a margin of 20, less the island,
    // less the mainland shore.
    lakeArea.addRect(QRectF(-20, -20, w + 40, h + 40));
    const Poly island = smoothRing(wobblyEllipse(p, c, w * 0.43, h * 0.43, 0, 36, 0.035), 3);
    lakeArea = lakeArea.subtracted(toPath(island));
    Poly shore;
    // The mainland fills the lower left. Going up the sheet its edge draws back from about 330 at
    // the bottom to about 70 at 0.35 h, apart from the noise. The loop stops at that height, so
    // the base of the power never turns negative.
    for (double y = h + 20; y >= h * 0.35; y -= 20)
        shore.push_back({70 + 50 * fbm(y / 150.0, 3.3, p.seed, 3) +
                             260 * std::pow((y - h * 0.35) / (h * 0.65), 3),
                         y});
    shore.push_back({-20, h * 0.35});
    shore.push_back({-20, h + 20});
    lakeArea = lakeArea.subtracted(toPath(shore));
    p.water = lakeArea.simplified();
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 1;
    layoutDecorations(p);

    p.boundary = circleRing(c, R, 64);
    // Three circles divide the city: the central garden, the street between inner and outer wards,
    // and an outer limit 8 units inside the wall line.
    const double ring = 0.58 * R, inner = 0.18 * R, edge = R - 8;
    const double street = 10;
    // Each eighth adds exactly three wards: the inner one, then the two halves of the outer one.
    // wardOf() finds them as k * 3 + part, and the market uses ward 0, so neither this order nor
    // p.wards being empty before may change.
    for (int k = 0; k < 8; ++k) {
        const double a0 = k * pi / 4, a1 = (k + 1) * pi / 4, m = (a0 + a1) / 2;
        addWard(p, annularSector(c, inner + 6, ring, a0, a1, street), WardKind::Dense);
        addWard(p, annularSector(c, ring, edge, a0, m, street * 0.8), WardKind::Dense);
        addWard(p, annularSector(c, ring, edge, m, a1, street * 0.8), WardKind::Dense);
    }
    for (int k = 0; k < 8; ++k) {
        Street s;
        s.line = {c + polar(inner, k * pi / 4), c + polar(R, k * pi / 4)};
        s.width = street;
        p.streets.push_back(s);
    }
    for (double r : {ring, inner}) {
        Street s;
        s.line = circleRing(c, r, 90);
        // Closes the circle, which circleRing() leaves open.
        s.line.push_back(s.line.front());
        s.width = street;
        p.streets.push_back(s);
    }
    // The gates: the west one carries the long bridge to the mainland, the others lead down to
    // landing stages on the island's shore.
    for (int k = 0; k < 4; ++k) {
        // k = 2 is the angle pi, the left side. Its road goes on to x = -10, while the others stop
        // at 0.41 w, between the wall at 0.355 w and the shore at about 0.43 w.
        const double a = k * pi / 2;
        Poly out;
        if (k == 2)
            out = {c + polar(R * 1.12, a + 0.03), {-10, c.y() + 60}};
        else
            out = {c + polar(w * 0.41, a)};
        addGate(p, a, c + polar(inner, a), out);
    }
    // Drops the street that each addGate() call added, since the radial streets already run from
    // the centre to the four gates. The 4 must match the number of gates above, and no other
    // street may be added in between.
    p.streets.resize(p.streets.size() - 4);
    makeWallFromBoundary(p, 58);

    // The tower at the heart in its garden.
    OpenSpace garden;
    // Stops 6 units inside the circle street, which takes 5 units on this side of its middle line.
    garden.shape = circleRing(c, inner - 6, 48);
    garden.site = Site::Garden;
    garden.paved = false;
    garden.hasAt = true;
    garden.at = c + polar(inner * 0.7, pi * 0.75);
    p.opens.push_back(garden);
    QPainterPath tower = circlePath(c, 42);
    // Eight small blocks round the tower. Each is 14 deep at radius 44, so it runs from 37 to 51
    // and overlaps the tower of radius 42; uniting them gives one outline with projections.
    for (int k = 0; k < 8; ++k)
        tower = tower.united(
            toPath(orientedRect(c + polar(44, k * pi / 4 + pi / 8), 14, 10, k * pi / 4 + pi / 8)));
    addLandmark(p, tower.simplified(), c, Site::Tower, LandmarkShape::Tower);
    for (int k = 0; k < 8; ++k) {
        const QPointF q = c + polar(inner * 0.72, k * pi / 4 + pi / 8);
        p.trees.push_back({q, 7, 0});
        p.trees.push_back({c + polar(inner * 0.55, k * pi / 4), 5, 1});
    }

    // Gives access to the wards by eighth and part. The reference holds only while no ward is
    // added.
    auto wardOf = [&](int k, int part) -> Ward & {
        return p.wards[static_cast<std::size_t>(k * 3 + part)];
    };
    // A point at radius r in eighth k, with frac running from 0 at its start to 1 at its end: k =
    // 1 and 0.5 give 67.5 degrees.
    auto at = [&](double r, int k, double frac) { return c + polar(r, (k + frac) * pi / 4); };
    // Market district.
    makeOpen(p, 0, Site::Market, true);
    // Arena.
    {
        const QPointF q = at(0.79 * R, 1, 0.5);
        // Drawn round the origin, then turned and moved. With QTransform the call made last acts
        // first on the points, so translate() has to stand before rotate(), or the arena would
        // swing round the sheet's corner. rotate() takes degrees. The added quarter turn sets the
        // long axis along the ring.
        QPainterPath arena;
        arena.addEllipse(QPointF(0, 0), 92, 68);
        QTransform t;
        t.translate(q.x(), q.y());
        t.rotate((1.5 * pi / 4 + pi / 2) * 180 / pi);
        addLandmark(p, t.map(arena), q, Site::Hall, LandmarkShape::Arena);
    }
    // Temple district.
    addTemple(p, at(0.38 * R, 2, 0.5), 120, 2.5 * pi / 4);
    addLandmark(p, hallPath(at(0.8 * R, 2, 0.3), 60, 40, 2.3 * pi / 4, true),
                at(0.8 * R, 2, 0.3) + polar(24, 2.3 * pi / 4), Site::Guild,
                LandmarkShape::Courtyard);
    // Gardens.
    wardOf(3, 1).kind = WardKind::Park;
    {
        // The garden takes over the ward's own outline and region, while the ward itself is marked
        // as a park above.
        OpenSpace g;
        g.shape = wardOf(3, 1).block;
        g.site = Site::Garden;
        g.paved = false;
        g.region = wardOf(3, 1).region;
        p.opens.push_back(g);
        for (QPointF q :
             std::vector<QPointF>{at(0.7 * R, 3, 0.12), at(0.8 * R, 3, 0.3), at(0.9 * R, 3, 0.18),
                                  at(0.68 * R, 3, 0.35), at(0.86 * R, 3, 0.08)})
            p.trees.push_back({q, 9, 0});
    }
    wardOf(3, 2).kind = WardKind::Sparse;
    // Prison district.
    addLandmark(p, hallPath(at(0.79 * R, 4, 0.5), 130, 100, 4.5 * pi / 4, true),
                at(0.79 * R, 4, 0.5) + polar(38, 4.5 * pi / 4), Site::Cells,
                LandmarkShape::Courtyard);
    addLandmark(p, toPath(orientedRect(at(0.4 * R, 4, 0.3), 70, 30, 4.3 * pi / 4 + pi / 2)),
                at(0.4 * R, 4, 0.3), Site::Barracks, LandmarkShape::Building);
    // A round plaza with a statue and a ring of trees.
    {
        const QPointF q = centroid(wardOf(5, 0).block);
        OpenSpace plaza;
        plaza.shape = circleRing(q, 78, 40);
        plaza.site = Site::Square;
        plaza.region = wardOf(5, 0).region;
        plaza.hasAt = true;
        plaza.at = q + QPointF(0, 40);
        p.opens.push_back(plaza);
        // The statue has the same site as the plaza round it and is marked as not located. The
        // plaza carries the point instead, 40 units below, between the statue and the ring of
        // trees at 62.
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
    // Palace and guild halls.
    addLandmark(p, hallPath(at(0.38 * R, 6, 0.5), 110, 80, 6.5 * pi / 4 + pi / 2, true),
                at(0.38 * R, 6, 0.5) + polar(30, 6.5 * pi / 4), Site::Hall,
                LandmarkShape::Courtyard);
    addLandmark(p, hallPath(at(0.8 * R, 7, 0.25), 60, 44, 7.25 * pi / 4, true),
                at(0.8 * R, 7, 0.25) + polar(-22, 7.25 * pi / 4), Site::Guild,
                LandmarkShape::Courtyard);
    addLandmark(p, circlePath(at(0.8 * R, 7, 0.75), 26), at(0.8 * R, 7, 0.75), Site::Tower,
                LandmarkShape::Tower);
    wardOf(7, 0).kind = WardKind::Sparse;
    fillLots(p);
    addSuburbs(p, 150, 0.6);
    makePatches(p, 120, [&](QPointF q, Rng &rng) {
        // A plain circle is enough here, as this wall is round. Island ground outside it does get
        // patches.
        if (distance(q, c) < R * 1.03 || p.isWater(q))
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
    // No wall is made from the boundary in this plan. The wall, its gate and its towers are built
    // by hand further down.
    p.walled = false;
    p.maxQuays = 6;
    p.quayReach = 56;
    p.wallWidth = 9;
    p.trades = {Site::Tavern, Site::House, Site::Shop,  Site::House,
                Site::Tavern, Site::Shop,  Site::Guild, Site::House};
    // The one source for the shore line. Sea, shore road, streets, warehouses and mole all ask it,
    // so a change here moves them together.
    auto shoreY = [&](double x) {
        return h * 0.54 + h * 0.04 * fbm(x / 160.0, 7.5, s, 3) -
               h * 0.05 * smoothBump(x, w * 0.3, w * 0.07);
    };
    seaBelow(p, shoreY);
    const QPointF islet(w * 0.8, h * 0.84);
    // Cut out of the sea after seaBelow() and before finishWater(). The lighthouse and the end of
    // the mole are placed on this islet.
    p.water =
        p.water.subtracted(toPath(smoothRing(wobblyEllipse(p, islet, 42, 30, 0.2, 9, 0.15), 3)))
            .simplified();
    finishWater(p);
    p.cartoucheCorner = 2;
    p.compassCorner = 3;
    layoutDecorations(p);
    p.centre = {w * 0.45, h * 0.4};
    p.radius = w * 0.5;
    // Reaches 30 units past the sheet on three sides, so the town seems to continue beyond the
    // paper. The wards are cut from this shape and not from an ellipse as in town().
    p.boundary = {{-30, -30}, {w + 30, -30}, {w + 30, h * 0.9}, {-30, h * 0.9}};
    // The great wall of the city above, an arc of a circle far larger than the sheet.
    const double wallR = h * 2.8;
    // The circle's centre is far above the sheet, and wallY() takes the lower side of the circle.
    // The wall is lowest, at 0.2 h, near the middle and rises gently to both sides: with h = 1000
    // it is about 41 units higher 480 units away.
    const QPointF wallC(w * 0.48, h * 0.2 - wallR);
    auto wallY = [&](double x) {
        return wallC.y() + std::sqrt(wallR * wallR - (x - wallC.x()) * (x - wallC.x()));
    };
    Poly arc;
    for (double x = -10; x <= w + 10; x += 12)
        arc.push_back({x, wallY(x)});
    // A loose grid of seeds. The shifts, at most 30 and 25, are less than half the spacing of 105
    // and 95, so neighbours cannot meet.
    std::vector<QPointF> seeds;
    for (double y = 30; y < h * 0.8; y += 95)
        for (double x = 20; x < w; x += 105)
            seeds.push_back({x + p.rng.range(-30, 30), y + p.rng.range(-25, 25)});
    makeWardsIn(p, seeds, p.boundary);
    // The wall splits the wards into two quarters: below it they are dark, with lots of 190
    // against 360, and some are sparse.
    for (Ward &wd : p.wards) {
        const bool below = wd.seed.y() > wallY(wd.seed.x());
        wd.dark = below;
        wd.lotArea = below ? 190 : 360;
        if (below && p.rng.chance(0.45))
            wd.kind = WardKind::Sparse;
        // Four columns by width, numbered 0 to 3 above the wall and 4 to 7 below. The clamp is
        // needed because a shifted seed can lie past the right edge. The gate's region 1 is the
        // second column, where 0.42 w falls.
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
    // The last point is 26 units above the shore at its own x, the same distance as the shore
    // road, so the street meets that road.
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
    // Splits the wall at the gate. Points within 12 units of it go to the left run at first, and
    // the loop below takes them off again, so an opening of at least 24 units is left. Both runs
    // keep their points in order.
    Poly left, right;
    for (QPointF q : arc)
        (q.x() < gx - 12 ? left : q.x() > gx + 12 ? right : left).push_back(q);
    while (!left.empty() && left.back().x() > gx - 12)
        left.pop_back();
    p.wallRuns = {left, right};
    // The tower nearest the gate is left out if it would stand within 40 units of it.
    for (double x = 40; x < w; x += 110)
        if (std::abs(x - gx) > 40)
            p.towers.push_back({x, wallY(x)});
    makeOpen(p, wardNear(p, {w * 0.55, shoreY(w * 0.55) - 60}), Site::Market, true);
    makeOpen(p, wardNear(p, {gx + 60, h * 0.08}), Site::Square, true);
    const QPointF li = islet + QPointF(0, -4);
    addLandmark(p, circlePath(li, 11), li, Site::Tower, LandmarkShape::Tower);
    // Three long buildings behind the shore road. Their middles are 50 units above the shore and
    // they are 24 deep, so they begin about 38 up, past the road, whose far side is at about 31.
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
        // Starts 10 units up on land and ends on the islet, whose half axes of 42 and 30 leave
        // room for the point 30 to the right. Both ends overlap land, so no water shows between.
        const Poly mole =
            smoothLine({{mx, shoreY(mx) - 10}, {w * 0.88, h * 0.7}, islet + QPointF(30, -10)}, 10);
        QPainterPathStroker st;
        st.setWidth(13);
        st.setCapStyle(Qt::FlatCap);
        addLandmark(p, st.createStroke(toOpenPath(mole)), mole[mole.size() / 2], Site::Quay,
                    LandmarkShape::Pier, false);
    }
    // After the piers and the mole, so that the ships keep clear of their landmark points.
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
    // A rectangle with half sizes hx and hy whose corners are cut off by cut on each side, its
    // points in order round the ring.
    auto octagon = [&](double hx, double hy, double cut) {
        return Poly{{c.x() - hx + cut, c.y() - hy}, {c.x() + hx - cut, c.y() - hy},
                    {c.x() + hx, c.y() - hy + cut}, {c.x() + hx, c.y() + hy - cut},
                    {c.x() + hx - cut, c.y() + hy}, {c.x() - hx + cut, c.y() + hy},
                    {c.x() - hx, c.y() + hy - cut}, {c.x() - hx, c.y() - hy + cut}};
    };
    const double hx = w * 0.3, hy = h * 0.3;
    p.boundary = octagon(hx, hy, 50);
    // The moat is the band from 20 to 44 units outside the wall. The cut grows with the size, 58
    // and then 68, which keeps the band about 27 wide at the corners; with equal cuts it would be
    // about 34 there and 24 along the sides.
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
        // Folds the regions to 4..7, so 6 stays 6 and 1 becomes 5. That leaves 0 for the yard and
        // 1 to 3 for the cell blocks.
        wd.region = 4 + (wd.region & 3);
    }
    // Sixteen seeds in a rough ring outside the moat make the wards of the land around. The 0.1
    // radian shift is under half the spacing of pi / 8, so they keep their order.
    std::vector<QPointF> outer;
    for (int k = 0; k < 16; ++k)
        outer.push_back(
            c + polar(w * 0.62 + p.rng.range(-20, 20), k * pi / 8 + p.rng.range(-0.1, 0.1)));
    const Poly sheet{{0, 0}, {w, 0}, {w, h}, {0, h}};
    // Remembers where the new wards begin, so that only those made from the outer seeds are marked
    // as outside.
    const std::size_t before = p.wards.size();
    makeWardsIn(p, outer, sheet);
    for (std::size_t i = before; i < p.wards.size(); ++i)
        p.wards[i].outside = true;
    p.wards[static_cast<std::size_t>(wardNear(p, c))].kind = WardKind::Empty;
    OpenSpace yard;
    yard.shape = orientedRect(c + QPointF(0, 8), 150, 104, 0);
    yard.site = Site::Square;
    yard.region = 0;
    yard.hasAt = true;
    yard.at = c + QPointF(-30, 20);
    p.opens.push_back(yard);
    addGate(p, pi / 2, c + QPointF(0, 60), {{c.x(), h + 10.0}});
    addGate(p, -pi / 2 + 0.01, c - QPointF(0, 30), {{c.x() + 30, -10.0}});
    makeWallFromBoundary(p, 64);
    // Adds a cell block with its region given outright. The three blocks stand round the yard on
    // three sides and leave the side towards the lower gate open.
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
    // The centre lies just outside the lower right corner, so only part of the shore shows on the
    // sheet.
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
    // Each side keeps six points from 8 to 92 percent of its length and loses its corners: a side
    // of 100 gives 8, 24.8, 41.6, 58.4, 75.2 and 92. Joining the sides then cuts the corners. This
    // must be done before makeWards().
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
    // The street ends at the edge of the green: 75 and 98 are half its height and half its width.
    // Resize them together.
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
        // Tests the outline itself and not a distance from the centre, since this close is nearly
        // rectangular.
        if (contains(p.boundary, q) || p.isWater(q))
            return Land::None;
        const double r = rng.uniform();
        return r < 0.4 ? Land::Garden : r < 0.7 ? Land::Orchard : Land::Forest;
    });
    choosePlaces(p, 22);
}

void newSheoth(Plan &p)
{
    const double w = p.w, h = p.h;
    const std::uint64_t s = p.seed;
    p.style.paper = QColor(240, 230, 206);
    p.style.roof = QColor(190, 146, 96);
    p.style.roofDark = QColor(66, 54, 62);
    p.style.accent = QColor(150, 70, 110);
    p.style.jitter = 1.6;
    p.style.water = QColor(120, 150, 150);
    const QPointF c(w * 0.5, h * 0.5);
    p.centre = c;
    p.radius = w * 0.34;
    // A single broad hill a little above the centre, stretched vertically by the 0.8. Values are
    // copied in, as the function stays in the plan after this call.
    p.height = [s, top = QPointF(w * 0.5, h * 0.4)](double x, double y) {
        const double a = std::hypot(x - top.x(), (y - top.y()) * 0.8) / 700.0;
        return 1.2 * std::exp(-a * a) + 0.12 * fbm(x / 220.0, y / 220.0, s, 3);
    };
    p.contourStep = 0.09;
    marshPonds(p, 26, 10, 26, 1.2);
    {
        // Ponds only on the dark side.
        QPainterPath east;
        // Keeps only the ponds right of 0.62 w. This must follow marshPonds() and precede
        // finishWater().
        east.addRect(QRectF(w * 0.62, 0, w, h));
        p.water = p.water.intersected(east);
    }
    finishWater(p);
    p.cartoucheCorner = 0;
    p.compassCorner = 3;
    layoutDecorations(p);
    const double split = c.x();
    // The line between the two halves, up to about 40 units either side of the middle. Seeds, dark
    // wards and dark country all use it, so they agree on where the border runs.
    auto edgeAt = [&](double y) { return split + 40 * gradientNoise(y / 300.0, 1.5, s); };
    {
        // The bright half is laid out on a grid, the dark half grows as it will.
        const double rx = w * 0.34, ry = h * 0.33;
        p.centre = c;
        p.radius = rx;
        p.boundary = wobblyEllipse(p, c, rx, ry, 0, 22, 0.06);
        std::vector<QPointF> seeds;
        // The dark half takes the irregular spiral seeds. The seed at the centre is kept on either
        // side, so that the middle of the city has its ward.
        for (QPointF q : spiralSeeds(p, 70, c, rx * 0.96, ry * 0.96, 0))
            if (q.x() > edgeAt(q.y()) || distance(q, c) < 1)
                seeds.push_back(q);
        for (double y = c.y() - ry; y < c.y() + ry; y += 150)
            for (double x = c.x() - rx; x < c.x(); x += 140) {
                // The middle of a 140 by 150 grid cell. It must lie 30 units clear of the border,
                // inside the ellipse and over 90 from the centre, so that the regular wards do not
                // crowd the irregular ones or the central one.
                const QPointF q(x + 70, y + 75);
                if (q.x() < edgeAt(q.y()) - 30 &&
                    std::hypot((q.x() - c.x()) / rx, (q.y() - c.y()) / ry) < 0.97 &&
                    distance(q, c) > 90)
                    seeds.push_back(q);
            }
        makeWards(p, seeds);
        for (Ward &wd : p.wards)
            if (std::hypot((wd.seed.x() - c.x()) / rx, (wd.seed.y() - c.y()) / ry) > 0.82)
                wd.kind = WardKind::Sparse;
    }
    for (Ward &wd : p.wards) {
        wd.dark = wd.seed.x() > edgeAt(wd.seed.y());
        wd.lotArea = wd.dark ? 190 : 420;
        if (!wd.dark && wd.kind == WardKind::Dense && p.rng.chance(0.3))
            wd.kind = WardKind::Sparse;
        // Divides the city's height of 0.66 h into four bands. With h = 1000, a seed at y = 420 is
        // 250 below the top, and 250 / 165 gives band 1. Dark wards add 4, so each half has its
        // own four regions. The clamp holds seeds at the rim.
        const int band =
            std::clamp(static_cast<int>((wd.seed.y() - (c.y() - h * 0.33)) / (h * 0.66 / 4)), 0, 3);
        wd.region = (wd.dark ? 4 : 0) + band;
    }
    // The dark ground covers the whole Voronoi cells of the dark wards, streets and all.
    for (const Ward &a : p.wards) {
        if (!a.dark)
            continue;
        // Starts from the whole city and cuts it once against every other ward, leaving the part
        // that belongs to a. Bright wards must be among the cutters, or the dark ground would
        // spread over them.
        Poly cell = p.boundary;
        for (const Ward &b : p.wards)
            if (&a != &b)
                cell = clipNearer(cell, a.seed, b.seed, -1);
        p.darkGround = p.darkGround.united(toPath(cell));
    }
    p.darkGround = p.darkGround.simplified();
    {
        // The country east of the border, followed in steps of 10 and carried 10 units past the
        // sheet so that its other sides stay out of view.
        Poly east;
        for (double y = -10; y <= h + 10; y += 10)
            east.push_back({edgeAt(y), y});
        east.push_back({w + 10, h + 10});
        east.push_back({w + 10, -10.0});
        p.darkCountry = toPath(east);
    }
    const QPointF sq(c.x(), c.y() + h * 0.03);
    makeOpen(p, wardNear(p, sq), Site::Square, true);
    makeOpen(p, wardNear(p, c + QPointF(-w * 0.18, h * 0.12)), Site::Market, true);
    gateTo(p, pi, sq, 0.1);
    gateTo(p, 0, sq, -0.1);
    gateTo(p, pi / 2, sq);
    makeWallFromBoundary(p, 70);
    addCastle(p, {c.x(), h * 0.35}, 70, 0.0);
    addTemple(p, c + QPointF(-w * 0.2, -h * 0.06), 60, 0.0);
    addTemple(p, c + QPointF(w * 0.2, h * 0.08), 60, pi + 0.3);
    addLandmark(p, circlePath(c + QPointF(-w * 0.16, h * 0.22), 16),
                c + QPointF(-w * 0.16, h * 0.22), Site::Tower, LandmarkShape::Tower);
    addLandmark(p, circlePath(c + QPointF(w * 0.17, -h * 0.2), 16), c + QPointF(w * 0.17, -h * 0.2),
                Site::Tower, LandmarkShape::Tower);
    addLandmark(p, hallPath(c + QPointF(-w * 0.12, h * 0.24), 56, 36, 0, true),
                c + QPointF(-w * 0.12 - 18, h * 0.24), Site::Hall, LandmarkShape::Courtyard);
    fillLots(p);
    addSuburbs(p, 180, 0.5);
    makePatches(p, 110, [&](QPointF q, Rng &rng) {
        const double d = distance(q, c) / p.radius;
        if (d < 1.05 || p.isWater(q))
            return Land::None;
        // One draw serves both halves: garden, orchard, field and forest on the bright side;
        // marsh, jungle and rock in shares of 45, 35 and 20 on the dark one.
        const double r = rng.uniform();
        if (q.x() < split)
            return r < 0.35   ? Land::Garden
                   : r < 0.65 ? Land::Orchard
                   : r < 0.85 ? Land::Field
                              : Land::Forest;
        return r < 0.45 ? Land::Marsh : r < 0.8 ? Land::Jungle : Land::Rock;
    });
    choosePlaces(p, 32);
}

// A plain walled town with no water, heights or colours of its own. It shows the smallest set of
// steps that the plans for single cities add to.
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

} // namespace

// Builds and draws one city. It prepares the plan, lets the city's own function fill it, then inks
// it on fresh paper and hands back the picture with its places. The work depends on the index
// alone, so a repeated call gives the same map.
MapOut makeCity(int indeks)
{
    const MapPicture &o = cityPicture(indeks);
    // at() throws if the index is past the end of the list.
    const City &m = cities().at(static_cast<std::size_t>(indeks));
    Plan p;
    p.index = indeks;
    p.w = o.width;
    p.h = o.height;
    // Size, seed and generator must be set before the city's function runs, as it takes all its
    // measures and random choices from them.
    p.seed = hash64(0xC17E5, static_cast<std::uint64_t>(indeks));
    p.rng = Rng(p.seed);
    // The length is passed along, so the caption need not end in a zero byte.
    p.title = QString::fromUtf8(m.caption.data(), static_cast<qsizetype>(m.caption.size()));
    // Indexed by city, in the same order as the switch below: entry 1 goes with bravil(), entry 6
    // with skingrad(). A change of order has to be made in both tables, in the switch and in the
    // list of cities.
    static const char *const subtitles[12] = {"The Harbour Town and its Bay",
                                              "The Town upon the Marsh Channels",
                                              "The Mountain Town and its Heights",
                                              "The Town of the Great Tree",
                                              "The Town upon the River",
                                              "The Town at the River Mouth",
                                              "The Hill Town, its Castle and Vines",
                                              "The City upon the Lake Isle",
                                              "The Lake Shore below the Walls",
                                              "The Prison Close and its Moat",
                                              "The College Close and its Gardens",
                                              "The City of Two Halves"};
    p.subtitle = QString::fromLatin1(subtitles[indeks]);
    static const char *const waters[12] = {"The Bay", "",         "",         "", "", "The Estuary",
                                           "",        "The Lake", "The Lake", "", "", ""};
    p.waterName = QString::fromLatin1(waters[indeks]);
    switch (indeks) {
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
    MapOut out;
    // Made after the plan, because some cities change the paper's colour in their style. The
    // drawing then goes on top of it.
    out.picture = paper(p.w, p.h, p.style.paper, 100 + static_cast<std::uint64_t>(indeks));
    drawPlan(p, out.picture);
    // The plan does not know the city's code, so each place gets it here, before it is copied to
    // the result.
    for (PlanPlace &pp : p.places) {
        pp.place.rodzaj = m.code;
        out.places.push_back(pp.place);
    }
    return out;
}

} // namespace atlas
