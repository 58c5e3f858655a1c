#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/** The single-byte upper-case mapping of Windows-1250, the code page the list sorts and searches
 *  in: every lower-case letter, those with diacritics included, maps to its capital; every other
 *  byte maps to itself. */
const std::array<std::uint8_t, 256> &upperCaseTable();

/** s with every byte mapped through upperCaseTable(). */
std::string upperCase(std::string_view s);

/** Writes the upper-cased s into out (which must have room for s.size() bytes). */
void upperCase(std::string_view s, char *out);
