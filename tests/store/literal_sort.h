// The list's exchange sort run literally, n²/2 comparisons: the reference that the tests check the
// program's sort against and that bench_store measures it against.
#pragma once

#include "shown_list.h"
#include "upper_case.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/** The exchange sort itself: for each i below n - 1 and each j from i + 1 to n - 1, swap items i
 *  and j when outOfOrder(items[i], items[j]). */
template <class Items, class OutOfOrder>
void literalExchangeSort(Items &items, std::size_t n, OutOfOrder outOfOrder)
{
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (outOfOrder(items[i], items[j]))
                std::swap(items[i], items[j]);
}

/** The list's sort of t[0..high] as the program describes it: keys recomputed at every
 *  comparison and whole records swapped. The fast sortuj must leave exactly the same order. */
inline void literalSort(TTabela &t, int high, ListMode listMode, std::uint8_t jezyk)
{
    auto key = [&](const TLokacja &l) {
        return listMode == ByName ? upperCase(nameInLanguage(l, jezyk))
                                  : std::string(l.notatka.view());
    };
    literalExchangeSort(t, high < 0 ? 0 : std::size_t(high) + 1,
                        [&](const TLokacja &a, const TLokacja &b) {
                            return listMode == ByName ? key(a) > key(b) : key(a) < key(b);
                        });
}

/** The record numbers of a list, in its order. */
inline std::vector<int> numbers(const TTabela &t)
{
    std::vector<int> r;
    for (const auto &l : t)
        r.push_back(l.numer);
    return r;
}
