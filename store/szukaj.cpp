/*
 * Searches list lines for a pattern regardless of letter case, by upper-casing both sides and
 * looking for a contiguous run of bytes. pasuje tests a single line, while szukaj filters a whole
 * table and returns copies of the matching records in table order.
 */
#include "szukaj.h"

#include "cp1250.h"

#include <array>

namespace {

bool zawiera(std::string_view tekstDuzy, std::string_view wzorDuzy)
{
    return tekstDuzy.find(wzorDuzy) != std::string_view::npos;
}

} // namespace

bool pasuje(std::string_view linia, std::string_view wzor)
{
    if (wzor.empty())
        return true;
    std::array<char, 256> bufor;
    std::string wiekszy;
    char *cel = bufor.data();
    // Lines over 256 bytes go to the heap string instead of the stack buffer.
    if (linia.size() > bufor.size()) {
        wiekszy.resize(linia.size());
        cel = wiekszy.data();
    }
    duzeLitery(linia, cel);
    return zawiera({cel, linia.size()}, duzeLitery(wzor));
}

TTabela szukaj(const TTabela &tabela, std::string_view wzor, TrybListy tryb, std::uint8_t jezyk)
{
    TTabela wyniki;
    // An empty pattern needs no special case: find reports it at position 0, so every record is
    // copied.
    const std::string wzorDuzy = duzeLitery(wzor);
    std::array<char, 256> bufor;
    for (const auto &l : tabela) {
        const std::string_view linia = liniaListy(l, tryb, jezyk);
        duzeLitery(linia, bufor.data()); // a list line is at most 255 bytes
        if (zawiera({bufor.data(), linia.size()}, wzorDuzy))
            wyniki.push_back(l);
    }
    return wyniki;
}
