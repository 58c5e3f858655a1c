// The walks of a planted or paved open space run from its middle to a few of its corners: four at
// most, however many sides the space has, each at one of its corners.

#include "cities/city_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct WalkCase
{
    std::string name;
    atlas::Poly shape;
    std::size_t walks;
};

class WalkEndsTest : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(WalkEndsTest, FourWalksAtMostEachToACorner)
{
    const WalkCase &c = GetParam();
    const std::vector<QPointF> ends = atlas::walkEnds(c.shape);
    EXPECT_EQ(ends.size(), c.walks);
    for (const QPointF &e : ends)
        EXPECT_NE(std::find(c.shape.begin(), c.shape.end(), e), c.shape.end())
            << "a walk ends off the corners at " << e.x() << "," << e.y();
    for (std::size_t a = 0; a < ends.size(); ++a)
        for (std::size_t b = a + 1; b < ends.size(); ++b)
            EXPECT_NE(ends[a], ends[b]) << "two walks to one corner";
}

atlas::Poly ring(int sides, double r)
{
    atlas::Poly p;
    for (int k = 0; k < sides; ++k)
        p.push_back(QPointF(200 + r * std::cos(2 * M_PI * (k + 0.5) / sides),
                            200 + r * std::sin(2 * M_PI * (k + 0.5) / sides)));
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WalkEndsTest,
    ::testing::Values(
        WalkCase{"square", {{0, 0}, {80, 0}, {80, 60}, {0, 60}}, 4},
        // A ward cut from a ring of the city: many vertices along its two arcs.
        WalkCase{"forty_sided_ring", ring(40, 120), 4},
        WalkCase{"triangle", {{0, 0}, {100, 0}, {0, 100}}, 3}),
    [](const ::testing::TestParamInfo<WalkCase> &info) { return info.param.name; });

} // namespace
