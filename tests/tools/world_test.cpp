// Checks the world the generator made for the build: every picture at its size and in its
// format, the standard locations where they belong, and the same bytes from a second run.

#include "categories.h"
#include "location_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path data = HALVENNA_DATA_DIR;

std::string bytes(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

int u16be(const std::string &b, std::size_t at)
{
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

std::int64_t littleEndian(const std::string &b, std::size_t at, int n)
{
    std::int64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

/** The frame header of a JPEG: which SOF marker, precision, size and components. */
struct JpegFrame
{
    int marker = 0, precision = 0, height = 0, width = 0, components = 0;
};

JpegFrame jpegFrame(const std::string &b)
{
    JpegFrame r;
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return r;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return r;
        const int m = static_cast<unsigned char>(b[at + 1]);
        const int length = u16be(b, at + 2);
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            r.marker = m;
            r.precision = static_cast<unsigned char>(b[at + 4]);
            r.height = u16be(b, at + 5);
            r.width = u16be(b, at + 7);
            r.components = static_cast<unsigned char>(b[at + 9]);
            return r;
        }
        at += 2 + static_cast<std::size_t>(length);
    }
    return r;
}

void checkBmp(const fs::path &p, int width, int height)
{
    SCOPED_TRACE(p.string());
    const std::string b = bytes(p);
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(littleEndian(b, 18, 4), width);
    EXPECT_EQ(std::abs(static_cast<std::int32_t>(littleEndian(b, 22, 4))), height);
    EXPECT_EQ(littleEndian(b, 28, 2), 24);
    EXPECT_EQ(littleEndian(b, 30, 4), 0); // uncompressed
    EXPECT_EQ(b.size(), 54u + static_cast<std::size_t>((width * 3 + 3) / 4 * 4 * height));
}

TEST(Pictures, EveryMapAtItsSizeAndFormat)
{
    for (const auto &o : mapPictures()) {
        SCOPED_TRACE(std::string(o.holder));
        const JpegFrame r = jpegFrame(bytes(data / "pictures" / (std::string(o.holder) + ".jpg")));
        EXPECT_EQ(r.marker, o.progressive ? 0xC2 : 0xC0);
        EXPECT_EQ(r.precision, 8);
        EXPECT_EQ(r.components, 3);
        EXPECT_EQ(r.width, o.width);
        EXPECT_EQ(r.height, o.height);
    }
    checkBmp(data / "pictures" / "Image3.bmp", minimapWidth, minimapHeight);
    checkBmp(data / "pictures" / "minisi.bmp", minimapWidth, minimapHeight);
    checkBmp(data / "pictures" / "Image3@2x.bmp", minimapWidth * 2, minimapHeight * 2);
    checkBmp(data / "pictures" / "minisi@2x.bmp", minimapWidth * 2, minimapHeight * 2);
    for (const auto &icon : iconBaseNames())
        for (const char *end_ : {"-v.bmp", "-uv.bmp"})
            checkBmp(data / "icons" / (std::string(icon) + end_), 26, 26);
}

/** Luminance (0..255) of the pixel at (x, y), top row 0, of an uncompressed 24-bit BMP. */
double bmpLuminance(const std::string &b, int width, int height, int x, int y)
{
    const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    const int row = littleEndian(b, 22, 4) > 0 ? height - 1 - y : y; // bottom-up unless negative
    const std::size_t at = 54 + static_cast<std::size_t>(row) * stride + std::size_t(x) * 3;
    const auto c = [&](std::size_t k) { return static_cast<unsigned char>(b[at + k]); };
    return 0.11 * c(0) + 0.59 * c(1) + 0.3 * c(2);
}

// Markers are opaque: an icon whose edge were left as background would show as a pale square on
// forest, snow and the violet island. The tile's ink frame runs round the whole square, and a
// place still to explore is told from a visited one at a glance by a much lighter field.
TEST(Pictures, IconsAreFramedTilesWithVisitedToldApart)
{
    for (const auto &icon : iconBaseNames()) {
        SCOPED_TRACE(std::string(icon));
        const std::string v = bytes(data / "icons" / (std::string(icon) + "-v.bmp"));
        const std::string uv = bytes(data / "icons" / (std::string(icon) + "-uv.bmp"));
        ASSERT_EQ(v.size(), 54u + 80u * 26u);
        ASSERT_EQ(uv.size(), v.size());
        std::vector<double> field[2];
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 26; ++x) {
                const bool edge = x == 0 || y == 0 || x == 25 || y == 25;
                const double lv = bmpLuminance(v, 26, 26, x, y);
                const double luv = bmpLuminance(uv, 26, 26, x, y);
                if (edge) {
                    EXPECT_LT(lv, 60) << "visited edge at " << x << "," << y;
                    EXPECT_LT(luv, 60) << "unvisited edge at " << x << "," << y;
                } else if (x >= 4 && y >= 4 && x < 22 && y < 22) {
                    field[0].push_back(lv);
                    field[1].push_back(luv);
                }
            }
        // The middle value is the field's own colour, whatever the pictogram takes up.
        for (auto &f : field)
            std::nth_element(f.begin(), f.begin() + f.size() / 2, f.end());
        EXPECT_GT(field[1][field[1].size() / 2] - field[0][field[0].size() / 2], 60.0);
    }
}

