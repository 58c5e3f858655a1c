/*
 * Checks the fixed tables behind the one-byte category codes: which of world, island or city a
 * code falls in, and which icon, check box or picture follows from it. The three sets written out
 * below share no code and together cover 0 to 31, so codes from 32 up must belong nowhere. The
 * tests keep no state between them.
 */
#include "kategorie.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Kategorie, EveryCodeBelongsToOneMapAtMost)
{
    const std::set<int> swiat = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23};
    const std::set<int> wyspa = {24, 25, 26, 27, 28, 29, 31};
    const std::set<int> miasto = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30};
    for (int kod = 0; kod < 256; ++kod) {
        const auto k = static_cast<std::uint8_t>(kod);
        EXPECT_EQ(naSwiecie(k), swiat.count(kod) == 1) << kod;
        EXPECT_EQ(naWyspie(k), wyspa.count(kod) == 1) << kod;
        EXPECT_EQ(wMiescie(k), miasto.count(kod) == 1) << kod;
        // City codes have no category entry, so kategoria gives null for 10 to 20 and 30 just as
        // it does for 32 and up.
        EXPECT_EQ(kategoria(k) != nullptr, swiat.count(kod) + wyspa.count(kod) == 1) << kod;
        if (kategoria(k))
            EXPECT_EQ(kategoria(k)->mapa, naSwiecie(k) ? WidokSwiat : WidokWyspa) << kod;
    }
    EXPECT_TRUE(wlasna(21) && wlasna(31) && !wlasna(30));
}

TEST(Kategorie, IslandTwinsShareTheWorldIcons)
{
    const std::pair<int, int> blizniaki[] = {{24, 3}, {25, 8}, {26, 4}, {27, 5},
                                             {28, 6}, {29, 1}, {31, 21}};
    for (const auto &[wyspa, swiat] : blizniaki)
        EXPECT_EQ(kategoria(wyspa)->ikona, kategoria(swiat)->ikona);
    EXPECT_EQ(kategoria(4)->checkBox, "CheckBox2");
    EXPECT_EQ(kategoria(23)->checkBox, "CheckBox16");
}

TEST(Kategorie, IconFileFollowsTheVisitedByte)
{
    EXPECT_EQ(ikonaPliku(4, 1), "ikona-city-v.bmp");
    EXPECT_EQ(ikonaPliku(26, 0), "ikona-city-uv.bmp");
    // Only 0 and 1 choose a suffix; a visited byte of 7 gives the bare name.
    EXPECT_EQ(ikonaPliku(9, 7), "ikona-inn");
    EXPECT_EQ(ikonaPliku(30, 0), "");
}

TEST(Miasta, CitiesPointAtTheirPicturesAndMinimaps)
{
    std::set<int> kody;
    for (const auto &m : miasta()) {
        kody.insert(m.kod);
        EXPECT_TRUE(wMiescie(m.kod)) << m.nazwa;
        EXPECT_EQ(obrazMiasta(m.indeks).nazwa, m.obraz);
        EXPECT_EQ(m.minimapa, m.kod == 30 ? WidokWyspa : WidokSwiat) << m.nazwa;
    }
    // The set drops duplicates and every code passed wMiescie, so twelve entries mean that each
    // city code occurs.
    EXPECT_EQ(kody.size(), 12u);
    EXPECT_EQ(obrazMiasta(9).szerokosc, 810);
    EXPECT_EQ(obrazMiasta(9).wysokosc, 726);
}

} // namespace
