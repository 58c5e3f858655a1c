// The island: land ringed by sea with islets offshore, brooding and blooming ground interlocked
// in patches, in a palette stranger than the world's.
#include "world_builder.h"

#include "common/rng.h"

#include "categories.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace atlas {

namespace {

/** The height of the island's ground at a picture pixel. */
float islandHeight(double X, double Y, std::uint64_t S, QPointF sheoth)
{
    // Massifs of every bearing scattered over the land, rather than one range across it: the
    // island's spires stand in clumps.
    static const std::vector<Range> ranges = {
        {{{300, 470}, {420, 600}}, 80, 0.55},   {{{640, 380}, {720, 520}, {690, 620}}, 80, 0.50},
        {{{860, 560}, {960, 450}}, 70, 0.45},   {{{1320, 420}, {1430, 620}}, 80, 0.45},
        {{{1370, 800}, {1300, 950}}, 70, 0.35}, {{{520, 930}, {700, 1040}}, 80, 0.35},
        {{{900, 860}, {980, 980}}, 60, 0.30},
    };
    const double u = X / 1363.0, v = Y / 1363.0;
    const double wx = fbm(u * 2.5, v * 2.5, S + 1, 4),
                 wy = fbm(u * 2.5 + 4.1, v * 2.5 + 8.7, S + 2, 4);
    const double uw = u + 0.12 * wx, vw = v + 0.12 * wy;
    const double n = fbm(uw * 3.5, vw * 3.5, S + 3, 6);
    const double ridge = 1.0 - std::abs(fbm(uw * 7.0, vw * 7.0, S + 4, 5));
    const double d = std::hypot((uw - 0.617) / 0.55, (vw - 0.50) / 0.43) +
                     0.45 * fbm(u * 2.2, v * 2.2, S + 5, 5) +
                     0.14 * fbm(u * 7, v * 7, S + 6, 3);
    const double continent = smooth(1.02f, 0.72f, float(d));
    double h = -0.30 + 0.52 * continent + 0.28 * n + 0.018 * fbm(u * 16, v * 16, S + 10, 3);
    for (const auto &r : ranges) {
        const auto a = nearestOn(r.line, X + 120 * wx, Y + 120 * wy);
        h += std::exp(-std::pow(a.dist / r.width, 2.0)) * r.strength *
             (0.3 + 0.8 * ridge * ridge) * continent;
    }
    // A scatter of islets offshore.
    static const double islets[][3] = {
        {210, 260, 70}, {1520, 1180, 60}, {170, 1120, 55}, {1560, 230, 45}, {820, 1250, 40}};
    for (const auto &is : islets) {
        const double di =
            std::hypot(X - is[0], Y - is[1]) + is[2] * 0.9 * fbm(X / 70.0, Y / 70.0, S + 12, 3);
        h += 0.45 * (1.0 - smooth(float(is[2] * 0.3), float(is[2]), float(di)));
    }
    const double ds = std::hypot(X - sheoth.x(), Y - sheoth.y());
    const double bs = 1.0 - smooth(40, 110, float(ds));
    h = std::max(h, 0.14 * bs + h * (1 - bs));
    return float(h);
}

/** Moisture, mood, woods, fens and regions of the island. */
void islandClimate(Terrain &t, std::uint64_t S)
{
    const Field wd = waterDistance(t, 30);
    t.moisture.resize(t.gw, t.gh);
    t.mood.resize(t.gw, t.gh);
    t.forest.resize(t.gw, t.gh);
    t.marsh.resize(t.gw, t.gh);
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i) {
            const int c = t.index(i, j);
            const double X = i * t.step, Y = j * t.step, u = X / 1363.0, v = Y / 1363.0;
            const float e = t.height.v[c];
            float m = 0.5f + 0.45f * float(fbm(u * 4, v * 4, S + 20, 4)) +
                      0.25f * std::exp(-wd.v[c] / 10.0f);
            m -= 0.15f * smooth(0.35f, 0.7f, e);
            t.moisture.v[c] = clamp01(m);
            // The brooding and the blooming ground interlock in patches driven by noise, the
            // moisture and the height, with only a lean towards a brooding north: no line of
            // latitude divides them.
            const float mood = smooth(
                -0.14f, 0.14f,
                float(0.16 * (v - 0.50) + 0.55 * fbm(u * 2.6 + 2.3, v * 2.6, S + 40, 4) +
                      0.12 * fbm(u * 7, v * 7, S + 41, 2)) -
                    0.35f * (m - 0.5f) - 0.2f * smooth(0.3f, 0.6f, e));
            t.mood.v[c] = mood;
            const float patch = float(fbm(u * 10, v * 10, S + 21, 3));
            const float fen = smooth(0.55f, 0.78f, m + 0.2f * patch) * smooth(0.14f, 0.05f, e) *
                              (1.0f - mood);
            t.marsh.v[c] = fen;
            t.forest.v[c] = smooth(0.50f, 0.66f, m + 0.25f * patch) *
                            (1.0f - smooth(0.40f, 0.50f, e)) * (1.0f - fen);
        }
    assignRegions(t,
                  {{450, 450},
                   {800, 380},
                   {1250, 380},
                   {1450, 700},
                   {1250, 1000},
                   {850, 1020},
                   {450, 900},
                   {750, 700}},
                  S + 30);
}

