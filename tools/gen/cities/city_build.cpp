/*
 * Builds the geometry of a town plan in passes that read and extend one shared Plan: water mask,
 * wards, gates with their streets and roads, wall, open spaces, landmarks, house lots, suburbs,
 * fields and finally the marked places. Later passes rely on earlier ones: the water mask precedes
 * tests for dry ground, gates precede the wall that opens for them, and streets, open spaces and
 * landmarks precede the lots that must avoid them. Random choices draw on the plan's single
 * generator, so an added, dropped or reordered draw changes what comes after it. The last pass
 * checks its result and aborts the program on a broken rule.
 */
#include "city_build.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <cstdio>
#include <cstdlib>

namespace atlas {

// Looks up the pixel that holds the point. Points off the sheet, and every point while the mask is
// still null, count as dry, so callers needing a point on the sheet must check that themselves.
bool Plan::isWater(QPointF q) const
{
    // Floor rather than a plain cast: a cast would turn -0.4 into 0 and read the first column for
    // a point that lies off the sheet.
    const int x = static_cast<int>(std::floor(q.x())), y = static_cast<int>(std::floor(q.y()));
    if (waterMask.isNull() || x < 0 || y < 0 || x >= w || y >= h)
        return false;
    return waterMask.constScanLine(y)[x] > 0;
}

bool Plan::isReserved(QPointF q, double margin) const
{
    // Null rectangles are skipped before growing. With a margin of 6, an unset one would otherwise
    // become a 12 by 12 reserved square at the origin.
    for (const QRectF &r : {cartouche, compass, scaleBar})
        if (!r.isNull() && r.adjusted(-margin, -margin, margin, margin).contains(q))
            return true;
    return false;
}

// Rasterises the water outline so that isWater is a single pixel lookup. Run it once the outline
// and the sheet size are final; later changes to the outline do not reach the mask.
void finishWater(Plan &p)
{
    p.waterMask = QImage(p.w, p.h, QImage::Format_Grayscale8);
    // A new QImage holds uninitialised pixels, and any value above 0 would read as water.
    p.waterMask.fill(0);
    QPainter g(&p.waterMask);
    // The pen is centred on the outline, so 3.5 of its 7 units fall outside it: ground that close
    // to the bank already counts as water.
    g.setPen(QPen(Qt::white, 7));
    g.setBrush(Qt::white);
    g.drawPath(p.water);
}

Poly wobblyEllipse(Plan &p, QPointF c, double rx, double ry, double rotation, int vertices,
                   double noise)
{
    Poly ring;
    // One draw seeds the noise for the whole ring, so neighbouring vertices sample the same noise
    // field and the outline swells and shrinks smoothly.
    const std::uint64_t s = p.rng.next();
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    for (int k = 0; k < vertices; ++k) {
        // The jitter is at most a quarter step either way, so vertices keep their order round the
        // ring. With 12 vertices the step is 30 degrees and two neighbours stay at least 15 apart.
        const double a = 2 * pi * (k + p.rng.range(-0.25, 0.25)) / vertices;
        // Noise is sampled on a circle of radius 1.6, which brings the last vertex back beside the
        // first in the noise field and closes the ring without a jump.
        const double f = 1 + noise * gradientNoise(1.6 * std::cos(a) + 5, 1.6 * std::sin(a) + 5, s);
        const double x = rx * f * std::cos(a), y = ry * f * std::sin(a);
        ring.push_back(c + QPointF(x * cr - y * sr, x * sr + y * cr));
    }
    return ring;
}

// Lays seeds on a sunflower spiral inside a turned ellipse. The centre is the first seed and is
// returned even for a count of 0 or 1.
std::vector<QPointF> spiralSeeds(Plan &p, int count, QPointF c, double rx, double ry,
                                 double rotation)
{
    std::vector<QPointF> seeds{c};
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    for (int i = 1; i < count; ++i) {
        const double t = (i + 0.5) / count;
        // The square root spreads seeds evenly by area instead of crowding them in the middle. For
        // a count of 10, the first seed after the centre has t = 0.15 and lies about 0.39 of the
        // way out; the jitter can carry the outermost slightly past the rim.
        const double r = std::sqrt(t) * p.rng.range(0.92, 1.04);
        // 2.39996323 radians is the golden angle, about 137.5 degrees, which keeps successive
        // seeds from lining up in spokes.
        const double a = i * 2.39996323 + p.rng.range(-0.2, 0.2);
        const double x = rx * r * std::cos(a), y = ry * r * std::sin(a);
        seeds.push_back(c + QPointF(x * cr - y * sr, x * sr + y * cr));
    }
    return seeds;
}

// In a walled plan the wards are cut from a ring 7 units inside the boundary, which leaves a clear
// strip behind the wall.
void makeWards(Plan &p, const std::vector<QPointF> &seeds)
{
    makeWardsIn(p, seeds, p.walled ? insetRing(p.boundary, 7) : p.boundary);
}

// Finds a nearby point that is dry itself and at twelve points on a circle of radius clear around
// it. It searches rings 4 units apart out to 400, and returns q unchanged when nothing qualifies,
// so the result may still be wet.
QPointF landNear(const Plan &p, QPointF q, double clear)
{
    auto dry = [&](QPointF c) {
        if (p.isWater(c))
            return false;
        for (int k = 0; k < 12; ++k)
            if (p.isWater(c + polar(clear, k * pi / 6)))
                return false;
        return true;
    };
    // Samples grow with the radius to keep a roughly even spacing: radius 0 tries q alone, radius
    // 30 tries 10 points.
    for (double r = 0; r < 400; r += 4)
        for (int k = 0; k < std::max(1, static_cast<int>(r / 3)); ++k) {
            const QPointF c = q + polar(r, k * 2 * pi / std::max(1, static_cast<int>(r / 3)));
            if (dry(c))
                return c;
        }
    return q;
}

// Gives each seed the part of the inner ring nearer to it than to the other seeds, by clipping the
// ring against one rival at a time. The work grows with the square of the number of seeds. Wards
// are appended to those already in the plan.
void makeWardsIn(Plan &p, const std::vector<QPointF> &seeds, const Poly &inner)
{
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        Poly cell = inner;
        // Seeds that coincide have no dividing line between them, so such a pair is not clipped
        // against each other. The loop stops early once the cell has vanished.
        for (std::size_t j = 0; j < seeds.size() && cell.size() >= 3; ++j)
            if (j != i && distance(seeds[i], seeds[j]) > 1e-6)
                cell = clipNearer(cell, seeds[i], seeds[j], p.streetWidth);
        // Slivers are dropped, so a ward's index need not match the index of its seed.
        if (cell.size() < 3 || area(cell) < 200)
            continue;
        Ward w;
        w.block = cell;
        w.seed = seeds[i];
        const QPointF d = seeds[i] - p.centre;
        const double a = std::atan2(d.y(), d.x());
        // Numbers the eight sectors round the centre by angle. A seed due right has angle 0 and
        // gives 4; an angle of exactly pi gives 8, which the mask wraps to 0.
        w.region = static_cast<int>(std::floor((a + pi) / (2 * pi) * 8)) & 7;
        p.wards.push_back(w);
    }
}

