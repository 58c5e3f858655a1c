// The measure the generator refuses ruled rivers by: the longest stretch of a line within a
// tolerance of its chord, on lines whose answer geometry gives.

#include "world/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

/** A line through f(s) for s from 0 to length, a point every step pixels. */
std::vector<QPointF> traced(double length, double step, const std::function<QPointF(double)> &f)
{
    std::vector<QPointF> line;
    for (double s = 0; s < length; s += step)
        line.push_back(f(s));
    line.push_back(f(length));
    return line;
}

struct RunCase
{
    std::string name;
    std::vector<QPointF> line;
    double least, most; // the straight run the line holds, in pixels
};

class StraightRunTest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(StraightRunTest, MeasuresTheLongestRuledStretch)
{
    const RunCase &c = GetParam();
    const atlas::StraightRun run = atlas::longestStraightRun(c.line, 2.0);
    EXPECT_GE(run.length, c.least);
    EXPECT_LE(run.length, c.most);
}

// A circle of radius r keeps within 2 px of a chord as long as 2 * sqrt(4 * r - 4) or so.
const double arcRun = 2 * std::sqrt(2.0 * 2 * 1000 - 4);

INSTANTIATE_TEST_SUITE_P(
    Lines, StraightRunTest,
    ::testing::Values(
        RunCase{"ruled_line_of_many_points",
                traced(300, 5, [](double s) { return QPointF(10 + s * 0.8, 20 + s * 0.6); }), 296,
                302},
        RunCase{"ruled_line_of_two_points", {{0, 0}, {150, 80}}, 166, 172},
        RunCase{"zigzag_of_twenty_pixel_legs",
                {{0, 0}, {14, 14}, {28, 0}, {42, 14}, {56, 0}, {70, 14}, {84, 0}},
                18,
                30},
        RunCase{"wide_arc",
                traced(600, 3,
                       [](double s) {
                           return QPointF(1000 * std::sin(s / 1000), 1000 * std::cos(s / 1000));
                       }),
                arcRun - 6, arcRun + 6},
        RunCase{
            "tight_meander",
            traced(400, 2, [](double s) { return QPointF(s, 10 * std::sin(s / 60 * 2 * M_PI)); }),
            0, 40},
        RunCase{"straight_reach_between_bends",
                {{0, 100}, {30, 60}, {40, 40}, {120, 40}, {130, 60}, {160, 100}},
                78,
                90},
        RunCase{"single_point", {{5, 5}}, 0, 0}),
    [](const ::testing::TestParamInfo<RunCase> &i) { return i.param.name; });

} // namespace
