// The world: a continent about a great lake, mountains on its rims, a river down to the southern
// sea, the eight cities of the city list at their minimap marks.
#include "world_builder.h"

#include "common/city_records.h"
#include "common/rng.h"

#include "categories.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace atlas {

namespace {

const std::vector<FixedCity> &worldCities()
{
    // Each at the centre of its minimap mark.
    static const std::vector<FixedCity> c = [] {
        std::vector<FixedCity> v;
        for (const auto &m : cities())
            if (m.minimap == WorldView && m.index <= 7) {
                v.push_back({m.caption.data(), (m.markLeft + 5) * 3248.0 / 200,
                             (m.markTop + 5) * 2633.0 / 162});
            }
        return v;
    }();
    return c;
}

QPointF cityAt(const char *name)
{
    for (const auto &c : worldCities())
        if (QLatin1String(c.name) == QLatin1String(name))
            return QPointF(c.x, c.y);
    return QPointF();
}

/** The height of the world's ground at a picture pixel: a continent shaped term by term, each
 *  term a step of its own applied in turn to the height the steps before it left. */
class WorldGround
{
public:
    explicit WorldGround(std::uint64_t seed);
    float operator()(double X, double Y) const;

private:
    /** The lie of the land at a point, which several steps read. */
    struct Lie
    {
        double u, v;   // the point in units of the sheet's height
        double wx, wy; // the slow warp of the whole
        double ridge;  // ridged noise: crests where it is near 1
        double continent;
    };
    /** The rounded land mass with its noise; lie receives what later steps read of it. */
    double landMass(double X, double Y, Lie &lie) const;
    double reachToHarbour(double h, double X, double Y) const;
    double raiseRanges(double h, double X, double Y, const Lie &lie) const;
    double sinkGreatLake(double h, double X, double Y) const;
    double cutRiver(double h, double X, double Y) const;
    double raiseLakeIsle(double h, double X, double Y) const;
    double cutGulfs(double h, double X, double Y) const;
    double raiseCapes(double h, double X, double Y, const Lie &lie) const;
    double raiseIslands(double h, double X, double Y, const Lie &lie) const;
    double openNorthWestSea(double h, double X, double Y) const;
    double cutWesternBay(double h, double X, double Y) const;
    double roughenShores(double h, const Lie &lie) const;
    double raiseCitySites(double h, double X, double Y) const;
    double lowerTamingfield(double h, double X, double Y) const;
    double raiseBruma(double h, double X, double Y, const Lie &lie) const;
    double raiseSkingrad(double h, double X, double Y) const;
    double raiseChorrol(double h, double X, double Y) const;
    double sinkBrumaTarn(double h, double X, double Y) const;

