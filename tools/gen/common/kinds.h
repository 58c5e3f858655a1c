#pragma once
// The kinds of location the generator places, and their category codes, which it takes from the
// store's table rather than repeating them.

#include "categories.h"

#include <cstdint>
#include <optional>

namespace atlas {

/** A kind of location, numbered as the store's table numbers them (Category::kind, the order of
 *  iconBaseNames()): a world category and its island twin share a kind. */
enum class Kind {
    Ruin,
    Landmark,
    Shrine,
    Fort,
    City,
    Camp,
    Settlement,
    Mine,
    Cave,
    Inn,
    Own,
    Wayshrine,
    Doomstone,
};

/** The category code of a kind on the world or the island map; -1 when that map has none. */
int categoryCode(MapView map, Kind kind);

/** The kind of a world or island category code; none for a city map's code. */
std::optional<Kind> kindOfCode(std::uint8_t code);

} // namespace atlas
