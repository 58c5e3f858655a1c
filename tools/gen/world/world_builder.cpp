// The shared map pipeline: terrain from the plan's heights, cities, roads, labels and standard
// locations set on ground that fits them, the sheet drawn and the result checked.
#include "world_builder.h"

#include "common/city_records.h"
#include "common/kinds.h"
#include "common/paper.h"
#include "common/rng.h"

#include "categories.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace atlas {

Along nearestOn(const std::vector<QPointF> &line, double x, double y)
{
    double total = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k)
        total += std::hypot(line[k + 1].x() - line[k].x(), line[k + 1].y() - line[k].y());
    Along best{1e18, 0};
    double run = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k], b = line[k + 1];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
        double s = len2 > 0 ? ((x - a.x()) * dx + (y - a.y()) * dy) / len2 : 0;
        s = std::clamp(s, 0.0, 1.0);
        const double d = std::hypot(a.x() + s * dx - x, a.y() + s * dy - y);
        if (d < best.dist)
            best = {d, (run + s * len) / total};
        run += len;
    }
    return best;
}

void takeCategoryCodes(MapPlan &plan, MapView map)
{
    static const std::pair<int MapPlan::*, Kind> codes[] = {
        {&MapPlan::cCity, Kind::City},
        {&MapPlan::cFort, Kind::Fort},
        {&MapPlan::cCave, Kind::Cave},
        {&MapPlan::cCamp, Kind::Camp},
        {&MapPlan::cSettlement, Kind::Settlement},
        {&MapPlan::cLandmark, Kind::Landmark},
        {&MapPlan::cMine, Kind::Mine},
        {&MapPlan::cRuin, Kind::Ruin},
        {&MapPlan::cShrine, Kind::Shrine},
        {&MapPlan::cInn, Kind::Inn},
        {&MapPlan::cWayshrine, Kind::Wayshrine},
        {&MapPlan::cDoomstone, Kind::Doomstone},
    };
    for (const auto &[code, kind] : codes)
        plan.*code = categoryCode(map, kind);
}

Field waterDistance(const Terrain &t, int limit)
{
    Field d;
    d.resize(t.gw, t.gh, float(limit));
    std::vector<int> cur, next;
    for (int c = 0; c < t.gw * t.gh; ++c)
        if (t.water[c] != Water::Land || t.flow.v[c] > 1500) {
            d.v[c] = 0;
            cur.push_back(c);
        }
    for (int step = 1; step < limit && !cur.empty(); ++step) {
        next.clear();
        for (const int c : cur) {
            const int i = c % t.gw, j = c / t.gw;
            const int nb[4] = {i > 0 ? c - 1 : -1, i + 1 < t.gw ? c + 1 : -1, j > 0 ? c - t.gw : -1,
                               j + 1 < t.gh ? c + t.gw : -1};
            for (const int n : nb)
                if (n >= 0 && d.v[n] > step) {
                    d.v[n] = float(step);
                    next.push_back(n);
                }
        }
        cur.swap(next);
    }
    return d;
}

void assignRegions(Terrain &t, const std::vector<QPointF> &seeds, std::uint64_t seed)
{
    t.region.assign(static_cast<std::size_t>(t.gw) * t.gh, 0);
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i) {
            const double x = i * t.step, y = j * t.step;
            const double wx = x + 140 * fbm(x / 500.0, y / 500.0, seed + 1, 3);
            const double wy = y + 140 * fbm(x / 500.0 + 9, y / 500.0, seed + 2, 3);
            double best = 1e18;
            int bi = 0;
            for (std::size_t k = 0; k < seeds.size(); ++k) {
                const double d = std::hypot(seeds[k].x() - wx, seeds[k].y() - wy);
                if (d < best) {
                    best = d;
                    bi = int(k);
                }
            }
            t.region[t.index(i, j)] = static_cast<std::uint8_t>(bi);
        }
}

namespace {

/** No word of the sheet comes nearer than this to a location's point: the marker (26 px) and a
 *  little air around it stay clear, so a name never reads as part of a marker. */
constexpr double labelClearance = 26;
/** Air between two words of the sheet, so that neighbours never read as one: more along a line
 *  of text than between lines. */
constexpr double labelGapX = 34, labelGapY = 10;

double distanceTo(const QRectF &r, double x, double y)
{
    const double dx = std::max({r.left() - x, 0.0, x - r.right()});
    const double dy = std::max({r.top() - y, 0.0, y - r.bottom()});
    return std::hypot(dx, dy);
}

[[noreturn]] void fail(const char *map, const QString &what)
{
    std::fprintf(stderr, "world generator: %s map broken: %s\n", map, qPrintable(what));
    std::fflush(stderr);
    std::abort();
}

// ------------------------------------------------------------------------------------------------

class MapBuilder
{
public:
    explicit MapBuilder(const MapPlan &s) : plan(s), rng(s.seed * 7919 + 13) {}
    MapOut build();

private:
    const MapPlan &plan;
    Rng rng;
    Terrain t;
    std::vector<Road> roads;
    std::vector<std::uint8_t> roadCell;
    std::vector<int> junctionCells;
    std::vector<QPointF> roadPoints;
    std::vector<std::uint8_t> water;     // picture mask
    std::vector<std::uint8_t> riverMask; // picture mask, rivers only
    std::vector<std::uint8_t> roadMask;  // picture mask, roads only (widened)
    std::vector<Place> places;
    std::vector<QRectF> nameBoxes; // per place, see nameBox
    std::vector<QRectF> labelRects;
    struct Label
    {
        QString text;
        QFont font;
        QPointF centre;
        QColor ink;
        int haloAlpha = 215; // the paper halo behind the letters; none over open water
        bool waterName = false;  // a sea's or lake's, which stands on its water
        bool islandTown = false; // a town's on an island too small for it, set on the water
    };
    /** Land cells of the island a place stands on, counted up to smallIsland. */
    int islandCells(const Place &p) const;
    /** An island of fewer grid cells than this (some 150 px across) has no room for a town's
     *  name beside the town's marker. */
    static constexpr int smallIsland = 1500;
    QRectF titleBox; // empty when the sheet has no title
    std::vector<Label> labels;
    std::vector<QPointF> settlementNodes;
    std::vector<std::pair<std::uint64_t, int>> shuffledLand; // (order, cell), see shuffleLandCells

    std::size_t px(double x, double y) const
    {
        const int xi = std::clamp(int(std::lround(x)), 0, t.pw - 1),
                  yi = std::clamp(int(std::lround(y)), 0, t.ph - 1);
        return static_cast<std::size_t>(yi) * t.pw + xi;
    }
    bool inPicture(double x, double y, double margin) const
    {
        return x >= margin && y >= margin && x <= t.pw - 1 - margin && y <= t.ph - 1 - margin;
    }
    /** Dry ground around the point, off the rivers. */
    bool solid(double x, double y, double radius) const
    {
        if (!inPicture(x, y, 45))
            return false;
        if (water[px(x, y)] || riverMask[px(x, y)])
            return false;
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            if (water[px(x + std::cos(a) * radius, y + std::sin(a) * radius)])
                return false;
        }
        return true;
    }
    /** Distance (up to limit) to the nearest water of the kind; sampled on rings. */
    double nearWater(double x, double y, double limit, bool lake) const
    {
        for (double r = 4; r <= limit; r += 4)
            for (int k = 0; k < 24; ++k) {
                const double a = k * M_PI / 12;
                const double qx = x + std::cos(a) * r, qy = y + std::sin(a) * r;
                if (!inPicture(qx, qy, 0) || !water[px(qx, qy)])
                    continue;
                const bool isLake = t.level.bilinear(qx / t.step, qy / t.step) > 0.0005f;
                if (isLake == lake)
                    return r;
            }
        return 1e9;
    }
    double nearMask(const std::vector<std::uint8_t> &m, double x, double y, double limit) const
    {
        if (m[px(x, y)])
            return 0;
        for (double r = 3; r <= limit; r += 3)
            for (int k = 0; k < 40; ++k) {
                const double a = k * M_PI / 20;
                const double qx = x + std::cos(a) * r, qy = y + std::sin(a) * r;
                if (inPicture(qx, qy, 0) && m[px(qx, qy)])
                    return r;
            }
        return 1e9;
    }
    bool spaced(double x, double y, double minDist, int code = -1, double sameDist = 0) const
    {
        // A location keeps whole pixels: measure from where it will stand.
        x = std::round(x);
        y = std::round(y);
        for (const auto &p : places) {
            const double d = std::hypot(p.x - x, p.y - y);
            if (d < minDist || (p.rodzaj == code && d < sameDist))
                return false;
        }
        for (const auto &r : labelRects)
            if (distanceTo(r, x, y) < labelClearance)
                return false;
        return true;
    }
    Site groundSite(double x, double y) const;
    Site citySite(double x, double y) const;
    int regionAt(double x, double y) const
    {
        return t.region[static_cast<std::size_t>(t.cellAt(x, y))];
    }
    /** Adds a location, named; false (and nothing added) when the program's name label of it
     *  would lie on a word of the sheet. */
    bool addPlace(int code, double x, double y, Site site, const QString &fixed = QString())
    {
        Place p;
        p.rodzaj = static_cast<std::uint8_t>(code);
        p.x = int(std::lround(x));
        p.y = int(std::lround(y));
        p.site = site;
        p.region = regionAt(x, y);
        p.fixedName = fixed;
        auto taken = [&](const QString &name) {
            return std::any_of(places.begin(), places.end(), [&](const Place &o) {
                return o.fixedName == name || o.names[0] == name;
            });
        };
        // An invented city keeps the name its label shows, so that the map and the location
        // list agree.
        if (code == plan.cCity && fixed.isEmpty())
            p.fixedName = labelName(p.region, 100 + static_cast<std::uint64_t>(p.x) * 7 + p.y);
        // So does a village, under a name no other place of the map bears.
        if (code == plan.cSettlement && fixed.isEmpty()) {
            std::uint64_t salt = 5000 + static_cast<std::uint64_t>(p.x) * 7 + p.y;
            do
                p.fixedName = labelName(p.region, salt++);
            while (taken(p.fixedName));
        }
        // Named here rather than by the driver, so that the label's box is known while the
        // sheet's words are set: two locations of a map never share a name.
        const int map = plan.island ? IslandView : WorldView;
        const std::uint64_t index = plan.nameBase + places.size();
        p.names = locationNames(p, map, -1, nameSeed(index, 0));
        for (std::uint64_t attempt = 1; taken(p.names[0]) && attempt < 200; ++attempt)
            p.names = locationNames(p, map, -1, nameSeed(index, attempt));
        const QRectF box = nameBox(p);
        for (const auto &r : labelRects)
            if (r.intersects(box))
                return false;
        places.push_back(p);
        nameBoxes.push_back(box);
        return true;
    }
    QRectF nameBox(const Place &p) const { return nameLabelBox(p.x, p.y, p.names); }

