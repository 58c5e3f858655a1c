#pragma once
// The shared vocabulary of the world generator: what a map hands back to the driver, which writes
// the pictures, the minimaps and the standard location.map from it.

#include <QImage>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace atlas {

/** What a location stands on or next to; the names generator picks its epithets from it. */
enum class Site : std::uint8_t {
    Plain,
    Forest,
    Hill,
    Mountain,
    Pass,
    River,
    Lake,
    Coast,
    Marsh,
    Road,
    Crossroads,
    Wild, // none of the above in particular
    // City plans
    Gate,
    Square,
    Market,
    Temple,
    Castle,
    Tower,
    Guild,
    Tavern,
    Shop,
    House,
    Quay,
    Garden,
    Barracks,
    Cells,
    Hall,
};

/** The least distance between the points of two standard locations of one map, in picture pixels:
 *  the markers are 26 px squares, and two of them need a gap between them to read as two. Every
 *  map generator keeps it and refuses a result that breaks it. */
constexpr double markerSpacing = 28;

/** A standard location a map generator placed. */
struct Place
{
    std::uint8_t rodzaj = 0; // category code
    int x = 0;               // picture pixels of its map, centre of its marker
    int y = 0;
    Site site = Site::Wild;
    int region = 0;    // region of its map, 0..7: locations of one region share a flavour
    QString fixedName; // the world's named cities and New Sheoth: the city-list name
    /** Its five names, where the map chose them (the world and the island, which keep the
     *  program's name label of every place clear of their lettering); empty where the driver
     *  names the place. */
    std::array<QString, 5> names;
};

/** The seed of the names of a map's location at index, the attempt-th draw: a later draw is
 *  taken when the name is already borne by another location of the map. */
std::uint64_t nameSeed(std::uint64_t index, std::uint64_t attempt);

/** A generated map: its picture at the exact size of the picture table, the minimap (200 x 162,
 *  world and island only; null for cities) and its standard locations. */
struct MapOut
{
    QImage picture;
    QImage minimap;
    /** The same minimap at twice its width and height, for screens of twice the pixels. */
    QImage sharpMinimap;
    std::vector<Place> places;
    /** Where words are painted on the picture (names, titles, legends), for keeping the
     *  program's name label of every place clear of them. */
    std::vector<QRectF> words;
};

/** Where the program shows the name of a chosen place at (x, y) of its map: a label 10 px left
 *  of the point and 15 px below it, as wide as the widest of the five names in its font with
 *  2 px inside, in a frame 2 px wide; and a pixel of air round that. common/name_label.cpp */
QRectF nameLabelBox(int x, int y, const std::array<QString, 5> &names);

MapOut makeWorld();             // world/world_plan.cpp
MapOut makeIsland();            // world/world_island_plan.cpp
MapOut makeCity(int cityIndex); // cities/cities.cpp; cityIndex: the item of the city choice (0..11)

/** A 26 x 26 opaque icon; kind indexes iconBaseNames() (the thirteen base names).
 *  icons/icons.cpp */
QImage makeIcon(int kind, bool visited);

/** The five names of a location, in slot order (English, Polish, German, Czech, French); each
 *  encodable in its slot's code page. map is widok (WorldView, IslandView or CityView),
 *  cityIndex the city item for city maps. Deterministic in (place, seed). names/names.cpp */
std::array<QString, 5> locationNames(const Place &place, int map, int cityIndex,
                                     std::uint64_t seed);

/** An invented proper name in the flavour of a region (flavour 0..7 world, 8..11 island, 12..23
 *  the cities by item, in the sound of their records), for map labels; deterministic in
 *  (flavour, seed). names/names.cpp */
QString properName(int flavour, std::uint64_t seed);

} // namespace atlas
