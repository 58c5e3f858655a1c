#include "zoom.h"

#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zoom {

namespace {

// Fine steps where a map is read, coarse ones far out; 0.25 is the smallest fixed one, below it
// only the fitted level of a large map remains.
constexpr std::array levels{0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 1.5, 2.0};

// Levels this close are one: a fitted level a hair off a fixed one is not a step of its own.
bool same(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// A step smaller than this ratio is hardly seen (49.9 % to 50 % grows a map by a pixel): a fixed
// level this little above the fitted one counts as the fitted one.
constexpr double smallestVisibleStep = 1.03;

} // namespace

double fitScale(int width, int height, int areaWidth, int areaHeight)
{
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return 1.0;
    return std::min(double(areaWidth) / width, double(areaHeight) / height);
}

double minScale(double fit)
{
    return std::min(fit, 1.0);
}

double limited(double scale, double fit)
{
    return std::clamp(scale, minScale(fit), maxScale);
}

double stepped(double scale, int steps, double fit)
{
    const double low = minScale(fit);
    // The ladder of this map: the fitted level and every fixed level inside the range.
    std::array<double, levels.size() + 1> ladder{};
    std::size_t n = 0;
    ladder[n++] = low;
    for (double l : levels)
        if (l > low * smallestVisibleStep)
            ladder[n++] = l;
    double at = limited(scale, fit);
    for (; steps > 0; --steps) {
        const auto next = std::find_if(ladder.begin(), ladder.begin() + n,
                                       [&](double l) { return l > at && !same(l, at); });
        if (next == ladder.begin() + n)
            break;
        at = *next;
    }
    for (; steps < 0; ++steps) {
        const auto previous = std::find_if(
            std::make_reverse_iterator(ladder.begin() + n), std::make_reverse_iterator(ladder.begin()),
            [&](double l) { return l < at && !same(l, at); });
        if (previous == std::make_reverse_iterator(ladder.begin()))
            break;
        at = *previous;
    }
    return at;
}

int percent(double scale)
{
    return int(std::lround(scale * 100.0));
}

int markerSide(double scale)
{
    constexpr int full = geometry::markerSide;
    if (scale >= 0.5)
        return full;
    return std::max((full + 1) / 2, int(std::lround(full * scale * 2.0)));
}

std::int64_t anchoredScroll(std::int64_t scroll, int offset, double from, double to)
{
    const double picturePoint = double(scroll + offset) / from;
    return std::int64_t(std::llround(picturePoint * to)) - offset;
}

} // namespace zoom