    std::uint64_t S;
    QPointF ic, anvil, bruma, chorrol;
    std::vector<QPointF> mainRiver, skingradRidge, cities;
};

WorldGround::WorldGround(std::uint64_t seed)
    : S(seed), ic(cityAt("Imperial City")), anvil(cityAt("Anvil")), bruma(cityAt("Bruma")),
      chorrol(cityAt("Chorrol"))
{
    // Through Bravil's marshes, and down the east side of Leyawiin's point to open into the sea
    // below the town on its eastern hand, as both plans show them.
    mainRiver = {ic, {ic.x() + 30, ic.y() + 180}, {1930, 1290}, {2045, 1510},
                 {2110, 1880}, {2225, 2090}, {2300, 2230}, {2370, 2330}};
    const QPointF sk = cityAt("Skingrad");
    skingradRidge = {sk + QPointF(-230, 30), sk + QPointF(-110, -5), sk, sk + QPointF(120, -25),
                     sk + QPointF(220, 5)};
    for (const auto &c : worldCities())
        cities.push_back(QPointF(c.x, c.y));
}

float WorldGround::operator()(double X, double Y) const
{
    Lie lie;
    double h = landMass(X, Y, lie);
    h = reachToHarbour(h, X, Y);
    h = raiseRanges(h, X, Y, lie);
    h = sinkGreatLake(h, X, Y);
    h = cutRiver(h, X, Y);
    h = raiseLakeIsle(h, X, Y);
    h = cutGulfs(h, X, Y);
    h = raiseCapes(h, X, Y, lie);
    h = raiseIslands(h, X, Y, lie);
    h = openNorthWestSea(h, X, Y);
    h = cutWesternBay(h, X, Y);
    h = roughenShores(h, lie);
    h = lowerTamingfield(h, X, Y);
    h = raiseCitySites(h, X, Y);
    // The ground each city's own plan shows, raised on the ground already there (not levelled,
    // which would pond the water behind it).
    h = raiseBruma(h, X, Y, lie);
    h = raiseSkingrad(h, X, Y);
    h = raiseChorrol(h, X, Y);
    h = sinkBrumaTarn(h, X, Y);
    return float(h);
}

double WorldGround::landMass(double X, double Y, Lie &lie) const
{
    const double u = X / 2633.0, v = Y / 2633.0;
    const double wx = fbm(u * 2.2, v * 2.2, S + 1, 4),
                 wy = fbm(u * 2.2 + 7.3, v * 2.2 + 3.1, S + 2, 4);
    const double uw = u + 0.10 * wx, vw = v + 0.10 * wy;
    const double n = fbm(uw * 3.2, vw * 3.2, S + 3, 6);
    const double ridge = 1.0 - std::abs(fbm(uw * 6.0, vw * 6.0, S + 4, 5));
    // The land is a rounded mass (a superellipse, between an oval and the frame's rectangle)
    // bent by warps at three scales, so that its coasts wander at every length and no stretch
    // runs along a side of the frame; the falloff itself is noisy, so that the sea bites in
    // unevenly.
    const double ub = u + 0.15 * fbm(u * 1.3 + 4.2, v * 1.3, S + 17, 3) +
                      0.055 * fbm(u * 3.6 + 1.7, v * 3.6, S + 41, 3) +
                      0.018 * fbm(u * 9.0, v * 9.0 + 2.3, S + 43, 2),
                 vb = v + 0.15 * fbm(u * 1.3, v * 1.3 + 8.4, S + 18, 3) +
                      0.055 * fbm(u * 3.6, v * 3.6 + 5.9, S + 42, 3) +
                      0.018 * fbm(u * 9.0 + 6.1, v * 9.0, S + 44, 2);
    const double ex = std::abs(ub - 0.62) / 0.545, ey = std::abs(vb - 0.49) / 0.455;
    const double rim = std::pow(std::pow(ex, 2.6) + std::pow(ey, 2.6), 1.0 / 2.6);
    const double inland = 0.46 * (1.0 - rim) + 0.30 * fbm(u * 2.0, v * 2.0, S + 5, 5) +
                          0.13 * fbm(u * 4.5, v * 4.5, S + 15, 4) +
                          0.07 * fbm(u * 7, v * 7, S + 7, 3) +
                          0.022 * fbm(u * 15, v * 15, S + 45, 3) +
                          0.009 * fbm(u * 38, v * 38, S + 46, 2);
    const double continent = smooth(-0.05f, 0.11f, float(inland));
    lie = {u, v, wx, wy, ridge, continent};
    return -0.32 + 0.54 * continent + 0.30 * n + 0.018 * fbm(u * 18, v * 18, S + 10, 3);
}

double WorldGround::reachToHarbour(double h, double X, double Y) const
{
    // The west coast reaches out to the harbour town.
    const double da = std::hypot(X - anvil.x() - 40, (Y - anvil.y()) * 0.7);
    return h + 0.35 * (1.0 - smooth(150, 420, float(da)));
}

double WorldGround::raiseRanges(double h, double X, double Y, const Lie &lie) const
{
    static const std::vector<Range> ranges = {
        {{{600, 330}, {1000, 250}, {1350, 330}, {1750, 250}, {2100, 300}, {2450, 280}, {2900, 400}},
         170,
         0.95},
        {{{2960, 360}, {3010, 800}, {2920, 1300}, {2760, 1700}}, 140, 0.70},
        {{{520, 680}, {700, 1080}, {640, 1420}, {820, 1900}}, 150, 0.55},
        {{{950, 900}, {1400, 1040}}, 150, 0.20},
        {{{1250, 1800}, {1700, 2060}}, 150, 0.26},
        {{{2500, 1300}, {2650, 1750}}, 120, 0.18},
    };
    for (const auto &r : ranges) {
        const auto a = nearestOn(r.line, X + 60 * lie.wx * 3, Y + 60 * lie.wy * 3);
        const double m = std::exp(-std::pow(a.dist / r.width, 2.0)) * r.strength;
        // Ranges lift the land but do not make it: offshore they raise only reefs and
        // islets, so that no coast follows a range along the frame.
        h += m * (0.25 + 1.1 * lie.ridge * lie.ridge) * std::max(lie.continent, 0.2);
    }
    return h;
}

double WorldGround::sinkGreatLake(double h, double X, double Y) const
{
    // The heartland sinks towards the great lake.
    const double dh = std::hypot(X - ic.x(), (Y - ic.y() - 150) * 1.2);
    h -= 0.09 * (1.0 - smooth(250, 750, float(dh)));
    // The great lake itself, spreading north and east of the capital's isle: the city's plan
    // shows the mainland shore close on its south-west, where its long bridge goes over.
    const double r = std::hypot(X - ic.x() - 60, (Y - ic.y() + 55) * 1.1) +
                     40 * fbm(X / 160.0, Y / 160.0, S + 6, 3);
    return h - 0.30 * (1.0 - smooth(120, 230, float(r)));
}

double WorldGround::cutRiver(double h, double X, double Y) const
{
    // The river out of the lake, down to the southern sea, falling all the way.
    const auto a = nearestOn(mainRiver, X + 80 * fbm(X / 300.0, Y / 300.0, S + 8, 3),
                             Y + 50 * fbm(X / 300.0 + 3, Y / 300.0, S + 9, 3));
    if (a.t > 0.03) {
        // Above the sea to its last reach, so that the river itself, not an arm of the sea,
        // runs past the town at its mouth.
        const double floor = 0.012 + 0.10 * (1.0 - a.t) - 0.045 * smooth(0.94f, 1.0f, float(a.t));
        h = std::min(h, floor + 0.0006 * std::max(0.0, a.dist - 18.0));
    }
    return h;
}

double WorldGround::raiseLakeIsle(double h, double X, double Y) const
{
    // The island in the great lake, where the capital stands.
    const double ri = std::hypot(X - ic.x(), Y - ic.y()) + 14 * fbm(X / 40.0, Y / 40.0, S + 13, 2);
    const double bi = 1.0 - smooth(30, 62, float(ri));
    return std::max(h, 0.30 * bi + h * (1 - bi));
}

double WorldGround::cutGulfs(double h, double X, double Y) const
{
    // Long inlets winding deep into the land from every side, narrowing to their heads, with
    // bends of their own so that none is a straight cut.
    static const std::vector<std::vector<QPointF>> gulfs = {
        {{-40, 960}, {220, 1010}, {420, 960}, {600, 1050}},                     // west
        {{-40, 1930}, {180, 1870}, {380, 1910}},                                // south-west
        {{2170, -40}, {2130, 170}, {2220, 360}, {2200, 520}},                   // north
        {{3290, 1110}, {3060, 1060}, {2880, 1140}, {2700, 1090}, {2580, 1130}}, // east
        {{1560, 2680}, {1590, 2470}, {1520, 2280}, {1590, 2100}, {1560, 1960}}, // south
    };
    for (std::size_t g = 0; g < gulfs.size(); ++g) {
        const auto a = nearestOn(gulfs[g], X + 55 * fbm(X / 120.0, Y / 120.0, S + 47 + g, 3),
                                 Y + 55 * fbm(X / 120.0 + 5, Y / 120.0, S + 48 + g, 3));
        const double w = (170 - 120 * a.t) * (1.0 + 0.35 * fbm(X / 90.0, Y / 90.0, S + 49, 2));
        const double k = 1.0 - smooth(float(w * 0.35), float(w), float(a.dist));
        h = h * (1 - k) - 0.22 * k;
    }
    return h;
}

double WorldGround::raiseCapes(double h, double X, double Y, const Lie &lie) const
{
    // Crooked spines of land reaching out, thinning and breaking up towards their tips.
    // x, y of the tip, x, y of the root, width, and where along it the sea breaks through
    // (0: nowhere): a cape broken by a strait goes under deep water there, not a pale shoal.
    static const double capes[][6] = {{3180, 760, 2900, 820, 70, 0},
                                      {2330, 2560, 2250, 2250, 80, 0.7},
                                      {1180, 120, 1250, 420, 70, 0},
                                      {3160, 1900, 2850, 1800, 60, 0},
                                      {3170, 1290, 2960, 1370, 50, 0.78},
                                      {640, 2160, 760, 1960, 55, 0}};
    for (const auto &c : capes) {
        const auto a = nearestOn({{c[2], c[3]}, {c[0], c[1]}},
                                 X + 40 * lie.wx + 45 * fbm(X / 110.0, Y / 110.0, S + 51, 3),
                                 Y + 40 * lie.wy + 45 * fbm(X / 110.0 + 3, Y / 110.0, S + 52, 3));
        const double w =
            c[4] * (1.15 - 0.6 * a.t) * (1.0 + 0.45 * fbm(X / 70.0, Y / 70.0, S + 53, 3));
        const double strait =
            c[5] > 0 ? std::exp(-std::pow((a.t - c[5]) / 0.09, 2.0)) : 0.0;
        h += 0.30 * (1.0 - smooth(float(w * 0.5), float(w), float(a.dist))) * (1.0 - strait) -
             0.12 * strait * (1.0 - smooth(float(w), float(w * 2.2), float(a.dist)));
    }
    return h;
}

double WorldGround::raiseIslands(double h, double X, double Y, const Lie &lie) const
{
    // Islands of every shape offshore: where a noise of its own rises out of the open sea,
    // never against the frame.
    {
        const double edge = std::min({X, Y, 3248.0 - X, 2633.0 - Y});
        const double isle = fbm(lie.u * 5.0 + 11, lie.v * 5.0, S + 54, 5) +
                            0.35 * fbm(lie.u * 13, lie.v * 13, S + 55, 3);
        h += 0.9 * std::max(0.0, isle - 0.42) * smooth(50, 140, float(edge)) *
             (1.0 - lie.continent);
    }
    // Of every size: two large enough for a shore of their own bays, a few middling, and
    // skerries.
    static const double islets[][3] = {
        {150, 1560, 60},  {300, 2500, 75},  {1520, 2570, 50}, {3170, 1180, 55}, {3120, 2260, 50},
        {2000, 70, 45},   {1040, 2390, 170}, {2760, 2170, 110}, {3150, 900, 20},  {1860, 2560, 16},
        {540, 2260, 24},  {2960, 2480, 28}};
    for (const auto &is : islets) {
        // The shore's wobble grows with the island, so that a large one has bays and points
        // rather than a fringe.
        const double scale = std::max(60.0, is[2] * 1.1);
        const double di = std::hypot(X - is[0], (Y - is[1]) * 1.4) +
                          is[2] * (is[2] > 100 ? 0.8 : 1.2) * fbm(X / scale, Y / scale, S + 16, 4);
        h += 0.55 * (1.0 - smooth(float(is[2] * 0.3), float(is[2]), float(di)));
    }
    return h;
}

double WorldGround::openNorthWestSea(double h, double X, double Y) const
{
    // Open sea in the north-west corner, where the sheet's title and compass stand.
    const double dc =
        std::hypot(X / 760.0, Y / 700.0) + 0.16 * fbm(X / 260.0, Y / 260.0, S + 14, 3);
    return h - 0.6 * (1.0 - smooth(0.95f, 1.3f, float(dc)));
}

double WorldGround::cutWesternBay(double h, double X, double Y) const
{
    // The harbour town's bay, under the town on its south and opening to the south-west, as
    // the town's plan has it: the town a crescent round the bay's head.
    const double ba = std::hypot((X - (anvil.x() - 40)) * 0.8, Y - anvil.y() - 110);
    return h - 0.45 * (1.0 - smooth(50, 140, float(ba)));
}

double WorldGround::roughenShores(double h, const Lie &lie) const
{
    // Detail where land meets sea only: coves, points and skerries down to a few grid cells,
    // so that no coast is drawn as long smooth strokes. Inland the ground keeps its shape.
    const double nearShore = (1.0 - smooth(0.0f, 0.16f, float(std::abs(h)))) *
                             (1.0 - smooth(0.6f, 0.95f, float(lie.continent)));
    // Two lengths of detail: capes and bays of a few hundred pixels, and the coves and points
    // of a few tens along them.
    const double nearCoast = (1.0 - smooth(0.0f, 0.30f, float(std::abs(h)))) *
                             (1.0 - smooth(0.6f, 0.95f, float(lie.continent)));
    return h + nearCoast * 0.13 * fbm(lie.u * 6, lie.v * 6, S + 62, 3) +
           nearShore * (0.06 * fbm(lie.u * 24, lie.v * 24, S + 60, 3) +
                            0.03 * fbm(lie.u * 60, lie.v * 60, S + 61, 2));
}

double WorldGround::lowerTamingfield(double h, double X, double Y) const
{
    // The eastern plain is lowland, farmed and settled like the rest, not an upland of scattered
    // hills: the high ground there is brought down, the coast and the range beyond left be.
    const double bump = std::exp(-std::pow((X - 2700) / 330, 2) - std::pow((Y - 1360) / 210, 2));
    return h - 0.17 * bump * smooth(0.12f, 0.30f, float(h)) * (1.0 - smooth(0.44f, 0.58f, float(h)));
}

double WorldGround::raiseCitySites(double h, double X, double Y) const
{
    // Every city on dry ground.
    for (const auto &c : cities) {
        const double d = std::hypot(X - c.x(), Y - c.y());
        const double bc = 1.0 - smooth(30, 75, float(d));
        h = std::max(h, 0.12 * bc + h * (1 - bc));
    }
    return h;
}

double WorldGround::raiseBruma(double h, double X, double Y, const Lie &lie) const
{
    // A saddle between two heights, running south-west to north-east, under peaks on either
    // hand.
    const double dx = X - bruma.x(), dy = Y - bruma.y();
    const double along = (dx - dy) * 0.7071, across = (dx + dy) * 0.7071;
    h += 0.20 * std::exp(-std::pow(across / 150, 2) - std::pow(along / 240, 2));
    for (const double side : {-1.0, 1.0}) {
        const double dp = std::hypot(along - 40 * side, across - 170 * side);
        h += (0.30 + 0.08 * lie.ridge) * std::exp(-std::pow(dp / 90, 2));
    }
    return h;
}

double WorldGround::raiseSkingrad(double h, double X, double Y) const
{
    // A curving ridge, the town along its crest, slopes falling south to the river.
    const auto a = nearestOn(skingradRidge, X, Y);
    return h + 0.20 * std::exp(-std::pow(a.dist / 85, 2)) *
                   (1.0 - smooth(0.8f, 1.0f, float(a.t))) * smooth(0.0f, 0.2f, float(a.t));
}

double WorldGround::sinkBrumaTarn(double h, double X, double Y) const
{
    // The tarn up the saddle on the north-east, where the town's plan has its lake: a bowl
    // behind a rim of rock, since the ground falls away north to the sea.
    const double d = std::hypot(X - bruma.x() - 92, (Y - bruma.y() + 48) * 1.3) +
                     12 * fbm(X / 50.0, Y / 50.0, S + 63, 2);
    constexpr double level = 0.26;
    const double rim = (level + 0.07) * smooth(95, 62, float(d)) * smooth(20, 40, float(d));
    h = std::max(h, rim + h * (1.0 - smooth(95, 62, float(d))));
    const double bowl = 1.0 - smooth(30, 48, float(d));
    return h * (1.0 - bowl) + std::min(h, level - 0.05) * bowl;
}

double WorldGround::raiseChorrol(double h, double X, double Y) const
{
    // A knoll crowned by its great tree, above the lake.
    return h +
           0.20 * std::exp(-std::pow(std::hypot(X - chorrol.x(), Y - chorrol.y() + 10) / 100, 2));
}

/** Moisture, mood, woods, fens and regions of the world. */
void worldClimate(Terrain &t, std::uint64_t S, QPointF ic)
{
    const Field wd = waterDistance(t, 40);
    t.moisture.resize(t.gw, t.gh);
    t.mood.resize(t.gw, t.gh, 0);
    t.forest.resize(t.gw, t.gh);
    t.marsh.resize(t.gw, t.gh);
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i) {
            const int c = t.index(i, j);
            const double X = i * t.step, Y = j * t.step, u = X / 2633.0, v = Y / 2633.0;
            const float e = t.height.v[c];
            float m = 0.45f + 0.45f * float(fbm(u * 3.5, v * 3.5, S + 20, 4)) +
                      0.25f * std::exp(-wd.v[c] / 12.0f);
            m += 0.25f * smooth(1400, 2200, float(Y)) *
                 smooth(1500, 2100, float(X)); // the wet south-east
            // The eastern plain: meadows and copses, green enough to farm.
            m += 0.14f * float(std::exp(-std::pow((X - 2700) / 360, 2) - std::pow((Y - 1360) / 240, 2)));
            m += 0.12f * (1.0f - smooth(300, 1300, float(X))) * smooth(300, 900, float(Y)) *
                 (1.0f - smooth(1300, 1900, float(Y)));
            m -= 0.18f * smooth(0.35f, 0.7f, e);
            t.moisture.v[c] = clamp01(m);
            const float patch = float(fbm(u * 9, v * 9, S + 21, 3));
            float fen = smooth(0.62f, 0.82f, m + 0.15f * patch) * smooth(0.13f, 0.05f, e) *
                        smooth(1300, 1700, float(Y)) * smooth(1600, 1900, float(X));
            t.marsh.v[c] = fen;
            float wood = smooth(0.52f, 0.68f, m + 0.22f * patch) *
                         (1.0f - smooth(0.40f, 0.50f, e)) * (1.0f - fen);
            // Open farmland around the great lake.
            wood *= smooth(320, 600, float(std::hypot(X - ic.x(), Y - ic.y())));
            t.forest.v[c] = wood;
        }
    assignRegions(t,
                  {{450, 1650},
                   {1150, 1400},
                   {900, 650},
                   {1800, 300},
                   {1800, 1000},
                   {2600, 800},
                   {1950, 1650},
                   {2550, 2150}},
                  S + 30);
}

