#pragma once
// A city plan as the layout builds it and the drawing reads it: ground, water, wall, wards, lots,
// landmarks and the standard locations.

#include "city_geometry.h"

#include "common/atlas.h"
#include "common/city_records.h"
#include "common/rng.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <vector>

namespace atlas {

struct CityStyle
{
    QColor paper{238, 228, 204};
    QColor ink{54, 40, 30};
    QColor roof{128, 100, 76};
    QColor roofDark{72, 54, 46};  // the crooked half of a two-halved city
    QColor ground{226, 210, 176}; // wash inside the walls
    QColor water{136, 170, 172};
    QColor field{190, 180, 112};
    QColor meadow{170, 180, 120};
    QColor forest{104, 128, 80};
    QColor accent{150, 84, 62}; // landmarks
    double jitter = 0;          // crooked building outlines, in pixels
    bool crookedAll = false;    // every ward crooked, not only the dark half
    bool snow = false;
};

enum class Land { None, Field, Meadow, Orchard, Forest, Vineyard, Marsh, Jungle, Rock, Garden };

enum class WardKind { Dense, Sparse, Square, Market, Park, Landmark, Empty };

struct Ward
{
    Poly block; // already moved back from the streets
    QPointF seed;
    int region = 0;
    WardKind kind = WardKind::Dense;
    bool dark = false;    // belongs to the crooked half
    double lotArea = 0;   // 0: the plan's default
    bool outside = false; // beyond the walls: kept out of the keep-out areas
};

struct Lot
{
    Poly shape;
    int ward = -1;
    int region = 0;
    bool dark = false;
    bool outside = false; // a suburb or farm building outside the walls
};

enum class LandmarkShape { Building, Tower, Castle, Courtyard, Tree, Ship, Pier, CellBlock, Arena };

/** A landmark: the castle, a temple, a tower; drawn apart from the ordinary lots. */
struct Landmark
{
    QPainterPath path; // what is filled
    QPointF at;        // where its location goes (inside path)
    Site site = Site::Hall;
    LandmarkShape shape = LandmarkShape::Building;
    int region = 0;
    bool located = true; // gets a standard location
    double angle = 0;
};

struct Patch
{
    Poly shape;
    Land land = Land::Field;
    double angle = 0;
    std::uint64_t seed = 0;
};

struct Gate
{
    QPointF at;
    QPointF outward; // unit direction away from the city
    int region = 0;
};

struct Street
{
    Poly line;
    double width = 6;
};

struct OpenSpace
{
    Poly shape;
    Site site = Site::Square;
    int region = 0;
    bool paved = true;
    bool walks = false; // gravel walks crossing it corner to corner
    bool hasAt = false; // its location at a given point rather than its middle
    QPointF at;
};

struct Tree
{
    QPointF at;
    double r = 5;
    int tone = 0;
};

struct PlanPlace
{
    Place place;
    QPainterPath on; // what it must lie on
};

struct Plan
{
    int index = 0;
    int w = 0, h = 0;
    std::uint64_t seed = 0;
    QString title;
    QString subtitle;
    CityStyle style;
    Rng rng{1};

    QPointF centre;
    double radius = 100;

    QPainterPath water; // lakes, seas, rivers
    QImage waterMask;   // Grayscale8, water grown by a shore margin
    std::vector<Poly> marshPools;

    Poly boundary;                // the walled (or built-up) area
    std::vector<Poly> otherTowns; // further walled areas of a town in parts, drawn like it
    bool walled = true;
    std::vector<Poly> wallRuns; // drawn wall pieces (open polylines), built from boundary or given
    std::vector<QPointF> towers;
    std::vector<Gate> gates;

    std::vector<Ward> wards;
    std::vector<Street> streets; // inside the wall
    std::vector<Street> roads;   // outside
    std::vector<OpenSpace> opens;
    std::vector<Lot> lots;
    std::vector<Poly> blocks; // the built blocks between streets and lanes, lots laid round them
    std::vector<Poly> kerbs;  // the block sides that face a street or lane, for inking
    std::vector<Landmark> landmarks;
    std::vector<Patch> patches;
    std::vector<Tree> trees;
    std::vector<Poly> bridges;
    std::vector<Poly> piers;
    std::function<double(double, double)> height; // relief for contour lines, or empty
    FieldLayout fields = FieldLayout::Closes;
    double contourStep = 0.1;

    double lotArea = 320;
    double blockLots = 12; // lots to a block between alleys
    double streetWidth = 5;
    double wallWidth = 6.4;
    QString waterName;       // lettered across the open water, if any
    QRectF waterNameAt;      // where it was lettered; null when it was not
    int cartoucheCorner = 0; // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    int compassCorner = 1;
    QRectF cartouche, compass, scaleBar;

    int maxQuays = 3;
    double quayReach = 34;     // how far from water a house still counts as on the quay
    std::vector<Site> trades;  // what ordinary buildings are named after, in turn
    QPainterPath darkGround;   // the crooked half of a two-halved city
    QPainterPath darkCountry;  // and the country on its side
    std::vector<Poly> keepOut; // no lots here

    std::vector<PlanPlace> places;

    bool isWater(QPointF p) const;
    bool isWater(double x, double y) const { return isWater(QPointF(x, y)); }
    bool isReserved(QPointF p, double margin) const;
    /** The room the program's name label of a place at q may take (it shows it 10 px left of
     *  the place and 15 px below): as wide as the longest name a plan's place is given, since
     *  the names are chosen after the plan. */
    static QRectF labelRoom(QPointF q) { return QRectF(q.x() - 14, q.y() + 11, 340, 34); }
};

void drawPlan(Plan &plan, QImage &img); // city_draw.cpp
void layoutDecorations(Plan &plan);     // city_draw.cpp: cartouche, compass and scale rectangles

} // namespace atlas
