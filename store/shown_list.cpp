#include "shown_list.h"

#include "upper_case.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

bool admits(const TLokacja &l, VisitedFilter visitedFilter)
{
    if (visitedFilter.visited && visitedFilter.unvisited)
        return true;
    if (visitedFilter.visited)
        return l.odwiedzona == 1;
    if (visitedFilter.unvisited)
        return l.odwiedzona == 0;
    return false;
}

std::string_view noNotePlaceholder(std::uint8_t jezyk)
{
    return jezyk == LangPolish ? "     brak komentarzy" : "     no comments";
}

std::string_view listLine(const TLokacja &l, ListMode listMode, std::uint8_t jezyk)
{
    if (listMode == ByName)
        return nameInLanguage(l, jezyk);
    if (l.notatka.len == 0)
        return noNotePlaceholder(jezyk);
    return l.notatka.view();
}

void sortuj(TTabela &list, int high, ListMode listMode, std::uint8_t jezyk)
{
    if (high < 1)
        return;
    const std::size_t n = std::min(static_cast<std::size_t>(high) + 1, list.size());
    if (n < 2)
        return;

    // Each key is computed once and replaced by its rank among the keys, equal keys sharing a
    // rank; the exchange sort below then compares ranks, which orders exactly as the keys do.
    std::vector<std::string> keys(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (listMode == ByName)
            keys[k] = upperCase(nameInLanguage(list[k], jezyk));
        else
            keys[k] = std::string(list[k].notatka.view());
    }
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // std::string compares through char_traits<char>, which orders bytes as unsigned values and
    // puts a prefix before the longer key.
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rank(n);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && keys[order[k]] != keys[order[k - 1]])
            ++r;
        rank[order[k]] = r;
    }

    // The exchange sort itself, moving positions instead of 1552-byte records.
    std::vector<std::uint32_t> from(n);
    std::iota(from.begin(), from.end(), 0u);
    const bool ascending = listMode == ByName;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::uint32_t ri = rank[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::uint32_t rj = rank[j];
            if (ascending ? ri > rj : ri < rj) {
                rank[j] = ri;
                rank[i] = rj;
                ri = rj;
                std::swap(from[i], from[j]);
            }
        }
    }

    TTabela sorted;
    sorted.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        sorted.push_back(list[from[k]]);
    std::copy(sorted.begin(), sorted.end(), list.begin());
}
