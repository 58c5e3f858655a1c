#pragma once
// What the generator knows of each city of the city choice beyond the store's table: the rooms
// that draw a city's plan, name its places and set it on the world map each read their part of
// one record.

#include <array>

namespace atlas {

/** How a city's countryside is divided into fields, as its plan's land lies. */
enum class FieldLayout {
    Closes,  // irregular closes about the farms
    Strips,  // long strips of open field
    Oblongs, // rows of oblong enclosures, like bricks
};

/** The water a city's plan sets it by, which the world map shows on the same side of it. */
enum class Waterside {
    None,     // none that the world map need show
    Bay,      // on the sea's shore, the water on its side
    Lake,     // a lake on its side
    River,    // a river through the town
    RiverBy,  // a river below the town on its side
    Estuary,  // on a river's bank by the sea, the river on its side
    LakeIsle, // on an island in a lake, its bridge to the mainland (if any) leaving on its side
};

struct CityRecord
{
    const char *subtitle;  // under the title on the plan's cartouche
    const char *waterName; // lettered across the plan's open water; empty when it names none
    FieldLayout fields;
    /** The syllable set its invented names borrow: cities take the sound of the country around
     *  them (0..7 the world's regions, 8..11 the island's). */
    int sounds;
    /** The least height of its ground on the world map, as a share of the world's hill level:
     *  a town its plan sets on high ground stands high on the world too. 0 for any ground. */
    float worldGround;
    /** The water about it on its plan, and the side it lies on as a compass bearing from the
     *  town (0 north, 90 east): the world map sets the town by the same water on the same side.
     *  The districts of the capital stand where the capital stands. */
    Waterside water = Waterside::None;
    float side = -1; // below 0: no side to keep
};

/** The twelve cities in the order of the city choice, the store's cities(). */
const std::array<CityRecord, 12> &cityRecords();

/** The record of a city item; an item out of range gets the nearest city's. */
const CityRecord &cityRecord(int index);

} // namespace atlas