void worldLandTint(float e, float m, float, float forest, float marsh, float *out)
{
    const float low[3] = {0.89f, 0.95f, 0.79f};
    const float dry[3] = {0.98f, 0.95f, 0.81f};
    const float wood[3] = {0.80f, 0.88f, 0.70f};
    const float fen[3] = {0.82f, 0.90f, 0.84f};
    const float hillc[3] = {0.97f, 0.91f, 0.80f};
    const float rock[3] = {0.95f, 0.90f, 0.81f};
    // The heights stay the colour of their rock, a shade lighter: a white wash over the
    // peaks reads as a smudge; snow is drawn on the summits instead.
    const float snow[3] = {0.98f, 0.94f, 0.86f};
    const float wetT = smooth(0.3f, 0.7f, m);
    for (int c = 0; c < 3; ++c) {
        float v = lerp(dry[c], low[c], wetT);
        v = lerp(v, wood[c], forest * 0.9f);
        v = lerp(v, fen[c], marsh);
        v = lerp(v, hillc[c], smooth(0.26f, 0.40f, e) * (1.0f - forest * 0.5f));
        v = lerp(v, rock[c], smooth(0.45f, 0.62f, e));
        v = lerp(v, snow[c], smooth(0.76f, 0.86f, e));
        out[c] = v;
    }
}

