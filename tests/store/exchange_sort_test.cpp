// The fast list sort against the exchange sort itself, run literally: keys upper-cased anew at
// every comparison and whole records swapped, n²/2 comparisons. Equal keys are where the two
// could part, so the lists are full of them.
#include "exchange_sort.h"
#include "literal_sort.h"
#include "shown_list.h"
#include "upper_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

/** The exchange sort on integer keys: order[p] is the input place of the item left at p. */
std::vector<std::uint32_t> literalOrder(const std::vector<std::uint32_t> &keys, bool descending)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items; // key, input place
    for (std::size_t k = 0; k < keys.size(); ++k)
        items.emplace_back(keys[k], static_cast<std::uint32_t>(k));
    literalExchangeSort(items, items.size(), [&](const auto &a, const auto &b) {
        return descending ? a.first < b.first : a.first > b.first;
    });
    std::vector<std::uint32_t> order;
    for (const auto &item : items)
        order.push_back(item.second);
    return order;
}

std::vector<std::uint32_t> identity(std::size_t n)
{
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

TEST(ExchangeSortOrder, EveryShortListOfFewKeys)
{
    // All lists of up to 8 items over alphabets of 1 to 4 keys: every arrangement of ties.
    for (std::size_t n = 0; n <= 8; ++n)
        for (std::uint32_t alphabet = 1; alphabet <= 4; ++alphabet) {
            std::size_t count = 1;
            for (std::size_t k = 0; k < n; ++k)
                count *= alphabet;
            for (std::size_t code = 0; code < count; ++code) {
                std::vector<std::uint32_t> ranks(n);
                std::vector<std::string> texts(n);
                for (std::size_t k = 0, c = code; k < n; ++k, c /= alphabet) {
                    ranks[k] = static_cast<std::uint32_t>(c % alphabet);
                    texts[k] = std::string(1, static_cast<char>('a' + ranks[k]));
                }
                const std::vector<std::string_view> keys(texts.begin(), texts.end());
                for (const bool descending : {false, true}) {
                    auto got = exchangeSortOrder(keys, descending);
                    if (got.empty())
                        got = identity(n);
                    ASSERT_EQ(got, literalOrder(ranks, descending))
                        << "code " << code << " of " << n << " over " << alphabet
                        << (descending ? " descending" : " ascending");
                }
                auto byRank = exchangeSortOrderOfRanks(ranks);
                if (byRank.empty())
                    byRank = identity(n);
                ASSERT_EQ(byRank, literalOrder(ranks, false)) << "ranks, code " << code;
            }
        }
}

TEST(ExchangeSortOrder, NothingMovesInASortedList)
{
    const std::vector<std::string_view> up = {"", "a", "a", "ab", "b", "b", "\xA3"};
    EXPECT_TRUE(exchangeSortOrder(up, false).empty());
    EXPECT_FALSE(exchangeSortOrder(up, true).empty());
    const std::vector<std::string_view> down(up.rbegin(), up.rend());
    EXPECT_TRUE(exchangeSortOrder(down, true).empty());
}

TEST(ApplyOrder, MovesEveryItemToItsPlace)
{
    std::vector<std::string> items = {"a", "b", "c", "d", "e", "f"};
    std::vector<std::uint32_t> order = {3, 0, 1, 2, 5, 4}; // a 4-cycle, a swap
    applyOrder(items, order);
    EXPECT_EQ(items, (std::vector<std::string>{"d", "a", "b", "c", "f", "e"}));
}

// --- the list sort, every mode and language ------------------------------------------------------

struct Random
{
    std::uint64_t s;
    std::uint32_t operator()(std::uint32_t below)
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>((s >> 33) % below);
    }
};

// Few keys in many spellings: case variants are equal names but unequal notes; Polish and Czech
// capitals and small letters; a prefix of another word; the empty text.
const char *const kWords[] = {"ala",
                              "ALA",
                              "Ala",
                              "b",
                              "B",
                              "",
                              "ala ",
                              "\xB3\xF3"
                              "d\xBF",
                              "\xA3\xD3"
                              "D\xAF",
                              "\x9A\xE8",
                              "\x8A\xC8",
                              "z",
                              "Zamek"};

/** n records; each name slot and the note drawn from words (the first `words` of kWords), so
 *  that every language and both modes meet many equal keys. The tails after each text hold
 *  noise, which a sort that read past the length of a text would take into its keys. */
