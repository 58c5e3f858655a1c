/*
 * Checks that inserting a deleted record undoes the delete, and that refused calls change nothing.
 * Each test builds five distinguishable records, keeps a copy and compares the array with it byte
 * for byte. What a delete returns is all the insert gets, so it must carry both contents and
 * place.
 */
#include "map_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

/** Five records with every byte of each telling it apart: names, the bytes after them, and each
 *  place's filler. */
MapModel fiveRecords()
{
    MapModel m;
    for (int i = 0; i < 5; ++i) {
        TLokacja l;
        // Comes before the fields are set, as it overwrites the whole record.
        std::memset(&l, 0x40 + i, sizeof l);
        l.x = 100 * i;
        l.rodzaj = std::uint8_t(i == 2 ? 21 : 4);
        l.nazwa[SlotEnglish].set("place " + std::to_string(i));
        l.filler[0] = std::uint8_t(10 + i);
        l.filler[1] = std::uint8_t(20 + i);
        l.numer = i;
        m.lokacje.push_back(l);
    }
    return m;
}

bool sameRecords(const TTabela &a, const TTabela &b)
{
    // The sizes are compared first because memcmp reads a's length from both.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

class InsertUndoesDelete : public testing::TestWithParam<std::size_t>
{
};

TEST_P(InsertUndoesDelete, ByteForByteWithTheListsNamingTheSameRecords)
{
    const std::size_t d = GetParam();
    MapModel m = fiveRecords();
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
    // The deleted record's own entry stays gone: for d = 2, tabela ends as {4, 0, 3, 1}.
    std::erase(tabela, std::int32_t(d));
    std::erase(wyniki, std::int32_t(d));
    EXPECT_EQ(m.tabela, tabela);
    EXPECT_EQ(m.wyniki, wyniki);
}

INSTANTIATE_TEST_SUITE_P(MapModel, InsertUndoesDelete, testing::Values(0, 2, 4),
                         [](const testing::TestParamInfo<std::size_t> &p) {
                             // gtest needs unique names, so a further place needs its own branch
                             // here.
                             return p.param == 0   ? std::string("FirstRecord")
                                    : p.param == 4 ? std::string("LastRecord")
                                                   : std::string("MiddleRecord");
                         });

TEST(MapModel, DeletesUndoneInTheOtherOrderGiveBackTheFirstState)
{
    MapModel m = fiveRecords();
    const TTabela before = m.lokacje;
    const auto first = m.deleteRecord(1);
    const auto second = m.deleteRecord(3); // "place 4" by then
    ASSERT_TRUE(first && second);
    // Last deleted goes back first: its place 3 counts in the list already lacking record 1.
    ASSERT_TRUE(m.insertRecord(*second));
    ASSERT_TRUE(m.insertRecord(*first));
    EXPECT_TRUE(sameRecords(m.lokacje, before));
}

TEST(MapModel, NoRecordNoDeleteAndNoPlaceNoInsert)
{
    MapModel m = fiveRecords();
    const TTabela before = m.lokacje;
    EXPECT_FALSE(m.deleteRecord(5));
    RemovedRecord beyond;
    // Place 5 would equal the size, a valid append as in the LastRecord case.
    beyond.place = 6;
    EXPECT_FALSE(m.insertRecord(beyond));
    EXPECT_TRUE(sameRecords(m.lokacje, before));
}

} // namespace