void islandLandTint(float e, float m, float mood, float forest, float marsh, float *out)
{
    // Dark half: slate, lichen and teal fen; bright half: saffron meadows and violet woods.
    const float darkLow[3] = {0.80f, 0.86f, 0.88f}, brightLow[3] = {1.02f, 0.93f, 0.72f};
    const float darkWood[3] = {0.70f, 0.78f, 0.76f}, brightWood[3] = {0.88f, 0.74f, 0.93f};
    const float fen[3] = {0.68f, 0.86f, 0.82f};
    const float darkHill[3] = {0.80f, 0.83f, 0.86f}, brightHill[3] = {1.0f, 0.86f, 0.80f};
    const float rock[3] = {0.90f, 0.84f, 0.90f};
    // The bands of height wander with the moisture, so that an east-west range does not lay
    // stripes of colour across the sheet.
    const float shift = 0.12f * (m - 0.5f);
    for (int c = 0; c < 3; ++c) {
        float v = lerp(darkLow[c], brightLow[c], mood);
        v *= lerp(1.0f, 0.97f, m);
        v = lerp(v, lerp(darkWood[c], brightWood[c], mood), forest * 0.9f);
        v = lerp(v, fen[c], marsh);
        v = lerp(v, lerp(darkHill[c], brightHill[c], mood),
                 0.5f * smooth(0.24f + shift, 0.50f + shift, e) * (1.0f - forest * 0.5f));
        v = lerp(v, rock[c], 0.15f * smooth(0.45f + shift, 0.75f + shift, e));
        out[c] = v;
    }
}

/** The island's palette and its own symbols, stranger than the world's. */
void islandLook(Look &look)
{
    look.paperBase = QColor(234, 224, 204);
    look.paperSeed = 23;
    look.landTint = islandLandTint;
    // Shallows a lighter violet than the deep, never a green: the coast must not glow mint.
    look.seaShallow[0] = 0.74f;
    look.seaShallow[1] = 0.74f;
    look.seaShallow[2] = 0.92f;
    look.seaDeep[0] = 0.64f;
    look.seaDeep[1] = 0.66f;
    look.seaDeep[2] = 0.88f;
    // Lakes of the same water as the sea.
    look.lakeTint[0] = 0.70f;
    look.lakeTint[1] = 0.72f;
    look.lakeTint[2] = 0.91f;
    look.contourInk = QColor(60, 70, 120);
    look.riverInk = QColor(52, 110, 128);
    look.roadInk = QColor(110, 40, 90);
    look.ink = QColor(58, 42, 64);
    look.mountainShade = QColor(96, 60, 110);
    look.labelInk = QColor(56, 30, 60);
    look.seaLabelInk = QColor(50, 60, 110);
    look.marshInk = QColor(40, 110, 100);
    look.grassInk = QColor(150, 96, 60);
    look.mushrooms = true;
    look.spires = true;
    look.treeLight[0] = QColor(120, 168, 160);
    look.treeDark[0] = QColor(62, 100, 104);
    look.treeLight[1] = QColor(200, 120, 200);
    look.treeDark[1] = QColor(128, 64, 140);
    look.snowLevel = 2.0f;
    look.shadeFloor = 0.93f;
    look.shadeCeiling = 1.0f;
}

MapPlan islandPlan()
{
    MapPlan s;
    s.what = "island";
    s.island = true;
    s.pw = islandPicture().width;
    s.ph = islandPicture().height;
    s.seed = 0x15EE5u;
    const std::uint64_t S = s.seed;
    const QPointF sheoth(1110, 656);
    s.fixedCities = {{"New Sheoth", sheoth.x(), sheoth.y()}};
    s.capital = QStringLiteral("New Sheoth");
    s.heightAt = [S, sheoth](double X, double Y) { return islandHeight(X, Y, S, sheoth); };
    s.climate = [S](Terrain &t) { islandClimate(t, S); };
    islandLook(s.look);
    s.inventedCities = 3;
    s.erosionRounds = 5;
    s.erosionStrength = 0.004;
    s.minLakeCells = 40;
    s.riverFlow = 350;
    s.settlementNodes = 7;
    s.seaLabelHints = {{840, 90}, {840, 1290}, {110, 700}};
    takeCategoryCodes(s, IslandView);
    // Its own numbering: the island is drawn beside the world, not after it.
    s.nameBase = 1u << 20;
    s.targets = {{s.cFort, 6}, {s.cCave, 14},      {s.cCity, 3},
                 {s.cCamp, 8}, {s.cSettlement, 6}, {s.cLandmark, 12}};
    return s;
}

} // namespace

MapOut makeIsland()
{
    return buildMap(islandPlan());
}

} // namespace atlas
