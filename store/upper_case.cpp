#include "upper_case.h"

namespace {

std::array<std::uint8_t, 256> build()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<std::uint8_t>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<std::uint8_t>(c - 0x20);
    // The letters with diacritics outside the 0xE0 block: š ś ť ž ź ł ą ľ ż.
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0x9D] = 0x8D;
    t[0x9E] = 0x8E;
    t[0x9F] = 0x8F;
    t[0xB3] = 0xA3;
    t[0xB9] = 0xA5;
    t[0xBE] = 0xBC;
    t[0xBF] = 0xAF;
    // ŕ á â ă ä ĺ ć ç č é ę ë ě í î ď đ ń ň ó ô ő ö ř ů ú ű ü ý ţ sit 0x20 above their capitals;
    // 0xF7 is the division sign and 0xFF the dot above, neither of them a letter.
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            t[c] = static_cast<std::uint8_t>(c - 0x20);
    return t;
}

} // namespace

const std::array<std::uint8_t, 256> &upperCaseTable()
{
    static const std::array<std::uint8_t, 256> t = build();
    return t;
}

void upperCase(std::string_view s, char *out)
{
    const auto &t = upperCaseTable();
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<char>(t[static_cast<std::uint8_t>(s[i])]);
}

std::string upperCase(std::string_view s)
{
    std::string r(s.size(), '\0');
    upperCase(s, r.data());
    return r;
}
