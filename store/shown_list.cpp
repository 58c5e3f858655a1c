#include "shown_list.h"

#include "exchange_sort.h"
#include "upper_case.h"

#include <algorithm>
#include <memory>
#include <numeric>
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

std::vector<std::uint32_t> placesInFileOrder(const IndexList &list, std::size_t recordCount)
{
    // A counting sort by record number.
    std::vector<std::uint32_t> start(recordCount + 1, 0);
    for (const std::int32_t e : list)
        ++start[std::size_t(e) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t> places(list.size());
    for (std::size_t k = 0; k < list.size(); ++k)
        places[start[std::size_t(list[k])]++] = std::uint32_t(k);
    return places;
}

void sortuj(IndexList &list, const TTabela &lokacje, ListMode listMode, std::uint8_t jezyk)
{
    const std::size_t n = list.size();
    if (n < 2)
        return;
    // Every key is copied once, in file order, into one buffer (names upper-cased), so that the
    // sort compares bytes that lie together. The buffer has room for the longest keys from the
    // start and never moves; only the pages the keys fill are ever touched.
    const auto buffer = std::make_unique_for_overwrite<char[]>(n * 255);
    char *out = buffer.get();
    std::vector<std::string_view> keys(n);
    const int slot = nameSlot(jezyk);
    for (const std::uint32_t k : placesInFileOrder(list, lokacje.size())) {
        const TLokacja &l = lokacje[std::size_t(list[k])];
        const std::string_view key = listMode == ByName ? l.nazwa[slot].view() : l.notatka.view();
        if (listMode == ByName)
            upperCase(key, out);
        else
            std::copy(key.begin(), key.end(), out);
        keys[k] = {out, key.size()};
        out += key.size();
    }
    std::vector<std::uint32_t> order = exchangeSortOrder(keys, listMode == ByNote);
    if (!order.empty())
        applyOrder(list, order);
}

void forgetRecord(IndexList &list, std::int32_t d)
{
    std::erase(list, d);
    for (std::int32_t &e : list)
        if (e > d)
            --e;
}
