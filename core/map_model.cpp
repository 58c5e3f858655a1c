/*
 * Keeps the records, the two index lists and the markers in step while records, filters and the
 * shown map change. The lists hold record numbers rather than pointers, and markers sit in slots
 * under the same numbers, so a record that changes place means renumbering the lists. Categories
 * are gathered into the shown list unsorted; relist then sorts it, runs the search over it and
 * announces the result. Deleting, inserting and editing records emit no signal here and leave the
 * markers alone, so the caller must follow up on both.
 */
#include "map_model.h"

#include "geometry.h"
#include "search.h"
#include "text_encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

// Two lookups, each checked: i into the list, then the number found there into lokacje. With list
// {4, 9}, i = 1 gives lokacje[9]; i = -1, the value for no selection, gives nullptr.
const TLokacja *MapModel::entry(const IndexList &list, std::int32_t i) const
{
    if (i < 0 || std::size_t(i) >= list.size())
        return nullptr;
    const std::int32_t numer = list[std::size_t(i)];
    if (numer < 0 || std::size_t(numer) >= lokacje.size())
        return nullptr;
    return &lokacje[std::size_t(numer)];
}

TLokacja *MapModel::entry(const IndexList &list, std::int32_t i)
{
    // as_const picks the const overload; without it this function would call itself for ever.
    // Casting const away is sound because this object is not const here.
    return const_cast<TLokacja *>(std::as_const(*this).entry(list, i));
}

// With five records and d = 1, the contents of places 2, 3 and 4 move to 1, 2 and 3, and place 4
// goes.
std::optional<RemovedRecord> MapModel::deleteRecord(std::size_t d)
{
    if (d >= lokacje.size())
        return std::nullopt;
    RemovedRecord removed;
    removed.place = d;
    removed.record = lokacje[d];
    // The moves below skip the filler and pop_back destroys the last one, so it has to be saved
    // now for insertRecord.
    std::memcpy(removed.lastFiller.data(), lokacje.back().filler, sizeof lokacje.back().filler);
    // Everything before the filler moves; numer stays with its place.
    for (std::size_t k = d; k + 1 < lokacje.size(); ++k)
        std::memcpy(&lokacje[k], &lokacje[k + 1], offsetof(TLokacja, filler));
    lokacje.pop_back();
    changedRecords.markFrom(d);
    forgetRecord(tabela, std::int32_t(d));
    forgetRecord(wyniki, std::int32_t(d));
    return removed;
}

bool MapModel::insertRecord(const RemovedRecord &r)
{
    const std::size_t d = r.place;
    // d equal to the size is valid: it brings back a deleted last record, and the moving loop then
    // does nothing.
    if (d > lokacje.size())
        return false;
    TLokacja last = blankLocation();
    std::memcpy(last.filler, r.lastFiller.data(), sizeof last.filler);
    // The moves stop before the filler and never write numer, so the new place needs its own here
    // to keep lokacje[i].numer == i.
    last.numer = std::int32_t(lokacje.size());
    lokacje.push_back(last);
    // From the end down, so that nothing is overwritten before it has moved.
    for (std::size_t k = lokacje.size() - 1; k > d; --k)
        std::memcpy(&lokacje[k], &lokacje[k - 1], offsetof(TLokacja, filler));
    std::memcpy(&lokacje[d], &r.record, offsetof(TLokacja, filler));
    changedRecords.markFrom(d);
    // With d = 2, a list {0, 2, 3} becomes {0, 3, 4}: the old entries follow their records and the
    // returned one stays unlisted.
    for (IndexList *list : {&tabela, &wyniki})
        for (std::int32_t &e : *list)
            if (e >= std::int32_t(d))
                ++e;
    return true;
}

Marker *MapModel::marker(std::int32_t numer) const
{
    if (numer < 0 || std::size_t(numer) >= znaczniki.size())
        return nullptr;
    return znaczniki[std::size_t(numer)].get();
}

bool MapModel::setMarkerVisible(std::int32_t numer, bool visible)
{
    Marker *m = marker(numer);
    if (m)
        m->visible = visible;
    return m != nullptr;
}

bool MapModel::hideMarkersOfCode(std::uint8_t code)
{
    // Tests for slots, not markers: a table of empty slots still gives true.
    if (znaczniki.empty())
        return false;
    for (const TLokacja &l : lokacje)
        if (l.rodzaj == code)
            setMarkerVisible(l.numer, false);
    return true;
}

void MapModel::hideMarkersOfView(MapView view)
{
    for (const TLokacja &l : lokacje) {
        const bool ofThatMap = view == WorldView ? onWorldMap(l.rodzaj) : onIslandMap(l.rodzaj);
        if (ofThatMap)
            setMarkerVisible(l.numer, false);
    }
}

// The slot must exist already, otherwise nothing is made; a marker already in it is replaced.
void MapModel::placeMarker(const TLokacja &l, const QImage &picture)
{
    if (l.numer < 0 || std::size_t(l.numer) >= znaczniki.size())
        return;
    auto m = std::make_unique<Marker>();
    const geometry::Rect square = geometry::markerSquare(l.x, l.y);
    m->left = square.left;
    m->top = square.top;
    m->visible = false;
    m->picture = picture;
    znaczniki[std::size_t(l.numer)] = std::move(m);
}

