// Checks the world the generator made for the build: every picture at its size and in its
// format, the standard locations where they belong, and the same bytes from a second run.

#include "kategorie.h"
#include "plik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path dane = HALVENNA_DATA_DIR;

std::string bajty(const fs::path &p)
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
struct Ramka
{
    int marker = 0, precyzja = 0, wysokosc = 0, szerokosc = 0, skladowe = 0;
};

Ramka ramkaJpeg(const std::string &b)
{
    Ramka r;
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return r;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return r;
        const int m = static_cast<unsigned char>(b[at + 1]);
        const int dlugosc = u16be(b, at + 2);
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            r.marker = m;
            r.precyzja = static_cast<unsigned char>(b[at + 4]);
            r.wysokosc = u16be(b, at + 5);
            r.szerokosc = u16be(b, at + 7);
            r.skladowe = static_cast<unsigned char>(b[at + 9]);
            return r;
        }
        at += 2 + static_cast<std::size_t>(dlugosc);
    }
    return r;
}

void sprawdzBmp(const fs::path &p, int szerokosc, int wysokosc)
{
    SCOPED_TRACE(p.string());
    const std::string b = bajty(p);
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(littleEndian(b, 18, 4), szerokosc);
    EXPECT_EQ(std::abs(static_cast<std::int32_t>(littleEndian(b, 22, 4))), wysokosc);
    EXPECT_EQ(littleEndian(b, 28, 2), 24);
    EXPECT_EQ(littleEndian(b, 30, 4), 0); // uncompressed
    EXPECT_EQ(b.size(), 54u + static_cast<std::size_t>((szerokosc * 3 + 3) / 4 * 4 * wysokosc));
}

TEST(Pictures, EveryMapAtItsSizeAndFormat)
{
    for (const auto &o : obrazy()) {
        SCOPED_TRACE(std::string(o.nazwa));
        const Ramka r = ramkaJpeg(bajty(dane / "pictures" / (std::string(o.nazwa) + ".jpg")));
        EXPECT_EQ(r.marker, o.progresywny ? 0xC2 : 0xC0);
        EXPECT_EQ(r.precyzja, 8);
        EXPECT_EQ(r.skladowe, 3);
        EXPECT_EQ(r.szerokosc, o.szerokosc);
        EXPECT_EQ(r.wysokosc, o.wysokosc);
    }
    sprawdzBmp(dane / "pictures" / "Image3.bmp", minimapaSzerokosc, minimapaWysokosc);
    sprawdzBmp(dane / "pictures" / "minisi.bmp", minimapaSzerokosc, minimapaWysokosc);
    for (const auto &ikona : ikony())
        for (const char *koniec : {"-v.bmp", "-uv.bmp"})
            sprawdzBmp(dane / "icons" / (std::string(ikona) + koniec), 26, 26);
}

class StandardLocations : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lokacje = new TTabela;
        ASSERT_TRUE(Plik((dane / "location.map").string()).wczytaj(*lokacje).ok());
        ASSERT_EQ(fs::file_size(dane / "location.map"), lokacje->size() * sizeof(TLokacja));
    }
    static void TearDownTestSuite() { delete lokacje; }

    /** The picture a location's coordinates refer to. */
    static const Obraz &obrazKodu(std::uint8_t kod)
    {
        if (naSwiecie(kod))
            return obrazSwiata();
        if (naWyspie(kod))
            return obrazWyspy();
        for (const auto &m : miasta())
            if (m.kod == kod)
                return obrazMiasta(m.indeks);
        ADD_FAILURE() << "code " << int(kod) << " belongs to no map";
        return obrazSwiata();
    }

    static TTabela *lokacje;
};
TTabela *StandardLocations::lokacje = nullptr;

TEST_F(StandardLocations, RecordsAreWholeAndInsideTheirPictures)
{
    // Bytes that neither Windows-1250 nor Windows-1252 assigns a character to.
    const std::set<unsigned char> pusteCp1250 = {0x81, 0x83, 0x88, 0x90, 0x98};
    const std::set<unsigned char> pusteCp1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (std::size_t i = 0; i < lokacje->size(); ++i) {
        const TLokacja &l = (*lokacje)[i];
        SCOPED_TRACE("record " + std::to_string(i) + " " + std::string(l.nazwa[0].view()));
        EXPECT_TRUE(mapaKodu(l.rodzaj).has_value());
        EXPECT_FALSE(wlasna(l.rodzaj));
        const Obraz &o = obrazKodu(l.rodzaj);
        EXPECT_TRUE(l.x >= 0 && l.x < o.szerokosc && l.y >= 0 && l.y < o.wysokosc)
            << l.x << "," << l.y << " on " << o.nazwa;
        EXPECT_EQ(l.odwiedzona, 0);
        EXPECT_EQ(l.notatka.len, 0);
        for (int s = 0; s < 5; ++s) {
            EXPECT_GT(l.nazwa[s].len, 0) << "slot " << s;
            const auto &puste = slotJestCp1250(s) ? pusteCp1250 : pusteCp1252;
            for (char c : l.nazwa[s].view())
                EXPECT_EQ(puste.count(static_cast<unsigned char>(c)), 0u)
                    << "slot " << s << " holds byte " << int(static_cast<unsigned char>(c));
        }
    }
}

