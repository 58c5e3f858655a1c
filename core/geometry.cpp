/*
 * Computes marker squares, scroll positions, name label offsets and conversions between map and
 * minimap. The label functions start from the unlimited scroll target, because its lying below 0
 * or beyond the largest position tells which edge stops the map. Nothing here keeps state, so
 * calls may come in any order.
 */
#include "geometry.h"

#include <algorithm>

namespace geometry {

namespace {

constexpr std::int64_t half = markerSide / 2;

// One axis of the name label's placement: `target` is the unlimited scroll target, `limit` the
// largest scroll position the picture allows.
std::optional<std::int64_t> place(std::int64_t target, std::int64_t limit, std::int64_t low,
                                  std::int64_t high, std::int64_t middle)
{
    if (target < 0)
        return low;
    // A map smaller than the visible area makes limit negative: with limit -100, target -50 has
    // already returned low, while target 0 returns high here.
    if (target > limit)
        return high;
    if (target > 0 && target < limit)
        return middle;
    return std::nullopt;
}

std::int64_t scale(std::int64_t v, std::int64_t by, std::int64_t over)
{
    return over == 0 ? 0 : v * by / over;
}

} // namespace

Rect markerSquare(std::int32_t x, std::int32_t y)
{
    return {std::int64_t(x) - half, std::int64_t(y) - half, markerSide, markerSide};
}

std::int64_t scrollTarget(std::int64_t p, int extent)
{
    return p - extent / 2;
}

int clampScroll(std::int64_t target, int maximum)
{
    // std::clamp needs its lower bound no greater than its upper, hence the inner max.
    return int(std::clamp<std::int64_t>(target, 0, std::max(maximum, 0)));
}

std::optional<std::int64_t> nameLabelTop(std::int64_t y, int bh, int mapHeight)
{
    const std::int64_t ty = scrollTarget(y, bh);
    const std::int64_t d = std::int64_t(mapHeight) - bh;
    // For y 1900, bh 600 and mapHeight 2000, ty is 1600 and d 1400, so the top is 500.
    return place(ty, d, std::int64_t(y) + 20, std::int64_t(y) - d, bh / 2 + 15);
}

std::optional<std::int64_t> nameLabelLeft(std::int64_t x, int bw, int mapWidth)
{
    const std::int64_t tx = scrollTarget(x, bw);
    const std::int64_t e = std::int64_t(mapWidth) - bw;
    return place(tx, e, std::int64_t(x) - 10, std::int64_t(x) - e - 40, bw / 2 - 10);
}

std::int64_t toMinimapX(std::int64_t p, int mapWidth)
{
    return scale(p, minimapWidth, mapWidth);
}

std::int64_t toMinimapY(std::int64_t p, int mapHeight)
{
    return scale(p, minimapHeight, mapHeight);
}

std::int64_t fromMinimapX(std::int64_t m, int mapWidth)
{
    // Truncation makes a round trip inexact: on a 3100 pixel wide map, 1000 becomes 63 and returns
    // as 986.
    return scale(m, mapWidth, minimapWidth);
}

std::int64_t fromMinimapY(std::int64_t m, int mapHeight)
{
    return scale(m, mapHeight, minimapHeight);
}

Frame minimapFrame(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   int mapWidth, int mapHeight)
{
    return {toMinimapX(left, mapWidth), toMinimapY(top, mapHeight), toMinimapX(right, mapWidth),
            toMinimapY(bottom, mapHeight)};
}

} // namespace geometry