void MapModel::admitCategory(std::uint8_t kod)
{
    bool shown = false;
    for (const TLokacja &l : lokacje) {
        if (l.rodzaj != kod || !admits(l, filter))
            continue;
        tabela.push_back(l.numer);
        // The |= does not short-circuit, so every admitted record gets its marker shown even after
        // the first success.
        shown |= setMarkerVisible(l.numer, true);
    }
    if (shown)
        emit markersChanged();
}

void MapModel::dropCategory(std::uint8_t kod)
{
    // The whole list goes, not just this code's entries; other categories must be admitted again
    // to stay listed.
    tabela.clear();
    if (hideMarkersOfCode(kod))
        emit markersChanged();
}

void MapModel::hideShownMarkers()
{
    if (widok == WorldView || widok == IslandView) {
        hideMarkersOfView(MapView(widok));
        emit markersChanged();
    }
    tabela.clear();
}

void MapModel::listCity(std::uint8_t kod)
{
    tabela.clear();
    for (const TLokacja &l : lokacje)
        if (l.rodzaj == kod && admits(l, filter))
            tabela.push_back(l.numer);
}

void MapModel::relist()
{
    // Cleared first, so that no search, or a text that cannot be encoded, leaves no old results.
    wyniki.clear();
    sortuj(tabela, lokacje, listMode, jezyk);
    // The lines are matched in their own code page; a letter that the page cannot hold cannot
    // occur in any line, so such a text matches nothing.
    if (searching())
        if (const auto pattern =
                encoding::encode(searchText, encoding::lineIsCp1250(listMode, jezyk)))
            searchList(tabela, lokacje, *pattern, listMode, jezyk, wyniki);
    emit listChanged();
}

void MapModel::select(std::int32_t row)
{
    wybrana = row;
    emit selectionChanged();
}

void MapModel::placeMarkers(const std::function<QImage(const TLokacja &)> &pictureOf)
{
    znaczniki.clear();
    // Every record gets a slot, empty when it is not on this map, so that numer can index the
    // table directly.
    znaczniki.resize(lokacje.size());
    for (const TLokacja &l : lokacje) {
        const bool ofThisMap = widok == WorldView    ? onWorldMap(l.rodzaj)
                               : widok == IslandView ? onIslandMap(l.rodzaj)
                                                     : false;
        if (ofThisMap)
            placeMarker(l, pictureOf(l));
    }
    emit markersChanged();
}

void MapModel::clearMarkers()
{
    znaczniki.clear();
    emit markersChanged();
}

void MapModel::dropShownMarkers()
{
    // Bounded by both sizes, since deleteRecord and insertRecord change lokacje alone. Slots are
    // emptied, not removed, which keeps the numbering.
    for (std::size_t i = 0; i < znaczniki.size() && i < lokacje.size(); ++i) {
        const std::uint8_t kod = lokacje[i].rodzaj;
        if ((widok == WorldView && onWorldMap(kod)) || (widok == IslandView && onIslandMap(kod)))
            znaczniki[i].reset();
    }
    emit markersChanged();
}

void MapModel::appendOwnLocation(const TLokacja &l, const QImage &picture, const QString &tooltip)
{
    lokacje.push_back(l);
    changedRecords.markFrom(lokacje.size() - 1);
    // Must precede placeMarker, which ignores a numer without a slot.
    znaczniki.resize(lokacje.size());
    placeMarker(l, picture);
    if (Marker *z = marker(l.numer)) {
        z->visible = true;
        z->tooltip = tooltip;
    }
    emit markersChanged();
}

// Needs at least one record.
void MapModel::dropLastRecord()
{
    lokacje.pop_back();
    changedRecords.markFrom(lokacje.size());
    znaczniki.resize(lokacje.size());
    emit markersChanged();
}

bool MapModel::setNote(std::int32_t numer, const ShortString &note)
{
    if (numer < 0 || std::size_t(numer) >= lokacje.size())
        return false;
    lokacje[std::size_t(numer)].notatka = note;
    changedRecords.mark(std::size_t(numer));
    return true;
}

bool MapModel::setTexts(std::int32_t numer, const TLokacja &from)
{
    if (numer < 0 || std::size_t(numer) >= lokacje.size())
        return false;
    TLokacja &l = lokacje[std::size_t(numer)];
    std::copy(std::begin(from.nazwa), std::end(from.nazwa), std::begin(l.nazwa));
    l.notatka = from.notatka;
    changedRecords.mark(std::size_t(numer));
    return true;
}

bool MapModel::setVisited(std::int32_t numer, std::uint8_t odwiedzona)
{
    if (numer < 0 || std::size_t(numer) >= lokacje.size())
        return false;
    lokacje[std::size_t(numer)].odwiedzona = odwiedzona;
    changedRecords.mark(std::size_t(numer));
    return true;
}

void MapModel::setMarkerPicture(std::int32_t numer, const QImage &picture)
{
    if (Marker *z = marker(numer)) {
        z->picture = picture;
        emit markerChanged(numer);
    }
}
