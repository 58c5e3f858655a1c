#pragma once

#include "shown_list.h"
#include "upper_case.h"

#include <string>
#include <utility>
#include <vector>

/** The list's exchange sort run as the program describes it: keys recomputed at every comparison
 *  and whole records swapped. The fast sortuj must leave exactly the same order. */
inline void literalSort(TTabela &t, int high, ListMode listMode, std::uint8_t jezyk)
{
    auto key = [&](const TLokacja &l) {
        return listMode == ByName ? upperCase(nameInLanguage(l, jezyk))
                                  : std::string(l.notatka.view());
    };
    for (int i = 0; i < high; ++i)
        for (int j = i + 1; j <= high; ++j) {
            auto &a = t[static_cast<std::size_t>(i)];
            auto &b = t[static_cast<std::size_t>(j)];
            if (listMode == ByName ? key(a) > key(b) : key(a) < key(b))
                std::swap(a, b);
        }
}

/** The record numbers of a list, in its order. */
inline std::vector<int> numbers(const TTabela &t)
{
    std::vector<int> r;
    for (const auto &l : t)
        r.push_back(l.numer);
    return r;
}