TTabela tieHeavyList(std::size_t n, std::uint32_t words, Random &random)
{
    TTabela t;
    for (std::size_t i = 0; i < n; ++i) {
        TLokacja l = blankLocation();
        for (auto &b : l.filler)
            b = static_cast<std::uint8_t>(random(256));
        for (auto &slot : l.nazwa) {
            slot.set(std::string(200, static_cast<char>('0' + random(10))));
            slot.set(kWords[random(words)]);
        }
        l.notatka.set(kWords[random(words)]);
        l.odwiedzona = static_cast<std::uint8_t>(random(2));
        l.rodzaj = static_cast<std::uint8_t>(random(32));
        l.numer = static_cast<std::int32_t>(i);
        t.push_back(l);
    }
    return t;
}

struct ListCase
{
    const char *name;
    ListMode mode;
    std::uint8_t language;
};

class ListSort : public testing::TestWithParam<ListCase>
{
protected:
    /** The window's list of the first high + 1 records of t, sorted by sortuj, against the
     *  literal sort of those records. */
    void expectSame(const TTabela &t, int high, const std::string &what)
    {
        TTabela expected = t;
        literalSort(expected, high, GetParam().mode, GetParam().language);

        // The list as the window holds it: numbers of the records, which stay in file order.
        TTabela lokacje = t;
        std::sort(lokacje.begin(), lokacje.end(),
                  [](const TLokacja &a, const TLokacja &b) { return a.numer < b.numer; });
        IndexList list;
        for (int k = 0; k <= high && k < int(t.size()); ++k)
            list.push_back(t[std::size_t(k)].numer);
        sortuj(list, lokacje, GetParam().mode, GetParam().language);
        std::vector<int> expectedFront = numbers(expected);
        expectedFront.resize(list.size());
        ASSERT_EQ(std::vector<int>(list.begin(), list.end()), expectedFront) << what;
    }
};

TEST_P(ListSort, AsTheExchangeSortOnTieHeavyLists)
{
    Random random{0x5eed + GetParam().language * 2u + GetParam().mode};
    for (const std::size_t n : {2u, 3u, 5u, 17u, 64u, 300u, 1200u})
        for (const std::uint32_t words : {2u, 5u, std::uint32_t(std::size(kWords))}) {
            const TTabela t = tieHeavyList(n, words, random);
            const std::string what =
                std::to_string(n) + " records, " + std::to_string(words) + " words";
            expectSame(t, int(n) - 1, what);
            // A prefix of the list only, as a caller passing a smaller high gets.
            expectSame(t, int(n) / 2, what + ", first half");
        }
}

TEST_P(ListSort, SortedAndReversedListsAsTheExchangeSortLeavesThem)
{
    Random random{77};
    TTabela t = tieHeavyList(500, std::size(kWords), random);
    literalSort(t, 499, GetParam().mode, GetParam().language);
    // Sorted: every search keystroke re-sorts a sorted list; it must stay as it is.
    expectSame(t, 499, "sorted");
    std::reverse(t.begin(), t.end());
    expectSame(t, 499, "reversed");
}

TEST_P(ListSort, AppendedRecordsLandAsAppendingThenSortingLeavesThem)
{
    Random random{99u + GetParam().language};
    const TTabela source = tieHeavyList(700, std::size(kWords), random);
    std::vector<const TLokacja *> first, second;
    for (std::size_t k = 0; k < source.size(); ++k)
        (k % 3 ? first : second).push_back(&source[k]);

    // As a category box adds them: appended in file order, then the whole list sorted.
    TTabela expected;
    for (const auto *l : first)
        expected.push_back(*l);
    literalSort(expected, int(expected.size()) - 1, GetParam().mode, GetParam().language);
    for (const auto *l : second)
        expected.push_back(*l);
    literalSort(expected, int(expected.size()) - 1, GetParam().mode, GetParam().language);

    // The window's way: the numbers appended, then the whole list sorted.
    IndexList list;
    for (const auto *l : first)
        list.push_back(l->numer);
    sortuj(list, source, GetParam().mode, GetParam().language);
    for (const auto *l : second)
        list.push_back(l->numer);
    sortuj(list, source, GetParam().mode, GetParam().language);
    ASSERT_EQ(std::vector<int>(list.begin(), list.end()), numbers(expected));
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndLanguages, ListSort,
    testing::Values(
        ListCase{"NamesPolish", ByName, LangPolish}, ListCase{"NamesEnglish", ByName, LangEnglish},
        ListCase{"NamesGerman", ByName, LangGerman}, ListCase{"NamesCzech", ByName, LangCzech},
        ListCase{"NamesFrench", ByName, LangFrench}, ListCase{"NotesPolish", ByNote, LangPolish},
        ListCase{"NotesEnglish", ByNote, LangEnglish}, ListCase{"NotesGerman", ByNote, LangGerman},
        ListCase{"NotesCzech", ByNote, LangCzech}, ListCase{"NotesFrench", ByNote, LangFrench}),
    [](const testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

} // namespace
