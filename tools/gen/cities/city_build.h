#pragma once
// The steps every city plan is built from; cities.cpp strings them together for each city.

#include "city_plan.h"

#include <functional>

namespace atlas {

/** Rasterises the water (grown by a shore margin) for quick look-ups. */
void finishWater(Plan &p);

/** A closed ring around an ellipse, its radius wobbled by noise. */
Poly wobblyEllipse(Plan &p, QPointF c, double rx, double ry, double rotation, int vertices,
                   double noise);

/** Seeds in a sunflower spiral filling an ellipse, the first at its centre. */
std::vector<QPointF> spiralSeeds(Plan &p, int count, QPointF c, double rx, double ry,
                                 double rotation);

/** Wards: the Voronoi cells of the seeds cut to the boundary, the streets left between them. */
void makeWards(Plan &p, const std::vector<QPointF> &seeds);

/** Wards cut from a given region rather than the boundary. */
void makeWardsIn(Plan &p, const std::vector<QPointF> &seeds, const Poly &region);

/** The nearest point to q with no water within clear pixels. */
QPointF landNear(const Plan &p, QPointF q, double clear);

/** The ward nearest a point. */
int wardNear(const Plan &p, QPointF q);

/** A gate where the ray from the centre at angle meets the boundary, a street from it to
 *  streetEnd and a road out from it through the points of roadOut (none when it is empty). */
void addGate(Plan &p, double angle, QPointF streetEnd, const Poly &roadOut);

/** A gate at a given point of the boundary facing outward, with its street and road as
 *  addGate makes them. */
void addGateAt(Plan &p, QPointF at, QPointF outward, QPointF streetEnd, const Poly &roadOut);

/** Breaks the boundary into drawn wall runs (not over water or gates) and puts towers on them. */
void makeWallFromBoundary(Plan &p, double towerSpacing);

/** Turns a ward into an open space (square, market, garden). */
void makeOpen(Plan &p, int ward, Site site, bool paved);

/** Adds a landmark; lots under clear are not built. */
void addLandmark(Plan &p, const QPainterPath &path, QPointF at, Site site, LandmarkShape shape,
                 bool located = true);

/** Splits the wards into building lots. */
void fillLots(Plan &p);

/** Small buildings along the roads just outside the gates. */
void addSuburbs(Plan &p, double reach, double chance);

/** The countryside as a patchwork; choose says what each patch is. */
void makePatches(Plan &p, double spacing, const std::function<Land(QPointF, Rng &)> &choose);

/** Picks the standard locations and checks every rule on them (aborts when one is broken). */
void choosePlaces(Plan &p, int wanted);

/** Shapes. */
QPainterPath circlePath(QPointF c, double r);
QPainterPath templePath(QPointF c, double size, double angle);
QPainterPath castlePath(QPointF c, double size, double angle, Rng &rng);
QPainterPath hallPath(QPointF c, double len, double wid, double angle, bool courtyard);

} // namespace atlas
