/*
 * Checks a search that takes a table of records and returns the matching ones as a new table.
 * pasuje compares a single line with the pattern, and szukaj runs over the table in a given list
 * mode and language. Results are reduced to record numbers by numery, so a wrong choice and a
 * wrong order both show.
 */
#include "szukaj.h"

#include <gtest/gtest.h>

namespace {

TLokacja rekord(int numer, std::string_view nazwa, std::string_view notatka = "")
{
    TLokacja l = nowaLokacja();
    l.numer = numer;
    // Each slot gets the same name, so the language makes no difference to a search by name.
    for (auto &n : l.nazwa)
        n.set(nazwa);
    l.notatka.set(notatka);
    return l;
}

std::vector<int> numery(const TTabela &t)
{
    std::vector<int> r;
    for (const auto &l : t)
        r.push_back(l.numer);
    return r;
}

TEST(Pasuje, CaseInsensitiveContiguousSubstring)
{
    struct Przypadek
    {
        const char *linia, *wzor;
        bool pasuje;
    };
    const Przypadek przypadki[] = {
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
    for (const auto &p : przypadki)
        EXPECT_EQ(pasuje(p.linia, p.wzor), p.pasuje) << p.linia << " / " << p.wzor;
}

TEST(Szukaj, KeepsTheOrderOfTheShownList)
{
    const TTabela tabela = {rekord(0, "Bran's Cave"), rekord(1, "Fort Ash"), rekord(2, "Anvil")};
    EXPECT_EQ(numery(szukaj(tabela, "an", TrybNazw, Angielski)), (std::vector<int>{0, 2}));
    EXPECT_EQ(numery(szukaj(tabela, "q", TrybNazw, Angielski)), (std::vector<int>{}));
    // A single space is a pattern like any other: "Anvil" is left out because it has none.
    EXPECT_EQ(numery(szukaj(tabela, " ", TrybNazw, Angielski)), (std::vector<int>{0, 1}));
}

TEST(Szukaj, NotesModeMatchesPlaceholderLines)
{
    // Record 1 has an empty note, so it can match only through the placeholder text, which depends
    // on the language: "brak" finds it in Polish and not in English.
    const TTabela tabela = {rekord(0, "a", "my comment"), rekord(1, "b"), rekord(2, "c", "x")};
    EXPECT_EQ(numery(szukaj(tabela, "comm", TrybNotatek, Niemiecki)), (std::vector<int>{0, 1}));
    EXPECT_EQ(numery(szukaj(tabela, "brak", TrybNotatek, Polski)), (std::vector<int>{1}));
    EXPECT_EQ(numery(szukaj(tabela, "brak", TrybNotatek, Angielski)), (std::vector<int>{}));
    EXPECT_EQ(numery(szukaj(tabela, " ", TrybNotatek, Angielski)), (std::vector<int>{0, 1}));
}

} // namespace
