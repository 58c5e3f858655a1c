/*
 * Converts between the single-byte text of the records and QString, using one table pair for
 * windows-1250 and one for windows-1252. decode looks each byte up by index; encode searches the
 * reverse map and gives up at the first character the page lacks. A name uses the page of its
 * slot, a note always windows-1250.
 */
#include "text_encoding.h"

#include <QStringDecoder>

#include <array>
#include <unordered_map>

namespace encoding {
namespace {

struct CodePage
{
    std::array<char16_t, 256> chars{};
    std::unordered_map<char16_t, char> bytes;

    explicit CodePage(const char *name)
    {
        QStringDecoder decoder(name);
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString s = decoder.decode(QByteArrayView(&c, 1));
            chars[b] = s.size() == 1 ? s[0].unicode() : u'\uFFFD';
            // Nothing left over from one byte may affect the next.
            decoder.resetState();
        }
        // Counting down lets the lowest byte win if two decode to the same character.
        for (int b = 255; b >= 0; --b)
            if (chars[b] != u'\uFFFD')
                bytes[chars[b]] = char(b);
    }
};

// Made once: decoding a line by table costs a tenth of a QStringDecoder per line, and the list is
// rewritten on every keystroke of a note.
const CodePage &page(bool cp1250)
{
    static const CodePage central("windows-1250"), western("windows-1252");
    return cp1250 ? central : western;
}

} // namespace

QString decode(std::string_view bytes, bool cp1250)
{
    const auto &chars = page(cp1250).chars;
    QString s(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *d = s.data();
    // Where char is signed, byte 0xE9 would index at -23 without the cast.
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
