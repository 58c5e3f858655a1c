/*
 * Fixed tables behind the maps, their categories and their cities, with the lookups that join
 * them. Tables refer to one another by position or by name: a category's kind is a position in the
 * icon names, while a city's picture is matched against the holder names of the pictures. An icon
 * file name is made by going from a location's code to its category, on to the base name and then
 * to the visited suffix. The tables are constant, so calls may come in any order.
 */
#include "categories.h"

#include <string>

const std::array<Category, 20> &categories()
{
    // Built on the first call and kept until the program ends, so the pointers findCategory
    // returns into it stay valid. Each kind must stay within 0 to 12, because iconFileName indexes
    // the icon names with it unchecked.
    static const std::array<Category, 20> t{{
        {0, WorldView, "CheckBox1", 0},     // Elven ruins
        {4, WorldView, "CheckBox2", 4},     // cities
        {8, WorldView, "CheckBox3", 8},     // caves
        {1, WorldView, "CheckBox4", 1},     // landmarks
        {3, WorldView, "CheckBox5", 3},     // forts
        {5, WorldView, "CheckBox6", 5},     // camps
        {6, WorldView, "CheckBox7", 6},     // settlements
        {7, WorldView, "CheckBox8", 7},     // mines
        {9, WorldView, "CheckBox9", 9},     // inns
        {2, WorldView, "CheckBox10", 2},    // shrines
        {22, WorldView, "CheckBox11", 11},  // wayshrines
        {21, WorldView, "CheckBox12", 10},  // the user's own
        {23, WorldView, "CheckBox16", 12},  // doomstones
        {24, IslandView, "CheckBox17", 3},  // forts
        {25, IslandView, "CheckBox18", 8},  // caves
        {26, IslandView, "CheckBox19", 4},  // cities
        {27, IslandView, "CheckBox20", 5},  // camps
        {28, IslandView, "CheckBox21", 6},  // settlements
        {29, IslandView, "CheckBox22", 1},  // landmarks
        {31, IslandView, "CheckBox23", 10}, // the user's own
    }};
    return t;
}

const Category *findCategory(std::uint8_t code)
{
    // The codes in the table are all different, so the first match is the only one.
    for (const auto &k : categories())
        if (k.code == code)
            return &k;
    return nullptr;
}

std::string iconFileName(std::uint8_t code, std::uint8_t odwiedzona)
{
    // Code 25 has kind 8, so a visited byte of 1 gives "ikona-cave-v.bmp" and a byte of 2 gives
    // "ikona-cave-uv.bmp".
    const Category *k = findCategory(code);
    if (!k)
        return {};
    // Only 1 means visited; a damaged byte shows the unvisited icon rather than naming no file at
    // all, which would cost an error box at every rebuild of the markers.
    return iconFile(iconBaseNames()[std::size_t(k->kind)], odwiedzona == 1);
}

std::string iconFile(std::string_view base, bool visited)
{
    std::string name(base);
    name += visited ? "-v.bmp" : "-uv.bmp";
    return name;
}

const std::array<std::string_view, 13> &iconBaseNames()
{
    // Positions 0 to 9 equal the world codes 0 to 9; after them 10 serves codes 21 and 31, 11 code
    // 22 and 12 code 23. Moving a name means changing the kinds in categories() too.
    static const std::array<std::string_view, 13> t{
        "ikona-elve", "ikona-land", "ikona-daed", "ikona-fort", "ikona-city",
        "ikona-camp", "ikona-sett", "ikona-mine", "ikona-cave", "ikona-inn",
        "ikona-own",  "ikona-way",  "ikona-doom",
    };
    return t;
}

const std::array<MapPicture, 14> &mapPictures()
{
    // The first two entries must stay in place, as worldPicture and islandPicture take them by
    // position; cityPicture searches by holder name.
    static const std::array<MapPicture, 14> t{{
        {"world", 3248, 2633, false},
        {"shiver", 1683, 1363, false},
        {"anvil", 1488, 830, true},
        {"bravil", 1554, 1076, true},
        {"bruma", 1090, 1256, true},
        {"chorrol", 1844, 1176, true},
        {"cheyd", 1304, 1592, true},
        {"ley", 1780, 1456, true},
        {"sking", 1020, 1260, true},
        {"icity", 2160, 2167, true},
        {"icwtr", 1523, 1106, false},
        {"icpri", 810, 726, false},
        {"icuni", 867, 859, false},
        {"sheoth", 1607, 1941, false},
    }};
    return t;
}

const MapPicture &worldPicture()
{
    return mapPictures()[0];
}
const MapPicture &islandPicture()
{
    return mapPictures()[1];
}

const std::array<City, 12> &cities()
{
    // Each index equals the entry's position, which is what cityPicture looks up. Items 7 to 10
    // share one mark at 108, 48.
    static const std::array<City, 12> t{{
        {0, "Anvil", "anvil", 16, WorldView, 14, 91},
        {1, "Bravil", "bravil", 17, WorldView, 120, 88},
        {2, "Bruma", "bruma", 18, WorldView, 105, 13},
        {3, "Chorrol", "chorrol", 19, WorldView, 66, 35},
        {4, "Cheydinhal", "cheyd", 14, WorldView, 144, 35},
        {5, "Leyawiin", "ley", 20, WorldView, 134, 134},
        {6, "Skingrad", "sking", 15, WorldView, 67, 73},
        {7, "Imperial City", "icity", 10, WorldView, 108, 48},
        {8, "IC: Waterfront", "icwtr", 12, WorldView, 108, 48},
        {9, "IC Prison", "icpri", 11, WorldView, 108, 48},
        {10, "IC: University", "icuni", 13, WorldView, 108, 48},
        {11, "New Sheoth", "sheoth", 30, IslandView, 127, 73},
    }};
    return t;
}

const MapPicture &cityPicture(int index)
{
    // An index outside 0 to 11 makes at() throw std::out_of_range; a negative one becomes a huge
    // unsigned value first. Index 4 gives "cheyd", hence the 1304 x 1592 picture.
    const auto holder = cities().at(static_cast<std::size_t>(index)).picture;
    for (const auto &o : mapPictures())
        if (o.holder == holder)
            return o;
    return mapPictures()[0]; // unreachable: every city names one of the pictures
}