TEST_F(StandardLocations, EveryCategoryReachesItsCount)
{
    std::map<int, int> ile;
    for (const auto &l : *lokacje)
        ++ile[l.rodzaj];
    const std::pair<int, int> najmniej[] = {
        {4, 9},  {3, 30},  {8, 50},  {7, 20}, {0, 35},  {1, 25}, {2, 15}, {5, 25}, {6, 20},
        {9, 20}, {22, 20}, {23, 15}, {24, 6}, {25, 14}, {26, 3}, {27, 8}, {28, 6}, {29, 12},
    };
    for (const auto &[kod, n] : najmniej)
        EXPECT_GE(ile[kod], n) << "code " << kod;
    for (const auto &m : miasta())
        EXPECT_GE(ile[m.kod], 15) << m.nazwa;
}

TEST_F(StandardLocations, CitiesWithMapsStandInsideTheirMinimapMarks)
{
    for (const auto &m : miasta()) {
        if (m.indeks >= 8 && m.indeks <= 10)
            continue; // the Imperial City's three districts share its mark and its record
        const std::string nazwa(m.nazwa);
        const Obraz &o = m.minimapa == WidokSwiat ? obrazSwiata() : obrazWyspy();
        const std::uint8_t kodMiasta = m.minimapa == WidokSwiat ? 4 : 26;
        int znalezione = 0;
        for (const auto &l : *lokacje) {
            if (l.rodzaj != kodMiasta || l.nazwa[SlotEnglish].view() != nazwa)
                continue;
            ++znalezione;
            const int mx = static_cast<int>(std::int64_t{l.x} * minimapaSzerokosc / o.szerokosc);
            const int my = static_cast<int>(std::int64_t{l.y} * minimapaWysokosc / o.wysokosc);
            EXPECT_TRUE(mx >= m.markLewo && mx <= m.markLewo + 10 && my >= m.markGora &&
                        my <= m.markGora + 10)
                << nazwa << " at minimap " << mx << "," << my;
        }
        EXPECT_EQ(znalezione, 1) << nazwa;
    }
}

TEST_F(StandardLocations, NoTwoMarkersOfOneMapCloserThan16Pixels)
{
    std::map<int, std::vector<const TLokacja *>> naMapie; // by picture
    for (const auto &l : *lokacje)
        naMapie[naSwiecie(l.rodzaj) ? -1 : naWyspie(l.rodzaj) ? -2 : l.rodzaj].push_back(&l);
    for (const auto &[mapa, lista] : naMapie)
        for (std::size_t a = 0; a < lista.size(); ++a)
            for (std::size_t b = a + 1; b < lista.size(); ++b) {
                const double dx = lista[a]->x - lista[b]->x, dy = lista[a]->y - lista[b]->y;
                EXPECT_GE(std::sqrt(dx * dx + dy * dy), 16.0)
                    << lista[a]->nazwa[0].view() << " and " << lista[b]->nazwa[0].view();
            }
}

TEST_F(StandardLocations, NamesAreUniqueWithinAMap)
{
    std::map<int, std::set<std::string>> naMapie;
    for (const auto &l : *lokacje) {
        const int mapa = naSwiecie(l.rodzaj) ? -1 : naWyspie(l.rodzaj) ? -2 : l.rodzaj;
        EXPECT_TRUE(naMapie[mapa].insert(std::string(l.nazwa[SlotEnglish].view())).second)
            << l.nazwa[SlotEnglish].view();
    }
}

TEST(Generator, SecondRunGivesTheSameBytes)
{
    char szablon[] = "/tmp/halvenna-gen-XXXXXX";
    ASSERT_NE(mkdtemp(szablon), nullptr);
    const fs::path drugi = szablon;
    const std::string polecenie =
        std::string(HALVENNA_GEN) + " '" + drugi.string() + "' >/dev/null";
    ASSERT_EQ(std::system(polecenie.c_str()), 0);
    int porownane = 0;
    for (const auto &wpis : fs::recursive_directory_iterator(drugi)) {
        if (!wpis.is_regular_file())
            continue;
        const fs::path wzgledna = fs::relative(wpis.path(), drugi);
        EXPECT_TRUE(bajty(wpis.path()) == bajty(dane / wzgledna)) << wzgledna;
        ++porownane;
    }
    EXPECT_EQ(porownane, 14 + 2 + 26 + 1);
    fs::remove_all(drugi);
}

} // namespace
