/*
 * Tests MapModel in two ways: deleting and re-inserting records, and building the lists shown to
 * the user. The first group compares the record table byte for byte and checks that the index
 * lists still lead to the same records. The second sets the filter, order and search text, admits
 * categories or a city, calls relist and compares the indices in tabela and wyniki.
 */
#include "map_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

/** Five records with every byte of each telling it apart: names, the bytes after them, and each
 *  place's filler. */
TTabela fiveRecords()
{
    TTabela records;
    for (int i = 0; i < 5; ++i) {
        TLokacja l;
        // The fill comes before the assignments below, which would otherwise be overwritten. It
        // gives each byte a known value, padding included, so a later memcmp is meaningful.
        std::memset(&l, 0x40 + i, sizeof l);
        l.x = 100 * i;
        l.rodzaj = std::uint8_t(i == 2 ? 21 : 4);
        l.nazwa[SlotEnglish].set("place " + std::to_string(i));
        l.filler[0] = std::uint8_t(10 + i);
        l.filler[1] = std::uint8_t(20 + i);
        // Equals the record's place, so the byte comparison also fails if a delete and its undo
        // leave the numbering shifted.
        l.numer = i;
        records.push_back(l);
    }
    return records;
}

bool sameRecords(const TTabela &a, const TTabela &b)
{
    // The size test goes first and keeps memcmp from reading past the end of a shorter b.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

class InsertUndoesDelete : public testing::TestWithParam<std::size_t>
{
};

TEST_P(InsertUndoesDelete, ByteForByteWithTheListsNamingTheSameRecords)
{
    const std::size_t d = GetParam();
    MapModel m;
    m.lokacje = fiveRecords();
    const TTabela before = m.lokacje;
    m.tabela = {4, 2, 0, 3, 1};
    m.wyniki = {3, 1};

    const std::optional<RemovedRecord> removed = m.deleteRecord(d);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->place, d);
    ASSERT_EQ(m.lokacje.size(), before.size() - 1);

    ASSERT_TRUE(m.insertRecord(*removed));
    EXPECT_TRUE(sameRecords(m.lokacje, before));
    // Every entry left in the lists leads to the record it led to before the deletion.
    IndexList tabela = {4, 2, 0, 3, 1}, wyniki = {3, 1};
    // The deleted record's own entry is not put back by the insert: with d = 2, tabela ends as {4,
    // 0, 3, 1}. None of the tested places occurs in wyniki, which therefore must come back as {3,
    // 1}.
    std::erase(tabela, std::int32_t(d));
    std::erase(wyniki, std::int32_t(d));
    EXPECT_EQ(m.tabela, tabela);
    EXPECT_EQ(m.wyniki, wyniki);
}

INSTANTIATE_TEST_SUITE_P(MapModel, InsertUndoesDelete, testing::Values(0, 2, 4),
                         [](const testing::TestParamInfo<std::size_t> &p) {
                             return p.param == 0   ? std::string("FirstRecord")
                                    : p.param == 4 ? std::string("LastRecord")
                                                   : std::string("MiddleRecord");
                         });

TEST(MapModel, DeletesUndoneInTheOtherOrderGiveBackTheFirstState)
{
    MapModel m;
    m.lokacje = fiveRecords();
    const TTabela before = m.lokacje;
    const auto first = m.deleteRecord(1);
    const auto second = m.deleteRecord(3); // "place 4" by then
    ASSERT_TRUE(first && second);
    // The later delete is undone first, because its place 3 was counted with "place 1" already
    // gone. In the opposite order "place 4" would land in front of "place 3".
    ASSERT_TRUE(m.insertRecord(*second));
    ASSERT_TRUE(m.insertRecord(*first));
    EXPECT_TRUE(sameRecords(m.lokacje, before));
}

