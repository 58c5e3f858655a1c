#pragma once

#include "TLokacja.h"

#include <cstdint>
#include <string_view>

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

/** Sorts list[0..high] in place with the program's exchange sort: for each i < high and each
 *  j > i, swap the records at i and j when the test holds. Names mode: ascending by the name of
 *  the interface language upper-cased in Windows-1250, compared as unsigned bytes, a prefix first.
 *  Notes mode: descending by the raw note. The sort is not stable, and ties come out exactly as
 *  that exchange sort leaves them. Does nothing when high < 1; high is clamped to the list. */
void sortuj(TTabela &list, int high, ListMode listMode, std::uint8_t jezyk);
