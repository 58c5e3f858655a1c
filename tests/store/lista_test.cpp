/*
 * Tests the list's sort, its visited filter, the text of its lines and the upper-casing that name
 * keys rest on. Records get their input position as numer, so the numbers read back after a sort
 * show where each one went, equal keys included. Small lists have their order written out by hand;
 * a long one is compared with a plain exchange sort kept here as the reference.
 */
#include "cp1250.h"
#include "lista.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The same name goes into the English and the Polish slot, so a sort in either language sees the
// same key.
TLokacja rekord(int numer, std::string_view nazwaEn, std::string_view notatka = "",
                std::uint8_t odwiedzona = 0)
{
    TLokacja l = nowaLokacja();
    l.numer = numer;
    l.nazwa[SlotEnglish].set(nazwaEn);
    l.nazwa[SlotPolish].set(nazwaEn);
    l.notatka.set(notatka);
    l.odwiedzona = odwiedzona;
    return l;
}

std::vector<int> numery(const TTabela &t)
{
    std::vector<int> r;
    for (const auto &l : t)
        r.push_back(l.numer);
    return r;
}

/** The exchange sort as the program describes it: keys recomputed at every comparison and whole
 *  records swapped. The fast sortuj must leave exactly the same order. */
void sortujWzorcowo(TTabela &t, int high, TrybListy tryb, std::uint8_t jezyk)
{
    // Names are compared upper-cased, notes byte for byte with their case kept. std::string orders
    // chars as unsigned, so bytes from 0x80 up come after ASCII.
    auto klucz = [&](const TLokacja &l) {
        return tryb == TrybNazw ? duzeLitery(nazwaWJezyku(l, jezyk))
                                : std::string(l.notatka.view());
    };
    // high is the last index included, not a count; with 0 or -1 the loop body never runs.
    for (int i = 0; i < high; ++i)
        for (int j = i + 1; j <= high; ++j) {
            // These refer to places, not to records: after a swap, a is the record just brought
            // forward, and the rest of the pass compares against that one.
            auto &a = t[static_cast<std::size_t>(i)];
            auto &b = t[static_cast<std::size_t>(j)];
            // Names ascend and notes descend. Both comparisons are strict, so equal keys are never
            // swapped with each other, yet a swap with a third record can carry one past its
            // equal.
            if (tryb == TrybNazw ? klucz(a) > klucz(b) : klucz(a) < klucz(b))
                std::swap(a, b);
        }
}

TEST(Sortuj, TiesComeOutAsTheExchangeSortLeavesThem)
{
    // Place 0 holds B0, which stays against B1 and is swapped with A2, giving A2 B1 B0. The two Bs
    // end up reversed, where a stable sort would give 2, 0, 1.
    TTabela t = {rekord(0, "B"), rekord(1, "B"), rekord(2, "A")};
    sortuj(t, 2, TrybNazw, Angielski);
    EXPECT_EQ(numery(t), (std::vector<int>{2, 1, 0}));

    t = {rekord(0, "B"), rekord(1, "A"), rekord(2, "B")};
    sortuj(t, 2, TrybNazw, Angielski);
    EXPECT_EQ(numery(t), (std::vector<int>{1, 0, 2}));
}

TEST(Sortuj, NamesIgnoreCaseAndOrderBytesUnsigned)
{
    // "\xA3" is Ł and "\x8C" is Ś in Windows-1250: both sort after every plain letter, and a
    // prefix sorts before the longer name.
    TTabela t = {rekord(0, "\xA3\xF3"
                           "d\xBF"),
                 rekord(1, "zamek"),
                 rekord(2, "Zam"),
                 rekord(3, "\x8Cwiecie"),
                 rekord(4, "ZAMEK"),
                 rekord(5, "abc")};
    sortuj(t, 5, TrybNazw, Polski);
    // Records 4 and 1 share the key ZAMEK and come out in reverse of their input order, again
    // through swaps with other records.
    EXPECT_EQ(numery(t), (std::vector<int>{5, 2, 4, 1, 3, 0}));
}

TEST(Sortuj, NotesDescendWithEmptyNotesLast)
{
    TTabela t = {rekord(0, "x", "abc"), rekord(1, "y", ""), rekord(2, "z", "b")};
    sortuj(t, 2, TrybNotatek, Angielski);
    EXPECT_EQ(numery(t), (std::vector<int>{2, 0, 1}));
}

TEST(Sortuj, HighBoundsTheSortedPart)
{
    TTabela t = {rekord(0, "c"), rekord(1, "b"), rekord(2, "a")};
    sortuj(t, 0, TrybNazw, Angielski);
    EXPECT_EQ(numery(t), (std::vector<int>{0, 1, 2}));
    sortuj(t, -1, TrybNazw, Angielski);
    EXPECT_EQ(numery(t), (std::vector<int>{0, 1, 2}));
    // With high 1 only "c" and "b" are sorted; "a" stays last although it is the smallest.
    sortuj(t, 1, TrybNazw, Angielski);
    EXPECT_EQ(numery(t), (std::vector<int>{1, 0, 2}));
}