/** A colour as CIELAB, from 8-bit sRGB, optionally as seen with a colour-vision deficiency. */
struct Lab
{
    double L, a, b;
};

double linear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

/** The full-severity dichromat matrices of Machado, Oliveira and Fernandes (2009), on linear RGB. */
enum class Sight { Normal, Deuteranopia, Protanopia };

Lab toLab(const double rgb[3], Sight sight)
{
    static const double deutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};
    static const double protan[3][3] = {{0.152286, 1.052583, -0.204868},
                                        {0.114503, 0.786281, 0.099216},
                                        {-0.003882, -0.048116, 1.051998}};
    double l[3] = {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])};
    if (sight != Sight::Normal) {
        const auto &m = sight == Sight::Deuteranopia ? deutan : protan;
        double s[3];
        for (int i = 0; i < 3; ++i)
            s[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
        std::copy(s, s + 3, l);
    }
    const double X = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double Y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double Z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

/** CIEDE2000 colour difference: about 2 is a just noticeable difference, 10 and more reads as
 *  another colour at a glance. */
double deltaE2000(const Lab &p, const Lab &q)
{
    const double deg = M_PI / 180;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        const double h = std::atan2(b, a) / deg;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    if (C1 * C2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = q.L - p.L, dC = C2 - C1;
    const double dH = 2 * std::sqrt(C1 * C2) * std::sin(dh / 2 * deg);
    const double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2;
    double hm = h1 + h2;
    if (C1 * C2 != 0)
        hm = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
                                      : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double T = 1 - 0.17 * std::cos((hm - 30) * deg) + 0.24 * std::cos(2 * hm * deg) +
                     0.32 * std::cos((3 * hm + 6) * deg) - 0.20 * std::cos((4 * hm - 63) * deg);
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double Rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25, 7)));
    const double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    const double Sc = 1 + 0.045 * Cm, Sh = 1 + 0.015 * Cm * T;
    const double Rt = -std::sin(2 * dTheta * deg) * Rc;
    return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) +
                     Rt * (dC / Sc) * (dH / Sh));
}

/** One pixel of an uncompressed 24-bit BMP as red, green, blue; top row 0. */
void bmpPixel(const std::string &b, int width, int height, int x, int y, double rgb[3])
{
    const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    const int row = littleEndian(b, 22, 4) > 0 ? height - 1 - y : y;
    const std::size_t at = 54 + static_cast<std::size_t>(row) * stride + std::size_t(x) * 3;
    for (int k = 0; k < 3; ++k)
        rgb[2 - k] = static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
}

