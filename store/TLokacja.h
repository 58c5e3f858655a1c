#pragma once

#include "huge_pages.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "records are stored as their in-memory image, which is little-endian");

/** A text of at most 255 single-byte characters: a length byte and 255 bytes of room.
 *  The bytes after the text may hold remains of a longer text; they are kept as they are. */
struct ShortString
{
    std::uint8_t len;
    char text[255];

    std::string_view view() const { return {text, len}; }

    /** Stores the first 255 bytes of s; the bytes after it are left untouched. */
    void set(std::string_view s)
    {
        const std::size_t n = std::min<std::size_t>(s.size(), sizeof text);
        std::memcpy(text, s.data(), n);
        len = static_cast<std::uint8_t>(n);
    }
};

/** Languages of the five name slots, in slot order. */
enum NameSlot : int {
    SlotEnglish = 0,
    SlotPolish = 1,
    SlotGerman = 2,
    SlotCzech = 3,
    SlotFrench = 4
};

/** One location: the same 1552 bytes in memory and in location.map. */
struct TLokacja
{
    std::int32_t x; // centre in picture pixels of its map
    std::int32_t y;
    std::uint8_t rodzaj;     // category code
    ShortString nazwa[5];    // English, Polish, German, Czech, French
    ShortString notatka;     // Windows-1250
    std::uint8_t odwiedzona; // 1 visited, 0 not
    std::uint8_t filler[2];
    std::int32_t numer; // own position in lokacje and in the file
};

static_assert(sizeof(ShortString) == 256);
static_assert(sizeof(TLokacja) == 1552);
static_assert(offsetof(TLokacja, x) == 0);
static_assert(offsetof(TLokacja, y) == 4);
static_assert(offsetof(TLokacja, rodzaj) == 8);
static_assert(offsetof(TLokacja, nazwa) == 9);
static_assert(offsetof(TLokacja, nazwa) + 1 * sizeof(ShortString) == 265);
static_assert(offsetof(TLokacja, nazwa) + 2 * sizeof(ShortString) == 521);
static_assert(offsetof(TLokacja, nazwa) + 3 * sizeof(ShortString) == 777);
static_assert(offsetof(TLokacja, nazwa) + 4 * sizeof(ShortString) == 1033);
static_assert(offsetof(TLokacja, notatka) == 1289);
static_assert(offsetof(TLokacja, odwiedzona) == 1545);
static_assert(offsetof(TLokacja, filler) == 1546);
static_assert(offsetof(TLokacja, numer) == 1548);
static_assert(std::is_trivially_copyable_v<TLokacja>);

/** A list of whole records: lokacje, in file order, and the copies of it that a save writes or a
 *  load fills. The shown lists hold record numbers instead (IndexList). */
using TTabela = std::vector<TLokacja, HugePageAllocator<TLokacja>>;

/** Interface language codes, the values of jezyk. */
enum Language : std::uint8_t {
    LangPolish = 0,
    LangEnglish = 1,
    LangGerman = 2,
    LangCzech = 3,
    LangFrench = 4
};

/** The name slot of an interface language: Polish and English swap places, the rest match.
 *  A code outside 0..4 falls back to English. */
constexpr int nameSlot(std::uint8_t jezyk)
{
    if (jezyk == LangPolish)
        return SlotPolish;
    if (jezyk == LangEnglish || jezyk > LangFrench)
        return SlotEnglish;
    return jezyk;
}

/** The interface languages in the order of the name slots: English first. The language list of
 *  the options page shows them in this order. */
constexpr std::uint8_t languagesInSlotOrder[5] = {LangEnglish, LangPolish, LangGerman, LangCzech,
                                                  LangFrench};
static_assert(nameSlot(languagesInSlotOrder[SlotPolish]) == SlotPolish &&
              nameSlot(languagesInSlotOrder[SlotFrench]) == SlotFrench);

/** The name of a record in the given interface language, as stored. */
inline std::string_view nameInLanguage(const TLokacja &l, std::uint8_t jezyk)
{
    return l.nazwa[nameSlot(jezyk)].view();
}

/** True when the name slot holds Windows-1250 text (Polish, Czech); the others are Windows-1252. */
constexpr bool slotIsCp1250(int slot)
{
    return slot == SlotPolish || slot == SlotCzech;
}

/** A record the program creates itself: all bytes zero, so the filler and text tails are zero. */
inline TLokacja blankLocation()
{
    TLokacja l;
    std::memset(&l, 0, sizeof l);
    return l;
}
