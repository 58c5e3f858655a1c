#pragma once
// The shared map pipeline of the world and the island: a plan says what one map asks for (its
// size, seed, heights, climate, look, cities and counts), and buildMap turns it into a landscape
// model with cities, roads, labels and standard locations, drawn as an atlas sheet.
#include "common/atlas.h"
#include "terrain.h"
#include "world_draw.h"

#include "categories.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace atlas {

inline float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

/** Distance from a point to a polyline, and the share of the way along it of the nearest point. */
struct Along
{
    double dist;
    double t;
};
Along nearestOn(const std::vector<QPointF> &line, double x, double y);

/** A mountain range: its crest line, how far its slopes reach and how high it stands. */
struct Range
{
    std::vector<QPointF> line;
    double width;
    double strength;
};

struct FixedCity
{
    const char *name;
    double x, y;
    /** The least height of the ground its own plan shows it on: a hill or mountain town stands
     *  on high ground on the map too. */
    float ground = 0;
};

/** What one map asks of the shared pipeline. */
struct MapPlan
{
    const char *what = "world";
    int pw = 0, ph = 0;
    std::uint64_t seed = 1;
    std::function<float(double, double)> heightAt;
    std::function<void(Terrain &)> climate;
    Look look;
    std::vector<FixedCity> fixedCities;
    int inventedCities = 1;
    bool island = false;
    int erosionRounds = 6;
    double erosionStrength = 0.004;
    int minLakeCells = 60;
    float riverFlow = 500;
    int settlementNodes = 20;
    std::vector<QPointF> seaLabelHints;
    QString title, subtitle;
    QRectF titleBox;           // the cartouche, where the program opens: the sheet's top left
    QPointF compassAt{-1, -1}; // fixed compass; otherwise in the corner with the most open sea
    QString capital;           // the city drawn with the largest seat
    QPointF lakeLabelHint{-1, -1};
    // Category codes, set by takeCategoryCodes; -1 where the map has no such category.
    int cCity = -1, cFort = -1, cCave = -1, cCamp = -1, cSettlement = -1, cLandmark = -1;
    int cMine = -1, cRuin = -1, cShrine = -1, cInn = -1, cWayshrine = -1, cDoomstone = -1;
    std::vector<std::pair<int, int>> targets; // code, count to place
    /** Where the numbering of this map's locations starts for their names' seeds. */
    std::uint64_t nameBase = 0;
};

/** Sets the plan's category codes to those of the map (world or island) in the store's table. */
void takeCategoryCodes(MapPlan &plan, MapView map);

/** Water of every kind within radius cells, by breadth-first steps: 0 in water. */
Field waterDistance(const Terrain &t, int limit);

/** Regions by nearest seed point, the borders warped by noise so that they wander. */
void assignRegions(Terrain &t, const std::vector<QPointF> &seeds, std::uint64_t seed);

/** The picture, minimap and standard locations of the planned map; aborts when the result
 *  breaks the atlas's rules (a generator fault, never a matter of input). */
MapOut buildMap(const MapPlan &plan);

} // namespace atlas