// Nearest is measured to ward centroids, not by containment, so a point inside a large ward can be
// given to a small neighbour. Returns -1 without wards; callers must test for it before indexing.
int wardNear(const Plan &p, QPointF q)
{
    int best = -1;
    double bd = 1e18;
    for (std::size_t i = 0; i < p.wards.size(); ++i) {
        const double d = distance(centroid(p.wards[i].block), q);
        if (d < bd) {
            bd = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

namespace {

/** A wandering line from a to b: midpoints pushed sideways, then smoothed. */
Poly wander(Plan &p, const Poly &through, double sway)
{
    Poly pts;
    for (std::size_t i = 0; i + 1 < through.size(); ++i) {
        const QPointF a = through[i], b = through[i + 1];
        const QPointF n = perpendicular(unit(b - a));
        // Stretches shorter than 180 stay in one part and get no midpoint; one of 200 is split in
        // two at a single midpoint.
        const int parts = std::max(1, static_cast<int>(distance(a, b) / 90));
        for (int k = 0; k < parts; ++k) {
            QPointF q = lerp(a, b, static_cast<double>(k) / parts);
            // Only the added midpoints are pushed sideways. The points passed in keep their place
            // until the smoothing, so a street still heads for its gate.
            if (k > 0)
                q += n * p.rng.range(-sway, sway);
            pts.push_back(q);
        }
    }
    // The loop adds each stretch without its far end, so the final point is added here. The input
    // must hold at least one point.
    pts.push_back(through.back());
    return smoothLine(pts, 6);
}

// Solves o + dir * t = a + e * u for each edge and keeps the smallest positive t, so on a boundary
// that bends inwards the crossing nearest to o wins. hit is written only when the function returns
// true.
bool rayHitsRing(QPointF o, QPointF dir, const Poly &ring, QPointF &hit)
{
    double best = 1e18;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const QPointF a = ring[i], b = ring[(i + 1) % n];
        const QPointF e = b - a;
        const double den = cross(dir, e);
        // A ray parallel to the edge has no single crossing, and dividing by this value would blow
        // up.
        if (std::abs(den) < 1e-12)
            continue;
        const double t = cross(a - o, e) / den, u = cross(a - o, dir) / den;
        if (t > 0 && u >= 0 && u <= 1 && t < best) {
            best = t;
            hit = o + dir * t;
        }
    }
    return best < 1e17;
}

} // namespace

// Places a gate where a ray from the centre at this angle first meets the boundary. When the ray
// meets nothing, no gate, street or road is added.
void addGate(Plan &p, double angle, QPointF streetEnd, const Poly &roadOut)
{
    const QPointF dir = polar(1, angle);
    QPointF at;
    if (!rayHitsRing(p.centre, dir, p.boundary, at))
        return;
    addGateAt(p, at, dir, streetEnd, roadOut);
}

// Adds a gate together with its main street inwards and, if given, a road outwards. The wall is
// broken around the gates present when it is traced, so gates have to be added before
// makeWallFromBoundary runs.
void addGateAt(Plan &p, QPointF at, QPointF outward, QPointF streetEnd, const Poly &roadOut)
{
    Gate g;
    g.at = at;
    g.outward = unit(outward);
    // The sector is taken from the gate's place relative to the centre, not from the outward
    // direction, which a caller may choose freely. Adding 64 changes nothing after the mask
    // because it is a multiple of 8.
    const QPointF d = at - p.centre;
    g.region =
        static_cast<int>(std::floor((std::atan2(d.y(), d.x()) + pi) / (2 * pi) * 8 + 64)) & 7;
    p.gates.push_back(g);
    Street s;
    s.line = wander(p, {at, lerp(at, streetEnd, 0.5), streetEnd}, 10);
    // At 1.8 times the common width this street passes the 1.2 threshold in nearStreet, which is
    // how taverns and shops come to settle along it.
    s.width = p.streetWidth * 1.8;
    p.streets.push_back(s);
    if (!roadOut.empty()) {
        // The road starts at the gate itself, so its length measured from the first point is the
        // distance from the gate, which addSuburbs uses to thin out houses.
        Poly r{at};
        r.insert(r.end(), roadOut.begin(), roadOut.end());
        Street road;
        road.line = wander(p, r, 18);
        road.width = 6;
        p.roads.push_back(road);
    }
}

// Walks the boundary in steps of about 2.5 units, gathers unblocked points into runs of wall and
// drops towers on the way. Water and the 10 units round each gate interrupt the wall.
void makeWallFromBoundary(Plan &p, double towerSpacing)
{
    const Poly &b = p.boundary;
    auto blocked = [&](QPointF q) {
        if (p.isWater(q))
            return true;
        for (const Gate &g : p.gates)
            if (distance(q, g.at) < 10)
                return true;
        return false;
    };
    Poly run;
    std::vector<Poly> runs;
    const std::size_t n = b.size();
    // Starting half a spacing in means the first corner already exceeds the 0.45 limit below and
    // gets a tower, unless it is blocked or near a gate.
    double sinceTower = towerSpacing * 0.5;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = b[i], c = b[(i + 1) % n];
        const int steps = std::max(1, static_cast<int>(distance(a, c) / 2.5));
        for (int k = 0; k < steps; ++k) {
            const QPointF q = lerp(a, c, static_cast<double>(k) / steps);
            if (blocked(q)) {
                // A run of a single point has no length to draw and is discarded.
                if (run.size() > 1)
                    runs.push_back(run);
                run.clear();
                continue;
            }
            run.push_back(q);
            // Only built wall adds to the distance; gaps at water and gates leave the count where
            // it was.
            sinceTower += distance(a, c) / steps;
            const bool corner = k == 0;
            bool nearGate = false;
            for (const Gate &g : p.gates)
                nearGate = nearGate || distance(q, g.at) < 26;
            // Corners attract towers. With a spacing of 40, a corner takes one after more than 18
            // units of wall, a straight stretch only after more than 40. Within 26 of a gate none
            // is placed, and the count runs on until the wall is clear of it.
            if (!nearGate &&
                ((corner && sinceTower > towerSpacing * 0.45) || sinceTower > towerSpacing)) {
                p.towers.push_back(q);
                sinceTower = 0;
            }
        }
    }
    if (run.size() > 1) {
        // The ring closes: join the last run to the first when they meet.
        if (!runs.empty() && distance(run.back(), runs.front().front()) < 4) {
            // The walk may start in the middle of a stretch of wall. The last run leads into the
            // first, so it goes in front and the two become one line.
            run.insert(run.end(), runs.front().begin(), runs.front().end());
            runs.front() = run;
        } else {
            runs.push_back(run);
        }
    }
    // Runs replace the plan's earlier ones while towers were appended, so a second call would
    // leave the towers of both.
    p.wallRuns = runs;
}

// Turns a ward into an open space. The change of kind is what stops fillLots from building there,
// so this has to come first. A ward of -1, as wardNear returns without wards, is ignored.
void makeOpen(Plan &p, int ward, Site site, bool paved)
{
    if (ward < 0)
        return;
    Ward &w = p.wards[static_cast<std::size_t>(ward)];
    w.kind = site == Site::Market   ? WardKind::Market
             : site == Site::Garden ? WardKind::Park
                                    : WardKind::Square;
    OpenSpace o;
    o.shape = w.block;
    o.site = site;
    o.region = w.region;
    o.paved = paved;
    p.opens.push_back(o);
}

// Records a building drawn on its own. Its region comes from the nearest ward, so wards should
// exist by now; otherwise it is 0. The located flag decides whether choosePlaces tries to mark it.
void addLandmark(Plan &p, const QPainterPath &path, QPointF at, Site site, LandmarkShape shape,
                 bool located)
{
    Landmark l;
    l.path = path;
    l.at = at;
    l.site = site;
    l.shape = shape;
    l.located = located;
    const int w = wardNear(p, at);
    l.region = w >= 0 ? p.wards[static_cast<std::size_t>(w)].region : 0;
    p.landmarks.push_back(l);
}

namespace {

// A polygon with one flag for each side: flags[i] belongs to the side from shape[i] to shape[i +
// 1], wrapping at the end. The two lists must stay equally long, which is why cuts pass both
// through clipHalf together.
struct Piece
{
    Poly shape;
    std::vector<int> flags; // 1: faces a street, 2: a cut between lots
};

// Halves a piece again and again until the parts are near the target area and appends them to out.
// A gap leaves a lane between the halves; cutFlag says whether the new sides count as street
// fronts (1) or not (2). Parts below 8 units of area vanish.
void splitLots(Plan &p, const Piece &piece, double target, int depth, std::vector<Piece> &out,
               bool crooked, double gap = 0, int cutFlag = 2)
{
    const double a = area(piece.shape);
    if (a < 8)
        return;
    // The random limit makes sizes uneven. For a target of 100, a piece under 60 is kept and one
    // over 150 is cut again, unless the depth limit ends the recursion first.
    if (depth > 14 || a < target * p.rng.range(0.6, 1.5)) {
        out.push_back(piece);
        return;
    }
    // Cut across the longest side so that lots keep a narrow front on the street.
    std::size_t best = 0;
    double bl = -1;
    const std::size_t n = piece.shape.size();
    for (std::size_t i = 0; i < n; ++i) {
        double l = distance(piece.shape[i], piece.shape[(i + 1) % n]);
        // Street sides count for more when the longest is sought: a front of 10 weighs 13 and
        // beats a plain side of 12.
        if (piece.flags[i] == 1)
            l *= 1.3;
        if (l > bl) {
            bl = l;
            best = i;
        }
    }
    // The direction along the chosen side serves as the normal of the cutting line, so the cut
    // runs square to that side.
    QPointF dir = unit(piece.shape[(best + 1) % n] - piece.shape[best]);
    // The turn tilts the cut by up to about 16 degrees in crooked quarters and under 2 degrees
    // elsewhere.
    const double turn = crooked ? p.rng.range(-0.28, 0.28) : p.rng.range(-0.03, 0.03);
    dir = unit(dir + perpendicular(dir) * turn);
    double lo = 1e18, hi = -1e18;
    for (auto v : piece.shape) {
        lo = std::min(lo, dot(dir, v));
        hi = std::max(hi, dot(dir, v));
    }
    const double c = lo + (hi - lo) * p.rng.range(0.38, 0.62);
    Piece x, y;
    // One half keeps what lies below c - gap / 2 along dir, the other what lies above c + gap / 2.
    // For a span of 0 to 40 cut at 20 with a gap of 4, they end at 18 and begin at 22.
    clipHalf(piece.shape, piece.flags, dir, c - gap / 2, cutFlag, x.shape, x.flags);
    clipHalf(piece.shape, piece.flags, -dir, -c - gap / 2, cutFlag, y.shape, y.flags);
    if (x.shape.size() >= 3)
        splitLots(p, x, target, depth + 1, out, crooked, gap, cutFlag);
    if (y.shape.size() >= 3)
        splitLots(p, y, target, depth + 1, out, crooked, gap, cutFlag);
}

/** The sharpest corner of a polygon, in radians. */
double sharpestCorner(const Poly &s)
{
    double best = pi;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = s[(i + n - 1) % n] - s[i], b = s[(i + 1) % n] - s[i];
        const double la = length(a), lb = length(b);
        // Corners beside a side shorter than half a unit are passed over, as their angle means
        // little and a zero length would divide by zero.
        if (la < 0.5 || lb < 0.5)
            continue;
        // Rounding can push the cosine just past 1 or -1, where acos returns NaN; the clamp
        // prevents that.
        best = std::min(best, std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0)));
    }
    return best;
}

