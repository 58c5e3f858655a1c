#pragma once

#include "TLokacja.h"
#include "shown_list.h"

#include <string_view>

/** True when the upper-cased pattern occurs in the upper-cased line as one contiguous run of bytes,
 *  at any position. Both sides are upper-cased with the Windows-1250 mapping; spaces count and
 *  nothing is trimmed. An empty pattern matches every line. */
bool lineMatches(std::string_view line, std::string_view pattern);

/** The entries of tabela (numbers of records of lokacje) whose list line matches pattern (as
 *  lineMatches tells), in the order of tabela, into wyniki, which is emptied first. pattern is
 *  the search text in the code page of the lines (the name slot's, or Windows-1250 for notes).
 *  Every entry of tabela must be an index of lokacje; tabela and wyniki must be different lists. */
void searchList(const IndexList &tabela, const TTabela &lokacje, std::string_view pattern,
                ListMode listMode, std::uint8_t jezyk, IndexList &wyniki);
