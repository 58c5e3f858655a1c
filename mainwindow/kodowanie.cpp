/*
 * Converts between stored single bytes and QString with one table per code page. Decoding indexes
 * the table by byte value, and encoding searches a reverse map built from that same table.
 */
#include "kodowanie.h"

#include <QStringDecoder>

#include <array>
#include <unordered_map>

namespace kodowanie {
namespace {

struct StronaKodowa
{
    std::array<char16_t, 256> znaki{};
    std::unordered_map<char16_t, char> bajty;

    explicit StronaKodowa(const char *nazwa)
    {
        QStringDecoder dekoder(nazwa);
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString s = dekoder.decode(QByteArrayView(&c, 1));
            // A byte that does not give exactly one UTF-16 unit is marked U+FFFD.
            znaki[b] = s.size() == 1 ? s[0].unicode() : u'\uFFFD';
            dekoder.resetState();
        }
        // Counting down lets the lowest byte win when several share a character. U+FFFD stays out
        // of the map, so a replacement mark cannot be encoded.
        for (int b = 255; b >= 0; --b)
            if (znaki[b] != u'\uFFFD')
                bajty[znaki[b]] = char(b);
    }
};

// Made once: decoding a line by table costs a tenth of a QStringDecoder per line, and the list is
// rewritten on every keystroke of a note.
const StronaKodowa &strona(bool cp1250)
{
    static const StronaKodowa srodkowa("windows-1250"), zachodnia("windows-1252");
    return cp1250 ? srodkowa : zachodnia;
}

} // namespace

QString tekst(std::string_view bajty, bool cp1250)
{
    const auto &znaki = strona(cp1250).znaki;
    // Each byte gives exactly one QChar, so the loop fills the whole uninitialized buffer.
    QString s(qsizetype(bajty.size()), Qt::Uninitialized);
    QChar *d = s.data();
    for (const char c : bajty)
        *d++ = QChar(znaki[static_cast<unsigned char>(c)]);
    return s;
}

QString nazwa(const TLokacja &l, int slot)
{
    return tekst(l.nazwa[slot].view(), slotJestCp1250(slot));
}

QString notatka(const TLokacja &l)
{
    return tekst(l.notatka.view(), true);
}

bool liniaJestCp1250(TrybListy tryb, std::uint8_t jezyk)
{
    return tryb == TrybNotatek || slotJestCp1250(slotNazwy(jezyk));
}

std::optional<std::string> bajty(const QString &tekst, bool cp1250)
{
    const auto &mapa = strona(cp1250).bajty;
    std::string wynik;
    wynik.reserve(std::size_t(tekst.size()));
    for (const QChar c : tekst) {
        const auto it = mapa.find(c.unicode());
        // One character without a byte rejects the whole text, while empty text gives an empty
        // string.
        if (it == mapa.end())
            return std::nullopt;
        wynik.push_back(it->second);
    }
    return wynik;
}

} // namespace kodowanie
