#pragma once

#include "TLokacja.h"
#include "lista.h"

#include <string_view>

/** True when the upper-cased wzor occurs in the upper-cased linia as one contiguous run of bytes,
 *  at any position. Both sides are upper-cased with the Windows-1250 mapping; spaces count and
 *  nothing is trimmed. An empty wzor matches every line. */
bool pasuje(std::string_view linia, std::string_view wzor);

/** The records of tabela whose list line matches wzor, in the order of tabela. wzor is the search
 *  text in the code page of the lines (the name slot's, or Windows-1250 for notes). */
TTabela szukaj(const TTabela &tabela, std::string_view wzor, TrybListy tryb, std::uint8_t jezyk);