    /** How large a city's seat is drawn: 0 for places that have none. */
    double seatRadius(const Place &p) const
    {
        if (p.rodzaj == plan.cSettlement)
            return 3.5;
        if (p.rodzaj != plan.cCity)
            return 0;
        if (!plan.capital.isEmpty() && p.fixedName == plan.capital)
            return 17;
        for (const auto &c : plan.fixedCities)
            if (p.fixedName == QLatin1String(c.name))
                return 11;
        return 7;
    }
    void drawSeat(QPainter &p, const Place &pl) const;
    double compassRadius() const { return plan.island ? 70 : 110; }
    void makeTerrain();
    void placeCities();
    void pickSettlementNodes();
    void buildRoads();
    /** Bends a road sideways in long, slow swings where the ground is dry, its ends kept, so
     *  that no stretch runs ruler-straight across open country. */
    void wander(std::vector<QPointF> &line, std::size_t which) const;
    /** Moves the last point of line (which lies on an earlier road) along that road and curves
     *  the approach, so that the two meet at 50 degrees or less. */
    void joinAtSlant(std::vector<QPointF> &line) const;
    void placeLabels();
    /** Whether a word's rectangle is on the sheet, with air between it and every other word,
     *  and clear of every location's marker. */
    bool clearOfWords(const QRectF &r) const
    {
        if (!inPicture(r.left(), r.top(), 30) || !inPicture(r.right(), r.bottom(), 30))
            return false;
        const QRectF aired = r.adjusted(-labelGapX, -labelGapY, labelGapX, labelGapY);
        for (const auto &o : labelRects)
            if (o.intersects(aired))
                return false;
        for (std::size_t k = 0; k < places.size(); ++k)
            if (distanceTo(r, places[k].x, places[k].y) < labelClearance ||
                r.intersects(nameBoxes[k]))
                return false;
        return true;
    }
    /** Whether any pixel of the rectangle is of the mask. */
    bool touches(const std::vector<std::uint8_t> &mask, const QRectF &r) const
    {
        const int x0 = std::max(0, int(std::floor(r.left()))),
                  x1 = std::min(t.pw - 1, int(std::ceil(r.right())));
        const int y0 = std::max(0, int(std::floor(r.top()))),
                  y1 = std::min(t.ph - 1, int(std::ceil(r.bottom())));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (mask[static_cast<std::size_t>(y) * t.pw + x])
                    return true;
        return false;
    }
    /** Whether a word set there stands wholly on dry land, clear of every river and road. */
    bool onLandOffLines(const QRectF &r) const
    {
        return !touches(water, r) && !touches(riverMask, r) && !touches(roadMask, r);
    }
    /** Sets the name as near the place's marker as it stands clear of other words, of the
     *  program's label of every place, of water, roads and rivers; with orAnyway (a town's
     *  name, which must be set) smaller if need be, over the water beside a town on a small
     *  island, and at worst on its right. Says whether it did. */
    bool labelBeside(const Place &p, const QString &text, const QFont &f, QColor ink,
                     bool orAnyway);
    /** The standard locations of every category but the cities, each kind on ground that fits
     *  it, in an order that lets the scarce kinds choose first. */
    void placeLocations();
    /** Every land cell once, in an order of the map's own, for the searches of placeLocations. */
    void shuffleLandCells();
    /** The point of a grid cell moved by a little of its own, in whole pixels. */
    QPointF jittered(int c, std::uint64_t salt) const;
    int countOf(int code) const;
    /** How many locations the plan asks of a category (0 for one it does not name). */
    int targetOf(int code) const;
    /** A few more than asked, so that a location that loses its place to a label still leaves
     *  the count met. */
    static int withSpare(int n) { return n + std::max(1, n / 10); }
    /** Whether a point fits a category, and what it stands on if it does. */
    using SiteTest = std::function<bool(double, double, Site &)>;
    /** Candidates from the shuffled cells that pass the test, the spacing between locations of
     *  the same category relaxed until the target is reached. */
    void scatter(int code, int want, const SiteTest &fits);
    /** Locations along the roads, away from the cities, at the junctions first if asked. */
    void placeOnRoads(int code, int want, double cityGap, bool junctionsFirst);
    void placeAtJunctions(int code, int target);
    bool heightSite(double x, double y, Site &s) const;
    bool wildSite(double x, double y, Site &s) const;
    SiteTest heightTest() const
    {
        return [this](double x, double y, Site &s) { return heightSite(x, y, s); };
    }
    SiteTest wildTest() const
    {
        return [this](double x, double y, Site &s) { return wildSite(x, y, s); };
    }
    /** Whether no grid cell within radius stands higher. */
    bool isSummit(int c, int radius) const;
    void placeSettlements();
    void labelSettlements();
    void placeForts();
    void placeDoomstones();
    void placeLandmarks();
    void placePeakLandmarks(int share);
    void placeFallLandmarks(int share);
    void placeShoreLandmarks(int share);
    void check() const;
    void checkRivers() const;
    /** Every word of the sheet on land (a sea's or lake's on its water), breaking no river or
     *  road, and clear of the program's name label of every location. */
    void checkWords() const;
    /** Every city of the city list on this map set by the water its plan shows, on the same
     *  side of it; the faults, one line each. */
    QStringList waterSideFaults() const;
    /** The nearest pixel within reach that is of the kind asked (rings 2 px apart): its distance
     *  and compass bearing from (x, y); distance above reach when there is none. */
    struct Sighting
    {
        double dist = 1e9;
        double bearing = 0;
    };
    Sighting nearest(double x, double y, double reach,
                     const std::function<bool(double, double)> &is) const
    {
        for (double r = 2; r <= reach; r += 2) {
            const int n = std::max(24, int(r * 0.8));
            for (int k = 0; k < n; ++k) {
                const double a = 2 * M_PI * k / n;
                const double qx = x + std::sin(a) * r, qy = y - std::cos(a) * r;
                if (inPicture(qx, qy, 0) && is(qx, qy))
                    return {r, a * 180 / M_PI};
            }
        }
        return {};
    }
    bool isSea(double x, double y) const
    {
        return water[px(x, y)] && t.level.bilinear(x / t.step, y / t.step) <= 0.0005f;
    }
    bool isLake(double x, double y) const
    {
        return water[px(x, y)] && t.level.bilinear(x / t.step, y / t.step) > 0.0005f;
    }
    QString labelName(int region, std::uint64_t salt) const
    {
        const int flavour = plan.island ? 8 + region % 4 : region;
        return properName(flavour, plan.seed * 1000003 + salt);
    }
};

void MapBuilder::makeTerrain()
{
    shapeTerrain(t, plan.pw, plan.ph, 4, plan.heightAt);
    erode(t, plan.erosionRounds, plan.erosionStrength);
    settleWater(t, plan.minLakeCells);
    plan.climate(t);
    traceRivers(t, plan.riverFlow, plan.seed + 5);
}

Site MapBuilder::groundSite(double x, double y) const
{
    const float e = t.elevation(x, y);
    if (e >= plan.look.mountainLevel)
        return Site::Mountain;
    if (e >= plan.look.hillLevel)
        return Site::Hill;
    if (t.marsh.bilinear(x / t.step, y / t.step) > 0.5f)
        return Site::Marsh;
    if (t.forest.bilinear(x / t.step, y / t.step) > 0.5f)
        return Site::Forest;
    if (nearWater(x, y, 40, false) < 40)
        return Site::Coast;
    if (nearWater(x, y, 40, true) < 40)
        return Site::Lake;
    if (nearMask(riverMask, x, y, 24) < 24)
        return Site::River;
    return Site::Plain;
}