/** The polygon without corners that hardly turn and without very short sides. */
Poly withoutStraightCorners(const Poly &s)
{
    Poly r;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Sides are measured from the last corner kept, not the last one seen, so a chain of tiny
        // steps is not removed outright but keeps a corner once it has covered enough ground.
        const QPointF prev = r.empty() ? s[(i + n - 1) % n] : r.back();
        const QPointF a = s[i] - prev, b = s[(i + 1) % n] - s[i];
        if (length(a) < 3.5)
            continue;
        // The cross product of unit vectors is the sine of the turn, so turns under about 17
        // degrees go. The dot product must be positive, since a sharp reversal also has a small
        // sine but is a real corner. The result can have fewer than three corners, which callers
        // test for.
        if (length(b) > 1e-6 && std::abs(cross(unit(a), unit(b))) < 0.3 && dot(a, b) > 0)
            continue;
        r.push_back(s[i]);
    }
    return r;
}

/** The smallest rectangle around a shape with one side along one of the shape's edges. */
struct TightRect
{
    // The starting area doubles as the sign that no rectangle was found; the helpers below compare
    // against 1e18.
    double area = 1e18;
    QPointF centre;
    double length = 0, width = 0, angle = 0;
};

// Tries each side's direction in turn and measures the shape's extent along it and across it. For
// a convex shape the smallest enclosing rectangle shares a direction with one of the sides, so no
// other angles need testing.
TightRect tightestRectangle(const Poly &s)
{
    TightRect best;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF u = unit(s[(i + 1) % n] - s[i]), v = perpendicular(u);
        double u0 = 1e18, u1 = -1e18, v0 = 1e18, v1 = -1e18;
        for (auto q : s) {
            u0 = std::min(u0, dot(u, q));
            u1 = std::max(u1, dot(u, q));
            v0 = std::min(v0, dot(v, q));
            v1 = std::max(v1, dot(v, q));
        }
        const double a = (u1 - u0) * (v1 - v0);
        if (a < best.area) {
            best.area = a;
            // The middle of both extents is turned back from the u, v axes to sheet coordinates.
            best.centre = u * ((u0 + u1) / 2) + v * ((v0 + v1) / 2);
            best.length = u1 - u0;
            best.width = v1 - v0;
            best.angle = std::atan2(u.y(), u.x());
        }
    }
    return best;
}

/** Area over that of the tightest rectangle along one of its sides: 1 for a rectangle, a half
 *  for a triangle. */
double rectangularity(const Poly &s)
{
    const double best = tightestRectangle(s).area;
    return best > 0 && best < 1e18 ? area(s) / best : 0;
}

/** A wedge trimmed to the part of its tightest rectangle, shrunk about its middle, that lies
 *  inside it: a wedge-shaped lot keeps a squarer house. */
