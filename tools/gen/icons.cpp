// Map markers: a round badge with a dark ring, one colour per kind, and a white pictogram drawn
// pixel by pixel so that it stays crisp at 26 px, where antialiased strokes would turn to mush.
#include "atlas.h"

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
    // Cities: a walled town, a keep with a spire between two towers.
    {{"................", ".......##.......", "......####......", ".....######.....",
      "..##..####..##..", ".####.####.####.", ".####.####.####.", ".####.#..#.####.",
      ".####.####.####.", ".##############.", ".##############.", ".######..######.",
      ".######..######.", ".######..######.", "................", "................"}},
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

// One hue per kind, far enough apart that neighbours on the map never look alike.
const std::array<Rgb, 13> colours = {{
    {25, 138, 112}, // ruins: jade
    {38, 78, 172},  // landmarks: royal blue
    {96, 28, 92},   // shrines: plum
    {92, 108, 134}, // forts: steel
    {196, 148, 26}, // cities: gold
    {222, 112, 22}, // camps: orange
    {62, 140, 48},  // settlements: green
    {152, 74, 36},  // mines: copper
    {96, 68, 46},   // caves: umber
    {168, 44, 118}, // inns: magenta
    {218, 40, 44},  // own: red
    {42, 146, 212}, // wayshrines: azure
    {52, 50, 58},   // doomstones: charcoal
}};

const Rgb paper{236, 224, 196};
const Rgb white{255, 255, 255};
const Rgb glow{255, 232, 130};
const Rgb fire{255, 150, 40};

Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(const Rgb &c, double f)
{
    return {c.r * f, c.g * f, c.b * f};
}

// An unvisited marker keeps a trace of its hue, so the kind can still be read, but fades
// toward the paper, so that what is left to explore stands out from what is done.
Rgb washedOut(const Rgb &c)
{
    const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const Rgb dull = mix(c, Rgb{grey, grey, grey}, 0.5);
    return mix(dull, Rgb{226, 224, 218}, 0.45);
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
    const Rgb base = visited ? colours[k] : washedOut(colours[k]);
    const Rgb ring = visited ? Rgb{34, 28, 24} : Rgb{146, 142, 134};
    const Rgb shade = visited ? scaled(base, 0.55) : scaled(base, 0.7);
    const Rgb halo = visited ? glow : mix(glow, white, 0.5);
    const Rgb flame = visited ? fire : mix(fire, white, 0.45);

    const double centre = iconSize / 2.0;
    const double outer = 12.6, inner = 10.7;
    constexpr int sub = 4;
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x) {
            // Light falls from the top left: the fill brightens upward and the paper under the
            // badge's lower right is shaded, which lifts the badge off the map.
            const double light = 1.12 - 0.24 * (y + 0.5) / iconSize;
            Rgb fill = scaled(base, light);
            const char here = glyphAt(glyph, x, y);
            if (here == '#')
                fill = white;
            else if (here == '+')
                fill = halo;
            else if (here == '*')
                fill = flame;
            else if (glyphAt(glyph, x - 1, y - 1) == '#')
                fill = shade;

            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx) {
                    const double px = x + (sx + 0.5) / sub - centre;
                    const double py = y + (sy + 0.5) / sub - centre;
                    const double r = std::sqrt(px * px + py * py);
                    Rgb c;
                    if (r <= inner - 1.0)
                        c = fill;
                    else if (r <= inner)
                        // A bright lip inside the ring, strongest at the top, like a glazed bead.
                        c = mix(fill, white,
                                here == '.' ? 0.12 + 0.18 * std::max(0.0, -py / inner) : 0.0);
                    else if (r <= outer)
                        c = ring;
                    else {
                        const double sx2 = px - 0.8, sy2 = py - 0.9;
                        const bool shadow = std::sqrt(sx2 * sx2 + sy2 * sy2) <= outer;
                        c = shadow ? scaled(paper, visited ? 0.84 : 0.92) : paper;
                    }
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            img.setPixel(x, y, toPixel(scaled(sum, 1.0 / (sub * sub))));
        }
    return img;
}

} // namespace atlas
