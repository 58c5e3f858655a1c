#include "search.h"

#include "upper_case.h"

#include <array>
#include <vector>

namespace {

bool contains(std::string_view upperText, std::string_view upperPattern)
{
    return upperText.find(upperPattern) != std::string_view::npos;
}

} // namespace

bool pasuje(std::string_view line, std::string_view pattern)
{
    if (pattern.empty())
        return true;
    std::array<char, 256> buffer;
    std::string larger;
    char *dest = buffer.data();
    if (line.size() > buffer.size()) {
        larger.resize(line.size());
        dest = larger.data();
    }
    upperCase(line, dest);
    return contains({dest, line.size()}, upperCase(pattern));
}

void szukaj(const TTabela &tabela, std::string_view pattern, ListMode listMode, std::uint8_t jezyk,
            TTabela &wyniki)
{
    // The matches are found first and then copied once, into the room wyniki already has when it
    // suffices: fresh memory costs the zeroing of every page, more than the copying itself.
    std::vector<const TLokacja *> found;
    for (const auto &l : tabela)
        if (pasuje(listLine(l, listMode, jezyk), pattern))
            found.push_back(&l);
    wyniki.clear();
    if (wyniki.capacity() < found.size()) {
        TTabela().swap(wyniki);
        wyniki.reserve(found.size());
    }
    for (const TLokacja *l : found)
        wyniki.push_back(*l);
}

TTabela szukaj(const TTabela &tabela, std::string_view pattern, ListMode listMode,
               std::uint8_t jezyk)
{
    TTabela wyniki;
    szukaj(tabela, pattern, listMode, jezyk, wyniki);
    return wyniki;
}
