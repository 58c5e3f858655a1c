/*
 * Checks the coordinate arithmetic of the map view: the square round a marker, the scroll that
 * centres a point, the place of a name label, and the conversions between map and minimap.
 * Expectations are exact integers, so truncation and the values right on a boundary are pinned
 * along with ordinary ones. Inputs reach the ends of the 32-bit range, where the results need 64
 * bits.
 */
#include "geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

using namespace geometry;

namespace {

// The world map and a map area of 700 x 500 pixels.
constexpr int worldWidth = 3248;
constexpr int worldHeight = 2633;
constexpr int bw = 700;
constexpr int bh = 500;

} // namespace

TEST(MarkerSquare, CentredOnThePointEvenAtTheEdgesOfTheRange)
{
    EXPECT_EQ(markerSquare(0, 0), (Rect{-13, -13, 26, 26}));
    EXPECT_EQ(markerSquare(100, 250), (Rect{87, 237, 26, 26}));
    // INT32_MIN - 13 does not fit in 32 bits, so the expected corner is widened before the
    // subtraction.
    EXPECT_EQ(markerSquare(INT32_MIN, INT32_MAX),
              (Rect{std::int64_t(INT32_MIN) - 13, std::int64_t(INT32_MAX) - 13, 26, 26}));
}

TEST(Scroll, TargetCentresThePointAndTheLimitsHoldIt)
{
    EXPECT_EQ(scrollTarget(1000, bw), 650);
    EXPECT_EQ(scrollTarget(1000, 701), 650); // div truncates
    EXPECT_EQ(scrollTarget(INT32_MIN, bw), std::int64_t(INT32_MIN) - 350);
    // The limit 2548 is the world's width less the area's, 3248 - 700: the last scroll that still
    // fills the area.
    EXPECT_EQ(clampScroll(-150, 2548), 0);
    EXPECT_EQ(clampScroll(650, 2548), 650);
    EXPECT_EQ(clampScroll(2850, 2548), 2548);
    EXPECT_EQ(clampScroll(std::int64_t(INT32_MAX) * 4, 2548), 2548);
    EXPECT_EQ(clampScroll(std::int64_t(INT32_MIN) * 4, 2548), 0);
    // With a negative limit the two bounds cross, and 0 has to win over -3.
    EXPECT_EQ(clampScroll(40, -3), 0); // a picture smaller than the area does not scroll
}

struct LabelCase
{
    std::string name;
    std::int32_t p; // location coordinate on the axis
    int extent;     // bw or bh
    int mapSize;    // picture width or height
    // Empty when the target is exactly 0 or exactly the limit. For p = 1000 and extent 500 the
    // target is 1000 - 250 = 750, inside 0..2133, so top is 250 + 15 = 265 and left 250 - 10 =
    // 240.
    std::optional<std::int64_t> top, left;
};

class NameLabel : public testing::TestWithParam<LabelCase>
{
};

TEST_P(NameLabel, ThreeRulesPerAxisAndTheBoundariesKeepThePosition)
{
    const LabelCase &c = GetParam();
    EXPECT_EQ(nameLabelTop(c.p, c.extent, c.mapSize), c.top);
    EXPECT_EQ(nameLabelLeft(c.p, c.extent, c.mapSize), c.left);
}

// Vertically (bh 500, height 2633): ty = y - 250, D = 2133. Horizontally (bw 500, width 2633,
// the same numbers): tx = x - 250, E = 2133.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameLabel,
    testing::Values(
        LabelCase{"nearTheStart", 100, bh, worldHeight, 100 + 20, 100 - 10},
        LabelCase{"nearTheEnd", 2600, bh, worldHeight, 2600 - 2133, 2600 - 2133 - 40},
        LabelCase{"middle", 1000, bh, worldHeight, 250 + 15, 250 - 10},
        LabelCase{"targetExactlyZero", 250, bh, worldHeight, std::nullopt, std::nullopt},
        LabelCase{"targetExactlyTheLimit", 2383, bh, worldHeight, std::nullopt, std::nullopt},
        LabelCase{"oddExtent", 1000, 501, worldHeight, 250 + 15, 250 - 10},
        LabelCase{"areaLargerThanThePicture", 500, 800, 700, 500 + 100, 500 + 100 - 40},
        LabelCase{"farOutside", INT32_MAX, bh, worldHeight, std::int64_t(INT32_MAX) - 2133,
                  std::int64_t(INT32_MAX) - 2133 - 40}),
    [](const testing::TestParamInfo<LabelCase> &i) { return i.param.name; });

TEST(Minimap, ScalesBothWaysTruncatingTowardsZero)
{
    EXPECT_EQ(toMinimapX(worldWidth, worldWidth), 198);
    EXPECT_EQ(toMinimapY(worldHeight, worldHeight), 162);
    EXPECT_EQ(toMinimapX(1624, worldWidth), 99);
    EXPECT_EQ(toMinimapX(17, worldWidth), 1);     // 3366 / 3248
    EXPECT_EQ(toMinimapX(-17, worldWidth), -1);   // towards zero, not down
    EXPECT_EQ(toMinimapY(1000, worldHeight), 61); // 162000 / 2633
    EXPECT_EQ(toMinimapX(INT32_MAX, 100), std::int64_t(INT32_MAX) * 198 / 100); // no overflow
    // The way back cannot restore what truncation dropped: 1000 goes to 61 vertically, and 61
    // leads back to 991.
    EXPECT_EQ(fromMinimapX(99, worldWidth), 1624);
    EXPECT_EQ(fromMinimapY(81, worldHeight), 1316); // 213273 / 162
    EXPECT_EQ(fromMinimapX(198, worldWidth), worldWidth);
    EXPECT_EQ(toMinimapX(5, 0), 0); // no picture: nothing to scale by
}

TEST(Minimap, FrameConvertsEachCornerOfTheVisibleArea)
{
    EXPECT_EQ(minimapFrame(0, 0, bw, bh, worldWidth, worldHeight), (Frame{0, 0, 42, 30}));
    // The last two values are the right and bottom edges, not a width and height: 2548 * 198 /
    // 3248 gives 155, and the far corner gives the full 198 and 162.
    EXPECT_EQ(minimapFrame(2548, 2133, 3248, 2633, worldWidth, worldHeight),
              (Frame{155, 131, 198, 162}));
}