// A marker says what a place is before its name is read: the thirteen visited tiles must differ
// in colour for every player, those with the two common red-green deficiencies too (as simulated),
// and their pictograms in outline, so that kinds whose colours come near stay told apart by shape.
TEST(Pictures, IconKindsToldApartByColourAndByShape)
{
    const auto &names = iconBaseNames();
    std::vector<std::array<Lab, 3>> colour;
    std::vector<std::vector<bool>> shape;
    for (const auto &icon : names) {
        const std::string v = bytes(data / "icons" / (std::string(icon) + "-v.bmp"));
        ASSERT_EQ(v.size(), 54u + 80u * 26u) << icon;
        // The field's colour, averaged down the strips left and right of the pictogram, where the
        // light across the tile evens out.
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = 4; y < 22; ++y)
            for (const int x : {3, 22}) {
                double rgb[3];
                bmpPixel(v, 26, 26, x, y, rgb);
                for (int k = 0; k < 3; ++k)
                    sum[k] += rgb[k];
                ++n;
            }
        for (double &c : sum)
            c /= n;
        colour.push_back({toLab(sum, Sight::Normal), toLab(sum, Sight::Deuteranopia),
                          toLab(sum, Sight::Protanopia)});
        std::vector<bool> white;
        for (int y = 4; y < 22; ++y)
            for (int x = 4; x < 22; ++x)
                white.push_back(bmpLuminance(v, 26, 26, x, y) > 200);
        shape.push_back(white);
    }
    const struct
    {
        const char *sight;
        double least;
    } sights[] = {{"normal sight", 15}, {"deuteranopia", 10}, {"protanopia", 10}};
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            SCOPED_TRACE(std::string(names[i]) + " and " + std::string(names[j]));
            for (int s = 0; s < 3; ++s)
                EXPECT_GE(deltaE2000(colour[i][static_cast<std::size_t>(s)],
                                     colour[j][static_cast<std::size_t>(s)]),
                          sights[s].least)
                    << sights[s].sight;
            int differ = 0, either = 0;
            for (std::size_t k = 0; k < shape[i].size(); ++k) {
                differ += shape[i][k] != shape[j][k];
                either += shape[i][k] || shape[j][k];
            }
            EXPECT_GE(differ, either / 5) << "pictograms alike in outline";
        }
}

class StandardLocations : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lokacje = new TTabela;
        ASSERT_TRUE(LocationFile((data / "location.map").string()).wczytaj(*lokacje).ok());
        ASSERT_EQ(fs::file_size(data / "location.map"), lokacje->size() * sizeof(TLokacja));
    }
    static void TearDownTestSuite() { delete lokacje; }

    /** The picture a location's coordinates refer to; a code of no map fails the test. */
    static const MapPicture &pictureOfCode(std::uint8_t code)
    {
        if (onWorldMap(code))
            return worldPicture();
        if (onIslandMap(code))
            return islandPicture();
        for (const auto &m : cities())
            if (m.code == code)
                return cityPicture(m.index);
        ADD_FAILURE() << "code " << int(code) << " belongs to no map";
        return worldPicture();
    }

    static TTabela *lokacje;
};
TTabela *StandardLocations::lokacje = nullptr;

TEST_F(StandardLocations, RecordsAreWholeAndInsideTheirPictures)
{
    // Bytes that neither Windows-1250 nor Windows-1252 assigns a character to.
    const std::set<unsigned char> blankCp1250 = {0x81, 0x83, 0x88, 0x90, 0x98};
    const std::set<unsigned char> blankCp1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (std::size_t i = 0; i < lokacje->size(); ++i) {
        const TLokacja &l = (*lokacje)[i];
        SCOPED_TRACE("record " + std::to_string(i) + " " + std::string(l.nazwa[0].view()));
        EXPECT_FALSE(isOwn(l.rodzaj));
        const MapPicture &o = pictureOfCode(l.rodzaj);
        EXPECT_TRUE(l.x >= 0 && l.x < o.width && l.y >= 0 && l.y < o.height)
            << l.x << "," << l.y << " on " << o.holder;
        EXPECT_EQ(l.odwiedzona, 0);
        EXPECT_EQ(l.notatka.len, 0);
        for (int s = 0; s < 5; ++s) {
            EXPECT_GT(l.nazwa[s].len, 0) << "slot " << s;
            const auto &blank = slotIsCp1250(s) ? blankCp1250 : blankCp1252;
            for (char c : l.nazwa[s].view())
                EXPECT_EQ(blank.count(static_cast<unsigned char>(c)), 0u)
                    << "slot " << s << " holds byte " << int(static_cast<unsigned char>(c));
        }
    }
}

