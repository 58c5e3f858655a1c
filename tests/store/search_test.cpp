#include "search.h"

#include <gtest/gtest.h>

namespace {

TLokacja record(int numer, std::string_view name, std::string_view notatka = "")
{
    TLokacja l = blankLocation();
    l.numer = numer;
    for (auto &n : l.nazwa)
        n.set(name);
    l.notatka.set(notatka);
    return l;
}

std::vector<int> numbers(const TTabela &t)
{
    std::vector<int> r;
    for (const auto &l : t)
        r.push_back(l.numer);
    return r;
}

TEST(Matches, CaseInsensitiveContiguousSubstring)
{
    struct Case
    {
        const char *line, *pattern;
        bool pasuje;
    };
    const Case cases[] = {
        {"Anvil", "an", true},
        {"Bravil", "AN", false},
        {"Chorrol Gate", "L G", true},
        {"Chorrol Gate", "lg", false},  // spaces count
        {"Chorrol", "Chorrol ", false}, // nothing is trimmed
        {"Chorrol", "rrol", true},
        {"\xA3\xF3"
         "d\xBF",
         "\xB3\xD3", true}, // Łódż / łÓ
        {"Jeskyn\xEC \x8A"
         "ed\xE9",
         "\x9A"
         "ED\xC9",
         true}, // Jeskyně Šedé / šEDÉ
        {"abc", "", true},
        {"", "a", false},
    };
    for (const auto &p : cases)
        EXPECT_EQ(pasuje(p.line, p.pattern), p.pasuje) << p.line << " / " << p.pattern;
}

TEST(Search, KeepsTheOrderOfTheShownList)
{
    const TTabela tabela = {record(0, "Bran's Cave"), record(1, "Fort Ash"), record(2, "Anvil")};
    EXPECT_EQ(numbers(szukaj(tabela, "an", ByName, LangEnglish)), (std::vector<int>{0, 2}));
    EXPECT_EQ(numbers(szukaj(tabela, "q", ByName, LangEnglish)), (std::vector<int>{}));
    EXPECT_EQ(numbers(szukaj(tabela, " ", ByName, LangEnglish)), (std::vector<int>{0, 1}));
}

TEST(Search, IntoAListInUseLeavesOnlyTheMatches)
{
    // wyniki is refilled at every keystroke; what it held before must not show through.
    const TTabela tabela = {record(0, "Bran's Cave"), record(1, "Fort Ash"), record(2, "Anvil")};
    TTabela wyniki = {record(7, "old"), record(8, "older"), record(9, "oldest"), record(6, "x")};
    szukaj(tabela, "an", ByName, LangEnglish, wyniki);
    EXPECT_EQ(numbers(wyniki), (std::vector<int>{0, 2}));
    szukaj(tabela, "q", ByName, LangEnglish, wyniki);
    EXPECT_TRUE(wyniki.empty());
    szukaj(tabela, "", ByName, LangEnglish, wyniki);
    EXPECT_EQ(numbers(wyniki), (std::vector<int>{0, 1, 2}));
}

TEST(Search, NotesModeMatchesPlaceholderLines)
{
    const TTabela tabela = {record(0, "a", "my comment"), record(1, "b"), record(2, "c", "x")};
    EXPECT_EQ(numbers(szukaj(tabela, "comm", ByNote, LangGerman)), (std::vector<int>{0, 1}));
    EXPECT_EQ(numbers(szukaj(tabela, "brak", ByNote, LangPolish)), (std::vector<int>{1}));
    EXPECT_EQ(numbers(szukaj(tabela, "brak", ByNote, LangEnglish)), (std::vector<int>{}));
    EXPECT_EQ(numbers(szukaj(tabela, " ", ByNote, LangEnglish)), (std::vector<int>{0, 1}));
}

} // namespace
