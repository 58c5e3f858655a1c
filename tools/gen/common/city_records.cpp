/*
 * Keeps a fixed table of city records and hands out the whole of it or one row by index, a row's
 * position being its only link to its city.
 */
#include "city_records.h"

#include "categories.h"

#include <algorithm>
#include <type_traits>

namespace atlas {

// Compares only the two lengths, at compile time and without calling either function; rows in the
// wrong order still compile.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(cities())>> ==
                  std::tuple_size_v<std::remove_cvref_t<decltype(cityRecords())>>,
              "one record for each city of the store's table");

const std::array<CityRecord, 12> &cityRecords()
{
    using enum FieldLayout;
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. A row that stops early takes side = -1 from the struct.
    static const std::array<CityRecord, 12> t{{
        {"The Harbour Town and its Bay", "The Bay", Oblongs, 3, 0, Waterside::Bay, 190},    // Anvil
        {"The Town upon the Marsh Channels", "", Closes, 2, 0, Waterside::River},        // Bravil
        {"The Mountain Town and its Heights", "", Closes, 1, 1.0f, Waterside::Lake, 35},    // Bruma
        {"The Town of the Great Tree", "", Oblongs, 7, 0.75f, Waterside::Lake, 265},         // Chorrol
        {"The Town upon the River", "", Strips, 5, 0, Waterside::River},                 // Cheydinhal
        {"The Town at the River Mouth", "The Estuary", Closes, 2, 0, Waterside::Estuary, 100},  // Leyawiin
        {"The Hill Town, its Castle and Vines", "", Strips, 4, 0.85f, Waterside::RiverBy, 180}, // Skingrad
        {"The City upon the Lake Isle", "The Lake", Oblongs, 6, 0, Waterside::LakeIsle, 225},    // Imperial City
        {"The Lake Shore below the Walls", "The Lake", Closes, 6, 0, Waterside::LakeIsle},  // IC: Waterfront
        {"The Prison Close and its Moat", "", Oblongs, 6, 0, Waterside::LakeIsle},          // IC Prison
        {"The College Close and its Gardens", "", Strips, 6, 0, Waterside::LakeIsle},       // IC: University
        {"The City of Two Halves", "", Closes, 11, 0, Waterside::River},                 // New Sheoth
    }};
    return t;
}

const CityRecord &cityRecord(int index)
{
    // Clamped while still signed, since -1 cast first would become a huge index: -1 gives row 0,
    // and 12 gives row 11.
    return cityRecords()[static_cast<std::size_t>(std::clamp(index, 0, 11))];
}

} // namespace atlas