TEST_F(StandardLocations, EveryCategoryReachesItsCount)
{
    std::map<int, int> count;
    for (const auto &l : *lokacje)
        ++count[l.rodzaj];
    const std::pair<int, int> fewest[] = {
        {4, 9},  {3, 30},  {8, 50},  {7, 20}, {0, 35},  {1, 25}, {2, 15}, {5, 25}, {6, 20},
        {9, 20}, {22, 20}, {23, 15}, {24, 6}, {25, 14}, {26, 3}, {27, 8}, {28, 6}, {29, 12},
    };
    for (const auto &[code, n] : fewest)
        EXPECT_GE(count[code], n) << "code " << code;
    for (const auto &m : cities())
        EXPECT_GE(count[m.code], 15) << m.caption;
}

TEST_F(StandardLocations, CitiesWithMapsStandInsideTheirMinimapMarks)
{
    for (const auto &m : cities()) {
        if (m.index >= 8 && m.index <= 10)
            continue; // the Imperial City's three districts share its mark and its record
        const std::string caption(m.caption);
        const MapPicture &o = m.minimap == WorldView ? worldPicture() : islandPicture();
        const std::uint8_t cityCode = m.minimap == WorldView ? 4 : 26;
        int found = 0;
        for (const auto &l : *lokacje) {
            if (l.rodzaj != cityCode || l.nazwa[SlotEnglish].view() != caption)
                continue;
            ++found;
            const int mx = static_cast<int>(std::int64_t{l.x} * minimapWidth / o.width);
            const int my = static_cast<int>(std::int64_t{l.y} * minimapHeight / o.height);
            EXPECT_TRUE(mx >= m.markLeft && mx <= m.markLeft + 10 && my >= m.markTop &&
                        my <= m.markTop + 10)
                << caption << " at minimap " << mx << "," << my;
        }
        EXPECT_EQ(found, 1) << caption;
    }
}

// A marker is a 26 px square on its location's point; two of them closer than 28 px cover each
// other, and the player cannot click the one underneath.
TEST_F(StandardLocations, NoTwoMarkersOfOneMapCloserThan28Pixels)
{
    std::map<int, std::vector<const TLokacja *>> onMap; // by picture
    for (const auto &l : *lokacje)
        onMap[onWorldMap(l.rodzaj) ? -1 : onIslandMap(l.rodzaj) ? -2 : l.rodzaj].push_back(&l);
    for (const auto &[map, list] : onMap)
        for (std::size_t a = 0; a < list.size(); ++a)
            for (std::size_t b = a + 1; b < list.size(); ++b) {
                const double dx = list[a]->x - list[b]->x, dy = list[a]->y - list[b]->y;
                EXPECT_GE(std::sqrt(dx * dx + dy * dy), 28.0)
                    << list[a]->nazwa[0].view() << " and " << list[b]->nazwa[0].view();
            }
}

TEST_F(StandardLocations, NamesAreUniqueWithinAMap)
{
    std::map<int, std::set<std::string>> onMap;
    for (const auto &l : *lokacje) {
        const int map = onWorldMap(l.rodzaj) ? -1 : onIslandMap(l.rodzaj) ? -2 : l.rodzaj;
        EXPECT_TRUE(onMap[map].insert(std::string(l.nazwa[SlotEnglish].view())).second)
            << l.nazwa[SlotEnglish].view();
    }
}

TEST(Generator, SecondRunGivesTheSameBytes)
{
    char pattern[] = "/tmp/halvenna-gen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path second = pattern;
    const std::string command = std::string(HALVENNA_GEN) + " '" + second.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto &entry : fs::recursive_directory_iterator(second)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), second);
        EXPECT_TRUE(bytes(entry.path()) == bytes(data / relative)) << relative;
        ++compared;
    }
    // Fourteen pictures, two minimaps each with its copy of twice the size, 26 icons, the file.
    EXPECT_EQ(compared, 14 + 2 * 2 + 26 + 1);
    fs::remove_all(second);
}

} // namespace
