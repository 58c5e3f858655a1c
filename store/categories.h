#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/** The map a category's locations lie on; also the values of widok. */
enum MapView : std::uint8_t { WorldView = 0, IslandView = 1, CityView = 2 };

/** A category of the world or island map, which has a check box and icons. */
struct Category
{
    std::uint8_t code;
    MapView view;
    std::string_view checkBox; // objectName of its check box
    int kind; // kind of location: index into iconBaseNames() and into the captions of the boxes
};

/** The twenty categories with check boxes in the order of their boxes (CheckBox1 .. CheckBox12,
 *  CheckBox16, then CheckBox17 .. CheckBox23), the world's first. That is the order in which the
 *  shown list is rebuilt from the ticked boxes and in which a map's boxes are unticked. An island
 *  category shares its kind, and so its icons and its caption, with its world twin. */
const std::array<Category, 20> &categories();

/** The category with a check box for code code, or nullptr (city maps, codes of 32 and more). */
const Category *findCategory(std::uint8_t code);

/** Code < 10 or 21 <= code <= 23. */
constexpr bool onWorldMap(std::uint8_t code)
{
    return code < 10 || (code >= 21 && code <= 23);
}

/** 24 <= code <= 29 or code == 31. */
constexpr bool onIslandMap(std::uint8_t code)
{
    return (code >= 24 && code <= 29) || code == 31;
}

/** Codes 10 to 20 and 30, one per city map. */
constexpr bool onCityMap(std::uint8_t code)
{
    return (code >= 10 && code <= 20) || code == 30;
}

/** The user's own locations, the only ones that can be edited and deleted. */
constexpr std::uint8_t ownWorldCode = 21;
constexpr std::uint8_t ownIslandCode = 31;
constexpr bool isOwn(std::uint8_t code)
{
    return code == ownWorldCode || code == ownIslandCode;
}

/** The code of an own location added on a map: the world's on the world, else the island's. */
constexpr std::uint8_t ownCodeOf(std::uint8_t widok)
{
    return widok == WorldView ? ownWorldCode : ownIslandCode;
}

/** The icon file of a location: iconFile of its category's base name, visited only for a visited
 *  byte of 1. Empty for a code without icons. */
std::string iconFileName(std::uint8_t code, std::uint8_t odwiedzona);

/** The file of an icon base name: the base name, then "-v.bmp" (visited) or "-uv.bmp". */
std::string iconFile(std::string_view base, bool visited);

/** The thirteen icon base names, indexed by Category::kind: the order of their first code. */
const std::array<std::string_view, 13> &iconBaseNames();

/** One of the map pictures the program carries. */
struct MapPicture
{
    std::string_view holder; // picture holder name: "world", "shiver", "anvil", ...
    int width;
    int height;
    bool progressive; // progressive JPEG rather than baseline
};

/** The fourteen map pictures: world, island, then the twelve cities in city-list order. */
const std::array<MapPicture, 14> &mapPictures();
const MapPicture &worldPicture();
const MapPicture &islandPicture();

/** An item of the city choice. */
struct City
{
    int index;                // item of RadioGroup1
    std::string_view caption; // caption of the item in the window layout
    std::string_view picture; // picture holder name
    std::uint8_t code;        // category code of its locations
    MapView minimap;          // WorldView or IslandView: which minimap carries its mark
    int markLeft;             // top-left corner of its 10 x 10 mark, minimap pixels
    int markTop;
};

/** The twelve cities in the order of the city choice. */
const std::array<City, 12> &cities();

/** The picture of a city (by its item index). */
const MapPicture &cityPicture(int index);

/** Size of both minimap bitmaps. */
inline constexpr int minimapWidth = 200;
inline constexpr int minimapHeight = 162;

/** Picture holders of the minimap bitmaps: the world's and the island's. */
inline constexpr std::string_view worldMinimapHolder = "Image3";
inline constexpr std::string_view islandMinimapHolder = "minisi";

/** What a minimap's copy for screens of twice the pixels adds to its holder's name: Image3@2x.bmp
 *  is 400 x 324, drawn from the same sheet as Image3.bmp, so that a minimap on such a screen is
 *  as sharp as the map beside it. */
inline constexpr std::string_view sharpMinimapSuffix = "@2x";