Poly squaredUp(const Poly &s)
{
    const std::size_t n = s.size();
    const TightRect t = tightestRectangle(s);
    Poly rect;
    // Scaling both sides by 0.72 leaves about 52 percent of the rectangle's area, before the sides
    // of the wedge trim it further.
    if (t.area < 1e18)
        rect = orientedRect(t.centre, t.length * 0.72, t.width * 0.72, t.angle);
    // The sign makes the normals below point outwards whichever way round the polygon runs; with
    // the wrong sign the clipping would keep the wrong side.
    const double sign = signedArea(s) > 0 ? 1.0 : -1.0;
    for (std::size_t i = 0; i < n && rect.size() >= 3; ++i) {
        const QPointF a = s[i], b = s[(i + 1) % n];
        if (distance(a, b) < 1e-6)
            continue;
        const QPointF d = unit(b - a);
        const QPointF out = QPointF(d.y(), -d.x()) * sign;
        rect = clipHalf(rect, out, dot(out, a));
    }
    return rect;
}

// The measure does not depend on size: a square gives 0.0625, a 1 by 4 strip 0.04 and a 1 by 8
// strip about 0.025. The last fails the 0.028 limit in fillLots.
double narrowness(const Poly &s)
{
    // Area over the square of the perimeter: small for slivers.
    double per = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        per += distance(s[i], s[(i + 1) % s.size()]);
    return per > 0 ? area(s) / (per * per) : 0;
}

} // namespace

// Prepares each landmark's ground for the overlap tests of lots. It is a snapshot: landmarks added
// after the call are not in the list.
static std::vector<QPainterPath> grownLandmarks(const Plan &p)
{
    std::vector<QPainterPath> grown;
    for (const Landmark &l : p.landmarks) {
        QPainterPathStroker grow;
        // Half of the stroke lies outside the outline, so the ground reaches 4 units beyond the
        // building.
        grow.setWidth(8);
        QPainterPath body = l.path;
        if (l.shape == LandmarkShape::Courtyard) {
            // Nothing is built inside a courtyard.
            QPainterPath box;
            box.addRect(l.path.boundingRect());
            body = box;
        }
        grown.push_back(body.united(grow.createStroke(body)));
    }
    return grown;
}

/** The lot less every landmark's ground that it overlaps: its largest remaining piece, or the
 *  lot as it was when it touches none. */
static Poly cutBack(const Poly &s, const std::vector<QPainterPath> &grown)
{
    QPainterPath lot;
    lot.addPolygon(toPolygon(s));
    lot.closeSubpath();
    bool cut = false;
    // The cheap test of bounding boxes comes first, because intersecting paths costs far more and
    // most lots are nowhere near a given landmark.
    for (const QPainterPath &g : grown)
        if (g.boundingRect().intersects(lot.boundingRect()) && g.intersects(lot)) {
            lot = lot.subtracted(g);
            cut = true;
        }
    if (!cut)
        return s;
    // Stays empty when the landmarks cover the whole lot; the caller sees that from the number of
    // corners.
    Poly best;
    double most = 0;
    for (const QPolygonF &piece : lot.simplified().toFillPolygons()) {
        Poly q(piece.begin(), piece.end());
        // Qt closes its fill polygons by repeating the first point, whereas the rings here leave
        // the closing side implied. A repeated point would add a side of zero length.
        if (q.size() > 1 && q.front() == q.back())
            q.pop_back();
        if (q.size() >= 3 && area(q) > most) {
            most = area(q);
            best = q;
        }
    }
    return best;
}

// Tells whether a house may stand on this shape, testing its corners and for some obstacles its
// centroid. The outside argument switches the plan's keepOut areas on; with false they are
// ignored.
static bool lotFits(const Plan &p, const Poly &s, const std::vector<QPainterPath> &grown,
                    bool outside = true)
{
    const QPointF c = centroid(s);
    QRectF box;
    for (auto v : s) {
        if (v.x() < 18 || v.y() < 18 || v.x() > p.w - 18 || v.y() > p.h - 18)
            return false;
        if (p.isWater(v) || p.isReserved(v, 6))
            return false;
    }
    if (p.isWater(c))
        return false;
    for (const Street &st : p.streets) {
        // The clearance of 0.8 is smaller than the 1.2 that cutByStreets leaves, so lots laid
        // along a cut block are not refused for standing on their own street line.
        const double lim = st.width / 2 + 0.8;
        for (auto v : s)
            if (distanceToPolyline(v, st.line) < lim)
                return false;
        if (distanceToPolyline(c, st.line) < lim)
            return false;
    }
    for (const Street &st : p.roads) {
        const double lim = st.width / 2 + 3;
        for (auto v : s)
            if (distanceToPolyline(v, st.line) < lim)
                return false;
    }
    for (const OpenSpace &o : p.opens)
        for (auto v : s)
            if (contains(o.shape, v))
                return false;
    for (const Poly &k : outside ? p.keepOut : std::vector<Poly>{}) {
        for (auto v : s)
            if (contains(k, v))
                return false;
        // Catches an area lying wholly inside the lot, where none of the lot's corners would fall
        // in it. Each such area needs at least one point.
        if (contains(s, k.front()))
            return false;
    }
    QPainterPath poly;
    poly.addPolygon(toPolygon(s));
    const QRectF bb = poly.boundingRect().adjusted(-3, -3, 3, 3);
    for (const QPainterPath &g : grown)
        if (g.boundingRect().intersects(bb) && (g.intersects(poly) || g.contains(c)))
            return false;
    return true;
}