Site MapBuilder::citySite(double x, double y) const
{
    // A town is known by the water it trades on before the ground it stands on.
    if (nearWater(x, y, 130, false) < 130)
        return Site::Coast;
    float peak = 0;
    for (int k = 0; k < 16; ++k)
        for (const double r : {60.0, 120.0, 180.0})
            peak = std::max(
                peak, t.elevation(x + std::cos(k * M_PI / 8) * r, y + std::sin(k * M_PI / 8) * r));
    if (peak >= plan.look.mountainLevel && t.elevation(x, y) >= plan.look.hillLevel * 0.7f)
        return Site::Mountain;
    if (nearMask(riverMask, x, y, 90) < 90)
        return Site::River;
    if (nearWater(x, y, 110, true) < 110)
        return Site::Lake;
    return groundSite(x, y);
}

void MapBuilder::placeCities()
{
    for (const auto &c : plan.fixedCities) {
        // At the heart of its mark if the ground allows, else on the nearest firm ground nearby.
        double x = c.x, y = c.y;
        bool found = false;
        for (double r = 0; r <= 72 && !found; r += 4)
            for (int k = 0; k < (r == 0 ? 1 : 16) && !found; ++k) {
                const double qx = c.x + std::cos(k * M_PI / 8) * r,
                             qy = c.y + std::sin(k * M_PI / 8) * r;
                if (solid(qx, qy, 10) && nearMask(riverMask, qx, qy, 9) > 9) {
                    x = qx;
                    y = qy;
                    found = true;
                }
            }
        if (!found)
            fail(plan.what,
                 QStringLiteral("%1 is not on dry land").arg(QString::fromLatin1(c.name)));
        addPlace(plan.cCity, x, y, citySite(x, y), QString::fromLatin1(c.name));
    }
    // Invented cities on a coast or a river, well away from the others.
    std::vector<std::pair<double, int>> cands;
    for (int j = 20; j < t.gh - 20; j += 3)
        for (int i = 20; i < t.gw - 20; i += 3) {
            const int c = t.index(i, j);
            if (t.water[c] != Water::Land || t.height.v[c] > plan.look.hillLevel * 0.8f)
                continue;
            cands.push_back({rng.uniform(), c});
        }
    std::sort(cands.begin(), cands.end());
    int made = 0;
    for (int pass = 0; pass < 2 && made < plan.inventedCities; ++pass)
        for (const auto &[r, c] : cands) {
            if (made >= plan.inventedCities)
                break;
            const double x = (c % t.gw) * t.step, y = (c / t.gw) * t.step;
            if (!solid(x, y, 10) || !inPicture(x, y, 120))
                continue;
            bool far = true;
            for (const auto &p : places)
                far = far && std::hypot(p.x - x, p.y - y) > (plan.island ? 260 : 380);
            if (!far)
                continue;
            const Site s = citySite(x, y);
            if (pass == 0 && s != Site::Coast && s != Site::River && s != Site::Lake)
                continue;
            if (addPlace(plan.cCity, x, y, s))
                ++made;
        }
    if (made < plan.inventedCities)
        fail(plan.what, QStringLiteral("no room for the invented cities"));
}

void MapBuilder::pickSettlementNodes()
{
    std::vector<std::pair<double, int>> cands;
    for (int j = 15; j < t.gh - 15; j += 2)
        for (int i = 15; i < t.gw - 15; i += 2) {
            const int c = t.index(i, j);
            if (t.water[c] != Water::Land || t.height.v[c] > plan.look.hillLevel ||
                t.marsh.v[c] > 0.5f)
                continue;
            cands.push_back({rng.uniform(), c});
        }
    std::sort(cands.begin(), cands.end());
    for (const double minGap : {260.0, 180.0, 120.0}) {
        for (const auto &[r, c] : cands) {
            if (static_cast<int>(settlementNodes.size()) >= plan.settlementNodes)
                break;
            const double x = (c % t.gw) * t.step, y = (c / t.gw) * t.step;
            if (!solid(x, y, 12))
                continue;
            bool ok = true;
            for (const auto &p : places)
                ok = ok && std::hypot(p.x - x, p.y - y) > minGap;
            for (const auto &q : settlementNodes)
                ok = ok && std::hypot(q.x() - x, q.y() - y) > minGap;
            if (ok)
                settlementNodes.push_back(QPointF(x, y));
        }
    }
}

void MapBuilder::wander(std::vector<QPointF> &line, std::size_t which) const
{
    if (line.size() < 3)
        return;
    std::vector<double> along(line.size(), 0);
    for (std::size_t k = 1; k < line.size(); ++k)
        along[k] = along[k - 1] + std::hypot(line[k].x() - line[k - 1].x(),
                                             line[k].y() - line[k - 1].y());
    const double total = along.back();
    if (total < 60)
        return;
    std::vector<QPointF> out = line;
    for (std::size_t k = 1; k + 1 < line.size(); ++k) {
        const QPointF d = line[std::min(k + 1, line.size() - 1)] - line[k - 1];
        const double len = std::hypot(d.x(), d.y());
        if (len < 1e-6)
            continue;
        const QPointF normal(-d.y() / len, d.x() / len);
        // Full swing away from the ends only, so that junctions and towns stay where they are.
        const double taper = smooth(0.0f, 60.0f, float(std::min(along[k], total - along[k])));
        const double swing = 30.0 * fbm(along[k] / 190.0, double(which) * 3.7, plan.seed + 71, 2) +
                             7.0 * fbm(along[k] / 55.0, double(which) * 5.1, plan.seed + 72, 1);
        const QPointF q = line[k] + normal * (swing * taper);
        if (inPicture(q.x(), q.y(), 30) && t.water[static_cast<std::size_t>(t.cellAt(q.x(), q.y()))] ==
                                               Water::Land)
            out[k] = q;
    }
    line = chaikin(out, 1);
}

void MapBuilder::joinAtSlant(std::vector<QPointF> &line) const
{
    if (line.size() < 4 || roads.empty())
        return;
    const QPointF end = line.back();
    // The old road at the junction: its nearest point and its way there.
    const Road *other = nullptr;
    std::size_t at = 0;
    double best = 1e18;
    for (const auto &r : roads)
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            const double d = std::hypot(r.points[k].x() - end.x(), r.points[k].y() - end.y());
            if (d < best) {
                best = d;
                other = &r;
                at = k;
            }
        }
    // The old road may have swung up to a few dozen pixels off the cells the new one was laid
    // to: the new one still ends on the drawn line.
    if (!other || best > 48 || other->points.size() < 3)
        return;
    const auto &o = other->points;
    auto tangentAt = [&](std::size_t k) {
        const QPointF d = o[std::min(k + 1, o.size() - 1)] - o[k == 0 ? 0 : k - 1];
        const double len = std::hypot(d.x(), d.y());
        return len > 1e-9 ? d / len : QPointF(1, 0);
    };
    // Where the approach begins: some 70 px back along the new road.
    std::size_t from = line.size() - 1;
    double back = 0;
    while (from > 0 && back < 70) {
        back += std::hypot(line[from].x() - line[from - 1].x(), line[from].y() - line[from - 1].y());
        --from;
    }
    const QPointF a = line[from];
    const QPointF tan = tangentAt(at);
    const QPointF chord = end - a;
    const double chordLen = std::hypot(chord.x(), chord.y());
    if (chordLen < 1e-6)
        return;
    const double along = (chord.x() * tan.x() + chord.y() * tan.y()) / chordLen;
    const double limit = std::cos(50 * M_PI / 180);
    // Walk along the old road the way the new one is heading until the chord is slanted enough,
    // no further than 160 px.
    const int dir = along >= 0 ? 1 : -1;
    std::size_t k = at;
    double walked = 0;
    QPointF meet = o[k];
    while (walked < 160 && std::abs(along) < limit) {
        const std::size_t next = dir > 0 ? k + 1 : (k == 0 ? k : k - 1);
        if (next == k || next >= o.size())
            break;
        walked += std::hypot(o[next].x() - o[k].x(), o[next].y() - o[k].y());
        k = next;
        meet = o[k];
        const QPointF c = meet - a;
        const double cl = std::hypot(c.x(), c.y());
        if (cl > 1e-6 && std::abs((c.x() * tan.x() + c.y() * tan.y()) / cl) >= limit)
            break;
    }
    // A quadratic curve from the start of the approach that arrives along the old road.
    const QPointF t2 = tangentAt(k) * double(dir);
    const QPointF c = meet - a;
    const QPointF control = meet - t2 * (0.45 * std::hypot(c.x(), c.y()));
    line.resize(from + 1);
    for (int s = 1; s <= 10; ++s) {
        const double u = s / 10.0;
        line.push_back(a * ((1 - u) * (1 - u)) + control * (2 * u * (1 - u)) + meet * (u * u));
    }
}