TEST(MapModel, NoRecordNoDeleteAndNoPlaceNoInsert)
{
    MapModel m;
    m.lokacje = fiveRecords();
    const TTabela before = m.lokacje;
    EXPECT_FALSE(m.deleteRecord(5));
    RemovedRecord beyond;
    // With five records, place 5 would still be an append; 6 is the first that leaves a gap.
    beyond.place = 6;
    EXPECT_FALSE(m.insertRecord(beyond));
    EXPECT_TRUE(sameRecords(m.lokacje, before));
}

} // namespace

/** Records of a world category and a city, named and noted so that each order tells. */
TTabela listed()
{
    struct Row
    {
        std::uint8_t rodzaj, odwiedzona;
        const char *name, *note;
    };
    // The lower-case "ash" shows that sorting ignores case: by name, category 4 gives Alder, ash,
    // Cedar, or {3, 1, 0}, while plain byte order would put ash last. The notes run against the
    // names, so sorting by note gives a different order.
    const Row rows[] = {{4, 1, "Cedar", "b"}, {4, 0, "ash", "c"},  {5, 1, "Birch", "a"},
                        {4, 1, "Alder", "d"}, {12, 0, "Elm", "e"}, {12, 1, "Fir", "f"}};
    TTabela records;
    for (const Row &r : rows) {
        TLokacja l = blankLocation();
        l.rodzaj = r.rodzaj;
        l.odwiedzona = r.odwiedzona;
        l.nazwa[SlotEnglish].set(r.name);
        l.notatka.set(r.note);
        l.numer = std::int32_t(records.size());
        records.push_back(l);
    }
    return records;
}

struct ListCase
{
    const char *name;
    std::vector<std::uint8_t> codes; // admitCategory for each; a city code: listCity
    VisitedFilter filter;
    ListMode mode;
    const char *search;
    // Indices into the table from listed(). Searching "DER" leaves tabela whole and puts just 3,
    // Alder, in wyniki.
    IndexList tabela, wyniki;
};

class ModelLists : public testing::TestWithParam<ListCase>
{
};

TEST_P(ModelLists, ListsSortsAndSearchesAsTheOptionsSay)
{
    const ListCase &c = GetParam();
    MapModel m;
    m.lokacje = listed();
    m.filter = c.filter;
    m.listMode = c.mode;
    m.searchText = QString::fromUtf8(c.search);
    int told = 0;
    // Connected before the categories are admitted, so the single signal expected at the end
    // covers those calls and relist together.
    QObject::connect(&m, &MapModel::listChanged, [&] { ++told; });
    for (const std::uint8_t code : c.codes)
        onCityMap(code) ? m.listCity(code) : m.admitCategory(code);
    m.relist();
    EXPECT_EQ(m.tabela, c.tabela);
    EXPECT_EQ(m.wyniki, c.wyniki);
    // Compares addresses, since equal contents would not tell which list is in use. A search
    // without a match still makes the empty wyniki current instead of falling back to tabela.
    EXPECT_EQ(&m.currentList(), *c.search ? &m.wyniki : &m.tabela);
    EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(
    MapModel, ModelLists,
    testing::Values(
        ListCase{"OneCategoryByName", {4}, {}, ByName, "", {3, 1, 0}, {}},
        ListCase{"TwoCategoriesByNoteLastFirst", {4, 5}, {}, ByNote, "", {3, 1, 0, 2}, {}},
        ListCase{"OnlyVisited", {4, 5}, {true, false}, ByName, "", {3, 2, 0}, {}},
        ListCase{"OnlyUnvisited", {4}, {false, true}, ByName, "", {1}, {}},
        ListCase{"SearchAnywhereInTheLine", {4, 5}, {}, ByName, "DER", {3, 1, 2, 0}, {3}},
        ListCase{"SearchWithoutMatch", {4}, {}, ByName, "zz", {3, 1, 0}, {}},
        ListCase{"CityPlan", {12}, {}, ByName, "", {4, 5}, {}}),
    [](const testing::TestParamInfo<ListCase> &p) { return std::string(p.param.name); });
