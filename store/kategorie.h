#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/** The map a category's locations lie on; also the values of widok. */
enum Widok : std::uint8_t { WidokSwiat = 0, WidokWyspa = 1, WidokMiasto = 2 };

/** A category of the world or island map, which has a check box and icons. */
struct Kategoria
{
    std::uint8_t kod;
    Widok mapa;
    std::string_view checkBox;  // objectName of its check box
    std::string_view angielski; // caption in English
    std::string_view polski;    // caption in Polish (UTF-8)
    std::string_view ikona;     // icon base name; "-v.bmp" or "-uv.bmp" completes it
};

/** The twenty categories with check boxes, world first, in code order within each map. */
const std::array<Kategoria, 20> &kategorie();

/** The category with a check box for code kod, or nullptr (city maps, codes of 32 and more). */
const Kategoria *kategoria(std::uint8_t kod);

/** Code < 10 or 21 <= code <= 23. */
constexpr bool naSwiecie(std::uint8_t kod)
{
    return kod < 10 || (kod >= 21 && kod <= 23);
}

/** 24 <= code <= 29 or code == 31. */
constexpr bool naWyspie(std::uint8_t kod)
{
    return (kod >= 24 && kod <= 29) || kod == 31;
}

/** Codes 10 to 20 and 30, one per city map. */
constexpr bool wMiescie(std::uint8_t kod)
{
    return (kod >= 10 && kod <= 20) || kod == 30;
}

/** The user's own locations, the only ones that can be edited and deleted. */
constexpr bool wlasna(std::uint8_t kod)
{
    return kod == 21 || kod == 31;
}

/** The map a code belongs to, if any. */
std::optional<Widok> mapaKodu(std::uint8_t kod);

/** The icon file of a location: base name, then "-v.bmp" for 1, "-uv.bmp" for 0 and nothing for
 *  any other visited byte (which names no file). Empty for a code without icons. */
std::string ikonaPliku(std::uint8_t kod, std::uint8_t odwiedzona);

/** The thirteen icon base names, in the order of their first category code. */
const std::array<std::string_view, 13> &ikony();

/** One of the map pictures the program carries. */
struct Obraz
{
    std::string_view nazwa; // picture holder name: "world", "shiver", "anvil", ...
    int szerokosc;
    int wysokosc;
    bool progresywny; // progressive JPEG rather than baseline
};

/** The fourteen map pictures: world, island, then the twelve cities in city-list order. */
const std::array<Obraz, 14> &obrazy();
const Obraz &obrazSwiata();
const Obraz &obrazWyspy();

/** An item of the city choice. */
struct Miasto
{
    int indeks;             // item of RadioGroup1
    std::string_view nazwa; // caption of the item in the window layout
    std::string_view obraz; // picture holder name
    std::uint8_t kod;       // category code of its locations
    Widok minimapa;         // WidokSwiat or WidokWyspa: which minimap carries its mark
    int markLewo;           // top-left corner of its 10 x 10 mark, minimap pixels
    int markGora;
};

/** The twelve cities in the order of the city choice. */
const std::array<Miasto, 12> &miasta();

/** The picture of a city (by its item index). */
const Obraz &obrazMiasta(int indeks);

/** Size of both minimap bitmaps. */
inline constexpr int minimapaSzerokosc = 200;
inline constexpr int minimapaWysokosc = 162;