namespace {

/** A polyline with the points dropped that lie within tolerance of the line through their
 *  neighbours (Douglas-Peucker). */
Poly simplifiedLine(const Poly &line, double tolerance)
{
    if (line.size() < 3)
        return line;
    // Both ends are marked at once, since the spans below test only the points between their ends.
    std::vector<char> keep(line.size(), 0);
    keep.front() = keep.back() = 1;
    // An explicit stack of index pairs takes the place of recursion, so long lines cannot exhaust
    // the call stack.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        // Starting below zero means a span with no points in between never exceeds the tolerance
        // and is simply dropped from the stack.
        double worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = distanceToSegment(line[i], line[a], line[b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[at] = 1;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
    Poly r;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (keep[i])
            r.push_back(line[i]);
    return r;
}

/** The pieces of a block left when the streets that run through it take their room. The sides
 *  cut along a street face it (flag 1); where a bent street turns, the block is parted along the
 *  bend's bisector, a side that faces nothing (flag 2). */
std::vector<Piece> cutByStreets(const Plan &p, const Piece &whole)
{
    constexpr double tolerance = 2;
    // Holds the pieces still whole after the streets handled so far. Each segment rebuilds the
    // list, so a later street cuts what earlier ones left.
    std::vector<Piece> todo{whole};
    for (const Street &st : p.streets) {
        const Poly line = simplifiedLine(st.line, tolerance);
        // The simplified line can stray up to the tolerance from the true street, so that amount
        // is added to the half width. The sides of the cut then stay at least 1.2 clear of the
        // real street edge.
        const double half = st.width / 2 + 1.2 + tolerance;
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const QPointF a = line[k], b = line[k + 1];
            if (distance(a, b) < 0.5)
                continue;
            const QPointF u = unit(b - a), n = perpendicular(u);
            // At a bend the sum of both directions is the normal of the bisector, and the
            // neighbouring segment computes the same line, so their zones meet without overlap. At
            // the ends of the street the segment's own direction gives a square end.
            const QPointF ma = k == 0 ? u : unit(unit(a - line[k - 1]) + u);
            const QPointF mb = k + 2 == line.size() ? u : unit(u + unit(line[k + 2] - b));
            // Pieces far from the segment are passed on untouched. The allowance of 60 leaves room
            // for zones whose slanted ends reach past the segment.
            const QRectF reach =
                QRectF(a, b).normalized().adjusted(-half - 60, -half - 60, half + 60, half + 60);
            std::vector<Piece> next;
            for (const Piece &pc : todo) {
                QRectF box = toPolygon(pc.shape).boundingRect();
                if (!box.intersects(reach)) {
                    next.push_back(pc);
                    continue;
                }
                Piece mid, zone;
                // Keeps the part ahead of the line through a, then of that the part behind the
                // line through b: the stretch of the block this segment governs.
                clipHalf(pc.shape, pc.flags, -ma, -dot(ma, a), 2, mid.shape, mid.flags);
                clipHalf(mid.shape, mid.flags, mb, dot(mb, b), 2, zone.shape, zone.flags);
                double lo = 1e18, hi = -1e18;
                for (QPointF v : zone.shape) {
                    lo = std::min(lo, dot(n, v - a));
                    hi = std::max(hi, dot(n, v - a));
                }
                // lo and hi are offsets from the street's middle line. Unless the zone reaches
                // more than 1.5 into the strip, the piece is kept whole, because cutting would
                // part it along the bisectors for nothing. With half = 6, a zone starting at 4.6
                // is left alone.
                if (zone.shape.size() < 3 || lo > half - 1.5 || hi < -half + 1.5) {
                    next.push_back(pc);
                    continue;
                }
                Piece before, after, left, right;
                // The parts before and after the segment's stretch survive with unflagged cuts,
                // and the parts on either side of the strip gain a street front. The strip itself
                // is in none of the four and so becomes the street.
                clipHalf(pc.shape, pc.flags, ma, dot(ma, a), 2, before.shape, before.flags);
                clipHalf(pc.shape, pc.flags, -mb, -dot(mb, b), 2, after.shape, after.flags);
                clipHalf(zone.shape, zone.flags, n, dot(n, a) - half, 1, left.shape, left.flags);
                clipHalf(zone.shape, zone.flags, -n, -dot(n, a) - half, 1, right.shape,
                         right.flags);
                // Scraps of 30 units of area or less are let go here.
                for (Piece *q : {&before, &after, &left, &right})
                    if (q->shape.size() >= 3 && area(q->shape) > 30)
                        next.push_back(*q);
            }
            todo.swap(next);
        }
    }
    return todo;
}

/** Lots in rows round a block: each side that faces a street or lane takes a strip of the
 *  block a house deep, and the strip is cut into plots square to the street. Where two strips
 *  meet, the longer front keeps the corner, so corner houses stay square; what is left in the
 *  middle stays yards. */
void rowsRound(Plan &p, const Piece &block, double target, bool crooked, std::vector<Poly> &out)
{
    const Poly &b = block.shape;
    const std::size_t n = b.size();
    // Makes the normals below point into the block for either winding, so that adding a depth to
    // an offset moves inwards.
    const double s = isCounterClockwise(b) ? 1.0 : -1.0;
    std::vector<QPointF> in(n);
    std::vector<double> off(n), len(n), depth(n);
    const double deep = std::sqrt(target) * p.rng.range(1.05, 1.3);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF d = unit(b[(i + 1) % n] - b[i]);
        in[i] = QPointF(-d.y(), d.x()) * s;
        // Each side is stored as a line: its inward normal and its offset along that normal. The
        // strip behind side i lies between off[i] and off[i] + depth[i].
        off[i] = dot(in[i], b[i]);
        // A side that faces no street gets length 0, which fails the minimum of 5 below, so it
        // gets no row and claims no corner.
        len[i] = block.flags[i] == 1 ? distance(b[i], b[(i + 1) % n]) : 0;
        depth[i] = deep * p.rng.range(0.9, 1.1);
    }
    // Orders sides by length, with the index settling ties. Of two sides exactly one comes first;
    // without the tie-break, equal sides would both claim the corner and their houses would
    // overlap.
    auto before = [&](std::size_t j, std::size_t i) {
        return len[j] > len[i] || (len[j] == len[i] && j < i);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = b[i], e = b[(i + 1) % n];
        if (len[i] < 5)
            continue;
        Poly strip = clipHalf(b, in[i], off[i] + depth[i]);
        // Gives up the ground of each side that comes first. With fronts of 60 and 40 and depths
        // of 12 and 11, the longer row runs the full 60 while the shorter starts 12 units in from
        // the corner.
        for (std::size_t j = 0; j < n && strip.size() >= 3; ++j)
            if (j != i && len[j] >= 5 && before(j, i))
                strip = clipHalf(strip, -in[j], -(off[j] + depth[j]));
        if (strip.size() < 3 || area(strip) < 20)
            continue;
        const double depthI = depth[i];
        const QPointF u = unit(e - a);
        double lo = 1e18, hi = -1e18;
        for (QPointF v : strip) {
            lo = std::min(lo, dot(u, v));
            hi = std::max(hi, dot(u, v));
        }
        // Width that reaches the target area at this depth: a target of 120 and a depth of 12 give
        // 10, and the plots then vary between 7 and 13.5.
        const double front = target / depthI;
        double t = lo;
        QPointF lastCut = u;
        double lastOff = lo;
        while (hi - t > 2) {
            double wide = front * p.rng.range(0.7, 1.35);
            // A remainder too small for a plot of its own joins this one. The extra unit puts the
            // cut beyond the end of the strip, which also ends the loop.
            if (hi - (t + wide) < front * 0.55)
                wide = hi - t + 1;
            QPointF cut = u;
            if (crooked)
                cut = unit(u + perpendicular(u) * p.rng.range(-0.12, 0.12));
            const double c1 = t + wide;
            // A tilted cut pivots on the street line, so the width along the front stays as chosen
            // however far the cut leans.
            const double cutOff = dot(cut, a + u * (c1 - dot(u, a)));
            // The plot begins at the previous cut, tilt included, so neighbours share one party
            // wall with no overlap or gap between them.
            Poly lot = clipHalf(strip, -lastCut, -lastOff);
            lot = clipHalf(lot, cut, cutOff);
            lastCut = cut;
            lastOff = cutOff;
            // Back walls vary, fronts keep the street line.
            lot = clipHalf(lot, in[i], off[i] + depthI * p.rng.range(0.78, 1.0));
            if (lot.size() >= 3)
                out.push_back(lot);
            t = c1;
        }
    }
}

} // namespace

