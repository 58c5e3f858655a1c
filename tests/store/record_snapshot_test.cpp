#include "record_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TLokacja numbered(std::size_t i, char mark)
{
    TLokacja l = blankLocation();
    l.numer = std::int32_t(i);
    l.notatka.set(std::string(1, mark) + std::to_string(i));
    return l;
}

bool sameBytes(const TTabela &a, const TTabela &b)
{
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(TLokacja)) == 0;
}

/** One change of the table, marked as the window marks it. */
struct Step
{
    const char *name;
    void (*apply)(TTabela &, ChangedRecords &);
};

const Step steps[] = {
    {"a note",
     [](TTabela &t, ChangedRecords &c) {
         t[2].notatka.set("typed");
         c.mark(2);
     }},
    {"two flags",
     [](TTabela &t, ChangedRecords &c) {
         t[0].odwiedzona = 1;
         t[4].odwiedzona = 1;
         c.mark(4);
         c.mark(0);
     }},
    {"an add",
     [](TTabela &t, ChangedRecords &c) {
         t.push_back(numbered(t.size(), 'a'));
         c.markFrom(t.size() - 1);
     }},
    {"a delete in the middle",
     [](TTabela &t, ChangedRecords &c) {
         t.erase(t.begin() + 3);
         c.markFrom(3);
     }},
    {"a record put back",
     [](TTabela &t, ChangedRecords &c) {
         t.insert(t.begin() + 1, numbered(1, 'r'));
         c.markFrom(1);
     }},
    {"the last one taken away",
     [](TTabela &t, ChangedRecords &c) {
         t.pop_back();
         c.markFrom(t.size());
     }},
    {"a note of a record that moves later",
     [](TTabela &t, ChangedRecords &c) {
         t[5].notatka.set("before the delete");
         c.mark(5);
         t.erase(t.begin() + 2);
         c.markFrom(2);
     }},
    {"a new table",
     [](TTabela &t, ChangedRecords &c) {
         t.assign(3, numbered(9, 'n'));
         c.markAll();
     }},
};

// The saving thread's copy follows the window's table whatever changes come and however they are
// batched between saves: after every step, and with every step's changes handed over at once.
TEST(RecordSnapshot, FollowsEveryChangeByteForByte)
{
    for (const bool everyStep : {true, false}) {
        SCOPED_TRACE(everyStep ? "handed over after every step" : "handed over at the end");
        TTabela table;
        for (std::size_t i = 0; i < 8; ++i)
            table.push_back(numbered(i, 's'));
        ChangedRecords changed;
        RecordSnapshot snapshot;
        snapshot.handOver(changed.take(table)); // the first save takes the whole table
        EXPECT_TRUE(sameBytes(snapshot.records(), table));
        for (const Step &s : steps) {
            SCOPED_TRACE(s.name);
            s.apply(table, changed);
            if (everyStep) {
                snapshot.handOver(changed.take(table));
                EXPECT_TRUE(sameBytes(snapshot.records(), table));
                EXPECT_FALSE(changed.any());
            }
        }
        snapshot.handOver(changed.take(table));
        EXPECT_TRUE(sameBytes(snapshot.records(), table));
    }
}

TEST(RecordSnapshot, AKeystrokeHandsOverOneRecord)
{
    TTabela table(50000, blankLocation());
    ChangedRecords changed;
    changed.take(table);
    table[123].notatka.set("x");
    changed.mark(123);
    changed.mark(123);
    const ChangedRecords::Handover h = changed.take(table);
    EXPECT_FALSE(h.all);
    ASSERT_EQ(h.changed.size(), 1u);
    EXPECT_EQ(h.changed.front().first, 123u);
    EXPECT_EQ(h.size, table.size());
}

} // namespace
