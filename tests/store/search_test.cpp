/*
 * Checks the search that narrows the shown list to the entries whose line contains a pattern.
 * lineMatches decides about one line, and searchList applies it to a list of record numbers and
 * fills a second list. The tests build small tables in memory, where each record's number equals
 * its index, and compare the numbers that come out. Both list modes are covered, by name and by
 * note.
 */
#include "search.h"

#include <gtest/gtest.h>

namespace {

TLokacja record(int numer, std::string_view name, std::string_view notatka = "")
{
    TLokacja l = blankLocation();
    l.numer = numer;
    // The same name goes into every slot, so the language passed to a search by name does not
    // change the result.
    for (auto &n : l.nazwa)
        n.set(name);
    l.notatka.set(notatka);
    return l;
}

/** The entries of the whole of lokacje, in file order, whose lines match. */
IndexList found(const TTabela &lokacje, std::string_view pattern, ListMode listMode,
                std::uint8_t jezyk)
{
    // Starts from the complete list, so whatever is absent from the result was dropped by the
    // pattern.
    IndexList tabela;
    for (const TLokacja &l : lokacje)
        tabela.push_back(l.numer);
    IndexList wyniki;
    searchList(tabela, lokacje, pattern, listMode, jezyk, wyniki);
    return wyniki;
}

TEST(Matches, CaseInsensitiveContiguousSubstring)
{
    struct Case
    {
        const char *line, *pattern;
        bool matches;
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
        EXPECT_EQ(lineMatches(p.line, p.pattern), p.matches) << p.line << " / " << p.pattern;
}

TEST(Search, KeepsTheOrderOfTheShownList)
{
    const TTabela lokacje = {record(0, "Bran's Cave"), record(1, "Fort Ash"), record(2, "Anvil")};
    EXPECT_EQ(found(lokacje, "an", ByName, LangEnglish), (IndexList{0, 2}));
    EXPECT_EQ(found(lokacje, "q", ByName, LangEnglish), (IndexList{}));
    EXPECT_EQ(found(lokacje, " ", ByName, LangEnglish), (IndexList{0, 1}));
    // The shown list's order, not the file's.
    IndexList wyniki;
    // Fort Ash, number 1, has no "an"; the other two stay in the order given, 2 before 0.
    searchList(IndexList{2, 1, 0}, lokacje, "an", ByName, LangEnglish, wyniki);
    EXPECT_EQ(wyniki, (IndexList{2, 0}));
}

TEST(Search, IntoAListInUseLeavesOnlyTheMatches)
{
    // wyniki is refilled at every keystroke; what it held before must not show through.
    const TTabela lokacje = {record(0, "Bran's Cave"), record(1, "Fort Ash"), record(2, "Anvil")};
    const IndexList tabela = {0, 1, 2};
    // Longer than either result that has to replace it first: writing over the front without
    // clearing would leave {0, 2, 9, 6}.
    IndexList wyniki = {7, 8, 9, 6};
    searchList(tabela, lokacje, "an", ByName, LangEnglish, wyniki);
    EXPECT_EQ(wyniki, (IndexList{0, 2}));
    searchList(tabela, lokacje, "q", ByName, LangEnglish, wyniki);
    EXPECT_TRUE(wyniki.empty());
    searchList(tabela, lokacje, "", ByName, LangEnglish, wyniki);
    EXPECT_EQ(wyniki, (IndexList{0, 1, 2}));
}

TEST(Search, NotesModeMatchesPlaceholderLines)
{
    // Record 1 has no note and is searched by its placeholder: "no comments" matches "comm" in
    // German, "brak komentarzy" matches "brak" in Polish.
    const TTabela lokacje = {record(0, "a", "my comment"), record(1, "b"), record(2, "c", "x")};
    EXPECT_EQ(found(lokacje, "comm", ByNote, LangGerman), (IndexList{0, 1}));
    EXPECT_EQ(found(lokacje, "brak", ByNote, LangPolish), (IndexList{1}));
    EXPECT_EQ(found(lokacje, "brak", ByNote, LangEnglish), (IndexList{}));
    EXPECT_EQ(found(lokacje, " ", ByNote, LangEnglish), (IndexList{0, 1}));
}

} // namespace
