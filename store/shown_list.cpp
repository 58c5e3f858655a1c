#include "shown_list.h"

#include "exchange_sort.h"
#include "upper_case.h"

#include <algorithm>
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

std::vector<std::uint32_t> sortOrder(std::span<const TLokacja *const> records, ListMode listMode,
                                     std::uint8_t jezyk)
{
    const std::size_t n = records.size();
    std::vector<std::string_view> keys(n);
    std::string upper;
    // The records lie far apart; asking for each a few steps ahead hides the wait for it.
    constexpr std::size_t ahead = 8;
    if (listMode == ByName) {
        // Each name is upper-cased once, all of them side by side in one buffer.
        const int slot = nameSlot(jezyk);
        std::size_t total = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (k + ahead < n)
                __builtin_prefetch(&records[k + ahead]->nazwa[slot]);
            total += records[k]->nazwa[slot].len;
        }
        upper.resize(total);
        char *out = upper.data();
        for (std::size_t k = 0; k < n; ++k) {
            if (k + ahead < n)
                __builtin_prefetch(&records[k + ahead]->nazwa[slot]);
            const std::string_view name = records[k]->nazwa[slot].view();
            upperCase(name, out);
            keys[k] = {out, name.size()};
            out += name.size();
        }
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            if (k + ahead < n)
                __builtin_prefetch(&records[k + ahead]->notatka);
            keys[k] = records[k]->notatka.view();
        }
    }
    return exchangeSortOrder(keys, listMode == ByNote);
}

void sortuj(TTabela &list, int high, ListMode listMode, std::uint8_t jezyk)
{
    if (high < 1)
        return;
    const std::size_t n = std::min(static_cast<std::size_t>(high) + 1, list.size());
    if (n < 2)
        return;
    std::vector<const TLokacja *> records(n);
    for (std::size_t k = 0; k < n; ++k)
        records[k] = &list[k];
    std::vector<std::uint32_t> order = sortOrder(records, listMode, jezyk);
    if (!order.empty())
        applyOrder(list, order);
}

void appendSorted(TTabela &list, std::span<const TLokacja *const> added, ListMode listMode,
                  std::uint8_t jezyk)
{
    const std::size_t total = list.size() + added.size();
    if (!list.empty()) {
        // Appended, then each moved once into its place.
        list.reserve(total);
        for (const TLokacja *l : added)
            list.push_back(*l);
        sortuj(list, static_cast<int>(list.size()) - 1, listMode, jezyk);
        return;
    }
    // Into an empty list the copies go straight to their places, in the room the list already
    // has when it suffices: fresh memory costs the zeroing of every page, more than the copying.
    if (list.capacity() < total) {
        TTabela().swap(list);
        list.reserve(total);
    }
    const std::vector<std::uint32_t> order = sortOrder(added, listMode, jezyk);
    for (std::size_t p = 0; p < added.size(); ++p)
        list.push_back(*added[order.empty() ? p : order[p]]);
}
