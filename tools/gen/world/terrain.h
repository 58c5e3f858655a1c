#pragma once
// The landscape model of a map: a coarse heightmap shaped by noise and by hand, eroded by running
// water, with its lakes, rivers, moisture, regions and roads. The pictures and the locations are
// both read off this one model, so that they always agree.

#include <QPointF>

#include <cstdint>
#include <functional>
#include <vector>

namespace atlas {

inline float clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

/** Smoothstep of v between a and b. */
inline float smooth(float a, float b, float v)
{
    const float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

/** A scalar field on the coarse grid; grid point (i, j) stands at picture pixel (i*step, j*step).
 */
struct Field
{
    int w = 0, h = 0;
    std::vector<float> v;

    void resize(int width, int height, float fill = 0.0f)
    {
        w = width;
        h = height;
        v.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    }
    float &at(int i, int j) { return v[static_cast<std::size_t>(j) * w + i]; }
    float at(int i, int j) const { return v[static_cast<std::size_t>(j) * w + i]; }
    float clamped(int i, int j) const
    {
        i = i < 0 ? 0 : (i >= w ? w - 1 : i);
        j = j < 0 ? 0 : (j >= h ? h - 1 : j);
        return at(i, j);
    }
    float bilinear(double gx, double gy) const;
    float bicubic(double gx, double gy) const;
};

enum class Water : std::uint8_t { Land, Sea, Lake };

struct RiverPoint
{
    QPointF p;  // picture pixels
    float flow; // upstream area in cells
};

struct River
{
    std::vector<RiverPoint> points; // from source to mouth (or to the river it joins)
    bool endsInLake = false;
};

struct Road
{
    std::vector<int> cells;      // road grid cells, start to end
    std::vector<QPointF> points; // smoothed, picture pixels
    std::vector<bool> overWater; // per point: the stretch is a bridge
};

struct Terrain
{
    int pw = 0, ph = 0; // picture size
    int step = 4;       // picture pixels per grid cell
    int gw = 0, gh = 0;

    Field height;   // after erosion; the sea lies below 0
    Field level;    // water level: 0, or a lake's surface on and around that lake
    Field wet;      // above 0 in water, below on land; its zero line is the shore
    Field moisture; // 0 dry .. 1 wet
    Field flow;     // upstream area in cells
    Field mood;     // free field for the palette (the island's two halves)
    Field forest;   // 0 open .. 1 deep woods
    Field marsh;    // 0 dry .. 1 fen
    std::vector<Water> water;
    std::vector<int> down; // receiver cell, -1 in water
    std::vector<std::uint8_t> region;
    std::vector<int> lakeId;      // -1 or index of the lake
    std::vector<float> lakeLevel; // per lake
    std::vector<River> rivers;

    int index(int i, int j) const { return j * gw + i; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < gw && j < gh; }
    /** Nearest grid cell of a picture point. */
    int cellAt(double x, double y) const;
    /** Water minus ground at a picture point: above 0 in water. */
    float wetness(double x, double y) const { return wet.bicubic(x / step, y / step); }
    float elevation(double x, double y) const { return height.bilinear(x / step, y / step); }
};

/** Builds the grid from a height function of picture coordinates (sea below 0). */
void shapeTerrain(Terrain &t, int pictureWidth, int pictureHeight, int step,
                  const std::function<float(double, double)> &heightAt);

/** Wears valleys into the land with running water; keeps every land cell above the sea. */
void erode(Terrain &t, int iterations, double strength);

/** Finds the lakes (hollows of at least minLakeCells), fills the small hollows, routes the water
 *  and accumulates the flow. */
void settleWater(Terrain &t, int minLakeCells);

/** Traces rivers where the flow reaches minFlow, from their sources to the sea, a lake or a
 *  larger river; smoothed, in picture pixels. */
void traceRivers(Terrain &t, float minFlow, std::uint64_t seed);

/** A stretch of a line that runs ruler-straight: its length, where it begins (a point and the way
 *  along the line to it, in pixels). */
struct StraightRun
{
    double length = 0;
    double along = 0;
    QPointF at;
};

/** The longest stretch of the line that runs ruler-straight: every point of the stretch within
 *  tolerance pixels of the chord between its ends. The line is measured at points 2 px apart, so
 *  that a drawn bend counts however its points happen to fall. */
StraightRun longestStraightRun(const std::vector<QPointF> &line, double tolerance);

/** How straight a river may run at most: no stretch longer than this many pixels within
 *  riverStraightness px of its chord. Water finds no ruled line across the land, and a longer
 *  one gives the sheet away as drawn by a machine. */
constexpr double longestStraightRiver = 60, riverStraightness = 2;

/** Chaikin corner cutting, endpoints kept. */
std::vector<QPointF> chaikin(const std::vector<QPointF> &pts, int rounds);

/** Least-cost path on the grid between two cells (16 neighbours: the eight and the knight's moves).
 * cost(from, to) is the price of a step, or a negative number for a forbidden step. Returns the
 * cells, or empty. */
std::vector<int> cheapestPath(const Terrain &t, int from, int to,
                              const std::function<double(int, int)> &cost, double minStepCost);

/** Exact Euclidean distance (pixels) from every pixel to the nearest pixel where mask is set. */
std::vector<float> distanceTo(const std::vector<std::uint8_t> &mask, int width, int height);

} // namespace atlas
