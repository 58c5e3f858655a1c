#pragma once

#include "TLokacja.h"
#include "shown_list.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

/** Stored texts are single bytes of Windows-1250 (Polish and Czech names, notes) or
 *  Windows-1252 (English, German and French names). Each is decoded with its own code page,
 *  whatever the interface language, and never converted in the file. */
namespace encoding {

/** Decodes stored bytes with Windows-1250 (cp1250 true) or Windows-1252. */
QString decode(std::string_view bytes, bool cp1250);

/** A record's name in a name slot, decoded with the slot's code page. */
QString name(const TLokacja &l, int slot);

/** A record's note, decoded as Windows-1250. */
QString note(const TLokacja &l);

/** Whether the list lines of a mode and language are Windows-1250 (notes and the Polish and
 *  Czech names) or Windows-1252. */
bool lineIsCp1250(ListMode listMode, std::uint8_t jezyk);

/** Encodes text into Windows-1250 or Windows-1252; nothing when a character has no byte there. */
std::optional<std::string> encode(const QString &text, bool cp1250);

} // namespace encoding
