// Map markers: a square tile that fills the whole 26 x 26 bitmap (markers are opaque, so any
// corner left as "background" would show as a pale square on forest, snow or the violet island),
// framed in ink, one colour per kind, with a pictogram drawn pixel by pixel so that it stays crisp
// at 26 px, where antialiased strokes would turn to mush.
//
// Visited and unvisited are the same tile inverted: a visited place is a solid enamel tile with a
// white pictogram; a place still to explore is a bright ivory tile in a broad frame of its colour
// with the pictogram in that colour, so the map at start is colourful, and a visit reads at a glance
// as the tile filling in.
#include "common/atlas.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace atlas {
namespace {

constexpr int iconSize = 26;
constexpr int glyphSize = 16;
constexpr int glyphOrigin = (iconSize - glyphSize) / 2;

// Pictograms on a 16 x 16 grid: '#' white, '+' the glow colour, '*' fire, anything else shows
// the badge.
// Widths are even where a shape is symmetric, so that it sits exactly on the badge's centre line.
using Glyph = std::array<const char *, glyphSize>;

const std::array<Glyph, 13> glyphs = {{
    // Elven ruins: an arch with its right side fallen.
    {{"................", "................", "......####......", "....########....",
      "...###....###...", "..###......##...", "..##........#...", "..##............",
      "..##........##..", "..##.......###..", "..##.......###..", "..##.......###..",
      ".####.....#####.", ".##############.", "................", "................"}},
    // Landmarks: a compass star.
    {{"................", ".......##.......", ".......##.......", "......####......",
      "......####......", ".....######.....", "...##########...", ".##############.",
      ".##############.", "...##########...", ".....######.....", "......####......",
      "......####......", ".......##.......", ".......##.......", "................"}},
    // Shrines of the dark gods: a horned altar with an offering burning between the horns.
    {{"................", ".##..........##.", ".##....**....##.", ".###...**...###.",
      "..###.****.###..", "...##.****.##...", "...##..**..##...", "..############..",
      "..############..", "...##########...", "...###....###...", "...###....###...",
      "..############..", "..############..", "................", "................"}},
    // Forts: a tower with battlements, an arrow slit and a gate.
    {{"................", "................", "..###..##..###..", "..###..##..###..",
      "..############..", "..############..", "...##########...", "...####..####...",
      "...####..####...", "...##########...", "...##########...", "...####..####...",
      "...###....###...", "..####....####..", "................", "................"}},
    // Cities: a skyline, a spired tower between two gabled houses on a town wall; many roofs
    // with air between them, where the settlement is one house and the fort one tower.
    {{"................", ".......##.......", ".......##.......", "......####......",
      "......####......", "......####......", "..#...####...#..", ".###..####..###.",
      "#####.#..#.#####", "#####.#..#.#####", "##.##.####.##.##", "##.##.####.##.##",
      "################", "################", "................", "................"}},
    // Camps: a tent with a pennant on its pole.
    {{"................", ".......####.....", ".......###......", ".......#........",
      ".......##.......", "......####......", "......####......", ".....######.....",
      ".....######.....", "....####.####...", "....###...###...", "...####...####..",
      "...###.....###..", "..####.....####.", "................", "................"}},
    // Settlements: a house with a chimney and a door.
    {{"................", "................", ".......##..##...", "......####.##...",
      ".....########...", "....##########..", "...############.", "..##############",
      "...##########...", "...##########...", "...####..####...", "...####..####...",
      "...####..####...", "...####..####...", "................", "................"}},
    // Mines: two crossed picks.
    {{"................", "..####....####..", ".##..###.###..##", ".#.....####....#",
      ".......####.....", "......######....", ".....###..###...", "....###....###..",
      "...###......###.", "..###........###", ".###..........##", "###.............",
      "##..............", "................", "................", "................"}},
    // Caves: a rock with a dark mouth.
    {{"................", "................", "......####......", "....########....",
      "...##########...", "..############..", "..#####..#####..", ".#####....#####.",
      ".####......####.", ".####......####.", "#####......#####", "#####......#####",
      "################", "................", "................", "................"}},
    // Inns: a foaming tankard.
    {{"................", "................", "...##.##.##.....", "..##########....",
      "..##########....", "...########.....", "...##########...", "...########.##..",
      "...########..##.", "...########..##.", "...########.##..", "...##########...",
      "...########.....", "..##########....", "................", "................"}},
    // The player's own: a map pin.
    {{"................", ".....######.....", "....########....", "...##########...",
      "...####..####...", "...###....###...", "...###....###...", "...####..####...",
      "...##########...", "....########....", ".....######.....", "......####......",
      "......####......", ".......##.......", ".......##.......", "................"}},
    // Wayshrines: a small standing stone with a glowing heart, in a halo of its light.
    {{"......++++......", "....+++..+++....", "...++......++...", "..++........++..",
      "..+...####...+..", ".++..######..++.", ".+...##++##...+.", ".+...##++##...+.",
      ".++..######..++.", ".....######.....", ".....######.....", ".....######.....",
      "...##########...", "...##########...", "................", "................"}},
    // Doomstones: a tall menhir split by a crack.
    {{"................", ".....##.........", ".....####.......", "....######......",
      "....###.###.....", "...####.####....", "...####.#####...", "...###.######...",
      "...###.######...", "...####.#####...", "...#####.####...", "...#####.####...",
      "..############..", "..############..", "................", "................"}},
}};

struct Rgb
{
    double r, g, b;
};

// One colour per kind. Thirteen hues alone cannot stay apart for a player who confuses red and
// green, so the colours are spread over what such a player still sees, lightness and the
// yellow-blue axis, as well as over hue: every pair differs by at least 17 (CIEDE2000) to normal
// sight and by at least 11 under a simulated deuteranopia or protanopia, and the pairs that come
// closest there (camp and own, cave and own) carry pictograms of unlike outline. Every colour stays
// deep enough for a white pictogram to stand out on it at a contrast of 3:1 or more.
const std::array<Rgb, 13> colours = {{
    {0, 82, 82},     // ruins: deep teal
    {90, 96, 222},   // landmarks: periwinkle
    {56, 20, 170},   // shrines: indigo
    {104, 108, 116}, // forts: stone grey
    {193, 136, 0},   // cities: gold
    {168, 91, 17},   // camps: burnt orange
    {60, 112, 76},   // settlements: meadow green
    {200, 126, 106}, // mines: terracotta
    {58, 38, 26},    // caves: dark umber
    {238, 18, 142},  // inns: rose
    {149, 20, 12},   // own: blood red
    {41, 150, 170},  // wayshrines: turquoise
    {16, 28, 36},    // doomstones: black
}};

const Rgb ink{26, 20, 16};
const Rgb white{255, 255, 255};
const Rgb ivory{255, 250, 236};
const Rgb glow{255, 226, 110};
const Rgb fire{255, 140, 30};

Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(const Rgb &c, double f)
{
    return {c.r * f, c.g * f, c.b * f};
}

QRgb toPixel(const Rgb &c)
{
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

char glyphAt(const Glyph &g, int x, int y)
{
    const int gx = x - glyphOrigin, gy = y - glyphOrigin;
    if (gx < 0 || gy < 0 || gx >= glyphSize || gy >= glyphSize)
        return '.';
    return g[static_cast<std::size_t>(gy)][gx];
}

} // namespace

QImage makeIcon(int kind, bool visited)
{
    QImage img(iconSize, iconSize, QImage::Format_RGB32);
    const std::size_t k = static_cast<std::size_t>(std::clamp(kind, 0, 12));
    const Glyph &glyph = glyphs[k];
    const Rgb hue = colours[k];
    constexpr int last = iconSize - 1;

    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x) {
            // Distance in from the tile's edge: 0 the ink outline, then the frame, then the field.
            const int edge = std::min(std::min(x, y), std::min(last - x, last - y));
            // Light falls from the top left, as on the map's relief.
            const double light = 1.10 - 0.20 * (x + y) / (2.0 * last);
            const char here = glyphAt(glyph, x, y);
            Rgb c;
            if (edge == 0) {
                c = ink;
            } else if (visited) {
                if (edge == 1)
                    // A bevel: bright on the lit sides, dark on the others.
                    c = (x == 1 || y == 1) && x < last - 1 && y < last - 1 ? mix(hue, white, 0.45)
                                                                           : scaled(hue, 0.55);
                else if (here == '#')
                    c = white;
                else if (here == '+')
                    c = glow;
                else if (here == '*')
                    c = fire;
                else if (glyphAt(glyph, x - 1, y - 1) == '#')
                    c = scaled(hue, 0.5); // the pictogram's shadow, lifting it off the enamel
                else
                    c = scaled(hue, light);
            } else {
                if (edge <= 2)
                    c = scaled(hue, edge == 1 ? 0.9 : 1.05);
                else if (edge == 3)
                    c = mix(hue, ivory, 0.55); // a soft step from the frame into the field
                else if (here == '#')
                    c = scaled(hue, 0.92);
                else if (here == '+')
                    c = mix(glow, fire, 0.5);
                else if (here == '*')
                    c = fire;
                else
                    c = mix(ivory, hue, 0.10 + 0.06 * (1.1 - light) / 0.2);
            }
            img.setPixel(x, y, toPixel(c));
        }
    return img;
}

} // namespace atlas