// Turns the built wards into house lots, trees, blocks and kerbs. Each candidate plot is shrunk,
// tidied, tested for shape and then for its surroundings; a failure at any step leaves that plot
// empty.
void fillLots(Plan &p)
{
    const std::vector<QPainterPath> grown = grownLandmarks(p);
    for (std::size_t wi = 0; wi < p.wards.size(); ++wi) {
        const Ward &w = p.wards[wi];
        if (w.kind != WardKind::Dense && w.kind != WardKind::Sparse)
            continue;
        // Every side of a ward starts out as a street front, since wards are parted from each
        // other by streets.
        const Piece whole{w.block, std::vector<int>(w.block.size(), 1)};
        // A ward's own lot size takes precedence over the plan's; 0 means it has none.
        const double target = w.lotArea > 0 ? w.lotArea : p.lotArea;
        const bool crooked = p.style.jitter > 0 && (w.dark || p.style.crookedAll);
        // The streets through the ward first, then lanes between blocks, then rows of lots
        // round each block.
        std::vector<Piece> blocks;
        for (const Piece &part : cutByStreets(p, whole))
            splitLots(p, part, target * p.blockLots, 0, blocks, crooked, p.streetWidth * 0.8, 1);
        // The list can grow inside this loop when a block is divided again, so it is walked by
        // index up to its current size.
        for (std::size_t bi = 0; bi < blocks.size(); ++bi) {
            // This has to be a copy: the insert further down may move the list's storage, which
            // would leave a reference dangling.
            const Piece bk = blocks[bi];
            if (area(bk.shape) < 60)
                continue;
            // These counts mark where this block's output starts, so it can be withdrawn and also
            // be recognised as empty.
            const std::size_t lotsBefore = p.lots.size(), treesBefore = p.trees.size();
            std::vector<Poly> pieces;
            rowsRound(p, bk, target, crooked, pieces);
            for (const Poly &pc : pieces) {
                // In sparse wards 40 percent of the plots stay without a house, and half of those
                // are considered for a tree.
                if (w.kind == WardKind::Sparse && p.rng.chance(0.4)) {
                    if (p.rng.chance(0.5)) {
                        const QPointF c = centroid(pc);
                        const double r = p.rng.range(4, 7);
                        // The tree is tested by the square around its crown, so it keeps off
                        // water, streets and landmarks just as a house does.
                        if (lotFits(p, orientedRect(c, 2 * r, 2 * r, 0), grown, w.outside))
                            p.trees.push_back({c, r, 1});
                    }
                    continue;
                }
                Poly s = insetConvex(pc, w.dark ? 0.6 : 0.7);
                if (s.size() < 3 || area(s) < 28 || narrowness(s) < 0.028)
                    continue;
                // Wedges at the corners read as shards rather than houses.
                s = withoutStraightCorners(s);
                // Only straight quarters square their wedges; crooked ones accept more irregular
                // shapes through the looser limits below.
                if (!crooked && s.size() >= 3 && rectangularity(s) < 0.68) {
                    s = withoutStraightCorners(squaredUp(s));
                    if (area(s) < 28)
                        continue;
                }
                // Triangles are refused outright. The sharpest corner allowed is about 43 degrees
                // in straight quarters and about 29 in crooked ones.
                if (s.size() < 4 || sharpestCorner(s) < (crooked ? 0.5 : 0.75) ||
                    rectangularity(s) < (crooked ? 0.55 : 0.68))
                    continue;
                // Corners are shaken after the shape tests but before lotFits, so the place check
                // sees the outline that will be drawn.
                if (crooked)
                    for (auto &v : s)
                        v += QPointF(p.rng.range(-1, 1), p.rng.range(-1, 1)) * p.style.jitter;
                if (!lotFits(p, s, grown, w.outside)) {
                    // A house beside a great building gives way to it rather than leaving a pale
                    // gap round it: the lot is cut back to the building's yard line.
                    s = cutBack(s, grown);
                    // The full check runs again because the first refusal may have come from
                    // water, a street or the sheet's edge, which cutting back to a landmark does
                    // not cure.
                    if (s.size() < 4 || area(s) < 40 || narrowness(s) < 0.03 ||
                        !lotFits(p, s, grown, w.outside))
                        continue;
                }
                Lot lot;
                lot.shape = s;
                lot.ward = static_cast<int>(wi);
                lot.region = w.region;
                lot.dark = w.dark;
                p.lots.push_back(lot);
            }
            // A built ward has no half-empty blocks: where the rows round a large block leave
            // most of it bare, lanes cut it smaller and its rows are laid again.
            if (w.kind == WardKind::Dense && area(bk.shape) > target * 8 && blocks.size() < 2000) {
                // Covers large blocks only: with a target of 120 the block must exceed 960. The
                // cap of 2000 blocks keeps repeated division from growing the list without end.
                double built = 0;
                for (std::size_t k = lotsBefore; k < p.lots.size(); ++k)
                    built += area(p.lots[k].shape);
                if (built < 0.3 * area(bk.shape)) {
                    std::vector<Piece> smaller;
                    splitLots(p, bk, target * p.blockLots * 0.3, 0, smaller, crooked,
                              p.streetWidth * 0.6, 1);
                    // A split that yields a single piece would only queue much the same block
                    // again, so in that case the first result stands.
                    if (smaller.size() > 1) {
                        // This block's lots and trees are the last ones added, so cutting the
                        // lists back to the marks removes them and nothing else. The smaller
                        // blocks then take their turn at the end of the list.
                        p.lots.resize(lotsBefore);
                        p.trees.resize(treesBefore);
                        blocks.insert(blocks.end(), smaller.begin(), smaller.end());
                        continue;
                    }
                }
            }
            // Only a block where something stands is drawn as one, with its kerbs.
            if (p.lots.size() == lotsBefore && p.trees.size() == treesBefore)
                continue;
            p.blocks.push_back(bk.shape);
            // Sides parted along a bend or at the end of a street carry flag 2 and get no kerb, as
            // no street runs there.
            for (std::size_t i = 0, n = bk.shape.size(); i < n; ++i)
                if (bk.flags[i] == 1)
                    p.kerbs.push_back({bk.shape[i], bk.shape[(i + 1) % n]});
        }
    }
}

// Strings houses along both sides of each road, thinner with distance, up to reach units from its
// start. The outside flag on these lots sets them apart from those within the boundary.
void addSuburbs(Plan &p, double reach, double chance)
{
    const std::vector<QPainterPath> grown = grownLandmarks(p);
    for (const Street &road : p.roads) {
        // along is the road length up to the current segment and next the length at which the next
        // house is due. next carries over between segments, so bends do not disturb the spacing.
        double along = 0;
        double next = p.rng.range(14, 26);
        for (std::size_t i = 0; i + 1 < road.line.size() && along < reach; ++i) {
            const QPointF a = road.line[i], b = road.line[i + 1];
            const double l = distance(a, b);
            while (next < along + l && next < reach) {
                const QPointF q = lerp(a, b, (next - along) / l);
                const QPointF d = unit(b - a), n = perpendicular(d);
                for (int side = -1; side <= 1; side += 2) {
                    // The chance falls evenly to 40 percent of its value at full reach. With a
                    // chance of 0.8 and a reach of 200, a spot 100 out gets 0.8 * 0.7 = 0.56.
                    if (!p.rng.chance(chance * (1 - next / reach * 0.6)))
                        continue;
                    const double len = p.rng.range(9, 15), dep = p.rng.range(8, 13);
                    // The front stands 4 units off the road's edge, just beyond the 3 that lotFits
                    // demands, leaving a little room for the random turn.
                    const QPointF c = q + n * (side * (road.width / 2 + 4 + dep / 2));
                    const double ang = std::atan2(d.y(), d.x()) + p.rng.range(-0.08, 0.08);
                    const Poly s = orientedRect(c, len, dep, ang);
                    // Houses keep 14 units clear of this town's boundary and of the other towns,
                    // measured from their middles.
                    bool ok = !contains(p.boundary, c) && distanceToRing(c, p.boundary) > 14;
                    for (const Poly &t : p.otherTowns)
                        ok = ok && !contains(t, c) && distanceToRing(c, t) > 14;
                    // Only suburban houses are compared; lots within the boundary are already kept
                    // away by the distance from it.
                    for (const Lot &o : p.lots)
                        if (ok && o.outside && distance(centroid(o.shape), c) < 14)
                            ok = false;
                    if (ok && lotFits(p, s, grown)) {
                        Lot lot;
                        lot.shape = s;
                        lot.outside = true;
                        const QPointF dc = c - p.centre;
                        lot.region = static_cast<int>(std::floor((std::atan2(dc.y(), dc.x()) + pi) /
                                                                 (2 * pi) * 8)) &
                                     7;
                        p.lots.push_back(lot);
                    }
                }
                next += p.rng.range(15, 24);
            }
            along += l;
        }
    }
}

