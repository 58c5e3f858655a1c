// The zoom arithmetic: the ladder of levels on maps of every size, the marker's side, and the
// scroll that keeps a point under the cursor.
#include "zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Ladder
{
    const char *name;
    double fit;
    std::vector<double> in; // from the smallest level, Ctrl++ at a time
};

class ZoomLadder : public testing::TestWithParam<Ladder>
{
};

// Climbing from the smallest level and back down passes each level once, and stops at the ends.
TEST_P(ZoomLadder, StepsThroughEachLevelOnceAndStopsAtTheEnds)
{
    const Ladder &l = GetParam();
    double at = zoom::stepped(1.0, -100, l.fit);
    std::vector<double> up{at};
    for (double next; (next = zoom::stepped(at, 1, l.fit)) != at; at = next)
        up.push_back(next);
    ASSERT_EQ(up.size(), l.in.size());
    for (std::size_t i = 0; i < up.size(); ++i)
        EXPECT_NEAR(up[i], l.in[i], 1e-9) << "step " << i;
    for (std::size_t i = up.size() - 1; i > 0; --i)
        EXPECT_NEAR(zoom::stepped(up[i], -1, l.fit), up[i - 1], 1e-9) << "down from " << i;
    EXPECT_EQ(zoom::stepped(2.0, 1, l.fit), 2.0);
    // Two steps at once are two single steps.
    EXPECT_EQ(zoom::stepped(up[0], 2, l.fit), zoom::stepped(up[1], 1, l.fit));
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ZoomLadder,
    testing::Values(
        // The world in a small window: fitting goes below the smallest fixed level.
        Ladder{"WorldFitsBelowAQuarter", 0.2, {0.2, 0.25, 1 / 3.0, 0.5, 2 / 3.0, 1, 1.5, 2}},
        // The island: fitting lies between two fixed levels, which stay.
        Ladder{"IslandFitsBetweenLevels", 0.4, {0.4, 0.5, 2 / 3.0, 1, 1.5, 2}},
        // Fitting a hair off a fixed level is that level, not a second step beside it.
        Ladder{"FitOnAFixedLevel", 0.5 + 1e-9, {0.5 + 1e-9, 2 / 3.0, 1, 1.5, 2}},
        // Fitting a few tenths of a percent below a fixed level: a step there would grow the map
        // by a pixel, so the fitted level stands for it.
        Ladder{"FitJustBelowAFixedLevel", 0.499, {0.499, 2 / 3.0, 1, 1.5, 2}},
        Ladder{"FitTwoPercentBelowAFixedLevel", 0.49, {0.49, 2 / 3.0, 1, 1.5, 2}},
        // Far enough below it to be seen: the fixed level stays a step.
        Ladder{"FitWellBelowAFixedLevel", 0.47, {0.47, 0.5, 2 / 3.0, 1, 1.5, 2}},
        // A plan smaller than the area: fitting would grow it, so the smallest level is 100 %.
        Ladder{"SmallPlanStartsAtNaturalSize", 1.8, {1, 1.5, 2}}),
    [](const testing::TestParamInfo<Ladder> &i) { return std::string(i.param.name); });

TEST(ZoomFit, TheWholePictureFitsAlongItsTighterSide)
{
    EXPECT_DOUBLE_EQ(zoom::fitScale(3248, 2633, 812, 1000), 0.25);
    EXPECT_DOUBLE_EQ(zoom::fitScale(3248, 2633, 2000, 658), 658.0 / 2633);
    EXPECT_DOUBLE_EQ(zoom::fitScale(0, 2633, 800, 600), 1.0);
    EXPECT_DOUBLE_EQ(zoom::fitScale(3248, 2633, 0, 600), 1.0);
}

TEST(ZoomMarker, FullSizeDownToHalfThenShrinkingToNoLessThanHalfTheSide)
{
    struct Row
    {
        double scale;
        int side;
    };
    for (const Row r : {Row{2.0, 26}, Row{1.0, 26}, Row{0.5, 26}, Row{0.4, 21}, Row{1 / 3.0, 17},
                        Row{0.25, 13}, Row{0.2, 13}, Row{0.05, 13}})
        EXPECT_EQ(zoom::markerSide(r.scale), r.side) << r.scale;
}

// The picture point under the cursor before a change of level is under it after, to the pixel.
TEST(ZoomAnchor, ThePointUnderTheCursorStaysThere)
{
    for (const double from : {0.2, 0.25, 0.5, 1.0, 2.0})
        for (const double to : {0.2, 1 / 3.0, 0.5, 1.0, 1.5, 2.0})
            for (const int offset : {0, 1, 317, 799})
                for (const std::int64_t scroll : {0, 5, 1234}) {
                    const double point = double(scroll + offset) / from;
                    const std::int64_t after = zoom::anchoredScroll(scroll, offset, from, to);
                    EXPECT_LE(std::abs(point * to - double(after + offset)), 0.5)
                        << from << " -> " << to << " at " << offset << " scrolled " << scroll;
                }
}

} // namespace
