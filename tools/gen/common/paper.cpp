/*
 * Computes parchment pixel by pixel and blends ink colours into such a ground. Each pixel sums
 * noise at three scales and a darkening towards the corners into one brightness factor, which then
 * scales the base colour. The result depends only on the size, base and seed.
 */
#include "paper.h"

#include "rng.h"

#include <algorithm>
#include <cmath>

namespace atlas {

QImage paper(int width, int height, QColor base, std::uint64_t seed)
{
    QImage img(width, height, QImage::Format_RGB32);
    const double cx = width / 2.0, cy = height / 2.0;
    const double rmax = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double mottle = fbm(x / 420.0, y / 420.0, seed, 4) * 0.045;
            // The wider divisor for y stretches this noise down the sheet, so it reads as upright
            // fibres.
            const double fibre = fbm(x / 12.0, y / 26.0, seed + 7, 2) * 0.007;
            // The hash's low ten bits, 0 to 1023, become a speckle from -0.0175 to 0.0175.
            const double grain = (static_cast<double>(hash64(static_cast<std::uint64_t>(x),
                                                             static_cast<std::uint64_t>(y), seed) &
                                                      1023) /
                                      1023.0 -
                                  0.5) *
                                 0.035;
            const double dx = (x - cx) / rmax, dy = (y - cy) / rmax;
            const double d = std::sqrt(dx * dx + dy * dy);
            // d is 0 at the centre and 1 at the corner, so the darkening starts at 0.35 and
            // reaches -0.16.
            const double vignette = -0.16 * std::pow(std::max(0.0, d - 0.35) / 0.65, 2.0);
            const double k = 1.0 + mottle + fibre + grain + vignette;
            auto ch = [&](int c, double warm) {
                return std::clamp(static_cast<int>(std::lround(c * (k + warm))), 0, 255);
            };
            // The vignette browns as it darkens, like old paper, rather than turning grey.
            line[x] = qRgb(ch(base.red(), 0), ch(base.green(), vignette * 0.15),
                           ch(base.blue(), vignette * 0.45));
        }
    }
    return img;
}

QColor inkOnPaper(QColor paperColour, QColor ink, double strength)
{
    auto mix = [&](int p, int i) {
        // With paper 200 and ink 51 this is 40; strength 0.5 then gives 120, and strength 0 leaves
        // the paper at 200.
        const double multiplied = p * i / 255.0;
        return std::clamp(static_cast<int>(std::lround(p + (multiplied - p) * strength)), 0, 255);
    };
    return QColor(mix(paperColour.red(), ink.red()), mix(paperColour.green(), ink.green()),
                  mix(paperColour.blue(), ink.blue()));
}

} // namespace atlas
