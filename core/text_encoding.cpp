#include "text_encoding.h"

#include <array>
#include <unordered_map>

namespace encoding {
namespace {

// The characters of the bytes 0x80 to 0xFF; below them both pages are ASCII. Bytes that name no
// character in the code page (0x81 and a few more) stand for the C1 control of the same number,
// as the system's converters read them. Kept here rather than asked of a converter at run time:
// the converter library costs a megabyte of memory and its start for these 256 characters.
constexpr std::array<char16_t, 128> upper1250 = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0083', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u0088', u'\u2030', u'\u0160', u'\u2039', u'\u015A', u'\u0164', u'\u017D', u'\u0179',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0161', u'\u203A', u'\u015B', u'\u0165', u'\u017E', u'\u017A',
    u'\u00A0', u'\u02C7', u'\u02D8', u'\u0141', u'\u00A4', u'\u0104', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u015E', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u017B',
    u'\u00B0', u'\u00B1', u'\u02DB', u'\u0142', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u0105', u'\u015F', u'\u00BB', u'\u013D', u'\u02DD', u'\u013E', u'\u017C',
    u'\u0154', u'\u00C1', u'\u00C2', u'\u0102', u'\u00C4', u'\u0139', u'\u0106', u'\u00C7',
    u'\u010C', u'\u00C9', u'\u0118', u'\u00CB', u'\u011A', u'\u00CD', u'\u00CE', u'\u010E',
    u'\u0110', u'\u0143', u'\u0147', u'\u00D3', u'\u00D4', u'\u0150', u'\u00D6', u'\u00D7',
    u'\u0158', u'\u016E', u'\u00DA', u'\u0170', u'\u00DC', u'\u00DD', u'\u0162', u'\u00DF',
    u'\u0155', u'\u00E1', u'\u00E2', u'\u0103', u'\u00E4', u'\u013A', u'\u0107', u'\u00E7',
    u'\u010D', u'\u00E9', u'\u0119', u'\u00EB', u'\u011B', u'\u00ED', u'\u00EE', u'\u010F',
    u'\u0111', u'\u0144', u'\u0148', u'\u00F3', u'\u00F4', u'\u0151', u'\u00F6', u'\u00F7',
    u'\u0159', u'\u016F', u'\u00FA', u'\u0171', u'\u00FC', u'\u00FD', u'\u0163', u'\u02D9',
};
constexpr std::array<char16_t, 128> upper1252 = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
    u'\u00A0', u'\u00A1', u'\u00A2', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u00AA', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u00AF',
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u00B9', u'\u00BA', u'\u00BB', u'\u00BC', u'\u00BD', u'\u00BE', u'\u00BF',
    u'\u00C0', u'\u00C1', u'\u00C2', u'\u00C3', u'\u00C4', u'\u00C5', u'\u00C6', u'\u00C7',
    u'\u00C8', u'\u00C9', u'\u00CA', u'\u00CB', u'\u00CC', u'\u00CD', u'\u00CE', u'\u00CF',
    u'\u00D0', u'\u00D1', u'\u00D2', u'\u00D3', u'\u00D4', u'\u00D5', u'\u00D6', u'\u00D7',
    u'\u00D8', u'\u00D9', u'\u00DA', u'\u00DB', u'\u00DC', u'\u00DD', u'\u00DE', u'\u00DF',
    u'\u00E0', u'\u00E1', u'\u00E2', u'\u00E3', u'\u00E4', u'\u00E5', u'\u00E6', u'\u00E7',
    u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB', u'\u00EC', u'\u00ED', u'\u00EE', u'\u00EF',
    u'\u00F0', u'\u00F1', u'\u00F2', u'\u00F3', u'\u00F4', u'\u00F5', u'\u00F6', u'\u00F7',
    u'\u00F8', u'\u00F9', u'\u00FA', u'\u00FB', u'\u00FC', u'\u00FD', u'\u00FE', u'\u00FF',
};

struct CodePage
{
    std::array<char16_t, 256> chars{};
    std::unordered_map<char16_t, char> bytes;

    explicit CodePage(const std::array<char16_t, 128> &upper)
    {
        for (int b = 0; b < 128; ++b)
            chars[std::size_t(b)] = char16_t(b);
        for (int b = 0; b < 128; ++b)
            chars[std::size_t(128 + b)] = upper[std::size_t(b)];
        for (int b = 255; b >= 0; --b)
            bytes[chars[std::size_t(b)]] = char(b);
    }
};

// Made once: decoding a line by table costs a tenth of a QStringDecoder per line, and the list is
// rewritten on every keystroke of a note.
const CodePage &page(bool cp1250)
{
    static const CodePage central(upper1250), western(upper1252);
    return cp1250 ? central : western;
}

} // namespace

QString decode(std::string_view bytes, bool cp1250)
{
    const auto &chars = page(cp1250).chars;
    QString s(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *d = s.data();
    for (const char c : bytes)
        *d++ = QChar(chars[static_cast<unsigned char>(c)]);
    return s;
}

QString name(const TLokacja &l, int slot)
{
    return decode(l.nazwa[slot].view(), slotIsCp1250(slot));
}

QString note(const TLokacja &l)
{
    return decode(l.notatka.view(), true);
}

bool lineIsCp1250(ListMode listMode, std::uint8_t jezyk)
{
    return listMode == ByNote || slotIsCp1250(nameSlot(jezyk));
}

std::optional<std::string> encode(const QString &text, bool cp1250)
{
    const auto &map = page(cp1250).bytes;
    std::string result;
    result.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const auto it = map.find(c.unicode());
        if (it == map.end())
            return std::nullopt;
        result.push_back(it->second);
    }
    return result;
}

} // namespace encoding