void MapBuilder::buildRoads()
{
    const int n = t.gw * t.gh;
    roadCell.assign(static_cast<std::size_t>(n), 0);
    const float hill = plan.look.hillLevel;
    std::vector<std::uint8_t> river(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c)
        river[c] = t.water[c] == Water::Land && t.flow.v[c] >= plan.riverFlow;
    // A slow unevenness of the going, so that roads wander as roads do.
    std::vector<float> rough(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        rough[c] =
            1.8f * float(std::abs(fbm((c % t.gw) / 14.0, (c / t.gw) / 14.0, plan.seed + 61, 3))) +
            1.1f * float(std::abs(fbm((c % t.gw) / 4.5, (c / t.gw) / 4.5, plan.seed + 62, 2)));
    auto cost = [&](int a, int b) -> double {
        if (t.water[b] == Water::Sea)
            return -1;
        double c = 1.0 + rough[b];
        if (t.water[b] == Water::Lake)
            c = 16;
        const double slope = std::abs(t.height.v[b] - t.height.v[a]);
        c += slope * 900 + std::max(0.0f, t.height.v[b] - hill) * 6 + t.marsh.v[b] * 1.5;
        if (river[b] && !river[a])
            c += 6;
        if (roadCell[b])
            c *= 0.35;
        return c;
    };
    std::vector<QPointF> nodes;
    std::vector<int> cityNodes;
    for (const auto &p : places)
        if (p.rodzaj == plan.cCity)
            nodes.push_back(QPointF(p.x, p.y));
    const int nc = static_cast<int>(nodes.size());
    for (const auto &q : settlementNodes)
        nodes.push_back(q);
    // Links: each city to its two nearest cities, each settlement to the nearest earlier node.
    std::vector<std::pair<double, std::pair<int, int>>> links;
    for (int a = 0; a < nc; ++a) {
        std::vector<std::pair<double, int>> near;
        for (int b = 0; b < nc; ++b)
            if (b != a)
                near.push_back(
                    {std::hypot(nodes[a].x() - nodes[b].x(), nodes[a].y() - nodes[b].y()), b});
        std::sort(near.begin(), near.end());
        for (int k = 0; k < std::min<int>(2, static_cast<int>(near.size())); ++k) {
            const int b = near[k].second;
            links.push_back({near[k].first, {std::min(a, b), std::max(a, b)}});
        }
    }
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    std::vector<std::pair<int, int>> order;
    for (const auto &l : links)
        order.push_back(l.second);
    for (int s = nc; s < static_cast<int>(nodes.size()); ++s) {
        double best = 1e18;
        int bi = 0;
        for (int b = 0; b < s; ++b) {
            const double d = std::hypot(nodes[s].x() - nodes[b].x(), nodes[s].y() - nodes[b].y());
            if (d < best) {
                best = d;
                bi = b;
            }
        }
        order.push_back({bi, s});
    }
    for (const auto &[a, b] : order) {
        const int ca = t.cellAt(nodes[a].x(), nodes[a].y()),
                  cb = t.cellAt(nodes[b].x(), nodes[b].y());
        const auto path = cheapestPath(t, ca, cb, cost, 0.35);
        if (path.empty())
            continue;
        // Keep only the stretches that are new; where a stretch meets an old road is a junction.
        std::size_t k = 0;
        while (k < path.size()) {
            while (k < path.size() && roadCell[path[k]] && k + 1 < path.size() &&
                   roadCell[path[k + 1]])
                ++k;
            std::vector<int> run;
            const std::size_t start = k;
            run.push_back(path[k]);
            ++k;
            while (k < path.size() && !roadCell[path[k]]) {
                run.push_back(path[k]);
                ++k;
            }
            if (k < path.size())
                run.push_back(path[k]);
            if (run.size() < 2)
                continue;
            const bool startsOnRoad = start > 0 && roadCell[run.front()];
            const bool endsOnRoad = k < path.size() && k + 1 < path.size();
            for (const int c : run)
                roadCell[c] = 1;
            Road r;
            r.cells = run;
            std::vector<QPointF> pts;
            for (const int c : run)
                pts.push_back(QPointF((c % t.gw) * t.step, (c / t.gw) * t.step));
            // Thin the staircase of grid steps before rounding it.
            std::vector<QPointF> thin;
            for (std::size_t q = 0; q < pts.size(); ++q)
                if (q == 0 || q + 1 == pts.size() || q % 5 == 0)
                    thin.push_back(pts[q]);
            r.points = chaikin(thin, 4);
            wander(r.points, roads.size());
            // A road that joins another swings round to meet it at a slant, as a track worn by
            // carts would: the junction moves along the old road until the angle is 50 degrees
            // or less.
            if (startsOnRoad) {
                std::reverse(r.points.begin(), r.points.end());
                joinAtSlant(r.points);
                std::reverse(r.points.begin(), r.points.end());
                junctionCells.push_back(t.cellAt(r.points.front().x(), r.points.front().y()));
            }
            if (endsOnRoad) {
                joinAtSlant(r.points);
                junctionCells.push_back(t.cellAt(r.points.back().x(), r.points.back().y()));
            }
            for (std::size_t q = 0; q < r.points.size(); ++q) {
                const auto &pt = r.points[q];
                const QPointF nx = q + 1 < r.points.size() ? r.points[q + 1] : pt;
                const QPointF mid = (pt + nx) * 0.5;
                r.overWater.push_back(t.wetness(mid.x(), mid.y()) > 0);
            }
            roads.push_back(std::move(r));
        }
    }
    for (const auto &r : roads)
        for (std::size_t q = 0; q + 1 < r.points.size(); ++q) {
            const QPointF a = r.points[q], b = r.points[q + 1];
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            const int steps = std::max(1, int(len / 3));
            for (int s = 0; s < steps; ++s) {
                const QPointF q = a + (b - a) * (double(s) / steps);
                roadPoints.push_back(QPointF(std::round(q.x()), std::round(q.y())));
            }
        }
}

bool MapBuilder::labelBeside(const Place &p, const QString &text, const QFont &f, QColor ink,
                             bool orAnyway)
{
    // A town's name that finds no room at its size is set a little smaller before it gives way.
    if (orAnyway)
        for (const double shrink : {1.0, 0.86, 0.74}) {
            QFont smaller = f;
            smaller.setPixelSize(int(std::lround(f.pixelSize() * shrink)));
            if (labelBeside(p, text, smaller, ink, false))
                return true;
        }
    const QRectF r0 = textRect(text, f, QPointF(0, 0));
    const double hw = r0.width() / 2, hh = r0.height() / 2;
    // As near the marker as the words, the program's label of every place, the water, the roads
    // and the rivers allow; beside it rather than above or below where both are as near.
    // A town's name may stand further off than a village's: it is larger, and it must be set.
    const double reach = orAnyway ? 130 : 60, grid = 4;
    struct Spot
    {
        double distance, slant;
        QPointF centre;
    };
    std::vector<Spot> spots;
    for (double dy = -(hh + labelClearance + reach); dy <= hh + labelClearance + reach; dy += grid)
        for (double dx = -(hw + labelClearance + reach); dx <= hw + labelClearance + reach;
             dx += grid) {
            QRectF r = r0;
            r.moveCenter(QPointF(p.x + dx, p.y + dy));
            const double d = distanceTo(r, p.x, p.y);
            if (d >= labelClearance && d <= labelClearance + reach)
                spots.push_back({std::round(d / grid), std::abs(dy), r.center()});
        }
    std::stable_sort(spots.begin(), spots.end(), [](const Spot &a, const Spot &b) {
        return a.distance != b.distance ? a.distance < b.distance : a.slant < b.slant;
    });
    auto rectAt = [&](QPointF c) {
        QRectF r = r0;
        r.moveCenter(c);
        return r;
    };
    const Spot *found = nullptr;
    for (const auto &s : spots) {
        const QRectF r = rectAt(s.centre);
        if (clearOfWords(r) && onLandOffLines(r)) {
            found = &s;
            break;
        }
    }
    // A town on an island too small to carry its name has it set on the water beside it, still
    // breaking no river or road and clear of every label.
    bool onWater = false;
    if (!found && orAnyway && islandCells(p) < smallIsland)
        for (const auto &s : spots) {
            const QRectF r = rectAt(s.centre);
            if (clearOfWords(r) && !touches(riverMask, r) && !touches(roadMask, r)) {
                found = &s;
                onWater = true;
                break;
            }
        }
    if (!found && !orAnyway)
        return false;
    const QPointF c = found ? found->centre : QPointF(p.x + labelClearance + 3 + hw, p.y);
    labelRects.push_back(rectAt(c));
    Label l{text, f, c, ink};
    l.islandTown = onWater;
    labels.push_back(l);
    return true;
}

int MapBuilder::islandCells(const Place &p) const
{
    const int start = t.cellAt(p.x, p.y);
    if (t.water[start] != Water::Land)
        return 0;
    std::vector<std::uint8_t> seen(t.water.size(), 0);
    std::vector<int> stack{start};
    seen[start] = 1;
    int n = 0;
    while (!stack.empty() && n < smallIsland) {
        const int c = stack.back();
        stack.pop_back();
        ++n;
        const int i = c % t.gw, j = c / t.gw;
        for (const auto &[a, b] : {std::pair{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}})
            if (t.inside(a, b) && !seen[t.index(a, b)] && t.water[t.index(a, b)] == Water::Land) {
                seen[t.index(a, b)] = 1;
                stack.push_back(t.index(a, b));
            }
    }
    return n;
}

void MapBuilder::placeLabels()
{
    const QColor ink = plan.look.labelInk;
    // The cartouche and the compass first: they have their places, the words find theirs.
    if (!plan.title.isEmpty() && !plan.titleBox.isEmpty()) {
        titleBox = plan.titleBox;
        labelRects.push_back(titleBox.adjusted(-12, -12, 12, 12));
    }
    if (plan.compassAt.x() >= 0) {
        const double rad = compassRadius();
        labelRects.push_back(QRectF(plan.compassAt.x() - rad * 1.35, plan.compassAt.y() - rad * 1.5,
                                    rad * 2.7, rad * 2.9 + 50));
    }
    auto clearOfAll = [&](const QRectF &r) { return clearOfWords(r); };
    // Cities: beside the marker, on the first side that is free.
    for (const auto &p : places) {
        if (p.rodzaj != plan.cCity)
            continue;
        QFont f(QStringLiteral("Liberation Serif"));
        const bool named =
            p.fixedName != labelName(p.region, 100 + static_cast<std::uint64_t>(p.x) * 7 + p.y);
        f.setPixelSize(named ? (plan.island ? 25 : 29) : 23);
        f.setBold(named);
        labelBeside(p, p.fixedName, f, ink, true);
    }
    // Regions: spaced capitals near the middle of their land, wholly over it.
    std::vector<double> sx(8, 0), sy(8, 0), cnt(8, 0);
    for (int c = 0; c < t.gw * t.gh; ++c)
        if (t.water[c] == Water::Land) {
            const int r = t.region[c];
            sx[r] += c % t.gw;
            sy[r] += c / t.gw;
            cnt[r] += 1;
        }
    for (int r = 0; r < 8; ++r) {
        if (cnt[r] < 200)
            continue;
        const QString text = labelName(r, 7 + 1000 * static_cast<std::uint64_t>(r));
        const double cx = sx[r] / cnt[r] * t.step, cy = sy[r] / cnt[r] * t.step;
        std::vector<std::pair<double, int>> cands;
        for (int c = 0; c < t.gw * t.gh; c += 3)
            if (t.water[c] == Water::Land && t.region[c] == r)
                cands.push_back(
                    {std::hypot((c % t.gw) * t.step - cx, (c / t.gw) * t.step - cy), c});
        std::sort(cands.begin(), cands.end());
        // Wholly over the region's dry land, breaking no river or road: where the land is
        // crossed by many, the capitals close up and shrink a little until the name fits.
        bool placed = false;
        for (const double shrink : {1.0, 0.85, 0.72}) {
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPixelSize(int(std::lround((plan.island ? 27 : 36) * shrink)));
            f.setCapitalization(QFont::AllUppercase);
            f.setLetterSpacing(QFont::AbsoluteSpacing, (plan.island ? 7 : 10) * shrink * shrink);
            const QRectF r0 = textRect(text, f, QPointF(0, 0));
            for (const auto &[d, c] : cands) {
                QRectF rr = r0;
                rr.moveCenter(QPointF((c % t.gw) * t.step, (c / t.gw) * t.step));
                if (!clearOfAll(rr.adjusted(-10, -6, 10, 6)))
                    continue;
                bool inRegion = true;
                for (int k = 0; k <= 8 && inRegion; ++k)
                    for (const double yy : {rr.top(), rr.center().y(), rr.bottom()})
                        inRegion =
                            inRegion && t.region[t.cellAt(rr.left() + rr.width() * k / 8, yy)] == r;
                if (!inRegion || !onLandOffLines(rr))
                    continue;
                labelRects.push_back(rr);
                QColor in = ink;
                in.setAlpha(225);
                labels.push_back({text, f, rr.center(), in});
                placed = true;
                break;
            }
            if (placed)
                break;
        }
    }
    // Seas and the great lake: italic, where the open water is widest near the hint.
    auto waterLabel = [&](const QString &text, QPointF hint, int size) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(size);
        f.setItalic(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.12);
        const QRectF r0 = textRect(text, f, QPointF(0, 0));
        for (double rad = 0; rad < 500; rad += 12)
            for (int k = 0; k < (rad == 0 ? 1 : 24); ++k) {
                const double a = k * M_PI / 12;
                QRectF rr = r0.adjusted(-8, -6, 8, 6);
                rr.moveCenter(hint + QPointF(std::cos(a) * rad, std::sin(a) * rad));
                if (!clearOfAll(rr))
                    continue;
                bool wet = true;
                for (double xx = rr.left(); xx <= rr.right() && wet; xx += 2)
                    for (int j = 0; j <= 4 && wet; ++j)
                        wet = !roadMask[px(xx, rr.top() + rr.height() * j / 4)];
                for (int i = 0; i <= 10 && wet; ++i)
                    for (int j = 0; j <= 3 && wet; ++j)
                        wet = water[px(rr.left() + rr.width() * i / 10,
                                       rr.top() + rr.height() * j / 3)] != 0;
                if (!wet)
                    continue;
                labelRects.push_back(rr);
                // Over the water the italic letters stand on their own: a halo of paper there
                // reads as a sticker on the sea.
                labels.push_back({text, f, rr.center(), plan.look.seaLabelInk, 0, true});
                return;
            }
    };
    static const char *seaWords[] = {"Sea of %1", "%1 Sea", "Gulf of %1", "%1 Sound", "Bay of %1"};
    for (std::size_t s = 0; s < plan.seaLabelHints.size(); ++s) {
        const QPointF h = plan.seaLabelHints[s];
        const QString nm =
            properName(plan.island ? 8 + int(s) % 4 : int(s * 3) % 8, plan.seed * 31 + s);
        waterLabel(QString::fromLatin1(seaWords[s % 5]).arg(nm), h, plan.island ? 30 : 40);
    }
    if (plan.lakeLabelHint.x() >= 0)
        waterLabel(QStringLiteral("Lake %1").arg(properName(plan.island ? 9 : 4, plan.seed * 37)),
                   plan.lakeLabelHint, plan.island ? 21 : 25);
}

