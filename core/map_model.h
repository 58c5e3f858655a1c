#pragma once

#include "TLokacja.h"
#include "categories.h"
#include "marker.h"
#include "record_snapshot.h"
#include "shown_list.h"

#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

/** What MapModel::deleteRecord takes from lokacje, and all insertRecord needs to put it back:
 *  the contents of the deleted place, and the filler of the last place, which goes with it. */
struct RemovedRecord
{
    std::size_t place = 0;
    TLokacja record = blankLocation(); // as it stood at place, its numer and filler included
    std::array<std::uint8_t, 2> lastFiller{};
};

/** The state of the map window and the rules that change it: every record, the shown list, the
 *  search results, the selection, the map and the language shown, the options that choose what
 *  is listed, and the markers of that map. The window turns the player's changes into calls of
 *  its operations and repaints on its signals; the map widget paints its markers; tests read it.
 */
class MapModel : public QObject
{
    Q_OBJECT
public:
    TTabela lokacje;           // every record, in file order; lokacje[i].numer == i
    IndexList tabela;          // the shown list, as numbers of records of lokacje
    IndexList wyniki;          // the search results, likewise
    std::int32_t wybrana = -1; // selected entry of the current list
    std::uint8_t widok = WorldView;
    std::uint8_t jezyk = LangEnglish;
    Markers znaczniki; // markers of the shown map, indexed by numer
    /** The records changed since they were last handed to a save. Every change of lokacje is
     *  marked here: a save takes only these, not the whole table. */
    ChangedRecords changedRecords;

    // The player's own locations.
    std::int32_t punkt_x = 0; // where the popup menu opened, in pixels of the map picture
    std::int32_t punkt_y = 0;
    std::uint8_t tryb_edycji = 0; // 1: the next add/edit dialog opens for editing

    // What the window's options choose, kept in step with its controls.
    ListMode listMode = ByName; // sort and list by names or by notes
    VisitedFilter filter;       // visited and unvisited records listed
    QString searchText;         // the search box; empty: no search
    std::bitset<32> ticked;     // the category boxes ticked, by code

    bool searching() const { return !searchText.isEmpty(); }

    /** wyniki while a search text is given, otherwise tabela. */
    const IndexList &currentList() const { return searching() ? wyniki : tabela; }

    // --- the shown list ------------------------------------------------------------------------
    /** Appends to tabela the records of code kod that the filter admits, in file order, and
     *  shows their markers. The list is not sorted yet: relist does that. */
    void admitCategory(std::uint8_t kod);
    /** Empties tabela and hides the markers of code kod. */
    void dropCategory(std::uint8_t kod);
    /** Empties tabela and hides every marker of the shown world or island map. */
    void hideShownMarkers();
    /** tabela becomes the records of city code kod that the filter admits, in file order. */
    void listCity(std::uint8_t kod);
    /** Sorts tabela as the list mode and the language say, finds the search text's matches
     *  among its lines into wyniki, and tells the list to show the current list again. */
    void relist();

    // --- the selection -------------------------------------------------------------------------
    /** Chooses entry row of the current list (-1: none). */
    void select(std::int32_t row);
    /** No entry chosen. */
    void clearSelection() { select(-1); }

    // --- markers -------------------------------------------------------------------------------
    /** Makes the markers of the shown world or island map anew, every one hidden, each with the
     *  picture pictureOf gives for its record; no markers on a city map. */
    void placeMarkers(const std::function<QImage(const TLokacja &)> &pictureOf);
    /** Drops every marker. */
    void clearMarkers();
    /** Drops the markers of the shown world or island map. */
    void dropShownMarkers();

    /** Appends a new own location l (its numer the next place) with its marker shown, with
     *  picture and with tooltip as its tooltip. */
    void appendOwnLocation(const TLokacja &l, const QImage &picture, const QString &tooltip);
    /** Takes the last record and its marker away again. */
    void dropLastRecord();

    // --- a record's texts and flag -------------------------------------------------------------
    /** Gives record numer the note field of note, every byte of it, the remains after the text
     *  included; false when there is no such record. */
    bool setNote(std::int32_t numer, const ShortString &note);
    /** Gives record numer the five name fields and the note field of from, every byte of
     *  them; false when there is no such record. */
    bool setTexts(std::int32_t numer, const TLokacja &from);
    /** Stores the visited flag into record numer; false when there is no such record. */
    bool setVisited(std::int32_t numer, std::uint8_t odwiedzona);
    /** Gives the marker of record numer, if it has one, picture (its visited flag changed). */
    void setMarkerPicture(std::int32_t numer, const QImage &picture);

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

signals:
    /** tabela or wyniki holds other entries or another order: the list is to be written again. */
    void listChanged();
    /** Markers were shown, hidden, made or dropped: the map is to be painted again. */
    void markersChanged();
    /** Another entry, or none, is chosen. */
    void selectionChanged();
    /** The marker of record numer has another picture (its visited flag changed): only its
     *  square needs painting again. */
    void markerChanged(std::int32_t numer);
};
