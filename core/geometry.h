#pragma once
// The arithmetic of the map area: where a marker lies, what the cursor hits, where the name
// label goes, how the minimap scales and where the map scrolls to. Plain functions without
// widgets, so that each rule can be checked alone. Coordinates come from location.map and may be
// any 32-bit values, so every product and sum is formed in 64 bits.

#include <cstdint>
#include <optional>

namespace geometry {

/** Side of a marker square in pixels. */
inline constexpr int markerSide = 26;

/** Size of the minimap control Image2, which the minimap coordinates refer to. */
inline constexpr int minimapWidth = 198;
inline constexpr int minimapHeight = 162;

/** A rectangle in pixels: left and top edges, width and height. */
struct Rect
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    friend bool operator==(const Rect &, const Rect &) = default;
};

/** The marker of the location at picture point (x, y): the 26 x 26 square whose top-left
 *  corner is (x - 13, y - 13), so that the point is its centre. */
Rect markerSquare(std::int32_t x, std::int32_t y);

/** Scroll target that brings picture coordinate p to the middle of a visible extent of
 *  `extent` pixels: p - (extent div 2), not yet limited. */
std::int64_t scrollTarget(std::int64_t p, int extent);

/** A scroll target limited to the scroll bar's range [0, maximum]; a negative maximum counts as
 *  0. */
int clampScroll(std::int64_t target, int maximum);

/** Top of the name label after selecting the location at y (on the map as shown), relative to
 *  the visible area, where bh is the map area's outer height and mapHeight the shown map's
 *  height. With
 *  ty = y - (bh div 2) and D = mapHeight - bh: ty < 0 gives y + 20, ty > D gives y - D,
 *  0 < ty < D gives (bh div 2) + 15. ty exactly 0 or exactly D gives nothing: the label keeps
 *  the top it had. */
std::optional<std::int64_t> nameLabelTop(std::int64_t y, int bh, int mapHeight);

/** Left of the name label after selecting the location at x, as nameLabelTop across: with
 *  tx = x - (bw div 2) and E = mapWidth - bw: tx < 0 gives x - 10, tx > E gives x - E - 40,
 *  0 < tx < E gives (bw div 2) - 10; tx exactly 0 or exactly E gives nothing. */
std::optional<std::int64_t> nameLabelLeft(std::int64_t x, int bw, int mapWidth);

/** A map coordinate on the minimap: p * 198 div mapWidth, the product first, the division
 *  truncating towards zero. 0 for a map without width. */
std::int64_t toMinimapX(std::int64_t p, int mapWidth);
/** p * 162 div mapHeight, as toMinimapX. */
std::int64_t toMinimapY(std::int64_t p, int mapHeight);
/** A minimap coordinate on the map: m * mapWidth div 198. */
std::int64_t fromMinimapX(std::int64_t m, int mapWidth);
/** m * mapHeight div 162. */
std::int64_t fromMinimapY(std::int64_t m, int mapHeight);

/** The frame `ramka` draws on the minimap for the visible area (left, top) to (right, bottom)
 *  in picture coordinates: the corners (l, t) and (r, b) of the outline, each converted with the
 *  minimap scale. */
struct Frame
{
    std::int64_t l = 0;
    std::int64_t t = 0;
    std::int64_t r = 0;
    std::int64_t b = 0;

    friend bool operator==(const Frame &, const Frame &) = default;
};

Frame minimapFrame(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   int mapWidth, int mapHeight);

} // namespace geometry