void MapBuilder::shuffleLandCells()
{
    shuffledLand.clear();
    for (int j = 8; j < t.gh - 8; ++j)
        for (int i = 8; i < t.gw - 8; ++i) {
            const int c = t.index(i, j);
            if (t.water[c] == Water::Land)
                shuffledLand.push_back({hash64(std::uint64_t(c), plan.seed, 4242), c});
        }
    std::sort(shuffledLand.begin(), shuffledLand.end());
}

QPointF MapBuilder::jittered(int c, std::uint64_t salt) const
{
    const auto h = hash64(std::uint64_t(c), salt);
    return QPointF(std::round((c % t.gw + ((h & 255) / 255.0 - 0.5) * 0.9) * t.step),
                   std::round((c / t.gw + (((h >> 8) & 255) / 255.0 - 0.5) * 0.9) * t.step));
}

int MapBuilder::countOf(int code) const
{
    return static_cast<int>(std::count_if(places.begin(), places.end(),
                                          [&](const Place &p) { return p.rodzaj == code; }));
}

int MapBuilder::targetOf(int code) const
{
    for (const auto &[c, n] : plan.targets)
        if (c == code)
            return n;
    return 0;
}

void MapBuilder::scatter(int code, int want, const SiteTest &fits)
{
    if (code < 0)
        return;
    const int target = countOf(code) + want;
    for (const double same : {plan.island ? 90.0 : 150.0, plan.island ? 55.0 : 90.0, 40.0, 20.0}) {
        for (const auto &[h, c] : shuffledLand) {
            if (countOf(code) >= target)
                return;
            const QPointF q = jittered(c, std::uint64_t(code) * 97 + plan.seed);
            Site site = Site::Wild;
            if (!spaced(q.x(), q.y(), markerSpacing, code, same) || !solid(q.x(), q.y(), 9))
                continue;
            if (!fits(q.x(), q.y(), site))
                continue;
            addPlace(code, q.x(), q.y(), site);
        }
    }
}

void MapBuilder::placeAtJunctions(int code, int target)
{
    for (const int c : junctionCells) {
        if (countOf(code) >= target)
            return;
        const double x = (c % t.gw) * t.step, y = (c / t.gw) * t.step;
        // The junction's point on the drawn road.
        double bx = x, by = y, bd = 1e18;
        for (const auto &p : roadPoints) {
            const double d = std::hypot(p.x() - x, p.y() - y);
            if (d < bd) {
                bd = d;
                bx = p.x();
                by = p.y();
            }
        }
        if (bd > 6 || !spaced(bx, by, markerSpacing, code, 60) || !solid(bx, by, 8))
            continue;
        addPlace(code, bx, by, Site::Crossroads);
    }
}