// Covers the sheet with fields: a jittered, turned grid of seeds, each given the cell of ground
// nearest to it. The callback picks the land for a cell from its centroid, and Land::None leaves
// the cell out. It may draw on the generator it is handed.
void makePatches(Plan &p, double spacing, const std::function<Land(QPointF, Rng &)> &choose)
{
    // Each country divides its land its own way (the plan's field layout), turned as the plan's
    // land lies; so that no two plans share one honeycomb of fields.
    using enum FieldLayout;
    const FieldLayout layout = p.fields;
    // Stretches the grid to shape the fields. With a spacing of 40, strips get steps of 92 by 20
    // and oblongs 60 by 30, while other layouts stay at 40 by 40.
    const double along = layout == Strips ? 2.3 : layout == Oblongs ? 1.5 : 1.0;
    const double across = layout == Strips ? 0.5 : layout == Oblongs ? 0.75 : 1.0;
    const double su = spacing * along, sv = spacing * across;
    const double turn = layout == Closes ? 0.0 : p.rng.range(0, pi);
    const QPointF mid(p.w / 2, p.h / 2), du = polar(1, turn), dv = polar(1, turn + pi / 2);
    // Half the diagonal plus two spacings, so the grid covers the corners of the sheet at any
    // turn.
    const double reach = std::hypot(p.w, p.h) / 2 + 2 * spacing;
    std::vector<QPointF> seeds;
    const int nu = static_cast<int>(reach / su) + 2, nv = static_cast<int>(reach / sv) + 2;
    for (int j = -nv; j <= nv; ++j)
        for (int i = -nu; i <= nu; ++i) {
            const double shift = layout == Oblongs && (j & 1) ? 0.5 : 0.0; // bricks: rows offset
            const QPointF q =
                mid +
                du * ((i + shift + p.rng.range(-0.4, 0.4) * (layout == Oblongs ? 0.3 : 1)) * su) +
                dv * ((j + p.rng.range(-0.4, 0.4) * (layout == Closes ? 1 : 0.25)) * sv);
            if (q.x() > -spacing * 2 && q.y() > -spacing * 2 && q.x() < p.w + spacing * 2 &&
                q.y() < p.h + spacing * 2)
                seeds.push_back(q);
        }
    // The frame overlaps the sheet by one spacing, so the outer borders of the edge fields fall
    // out of sight.
    const Poly frame{{-spacing, -spacing},
                     {p.w + spacing, -spacing},
                     {p.w + spacing, p.h + spacing},
                     {-spacing, p.h + spacing}};
    // Only seeds within three of the longer grid steps clip a cell. More distant ones are taken to
    // have no influence, which saves most of the clipping.
    const double near = 3 * std::max(su, sv);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        Poly cell = frame;
        for (std::size_t j = 0; j < seeds.size() && cell.size() >= 3; ++j)
            if (j != i && distance(seeds[i], seeds[j]) < near)
                cell = clipNearer(cell, seeds[i], seeds[j], 5);
        if (cell.size() < 3)
            continue;
        const QPointF c = centroid(cell);
        Patch pt;
        pt.land = choose(c, p.rng);
        if (pt.land == Land::None)
            continue;
        pt.shape = cell;
        // Strips are ploughed along their length.
        pt.angle = layout == Strips ? turn + p.rng.range(-0.05, 0.05) : p.rng.range(0, pi);
        if (p.height) {
            // On a slope, rows and furrows run along the contours.
            const double e = 6;
            const double gx = p.height(c.x() + e, c.y()) - p.height(c.x() - e, c.y());
            const double gy = p.height(c.x(), c.y() + e) - p.height(c.x(), c.y() - e);
            // The differences span 12 units, so the limit of 0.0024 stands for a slope of 0.0002.
            // On flatter ground the direction of the slope is mostly noise and the angle chosen
            // above is kept. The gradient points uphill, and a quarter turn from it follows the
            // contour.
            if (std::hypot(gx, gy) > 2 * e * 2e-4)
                pt.angle = std::atan2(gy, gx) + pi / 2 + p.rng.range(-0.12, 0.12);
        }
        pt.seed = p.rng.next();
        p.patches.push_back(pt);
    }
}

