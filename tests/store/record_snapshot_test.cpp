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

/** How the window hands changes over: after every step or only at the end, and in turns of at
 *  most so many records (a whole table goes over in turns). */
struct Batching
{
    const char *name;
    bool everyStep;
    std::size_t perTurn;
};

// The saving thread's copy follows the window's table whatever changes come and however they are
// batched between saves: after every step, and with every step's changes handed over at once.
TEST(RecordSnapshot, FollowsEveryChangeByteForByte)
{
    for (const Batching b : {Batching{"after every step", true, std::size_t(-1)},
                             Batching{"at the end", false, std::size_t(-1)},
                             Batching{"after every step, three records a turn", true, 3},
                             Batching{"at the end, one record a turn", false, 1}}) {
        SCOPED_TRACE(b.name);
        TTabela table;
        for (std::size_t i = 0; i < 8; ++i)
            table.push_back(numbered(i, 's'));
        ChangedRecords changed;
        TTabela copy;
        const auto handOver = [&] {
            do
                changed.copyTo(copy, table, b.perTurn);
            while (changed.any());
        };
        handOver(); // the first save takes the whole table
        EXPECT_TRUE(sameBytes(copy, table));
        for (const Step &s : steps) {
            SCOPED_TRACE(s.name);
            s.apply(table, changed);
            if (b.everyStep) {
                handOver();
                EXPECT_TRUE(sameBytes(copy, table));
            }
        }
        handOver();
        EXPECT_TRUE(sameBytes(copy, table));
    }
}

TEST(RecordSnapshot, ATableGoesOverInTurnsAndChangesMeanwhileGoToo)
{
    TTabela table(10, blankLocation());
    ChangedRecords changed;
    RecordSnapshot snapshot;
    snapshot.update(changed, table, 4); // records 0..3
    EXPECT_TRUE(changed.any());
    // Keys between the turns: one in the part copied, one in the part still to come.
    table[1].notatka.set("early");
    changed.mark(1);
    table[8].notatka.set("late");
    changed.mark(8);
    snapshot.update(changed, table, 4);
    EXPECT_TRUE(changed.any());
    snapshot.update(changed, table, 4);
    EXPECT_FALSE(changed.any());
    snapshot.withRecords([&](const TTabela &copy) { EXPECT_TRUE(sameBytes(copy, table)); });
}

TEST(RecordSnapshot, AKeystrokeCopiesOneRecord)
{
    TTabela table(50000, blankLocation());
    ChangedRecords changed;
    TTabela copy;
    changed.copyTo(copy, table);
    const TLokacja *const block = copy.data();
    table[123].notatka.set("x");
    changed.mark(123);
    changed.mark(123);
    copy[124].notatka.set("not copied again");
    changed.copyTo(copy, table);
    EXPECT_EQ(copy.data(), block) << "the copy stays where it is";
    EXPECT_EQ(copy[123].notatka.view(), "x");
    EXPECT_EQ(copy[124].notatka.view(), "not copied again");
}

} // namespace