void MapBuilder::placeOnRoads(int code, int want, double cityGap, bool junctionsFirst)
{
    if (code < 0)
        return;
    const int target = countOf(code) + want;
    if (junctionsFirst)
        placeAtJunctions(code, target);
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    for (std::size_t k = 0; k < roadPoints.size(); ++k)
        order.push_back({hash64(k, plan.seed, std::uint64_t(code)), k});
    std::sort(order.begin(), order.end());
    for (const double same : {plan.island ? 110.0 : 170.0, plan.island ? 60.0 : 100.0, 40.0}) {
        for (const auto &[h, k] : order) {
            if (countOf(code) >= target)
                return;
            const QPointF q = roadPoints[k];
            bool farFromCities = true;
            for (const auto &p : places)
                if (p.rodzaj == plan.cCity && std::hypot(p.x - q.x(), p.y - q.y()) < cityGap)
                    farFromCities = false;
            if (!farFromCities || !spaced(q.x(), q.y(), markerSpacing, code, same) ||
                !solid(q.x(), q.y(), 8))
                continue;
            addPlace(code, q.x(), q.y(), Site::Road);
        }
    }
}

bool MapBuilder::heightSite(double x, double y, Site &s) const
{
    const float e = t.elevation(x, y);
    if (e < plan.look.hillLevel)
        return false;
    s = e >= plan.look.mountainLevel ? Site::Mountain : Site::Hill;
    return true;
}

bool MapBuilder::wildSite(double x, double y, Site &s) const
{
    if (t.elevation(x, y) >= plan.look.mountainLevel || nearMask(roadMask, x, y, 45) < 45)
        return false;
    for (const auto &p : places)
        if (p.rodzaj == plan.cCity && std::hypot(p.x - x, p.y - y) < 150)
            return false;
    s = Site::Wild;
    return true;
}

bool MapBuilder::isSummit(int c, int radius) const
{
    const int i = c % t.gw, j = c / t.gw;
    for (int b = -radius; b <= radius; ++b)
        for (int a = -radius; a <= radius; ++a)
            if (t.inside(i + a, j + b) && t.height.at(i + a, j + b) > t.height.v[c])
                return false;
    return true;
}

void MapBuilder::placeSettlements()
{
    // The settlements the roads were laid to (every road ends somewhere), then the rest along the
    // roads.
    for (const auto &q : settlementNodes) {
        double bx = 0, by = 0, bd = 1e18;
        for (const auto &p : roadPoints) {
            const double d = std::hypot(p.x() - q.x(), p.y() - q.y());
            if (d < bd && d < 40 && spaced(p.x(), p.y(), markerSpacing) && solid(p.x(), p.y(), 8)) {
                bd = d;
                bx = p.x();
                by = p.y();
            }
        }
        if (bd < 40)
            addPlace(plan.cSettlement, bx, by, Site::Road);
    }
    placeOnRoads(plan.cSettlement,
                 withSpare(targetOf(plan.cSettlement)) - countOf(plan.cSettlement), 90, false);
}

void MapBuilder::labelSettlements()
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(plan.island ? 15 : 16);
    QColor ink = plan.look.labelInk;
    ink.setAlpha(235);
    for (std::size_t k = 0; k < places.size(); ++k)
        if (places[k].rodzaj == plan.cSettlement)
            labelBeside(places[k], places[k].fixedName, f, ink, false);
}

void MapBuilder::placeForts()
{
    if (plan.cFort < 0)
        return;
    // Some guard the passes where roads climb, the rest hold heights.
    const int passes = targetOf(plan.cFort) / 4;
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    for (std::size_t k = 0; k < roadPoints.size(); ++k)
        order.push_back({hash64(k, plan.seed, 77), k});
    std::sort(order.begin(), order.end());
    int made = 0;
    for (const auto &[h, k] : order) {
        if (made >= passes)
            break;
        const QPointF q = roadPoints[k];
        if (t.elevation(q.x(), q.y()) < plan.look.hillLevel * 0.85f ||
            !spaced(q.x(), q.y(), markerSpacing, plan.cFort, 150) || !solid(q.x(), q.y(), 8))
            continue;
        if (addPlace(plan.cFort, q.x(), q.y(), Site::Pass))
            ++made;
    }
    scatter(plan.cFort, withSpare(targetOf(plan.cFort)) - made, heightTest());
}

void MapBuilder::placeDoomstones()
{
    if (plan.cDoomstone < 0)
        return;
    const float hill = plan.look.hillLevel, mount = plan.look.mountainLevel;
    const int target = withSpare(targetOf(plan.cDoomstone));
    for (const int radius : {6, 3}) {
        for (const auto &[h, c] : shuffledLand) {
            if (countOf(plan.cDoomstone) >= target)
                break;
            const float e = t.height.v[c];
            if (e < hill || e > mount * 1.15f || !isSummit(c, radius))
                continue;
            const double x = (c % t.gw) * t.step, y = (c / t.gw) * t.step;
            if (!spaced(x, y, markerSpacing, plan.cDoomstone, 100) || !solid(x, y, 9))
                continue;
            addPlace(plan.cDoomstone, x, y, Site::Hill);
        }
    }
}

void MapBuilder::placePeakLandmarks(int share)
{
    int peaks = 0;
    for (const auto &[h, c] : shuffledLand) {
        if (peaks >= share)
            break;
        if (t.height.v[c] < plan.look.mountainLevel * 1.05f || !isSummit(c, 5))
            continue;
        const double x = (c % t.gw) * t.step, y = (c / t.gw) * t.step;
        if (!spaced(x, y, markerSpacing, plan.cLandmark, 120) || !solid(x, y, 9))
            continue;
        if (addPlace(plan.cLandmark, x, y, Site::Mountain))
            ++peaks;
    }
}

void MapBuilder::placeFallLandmarks(int share)
{
    int falls = 0;
    for (const auto &r : t.rivers) {
        if (falls >= share)
            break;
        for (std::size_t k = 4; k + 4 < r.points.size(); k += 3) {
            const QPointF a = r.points[k].p, b = r.points[k + 4].p;
            const float drop = t.elevation(a.x(), a.y()) - t.elevation(b.x(), b.y());
            if (t.elevation(a.x(), a.y()) < plan.look.hillLevel * 0.8f || drop < 0.02f)
                continue;
            // Beside the fall, on the bank.
            const QPointF d = b - a;
            const double len = std::hypot(d.x(), d.y());
            if (len < 1)
                continue;
            QPointF q = a + QPointF(-d.y(), d.x()) * (9.0 / len);
            q = QPointF(std::round(q.x()), std::round(q.y()));
            if (!spaced(q.x(), q.y(), markerSpacing, plan.cLandmark, 120) ||
                !solid(q.x(), q.y(), 6))
                continue;
            if (addPlace(plan.cLandmark, q.x(), q.y(), Site::River)) {
                ++falls;
                break;
            }
        }
    }
}

void MapBuilder::placeShoreLandmarks(int share)
{
    int shores = 0, coasts = 0;
    for (const auto &[h, c] : shuffledLand) {
        if (shores >= share && coasts >= share)
            break;
        const QPointF q = jittered(c, 991);
        if (!spaced(q.x(), q.y(), markerSpacing, plan.cLandmark, 120) || !solid(q.x(), q.y(), 9))
            continue;
        if (shores < share && nearWater(q.x(), q.y(), 24, true) < 24) {
            shores += addPlace(plan.cLandmark, q.x(), q.y(), Site::Lake);
        } else if (coasts < share && nearWater(q.x(), q.y(), 24, false) < 24) {
            coasts += addPlace(plan.cLandmark, q.x(), q.y(), Site::Coast);
        }
    }
}

void MapBuilder::placeLandmarks()
{
    if (plan.cLandmark < 0)
        return;
    // Peaks, falls, lake shores and capes a share each; great trees and summits for the rest.
    const int target = withSpare(targetOf(plan.cLandmark));
    const int share = (target + 4) / 5;
    placePeakLandmarks(share);
    placeFallLandmarks(share);
    placeShoreLandmarks(share);
    scatter(plan.cLandmark, std::max(0, target - countOf(plan.cLandmark)),
            [&](double x, double y, Site &s) {
                if (t.forest.bilinear(x / t.step, y / t.step) > 0.7f) {
                    s = Site::Forest;
                    return true;
                }
                const float e = t.elevation(x, y);
                if (e >= plan.look.mountainLevel) {
                    s = Site::Mountain;
                    return true;
                }
                return false;
            });
}

void MapBuilder::placeLocations()
{
    shuffleLandCells();
    placeSettlements();
    // Villages get the smallest lettering, set now, so that the wayshrines, inns and the rest
    // that follow keep clear of their names.
    labelSettlements();
    placeOnRoads(plan.cWayshrine, withSpare(targetOf(plan.cWayshrine)), 60, true);
    placeOnRoads(plan.cInn, withSpare(targetOf(plan.cInn)), 80, false);
    placeForts();
    placeDoomstones();
    placeLandmarks();
    scatter(plan.cMine, withSpare(targetOf(plan.cMine)), heightTest());
    scatter(plan.cCave, withSpare(targetOf(plan.cCave)), heightTest());
    scatter(plan.cCamp, withSpare(targetOf(plan.cCamp)), [&](double x, double y, Site &s) {
        if (t.forest.bilinear(x / t.step, y / t.step) < 0.6f ||
            t.elevation(x, y) >= plan.look.mountainLevel)
            return false;
        s = Site::Forest;
        return true;
    });
    scatter(plan.cShrine, withSpare(targetOf(plan.cShrine)), wildTest());
    scatter(plan.cRuin, withSpare(targetOf(plan.cRuin)), wildTest());
}

