#include "lista.h"

#include "cp1250.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

bool przepuszcza(const TLokacja &l, FiltrOdwiedzin filtr)
{
    if (filtr.odwiedzone && filtr.nieodwiedzone)
        return true;
    if (filtr.odwiedzone)
        return l.odwiedzona == 1;
    if (filtr.nieodwiedzone)
        return l.odwiedzona == 0;
    return false;
}

std::string_view brakNotatki(std::uint8_t jezyk)
{
    return jezyk == Polski ? "     brak komentarzy" : "     no comments";
}

std::string_view liniaListy(const TLokacja &l, TrybListy tryb, std::uint8_t jezyk)
{
    if (tryb == TrybNazw)
        return nazwaWJezyku(l, jezyk);
    if (l.notatka.len == 0)
        return brakNotatki(jezyk);
    return l.notatka.view();
}

void sortuj(TTabela &list, int high, TrybListy tryb, std::uint8_t jezyk)
{
    if (high < 1)
        return;
    const std::size_t n = std::min(static_cast<std::size_t>(high) + 1, list.size());
    if (n < 2)
        return;

    // Each key is computed once and replaced by its rank among the keys, equal keys sharing a
    // rank; the exchange sort below then compares ranks, which orders exactly as the keys do.
    std::vector<std::string> klucze(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (tryb == TrybNazw)
            klucze[k] = duzeLitery(nazwaWJezyku(list[k], jezyk));
        else
            klucze[k] = std::string(list[k].notatka.view());
    }
    std::vector<std::uint32_t> porzadek(n);
    std::iota(porzadek.begin(), porzadek.end(), 0u);
    // std::string compares through char_traits<char>, which orders bytes as unsigned values and
    // puts a prefix before the longer key.
    std::sort(porzadek.begin(), porzadek.end(),
              [&](std::uint32_t a, std::uint32_t b) { return klucze[a] < klucze[b]; });
    std::vector<std::uint32_t> ranga(n);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && klucze[porzadek[k]] != klucze[porzadek[k - 1]])
            ++r;
        ranga[porzadek[k]] = r;
    }

    // The exchange sort itself, moving positions instead of 1552-byte records.
    std::vector<std::uint32_t> skad(n);
    std::iota(skad.begin(), skad.end(), 0u);
    const bool rosnaco = tryb == TrybNazw;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::uint32_t ri = ranga[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::uint32_t rj = ranga[j];
            if (rosnaco ? ri > rj : ri < rj) {
                ranga[j] = ri;
                ranga[i] = rj;
                ri = rj;
                std::swap(skad[i], skad[j]);
            }
        }
    }

    TTabela posortowane;
    posortowane.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        posortowane.push_back(list[skad[k]]);
    std::copy(posortowane.begin(), posortowane.end(), list.begin());
}
