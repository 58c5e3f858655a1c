#pragma once
// The arithmetic of zooming the map: the levels a player steps through, the level at which a
// whole map fits the map area, the size of a marker at a level, and where the view goes so that
// a chosen point of the picture stays where it is on screen. Plain functions, checked alone.

#include <cstdint>

namespace zoom {

/** The largest level: twice the picture's natural size. */
inline constexpr double maxScale = 2.0;

/** The level at which a picture of width x height pixels fits wholly into an area of
 *  areaWidth x areaHeight; 1 for an empty picture or area. */
double fitScale(int width, int height, int areaWidth, int areaHeight);

/** The smallest level of a map: the fitted one, or 100 % when the picture is smaller than the
 *  area (a small plan never grows past its natural size by fitting). */
double minScale(double fit);

/** The level steps from the one at scale: steps > 0 zoom in, steps < 0 out, one fixed level
 *  (25 %, 33 %, 50 %, 67 %, 100 %, 150 %, 200 %, and the fitted level) at a time, limited to
 *  minScale(fit) .. maxScale. */
double stepped(double scale, int steps, double fit);

/** A level limited to minScale(fit) .. maxScale. */
double limited(double scale, double fit);

/** The level as the player reads it: whole percent. */
int percent(double scale);

/** The side on screen of a marker at a level: 26 down to 50 %, below that shrinking with the
 *  level, never under half of 26, so that a fitted world is no carpet of squares. */
int markerSide(double scale);

/** The scroll position that keeps a picture point where it is on screen across a change of
 *  level: the point shows at offset pixels into the visible area, the view scrolled to scroll
 *  at level from; the result is for level to, not yet limited to the scroll range. */
std::int64_t anchoredScroll(std::int64_t scroll, int offset, double from, double to);

} // namespace zoom
