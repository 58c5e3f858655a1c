#pragma once

#include "TLokacja.h"
#include "categories.h"
#include "marker.h"
#include "shown_list.h"

#include <array>
#include <cstdint>
#include <optional>

/** What MapModel::deleteRecord takes from lokacje, and all insertRecord needs to put it back:
 *  the contents of the deleted place, and the filler of the last place, which goes with it. */
struct RemovedRecord
{
    std::size_t place = 0;
    TLokacja record = blankLocation(); // as it stood at place, its numer and filler included
    std::array<std::uint8_t, 2> lastFiller{};
};

/** The state of the map window: every record, the shown list, the search results, the
 *  selection, the map and the language shown, and the markers of that map. The window holds
 *  one and changes it in its handlers; the map widget paints its markers; tests read it. */
class MapModel
{
public:
    TTabela lokacje;           // every record, in file order; lokacje[i].numer == i
    IndexList tabela;          // the shown list, as numbers of records of lokacje
    IndexList wyniki;          // the search results, likewise
    std::int32_t wybrana = -1; // selected entry of the current list
    std::uint8_t widok = WorldView;
    std::uint8_t jezyk = LangEnglish;
    Markers znaczniki; // markers of the shown map, indexed by numer

    // The player's own locations.
    std::int32_t punkt_x = 0; // where the popup menu opened, in pixels of the map picture
    std::int32_t punkt_y = 0;
    std::uint8_t tryb_edycji = 0; // 1: the next add/edit dialog opens for editing

    /** wyniki while a search text is given, otherwise tabela. */
    const IndexList &currentList(bool searching) const { return searching ? wyniki : tabela; }

    /** The record of entry i of list, or nullptr when i is not an entry of it. */
    const TLokacja *entry(const IndexList &list, std::int32_t i) const;
    TLokacja *entry(const IndexList &list, std::int32_t i);

    /** Deletes record d: every later record moves one place down, each place keeping its own
     *  numer (and filler), and the last place goes. The lists follow, without record d.
     *  Returns what went, for insertRecord; nothing when d is no record. */
    std::optional<RemovedRecord> deleteRecord(std::size_t d);

    /** The inverse of deleteRecord: a new last place comes back with its filler, every record
     *  from r.place on moves one place up, each place keeping its numer and filler, and r.record
     *  takes r.place again. lokacje is then byte for byte as before the deletion. The lists
     *  follow, their numbers still naming the same records; r.place is not listed. False, with
     *  nothing changed, when r.place lies beyond the end of lokacje. */
    bool insertRecord(const RemovedRecord &r);

    /** The marker of record numer, or nullptr when that record has none on the shown map. */
    Marker *marker(std::int32_t numer) const;

    /** Shows or hides the marker of numer if it has one; true when it has. */
    bool setMarkerVisible(std::int32_t numer, bool visible);

    /** Hides the markers of every record of category code; true when any marker exists. */
    bool hideMarkersOfCode(std::uint8_t code);

    /** Hides the markers of every record whose category belongs to the given map. */
    void hideMarkersOfView(MapView view);

    /** Makes the marker of record l at its place, hidden, with the given picture. */
    void placeMarker(const TLokacja &l, const QImage &picture);
};