void MapBuilder::checkRivers() const
{
    for (std::size_t k = 0; k < t.rivers.size(); ++k) {
        const auto &r = t.rivers[k];
        std::vector<QPointF> line;
        for (const auto &q : r.points)
            line.push_back(q.p);
        const StraightRun run = longestStraightRun(line, riverStraightness);
        if (run.length > longestStraightRiver)
            fail(plan.what,
                 QStringLiteral("the river from %1,%2 runs straight for %3 px from %4,%5")
                     .arg(std::lround(line.front().x()))
                     .arg(std::lround(line.front().y()))
                     .arg(run.length)
                     .arg(std::lround(run.at.x()))
                     .arg(std::lround(run.at.y())));
        // A river ends in the sea, in a lake or in another river, never in the dry.
        const QPointF end = line.back();
        bool ends = nearWater(end.x(), end.y(), 4, true) <= 4 ||
                    nearWater(end.x(), end.y(), 4, false) <= 4 || water[px(end.x(), end.y())];
        for (std::size_t o = 0; o < t.rivers.size() && !ends; ++o) {
            if (o == k)
                continue;
            std::vector<QPointF> other;
            for (const auto &q : t.rivers[o].points)
                other.push_back(q.p);
            ends = nearestOn(other, end.x(), end.y()).dist < 3;
        }
        if (!ends)
            fail(plan.what, QStringLiteral("the river from %1,%2 ends in the dry at %3,%4")
                                .arg(std::lround(line.front().x()))
                                .arg(std::lround(line.front().y()))
                                .arg(std::lround(end.x()))
                                .arg(std::lround(end.y())));
    }
}

void MapBuilder::checkWords() const
{
    for (const auto &l : labels) {
        const QRectF r = textRect(l.text, l.font, l.centre);
        if (!l.waterName && !l.islandTown && touches(water, r))
            fail(plan.what, QStringLiteral("the word \"%1\" lies over water").arg(l.text));
        if (touches(riverMask, r))
            fail(plan.what, QStringLiteral("the word \"%1\" breaks a river").arg(l.text));
        if (touches(roadMask, r))
            fail(plan.what, QStringLiteral("the word \"%1\" breaks a road").arg(l.text));
        for (const auto &p : places)
            if (r.intersects(nameBox(p)))
                fail(plan.what, QStringLiteral("the word \"%1\" lies under the label of %2")
                                    .arg(l.text, p.names[0]));
    }
}

