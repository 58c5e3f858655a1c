#include "search.h"

#include "upper_case.h"

#include <array>
#include <string>

namespace {

/** line, upper-cased, holds upperPattern. */
bool matchesUpper(std::string_view line, std::string_view upperPattern)
{
    std::array<char, 256> buffer;
    std::string larger;
    char *dest = buffer.data();
    if (line.size() > buffer.size()) {
        larger.resize(line.size());
        dest = larger.data();
    }
    upperCase(line, dest);
    return std::string_view(dest, line.size()).find(upperPattern) != std::string_view::npos;
}

} // namespace

bool pasuje(std::string_view line, std::string_view pattern)
{
    if (pattern.empty())
        return true;
    return matchesUpper(line, upperCase(pattern));
}

void szukaj(const IndexList &tabela, const TTabela &lokacje, std::string_view pattern,
            ListMode listMode, std::uint8_t jezyk, IndexList &wyniki)
{
    wyniki.clear();
    // The pattern is upper-cased once for all the lines.
    const std::string upperPattern = upperCase(pattern);
    for (const std::int32_t e : tabela)
        if (upperPattern.empty() ||
            matchesUpper(listLine(lokacje[std::size_t(e)], listMode, jezyk), upperPattern))
            wyniki.push_back(e);
}
