#pragma once

#include "TLokacja.h"
#include "lista.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

/** Stored texts are single bytes of Windows-1250 (Polish and Czech names, notes) or
 *  Windows-1252 (English, German and French names). Each is decoded with its own code page,
 *  whatever the interface language, and never converted in the file. */
namespace kodowanie {

/** Decodes stored bytes with Windows-1250 (cp1250 true) or Windows-1252. */
QString tekst(std::string_view bajty, bool cp1250);

/** A record's name in a name slot, decoded with the slot's code page. */
QString nazwa(const TLokacja &l, int slot);

/** A record's note, decoded as Windows-1250. */
QString notatka(const TLokacja &l);

/** Whether the list lines of a mode and language are Windows-1250 (notes and the Polish and
 *  Czech names) or Windows-1252. */
bool liniaJestCp1250(TrybListy tryb, std::uint8_t jezyk);

/** Encodes text into Windows-1250 or Windows-1252; nothing when a character has no byte there. */
std::optional<std::string> bajty(const QString &tekst, bool cp1250);

} // namespace kodowanie