TEST(Sortuj, MatchesTheReferenceSortOnManyTies)
{
    // Few distinct keys in many spellings of case, so that the order of equal keys shows.
    const char *slowa[] = {"ala",
                           "ALA",
                           "Ala",
                           "b",
                           "B",
                           "",
                           "ala ",
                           "\xB3\xF3"
                           "d\xBF",
                           "\xA3\xD3"
                           "D\xAF"};
    // The fixed seed makes every run use the same records. It is not reset between the modes, so
    // the second mode sorts a different list.
    std::uint64_t s = 12345;
    for (auto tryb : {TrybNazw, TrybNotatek}) {
        TTabela t;
        for (int i = 0; i < 300; ++i) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            const char *a = slowa[(s >> 33) % 9];
            const char *b = slowa[(s >> 45) % 9];
            t.push_back(rekord(i, a, b));
        }
        TTabela wzor = t;
        sortuj(t, 299, tryb, Angielski);
        sortujWzorcowo(wzor, 299, tryb, Angielski);
        EXPECT_EQ(numery(t), numery(wzor)) << "mode " << int(tryb);
        // Equal numbers alone would not show a record whose other bytes were lost or mixed on the
        // way, so the whole memory is compared too.
        EXPECT_EQ(0, std::memcmp(t.data(), wzor.data(), t.size() * sizeof(TLokacja)));
    }
}

TEST(Filtr, VisitedBoxesAdmitExactlyTheirValues)
{
    struct Przypadek
    {
        bool odw, nieodw;
        std::uint8_t bajt;
        bool przechodzi;
    };
    // With both boxes ticked every byte passes, even 7. With one ticked the byte must be exactly 1
    // or exactly 0, so 7 fails either way.
    const Przypadek przypadki[] = {
        {true, true, 0, true},  {true, true, 1, true},   {true, true, 7, true},
        {true, false, 1, true}, {true, false, 0, false}, {true, false, 7, false},
        {false, true, 0, true}, {false, true, 1, false}, {false, true, 7, false},
    };
    for (const auto &p : przypadki) {
        TLokacja l = rekord(0, "x", "", p.bajt);
        EXPECT_EQ(przepuszcza(l, {p.odw, p.nieodw}), p.przechodzi)
            << p.odw << p.nieodw << " byte " << int(p.bajt);
    }
}

TEST(LiniaListy, NamesBySlotRuleAndPlaceholders)
{
    TLokacja l = nowaLokacja();
    const char *nazwy[5] = {"en", "pl", "de", "cs", "fr"};
    for (int s = 0; s < 5; ++s)
        l.nazwa[s].set(nazwy[s]);
    EXPECT_EQ(liniaListy(l, TrybNazw, Polski), "pl");
    EXPECT_EQ(liniaListy(l, TrybNazw, Angielski), "en");
    EXPECT_EQ(liniaListy(l, TrybNazw, Niemiecki), "de");
    EXPECT_EQ(liniaListy(l, TrybNazw, Czeski), "cs");
    EXPECT_EQ(liniaListy(l, TrybNazw, Francuski), "fr");

    EXPECT_EQ(liniaListy(l, TrybNotatek, Polski), "     brak komentarzy");
    // Only Polish has a placeholder of its own; the other four languages share the English one.
    for (auto j : {Angielski, Niemiecki, Czeski, Francuski})
        EXPECT_EQ(liniaListy(l, TrybNotatek, j), "     no comments");
    l.notatka.set("moja");
    EXPECT_EQ(liniaListy(l, TrybNotatek, Polski), "moja");
}

TEST(DuzeLitery, PolishAndCzechLettersBecomeCapitals)
{
    // ą ć ę ł ń ó ś ź ż  /  á č ď é ě í ň ř š ť ú ů ý ž ľ ĺ ŕ ő ű ö ü ä
    EXPECT_EQ(duzeLitery("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"),
              "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    // No single offset fits these pairs: \xE1 becomes \xC1, 0x20 lower, but \x9A becomes \x8A,
    // 0x10 lower, and \xBE becomes \xBC.
    EXPECT_EQ(
        duzeLitery("\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF8\x9A\x9D\xFA\xF9\xFD\x9E\xBE\xE5\xE0\xF5\xFB"
                   "\xF6\xFC\xE4"),
        "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD8\x8A\x8D\xDA\xD9\xDD\x8E\xBC\xC5\xC0\xD5\xDB\xD6\xDC\xC4");
    // Capitals, digits, punctuation and the non-letters ß ÷ ˙ µ stay as they are.
    const std::string stale = "AZ09 .,-\xDF\xF7\xFF\xB5\xA3\x8C";
    // Taking 0x20 off every high byte would turn ÷ (\xF7) into × (\xD7) and ˙ (\xFF) into ß
    // (\xDF).
    EXPECT_EQ(duzeLitery(stale), stale);
    EXPECT_EQ(duzeLitery("Zamek w Bruma"), "ZAMEK W BRUMA");
}

} // namespace
