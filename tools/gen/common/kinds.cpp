/*
 * Translates between a map's kinds and their category codes by looking both up in the store's
 * table, in either direction.
 */
#include "kinds.h"

namespace atlas {

int categoryCode(MapView map, Kind kind)
{
    for (const Category &k : categories())
        if (k.view == map && k.kind == static_cast<int>(kind))
            return k.code;
    return -1;
}

std::optional<Kind> kindOfCode(std::uint8_t code)
{
    if (const Category *k = findCategory(code))
        return static_cast<Kind>(k->kind);
    return std::nullopt;
}

} // namespace atlas
