#include "search.h"

#include "upper_case.h"

#include <array>
#include <string>
#include <vector>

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

bool lineMatches(std::string_view line, std::string_view pattern)
{
    if (pattern.empty())
        return true;
    return matchesUpper(line, upperCase(pattern));
}

void searchList(const IndexList &tabela, const TTabela &lokacje, std::string_view pattern,
                ListMode listMode, std::uint8_t jezyk, IndexList &wyniki)
{
    wyniki.clear();
    // The pattern is upper-cased once for all the lines, and the records are read in file
    // order; the matches are then taken in the order of tabela.
    const std::string upperPattern = upperCase(pattern);
    std::vector<char> match(tabela.size(), upperPattern.empty());
    if (!upperPattern.empty())
        for (const std::uint32_t k : placesInFileOrder(tabela, lokacje.size()))
            match[k] = matchesUpper(listLine(lokacje[std::size_t(tabela[k])], listMode, jezyk),
                                    upperPattern);
    for (std::size_t k = 0; k < tabela.size(); ++k)
        if (match[k])
            wyniki.push_back(tabela[k]);
}