/** The named cities, each on at least the ground its own plan shows it on: Bruma on a mountain
 *  saddle, Skingrad along a ridge, Chorrol on a knoll; and Bravil by its water. */
std::vector<FixedCity> worldCitiesOnTheirGround(float hillLevel)
{
    std::vector<FixedCity> fixed = worldCities();
    for (auto &c : fixed)
        for (const auto &m : cities())
            if (QLatin1String(m.caption.data(), qsizetype(m.caption.size())) ==
                QLatin1String(c.name))
                c.ground = hillLevel * cityRecord(m.index).worldGround;
    // Within its mark, the lagoon town stands at the water's edge, as its plan sets it among
    // the channels.
    for (auto &c : fixed)
        if (QLatin1String(c.name) == QLatin1String("Bravil"))
            c.y -= 32;
    return fixed;
}

MapPlan worldPlan()
{
    MapPlan s;
    s.what = "world";
    s.pw = worldPicture().width;
    s.ph = worldPicture().height;
    s.seed = 0x5EA11u;
    const std::uint64_t S = s.seed;
    const QPointF ic = cityAt("Imperial City");
    s.heightAt = WorldGround(S);
    s.climate = [S, ic](Terrain &t) { worldClimate(t, S, ic); };
    s.look.paperBase = QColor(238, 226, 198);
    s.look.paperSeed = 11;
    s.look.landTint = worldLandTint;
    s.look.shadeFloor = 0.92f;
    s.look.shadeCeiling = 1.02f;
    s.look.treeLight[0] = s.look.treeLight[1] = QColor(138, 158, 96);
    s.look.treeDark[0] = s.look.treeDark[1] = QColor(78, 104, 62);
    s.fixedCities = worldCitiesOnTheirGround(s.look.hillLevel);
    s.inventedCities = 2;
    s.erosionRounds = 6;
    s.erosionStrength = 0.0035;
    s.minLakeCells = 70;
    s.riverFlow = 700;
    s.settlementNodes = 30; // enough that the open plains have their villages too
    s.seaLabelHints = {{150, 1100}, {700, 2450}, {3120, 1500}, {2800, 2450}};
    s.title = QStringLiteral("Halvenna");
    s.subtitle = QStringLiteral("the lands about the Great Lake, newly surveyed");
    // The program opens on the sheet's top left: the title and the compass greet the player there.
    s.titleBox = QRectF(60, 56, 520, 150);
    s.compassAt = QPointF(250, 400);
    s.capital = QStringLiteral("Imperial City");
    s.lakeLabelHint = QPointF(ic.x() + 90, ic.y() - 110);
    takeCategoryCodes(s, WorldView);
    s.targets = {{s.cCity, 9},        {s.cFort, 30},     {s.cCave, 50},      {s.cMine, 20},
                 {s.cRuin, 35},       {s.cLandmark, 25}, {s.cShrine, 15},    {s.cCamp, 25},
                 {s.cSettlement, 20}, {s.cInn, 20},      {s.cWayshrine, 20}, {s.cDoomstone, 15}};
    return s;
}

} // namespace

MapOut makeWorld()
{
    return buildMap(worldPlan());
}

} // namespace atlas
