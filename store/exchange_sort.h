#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/** The order the list's exchange sort leaves keyed items in, found in O(n log n).
 *
 *  The exchange sort: for i from 0 to n - 2 and for each j from i + 1 to n - 1, swap the items
 *  at i and j when key(i) > key(j) (ascending) or key(i) < key(j) (descending). Keys compare as
 *  unsigned bytes, a prefix first. Equal keys come out in the peculiar order of that sort, which
 *  this reproduces exactly (see exchange_sort.cpp for why it holds).
 *
 *  Returns the order as old positions: item result[p] of the input ends at position p. Returns an
 *  empty vector when the sort moves nothing, that is when the keys are already in order (every
 *  re-sort of a sorted list takes this path in O(n)). */
std::vector<std::uint32_t> exchangeSortOrder(std::span<const std::string_view> keys,
                                             bool descending);

/** The same for keys given as ranks (equal keys share a rank); the sort ascends by rank. */
std::vector<std::uint32_t> exchangeSortOrderOfRanks(std::span<const std::uint32_t> ranks);

/** Rearranges items so that new position p holds old item order[p], moving each item once
 *  through a single spare, without a second list. order must be a
 *  permutation of 0..items.size() - 1; it is used as scratch and left undefined. */
template <class Vector> void applyOrder(Vector &items, std::vector<std::uint32_t> &order)
{
    const std::size_t n = order.size();
    for (std::size_t start = 0; start < n; ++start) {
        if (order[start] == start || order[start] >= n)
            continue;
        // Follow the cycle through start: each place takes the item it wants, then is marked
        // done by pointing past the end.
        auto spare = items[start];
        std::size_t place = start;
        for (;;) {
            const std::size_t from = order[place];
            order[place] = static_cast<std::uint32_t>(n);
            if (from == start) {
                items[place] = spare;
                break;
            }
            items[place] = items[from];
            place = from;
        }
    }
}
