#pragma once

#include "TLokacja.h"

#include <cstdint>
#include <string_view>
#include <vector>

/** What the list lines show and sort by: RadioGroup2's items. */
enum ListMode : std::uint8_t { ByName = 0, ByNote = 1 };

/** The visited filter: CheckBox14 admits visited locations, CheckBox15 unvisited ones. */
struct VisitedFilter
{
    bool visited = true;
    bool unvisited = true;
};

/** Both boxes ticked: every record, whatever its visited byte. Only one ticked: records whose
 *  byte is exactly 1 (visited) or exactly 0 (unvisited). */
bool admits(const TLokacja &l, VisitedFilter visitedFilter);

/** Placeholder line of a location without a note, in the notes mode. */
std::string_view noNotePlaceholder(std::uint8_t jezyk);

/** The list line of a record: its name in the interface language (names mode) or its note, or
 *  the placeholder when the note is empty (notes mode). Bytes as stored. */
std::string_view listLine(const TLokacja &l, ListMode listMode, std::uint8_t jezyk);

/** A shown list held as record numbers: entry k stands for lokacje[list[k]]. The records stay in
 *  lokacje alone, so a list of 50,000 entries costs 200 KB instead of 74 MB of copies, and a
 *  change of a record is seen through every list at once. */
using IndexList = std::vector<std::int32_t>;

/** Sorts the entries of list (numbers of records of lokacje) with the program's exchange sort: for
 *  each i and each j > i, swap the entries at i and j when the test holds. Names mode: ascending
 *  by the name of the interface language upper-cased in Windows-1250, compared as unsigned bytes,
 *  a prefix first. Notes mode: descending by the raw note. The sort is not stable, and ties come
 *  out exactly as that exchange sort leaves them. Every entry must be an index of lokacje. Runs
 *  in O(n log n) and moves each entry at most once; a sorted list is only read. The records are
 *  read in file order, once each. */
void sortuj(IndexList &list, const TTabela &lokacje, ListMode listMode, std::uint8_t jezyk);

/** The places of the entries of list ordered by the records they name: reading the records in
 *  this order walks lokacje from front to back, which once lokacje outgrows the caches costs far
 *  less than the jumps of the list's own order. Every entry must lie below recordCount. Takes
 *  O(list size + recordCount). */
std::vector<std::uint32_t> placesInFileOrder(const IndexList &list, std::size_t recordCount);

/** Takes record d out of a list after lokacje dropped it and moved every later record one place
 *  down: entries of d go, entries above d follow their records, the order stays. */
void forgetRecord(IndexList &list, std::int32_t d);