QPainterPath circlePath(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QPainterPath templePath(QPointF c, double size, double angle)
{
    // Nave, crossing and a round apse at the east end.
    const QPointF u = polar(1, angle);
    // The nave is shifted back along the axis and runs from -0.8 to 0.5 of the size; the angle
    // points towards the apse.
    QPainterPath path = toPath(orientedRect(c - u * size * 0.15, size * 1.3, size * 0.42, angle));
    path = path.united(toPath(orientedRect(c + u * size * 0.15, size * 0.34, size * 0.95, angle)));
    // The apse sits at the nave's end with a radius of 0.21, half the nave's width of 0.42, so its
    // curve meets the side walls flush.
    path = path.united(circlePath(c + u * size * 0.5, size * 0.21));
    // A small square overlaps the nave's other end and projects 0.09 of the size beyond it.
    path = path.united(toPath(orientedRect(c - u * size * 0.78, size * 0.22, size * 0.22, angle)));
    return path.simplified();
}

QPainterPath castlePath(QPointF c, double size, double angle, Rng &rng)
{
    // A curtain of five to seven sides with round towers at the corners and a keep.
    QPainterPath path;
    const int sides = rng.between(5, 7);
    Poly ring;
    for (int k = 0; k < sides; ++k) {
        // Even with seven sides the step is about 0.9 radians, so a shift of 0.15 cannot swap two
        // corners or make the curtain cross itself.
        const double a = angle + 2 * pi * k / sides + rng.range(-0.15, 0.15);
        ring.push_back(c + polar(size * rng.range(0.8, 1.05), a));
    }
    path.addPath(toPath(ring));
    for (auto q : ring)
        path = path.united(circlePath(q, size * 0.16));
    return path.simplified();
}

QPainterPath hallPath(QPointF c, double len, double wid, double angle, bool courtyard)
{
    QPainterPath path = toPath(orientedRect(c, len, wid, angle));
    if (courtyard) {
        // The wings are 0.28 of the shorter side deep, which leaves the court 44 percent of that
        // side. A hall of 50 by 30 has wings of 8.4 round a court of 33.2 by 13.2.
        const double t = std::min(len, wid) * 0.28;
        path = path.subtracted(toPath(orientedRect(c, len - 2 * t, wid - 2 * t, angle)));
    }
    return path;
}

namespace {

// The gate through which choosePlaces adds its places, so the same rules on margins, water,
// reserved areas and spacing apply to each of them.
struct Picker
{
    Plan &p;

    bool free(QPointF q, double minGap) const
    {
        if (q.x() < 30 || q.y() < 30 || q.x() > p.w - 30 || q.y() > p.h - 30)
            return false;
        if (p.isReserved(q, 10) || p.isWater(q))
            return false;
        // Nor where the program's label of it would cover the cartouche, compass or scale.
        for (const QRectF &r : {p.cartouche, p.compass, p.scaleBar})
            if (!r.isNull() && r.intersects(Plan::labelRoom(q)))
                return false;
        for (const PlanPlace &pp : p.places)
            if (distance(QPointF(pp.place.x, pp.place.y), q) < minGap)
                return false;
        return true;
    }

    bool add(QPointF q, Site site, int region, const QPainterPath &on, double minGap)
    {
        // Rounds before testing, because the whole-number point is what gets stored. On a narrow
        // building rounding alone can move the point off it, and then the place is refused.
        const QPoint r(static_cast<int>(std::lround(q.x())), static_cast<int>(std::lround(q.y())));
        if (!free(QPointF(r), minGap) || !on.contains(QPointF(r)))
            return false;
        PlanPlace pp; // its category code is the city's, given when the plan is done
        pp.place.x = r.x();
        pp.place.y = r.y();
        pp.place.site = site;
        pp.place.region = region & 7;
        pp.on = on;
        p.places.push_back(pp);
        return true;
    }
};

// Measured from the shape's centroid. Only streets wider than 1.2 times the common width count,
// and open spaces other than gardens serve as well.
bool nearStreet(const Plan &p, const Poly &s, double d)
{
    const QPointF c = centroid(s);
    for (const Street &st : p.streets)
        if (st.width > p.streetWidth * 1.2 && distanceToPolyline(c, st.line) < d)
            return true;
    for (const OpenSpace &o : p.opens)
        if (o.site != Site::Garden && distanceToRing(c, o.shape) < d)
            return true;
    return false;
}

// Samples eight points at distance d round the centroid; water counts when it reaches one of them.
bool nearWater(const Plan &p, const Poly &s, double d)
{
    const QPointF c = centroid(s);
    for (int k = 0; k < 8; ++k)
        if (p.isWater(c + polar(d, k * pi / 4)))
            return true;
    return false;
}

} // namespace

// Chooses the marked places by rank: gates, open spaces, landmarks, then ordinary lots up to the
// wanted number. The first three groups go in regardless of that number, but a spot too close to
// an earlier one is passed over. wanted must be above 0, as it is a divisor.
void choosePlaces(Plan &p, int wanted)
{
    Picker pick{p};
    // A little over half the spacing of an even spread. A sheet of 1000 by 1000 with 100 places
    // wanted has one per 100 by 100, which gives a gap of 55.
    const double wide = std::sqrt(static_cast<double>(p.w) * p.h / wanted) * 0.55;
    for (const Gate &g : p.gates)
        pick.add(g.at, Site::Gate, g.region, circlePath(g.at, 7), markerSpacing);
    for (const OpenSpace &o : p.opens)
        pick.add(o.hasAt ? o.at : interiorPoint(o.shape), o.site, o.region, toPath(o.shape),
                 markerSpacing);
    for (const Landmark &l : p.landmarks) {
        if (!l.located)
            continue;
        // A courtyard's middle is open ground: look for the building around it.
        QPointF at = l.at;
        for (double r = 2; r < 60 && !l.path.contains(at); r += 2)
            for (int k = 0; k < 16; ++k)
                if (l.path.contains(l.at + polar(r, k * pi / 8) * 1.0)) {
                    // The ray has just touched the building, so the point moves 3 units further in
                    // to sit within the wing; where the wing is thinner than that, it falls back
                    // to the first touch.
                    at = l.at + polar(r + 3, k * pi / 8);
                    if (!l.path.contains(at))
                        at = l.at + polar(r, k * pi / 8);
                    break;
                }
        pick.add(at, l.site, l.region, l.path, markerSpacing);
    }

    // Ordinary buildings: in a shuffled order, the bigger ones and those on main streets first
    // for the trades; spread out in a first pass, then closer.
    std::vector<std::size_t> order(p.lots.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A Fisher-Yates shuffle on the plan's own generator. std::shuffle may use its random numbers
    // differently from one standard library to the next, so with it the same seed could give
    // different plans.
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(p.rng.next() % i)]);
    const bool harbour = !p.water.isEmpty();
    // The list is dealt out in turn, so repeats act as weights: a round of the default 14 has five
    // houses, four shops, three taverns and two guilds.
    std::vector<Site> trades = p.trades;
    if (trades.empty())
        trades = {Site::Tavern, Site::Shop,  Site::House, Site::Shop,  Site::Tavern,
                  Site::House,  Site::Guild, Site::Shop,  Site::House, Site::Tavern,
                  Site::House,  Site::Shop,  Site::Guild, Site::House};
    std::size_t t = 0;
    int quays = 0;
    for (double gap : {wide, wide * 0.6, markerSpacing}) {
        for (std::size_t i : order) {
            // Leaves the current pass only; the passes after it stop at the same test straight
            // away.
            if (static_cast<int>(p.places.size()) >= wanted)
                break;
            const Lot &lot = p.lots[i];
            if (area(lot.shape) < 60)
                continue;
            const QPointF c = interiorPoint(lot.shape);
            if (!pick.free(c, gap))
                continue;
            Site s = trades[t % trades.size()];
            // Waterside lots become quays first, up to the plan's limit, whatever trade was due.
            if (harbour && quays < p.maxQuays && nearWater(p, lot.shape, p.quayReach)) {
                s = Site::Quay;
            } else if ((s == Site::Tavern || s == Site::Shop) && !nearStreet(p, lot.shape, 30) &&
                       !lot.outside) {
                // Inns and shops want passing trade: try another house first.
                if (gap > markerSpacing)
                    continue;
                // Reached once the gap is down to the marker spacing: a tavern or shop away from
                // the main streets is settled as a house, yet still uses up its turn.
                s = Site::House;
            } else if (s == Site::Guild && area(lot.shape) < 220) {
                // The turn is not used up, so the guild waits for a lot of at least 220.
                continue;
            }
            if (pick.add(c, s, lot.region, toPath(lot.shape), gap)) {
                // Quays stand outside the rotation, so only other places move the list of trades
                // on.
                if (s == Site::Quay)
                    ++quays;
                else
                    ++t;
            }
        }
    }

    // The rules every plan keeps; a plan that breaks one is a fault of this generator.
    auto fail = [&](const char *what) {
        std::fprintf(stderr, "city plan %d (%s): %s\n", p.index, qPrintable(p.title), what);
        // Aborting stops the run at once, so a plan that breaks a rule is not passed on.
        std::abort();
    };
    if (p.places.size() < 15)
        fail("fewer than fifteen locations");
    for (std::size_t i = 0; i < p.places.size(); ++i) {
        const Place &a = p.places[i].place;
        // Whole-number points from 20 to p.w - 21 leave 20 pixels free on both sides of the sheet.
        if (a.x < 20 || a.y < 20 || a.x > p.w - 21 || a.y > p.h - 21)
            fail("a location too near the edge");
        if (!p.places[i].on.contains(QPointF(a.x, a.y)))
            fail("a location off its building");
        if (p.isWater(QPointF(a.x, a.y)))
            fail("a location in water");
        // Comparing with earlier places only covers each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            const Place &b = p.places[j].place;
            if (std::hypot(a.x - b.x, a.y - b.y) < markerSpacing)
                fail("two locations whose markers overlap");
        }
    }
}

} // namespace atlas
