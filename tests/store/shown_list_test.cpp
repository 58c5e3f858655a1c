#include "literal_sort.h"
#include "shown_list.h"
#include "upper_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TLokacja record(int numer, std::string_view nameEn, std::string_view notatka = "",
                std::uint8_t odwiedzona = 0)
{
    TLokacja l = blankLocation();
    l.numer = numer;
    l.nazwa[SlotEnglish].set(nameEn);
    l.nazwa[SlotPolish].set(nameEn);
    l.notatka.set(notatka);
    l.odwiedzona = odwiedzona;
    return l;
}

/** The list of the given records of lokacje, sorted as the window sorts its shown list. */
IndexList sorted(IndexList list, const TTabela &lokacje, ListMode listMode, std::uint8_t jezyk)
{
    sortuj(list, lokacje, listMode, jezyk);
    return list;
}

TEST(Sortuj, TiesComeOutAsTheExchangeSortLeavesThem)
{
    TTabela t = {record(0, "B"), record(1, "B"), record(2, "A")};
    EXPECT_EQ(sorted({0, 1, 2}, t, ByName, LangEnglish), (IndexList{2, 1, 0}));

    t = {record(0, "B"), record(1, "A"), record(2, "B")};
    EXPECT_EQ(sorted({0, 1, 2}, t, ByName, LangEnglish), (IndexList{1, 0, 2}));
}

TEST(Sortuj, NamesIgnoreCaseAndOrderBytesUnsigned)
{
    // "\xA3" is Ł and "\x8C" is Ś in Windows-1250: both sort after every plain letter, and a
    // prefix sorts before the longer name.
    const TTabela t = {record(0, "\xA3\xF3"
                                 "d\xBF"),
                       record(1, "zamek"),
                       record(2, "Zam"),
                       record(3, "\x8Cwiecie"),
                       record(4, "ZAMEK"),
                       record(5, "abc")};
    EXPECT_EQ(sorted({0, 1, 2, 3, 4, 5}, t, ByName, LangPolish), (IndexList{5, 2, 4, 1, 3, 0}));
}

TEST(Sortuj, NotesDescendWithEmptyNotesLast)
{
    const TTabela t = {record(0, "x", "abc"), record(1, "y", ""), record(2, "z", "b")};
    EXPECT_EQ(sorted({0, 1, 2}, t, ByNote, LangEnglish), (IndexList{2, 0, 1}));
}

TEST(Sortuj, OnlyTheListedRecordsAreSorted)
{
    const TTabela t = {record(0, "c"), record(1, "b"), record(2, "a")};
    EXPECT_EQ(sorted({}, t, ByName, LangEnglish), (IndexList{}));
    EXPECT_EQ(sorted({0}, t, ByName, LangEnglish), (IndexList{0}));
    EXPECT_EQ(sorted({0, 1}, t, ByName, LangEnglish), (IndexList{1, 0}));
}

TEST(Sortuj, MatchesTheReferenceSortOnManyTies)
{
    // Few distinct keys in many spellings of case, so that the order of equal keys shows.
    const char *words[] = {"ala",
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
    std::uint64_t s = 12345;
    for (auto listMode : {ByName, ByNote}) {
        TTabela t;
        IndexList list;
        for (int i = 0; i < 300; ++i) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            const char *a = words[(s >> 33) % 9];
            const char *b = words[(s >> 45) % 9];
            t.push_back(record(i, a, b));
            list.push_back(i);
        }
        TTabela pattern = t;
        literalSort(pattern, 299, listMode, LangEnglish);
        sortuj(list, t, listMode, LangEnglish);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), numbers(pattern))
            << "mode " << int(listMode);
    }
}

TEST(VisitedFilterTest, VisitedBoxesAdmitExactlyTheirValues)
{
    struct Case
    {
        bool vis, unvis;
        std::uint8_t visitedByte;
        bool passes;
    };
    const Case cases[] = {
        {true, true, 0, true},  {true, true, 1, true},   {true, true, 7, true},
        {true, false, 1, true}, {true, false, 0, false}, {true, false, 7, false},
        {false, true, 0, true}, {false, true, 1, false}, {false, true, 7, false},
    };
    for (const auto &p : cases) {
        TLokacja l = record(0, "x", "", p.visitedByte);
        EXPECT_EQ(admits(l, {p.vis, p.unvis}), p.passes)
            << p.vis << p.unvis << " byte " << int(p.visitedByte);
    }
}

TEST(ListLine, NamesBySlotRuleAndPlaceholders)
{
    TLokacja l = blankLocation();
    const char *names[5] = {"en", "pl", "de", "cs", "fr"};
    for (int s = 0; s < 5; ++s)
        l.nazwa[s].set(names[s]);
    EXPECT_EQ(listLine(l, ByName, LangPolish), "pl");
    EXPECT_EQ(listLine(l, ByName, LangEnglish), "en");
    EXPECT_EQ(listLine(l, ByName, LangGerman), "de");
    EXPECT_EQ(listLine(l, ByName, LangCzech), "cs");
    EXPECT_EQ(listLine(l, ByName, LangFrench), "fr");

    EXPECT_EQ(listLine(l, ByNote, LangPolish), "     brak komentarzy");
    for (auto j : {LangEnglish, LangGerman, LangCzech, LangFrench})
        EXPECT_EQ(listLine(l, ByNote, j), "     no comments");
    l.notatka.set("moja");
    EXPECT_EQ(listLine(l, ByNote, LangPolish), "moja");
}

TEST(ForgetRecord, ListsFollowTheRecordsThatMovedDown)
{
    // Record 3 of 9 is deleted: 4..8 become 3..7; the list keeps its order and loses only 3.
    IndexList list = {8, 3, 0, 4, 2, 3, 7};
    forgetRecord(list, 3);
    EXPECT_EQ(list, (IndexList{7, 0, 3, 2, 6}));
    forgetRecord(list, 7); // the last record: nothing else moves
    EXPECT_EQ(list, (IndexList{0, 3, 2, 6}));
    forgetRecord(list, 1); // not listed: every later one still moves
    EXPECT_EQ(list, (IndexList{0, 2, 1, 5}));
}

TEST(UpperCase, PolishAndCzechLettersBecomeCapitals)
{
    // ą ć ę ł ń ó ś ź ż  /  á č ď é ě í ň ř š ť ú ů ý ž ľ ĺ ŕ ő ű ö ü ä
    EXPECT_EQ(upperCase("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"),
              "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(
        upperCase("\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF8\x9A\x9D\xFA\xF9\xFD\x9E\xBE\xE5\xE0\xF5\xFB"
                  "\xF6\xFC\xE4"),
        "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD8\x8A\x8D\xDA\xD9\xDD\x8E\xBC\xC5\xC0\xD5\xDB\xD6\xDC\xC4");
    // Capitals, digits, punctuation and the non-letters ß ÷ ˙ µ stay as they are.
    const std::string stale = "AZ09 .,-\xDF\xF7\xFF\xB5\xA3\x8C";
    EXPECT_EQ(upperCase(stale), stale);
    EXPECT_EQ(upperCase("Zamek w Bruma"), "ZAMEK W BRUMA");
}

} // namespace