/** Degrees between two compass bearings, 0..180. */
double bearingGap(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

QStringList MapBuilder::waterSideFaults() const
{
    // A town's plan is a few hundred yards about it; on the world the same water lies within
    // these distances of its marker. A bridge from a lake isle is one that starts within
    // three quarters of the isle's reach.
    constexpr double bayReach = 45, lakeReach = 320, riverThrough = 30, riverReach = 260,
                     estuaryReach = 140, seaReach = 320, isleReach = 150, sideTolerance = 60;
    QStringList faults;
    const MapView view = plan.island ? IslandView : WorldView;
    for (const auto &m : cities()) {
        if (m.minimap != view)
            continue;
        const CityRecord &rec = cityRecord(m.index);
        const QLatin1String name(m.caption.data(), qsizetype(m.caption.size()));
        // The capital's districts stand where the capital does: the city of the same mark.
        const Place *at = nullptr;
        for (const auto &p : places)
            if (p.fixedName == name)
                at = &p;
        for (const auto &o : cities())
            for (const auto &p : places)
                if (!at && o.markLeft == m.markLeft && o.markTop == m.markTop &&
                    p.fixedName == QLatin1String(o.caption.data(), qsizetype(o.caption.size())))
                    at = &p;
        if (!at) {
            faults << QStringLiteral("%1 is not on the map").arg(name);
            continue;
        }
        const double x = at->x, y = at->y;
        auto onSide = [&](const Sighting &s) {
            return rec.side < 0 || bearingGap(s.bearing, rec.side) <= sideTolerance;
        };
        auto say = [&](const QString &what, const Sighting &s) {
            faults << QStringLiteral("%1 at %2,%3: %4 (nearest %5 px away at bearing %6, its plan "
                                     "has it at %7)")
                          .arg(name)
                          .arg(at->x)
                          .arg(at->y)
                          .arg(what)
                          .arg(s.dist > 1e8 ? -1 : std::lround(s.dist))
                          .arg(std::lround(s.bearing))
                          .arg(double(rec.side));
        };
        const auto sea = [&](double qx, double qy) { return isSea(qx, qy); };
        const auto lake = [&](double qx, double qy) { return isLake(qx, qy); };
        const auto river = [&](double qx, double qy) { return riverMask[px(qx, qy)] != 0; };
        switch (rec.water) {
        case Waterside::None:
            break;
        case Waterside::Bay: {
            const Sighting s = nearest(x, y, bayReach, sea);
            if (s.dist > bayReach || !onSide(s))
                say(QStringLiteral("not on its bay's shore"), s);
            break;
        }
        case Waterside::Lake: {
            const Sighting s = nearest(x, y, lakeReach, lake);
            if (s.dist > lakeReach || !onSide(s))
                say(QStringLiteral("its lake is not on its side"), s);
            break;
        }
        case Waterside::River: {
            // The river, or the lake or lagoon it runs through.
            const Sighting s = nearest(x, y, riverThrough, [&](double qx, double qy) {
                return river(qx, qy) || isLake(qx, qy);
            });
            if (s.dist > riverThrough)
                say(QStringLiteral("no river runs through it"), s);
            break;
        }
        case Waterside::RiverBy: {
            const Sighting s = nearest(x, y, riverReach, river);
            if (s.dist > riverReach || !onSide(s))
                say(QStringLiteral("its river is not on its side"), s);
            break;
        }
        case Waterside::Estuary: {
            const Sighting s = nearest(x, y, estuaryReach, river);
            if (s.dist > estuaryReach || !onSide(s))
                say(QStringLiteral("its river mouth is not on its side"), s);
            const Sighting o = nearest(x, y, seaReach, sea);
            if (o.dist > seaReach)
                say(QStringLiteral("no sea near its river mouth"), o);
            break;
        }
        case Waterside::LakeIsle: {
            // Lake water every way round, and the bridge over it leaving on the plan's side.
            for (int k = 0; k < 24; ++k) {
                const double a = 2 * M_PI * k / 24;
                bool wet = false;
                for (double r = 2; r <= isleReach && !wet; r += 2)
                    wet = isLake(x + std::sin(a) * r, y - std::cos(a) * r);
                if (!wet) {
                    say(QStringLiteral("no lake on bearing %1").arg(k * 15), Sighting{});
                    break;
                }
            }
            if (rec.side < 0)
                break;
            int bridges = 0;
            for (const auto &road : roads)
                for (std::size_t k = 0; k < road.points.size(); ++k) {
                    const QPointF q = road.points[k];
                    const double d = std::hypot(q.x() - x, q.y() - y);
                    if (!road.overWater[k] || d > isleReach * 0.75 || d < 20)
                        continue;
                    ++bridges;
                    const Sighting s{d, std::fmod(std::atan2(q.x() - x, y - q.y()) * 180 / M_PI +
                                                      360.0,
                                                  360.0)};
                    if (!onSide(s)) {
                        say(QStringLiteral("a bridge leaves it on the wrong side"), s);
                        k = road.points.size();
                    }
                }
            if (bridges == 0)
                say(QStringLiteral("no bridge to the mainland"), Sighting{});
            break;
        }
        }
    }
    return faults;
}

void MapBuilder::check() const
{
    checkRivers();
    checkWords();
    if (const QStringList faults = waterSideFaults(); !faults.isEmpty())
        fail(plan.what, faults.join(QStringLiteral("; ")));
    for (const auto &[code, want] : plan.targets) {
        const auto n = std::count_if(places.begin(), places.end(),
                                     [&](const Place &p) { return p.rodzaj == code; });
        if (n < want)
            fail(plan.what, QStringLiteral("category %1 has %2 locations, wants %3")
                                .arg(code)
                                .arg(n)
                                .arg(want));
    }
    for (std::size_t a = 0; a < places.size(); ++a) {
        const auto &p = places[a];
        if (p.x < 20 || p.y < 20 || p.x > t.pw - 21 || p.y > t.ph - 21)
            fail(plan.what, QStringLiteral("location %1 at %2,%3 is too near the edge")
                                .arg(a)
                                .arg(p.x)
                                .arg(p.y));
        if (water[px(p.x, p.y)])
            fail(plan.what,
                 QStringLiteral("location %1 at %2,%3 is in the water").arg(a).arg(p.x).arg(p.y));
        if (p.region < 0 || p.region > 7)
            fail(plan.what, QStringLiteral("location %1 has region %2").arg(a).arg(p.region));
        for (std::size_t b = a + 1; b < places.size(); ++b)
            if (std::hypot(p.x - places[b].x, p.y - places[b].y) < markerSpacing)
                fail(plan.what, QStringLiteral("the markers of locations %1 and %2 overlap")
                                    .arg(a)
                                    .arg(b));
        const float e = t.elevation(p.x, p.y);
        bool fits = true;
        const int c = p.rodzaj;
        if (c == plan.cCave || c == plan.cMine || c == plan.cDoomstone)
            fits = e >= plan.look.hillLevel && (p.site == Site::Hill || p.site == Site::Mountain);
        else if (c == plan.cFort)
            fits = (p.site == Site::Pass && e >= plan.look.hillLevel * 0.8f) ||
                   ((p.site == Site::Hill || p.site == Site::Mountain) && e >= plan.look.hillLevel);
        else if (c == plan.cCamp)
            fits = p.site == Site::Forest &&
                   t.forest.bilinear(p.x / double(t.step), p.y / double(t.step)) > 0.5f;
        else if (c == plan.cSettlement || c == plan.cInn || c == plan.cWayshrine)
            fits = (p.site == Site::Road || p.site == Site::Crossroads) && roadMask[px(p.x, p.y)];
        else if (c == plan.cShrine || c == plan.cRuin)
            fits = p.site == Site::Wild;
        if (!fits)
            fail(plan.what,
                 QStringLiteral("location %1 (category %2) at %3,%4 stands on unfitting ground")
                     .arg(a)
                     .arg(c)
                     .arg(p.x)
                     .arg(p.y));
    }
    for (const auto &r : labelRects)
        for (const auto &p : places)
            if (distanceTo(r, p.x, p.y) < labelClearance)
                fail(plan.what,
                     QStringLiteral("a word of the sheet lies over the location at %1,%2")
                         .arg(p.x)
                         .arg(p.y));
    for (const auto &fc : plan.fixedCities) {
        const auto it = std::find_if(places.begin(), places.end(), [&](const Place &p) {
            return p.fixedName == QLatin1String(fc.name);
        });
        if (it == places.end())
            fail(plan.what, QStringLiteral("%1 is missing").arg(QLatin1String(fc.name)));
        if (t.elevation(it->x, it->y) < fc.ground)
            fail(plan.what, QStringLiteral("%1 stands lower than its plan's ground (%2 < %3)")
                                .arg(QLatin1String(fc.name))
                                .arg(double(t.elevation(it->x, it->y)))
                                .arg(double(fc.ground)));
        for (const auto &m : cities())
            if (QLatin1String(m.caption.data(), qsizetype(m.caption.size())) ==
                QLatin1String(fc.name)) {
                const int mx = it->x * minimapWidth / t.pw, my = it->y * minimapHeight / t.ph;
                if (mx < m.markLeft || mx > m.markLeft + 10 || my < m.markTop ||
                    my > m.markTop + 10)
                    fail(plan.what, QStringLiteral("%1 lies outside its minimap mark")
                                        .arg(QLatin1String(fc.name)));
            }
    }
}

void MapBuilder::drawSeat(QPainter &p, const Place &pl) const
{
    const double r = seatRadius(pl);
    const QPointF c(pl.x, pl.y);
    const QColor &ink = plan.look.ink, &paper = plan.look.paperBase, &red = plan.look.roadInk;
    if (r <= 0)
        return;
    if (r < 5) {
        p.setPen(QPen(paper, 1.2));
        p.setBrush(ink);
        p.drawEllipse(c, r, r);
        return;
    }
    if (r >= 15) {
        // A round wall with eight towers about a keep.
        p.setPen(QPen(ink, 1.4));
        p.setBrush(paper);
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (r - 2), 3.4, 3.4);
        }
        p.setPen(QPen(ink, 3.0));
        p.drawEllipse(c, r - 2, r - 2);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(red);
        p.drawEllipse(c, r * 0.45, r * 0.45);
        p.setBrush(paper);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, r * 0.16, r * 0.16);
        return;
    }
    p.setPen(QPen(ink, r > 9 ? 2.2 : 1.6));
    p.setBrush(paper);
    p.drawEllipse(c, r, r);
    if (r > 9) {
        p.setPen(QPen(ink, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r - 3.5, r - 3.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

MapOut MapBuilder::build()
{
    makeTerrain();
    // Water first in the picture, so that every later choice can ask what is wet.
    std::vector<std::uint8_t> mask;
    QImage picture = renderRelief(t, plan.look, mask);
    water = std::move(mask);
    riverMask = lineMask(t, {}, 1.5);
    placeCities();
    pickSettlementNodes();
    buildRoads();
    {
        Terrain none = t;
        none.rivers.clear();
        roadMask = lineMask(none, roads, 1.0);
    }
    placeLabels();
    placeLocations();

    drawRivers(picture, t, plan.look);
    std::vector<QRectF> clear = labelRects;
    // No symbol under a marker's middle: the ground itself shows where a location stands.
    for (const auto &p : places) {
        const double r = p.rodzaj == plan.cCity ? seatRadius(p) + 6 : 8;
        clear.push_back(QRectF(p.x - r, p.y - r, 2 * r, 2 * r));
    }
    const auto blocked = lineMask(t, roads, 3.0);
    std::vector<Farmland> farms;
    for (const auto &p : places)
        if (p.rodzaj == plan.cCity || p.rodzaj == plan.cSettlement)
            farms.push_back({QPointF(p.x, p.y), p.rodzaj == plan.cCity ? 150.0 : 75.0});
    drawSymbols(picture, t, plan.look, clear, blocked, water, farms);
    drawRoads(picture, roads, plan.look);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // Seats under where the markers sit, for the sheet without markers, sized by rank: the
        // capital a walled ring, the great cities a double ring, other towns a ringed dot and
        // villages a dot.
        for (const auto &pl : places)
            drawSeat(p, pl);
        if (!titleBox.isEmpty())
            drawTitle(p, titleBox, plan.title, plan.subtitle, plan.look);
        for (const auto &l : labels)
            drawLabel(p, l.text, l.font, l.centre, l.ink, plan.look.paperBase, l.haloAlpha);
        // The compass where the plan puts it, or in the corner with the most open sea.
        const double rad = compassRadius();
        std::vector<QPointF> spots;
        for (const double dy : {0.0, 130.0, 260.0})
            for (const double dx : {0.0, 130.0, 260.0}) {
                spots.push_back(QPointF(190.0 + dx, t.ph - 230.0 - dy));
                spots.push_back(QPointF(t.pw - 190.0 - dx, 200.0 + dy));
                spots.push_back(QPointF(t.pw - 190.0 - dx, t.ph - 230.0 - dy));
                spots.push_back(QPointF(190.0 + dx, 200.0 + dy));
            }
        QPointF at = spots[0];
        int bestWet = -1;
        for (const auto &c : spots) {
            int wet = 0;
            for (int k = 0; k < 64; ++k) {
                const double a = k * M_PI / 32;
                for (const double r : {0.0, rad * 0.5, rad * 1.1, rad * 1.4})
                    wet += water[px(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r)];
            }
            for (const auto &lr : labelRects)
                if (lr.intersects(QRectF(c.x() - rad * 1.5, c.y() - rad * 1.5, rad * 3, rad * 3.4)))
                    wet -= 100;
            if (wet > bestWet) {
                bestWet = wet;
                at = c;
            }
        }
        if (plan.compassAt.x() >= 0)
            at = plan.compassAt;
        drawCompass(p, at, rad, plan.look);
        // The scale under the compass, where the sea leaves room for it.
        const double perLeague = plan.island ? 8.0 : 12.0;
        const int leagues = 20;
        const QPointF bar(at.x() - perLeague * leagues / 2, at.y() + rad * 1.0 + 22);
        bool open = bar.y() + 40 < t.ph - 24;
        for (int k = 0; k <= 20 && open; ++k)
            for (const double dy : {-14.0, 0.0, 30.0})
                open = open && water[px(bar.x() + perLeague * leagues * k / 20, bar.y() + dy)];
        if (open)
            drawScaleBar(p, bar, perLeague, leagues, plan.look);
        drawFrame(p, t.pw, t.ph, plan.look);
    }
    check();
    MapOut out;
    out.picture = picture.convertToFormat(QImage::Format_RGB32);
    const QImage sheet = renderMinimapSheet(t, roads, plan.look, plan.riverFlow);
    const auto reduce = [&sheet](int times) {
        return sheet
            .scaled(minimapWidth * times, minimapHeight * times, Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    out.minimap = reduce(1);
    out.sharpMinimap = reduce(2);
    out.places = places;
    for (const auto &l : labels)
        out.words.push_back(textRect(l.text, l.font, l.centre));
    if (!titleBox.isEmpty())
        out.words.push_back(titleBox);
    return out;
}

} // namespace

MapOut buildMap(const MapPlan &plan)
{
    return MapBuilder(plan).build();
}

} // namespace atlas
