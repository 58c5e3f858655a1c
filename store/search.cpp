#include "search.h"

#include "upper_case.h"

#include <array>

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

TTabela szukaj(const TTabela &tabela, std::string_view pattern, ListMode listMode,
               std::uint8_t jezyk)
{
    TTabela wyniki;
    for (const auto &l : tabela)
        if (pasuje(listLine(l, listMode, jezyk), pattern))
            wyniki.push_back(l);
    return wyniki;
}
