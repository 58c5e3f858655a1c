/*
 * Rebuilds the category, picture and city tables in the older struct layouts by copying the rows
 * of categories.h once, on first use, and hands out references to those copies. The icon list and
 * the small helpers pass straight through. Rows keep their source order, which obrazMiasta()
 * depends on.
 */
#pragma once
// The names the world generator still uses for the category, picture and city tables. They
// forward to categories.h; remove this header once tools/gen has moved to the English names.

#include "TLokacja.h"
#include "categories.h"

#include <array>
#include <cstdint>
#include <string_view>

using Widok = MapView;
// The alias Widok renames only the type, so the old enumerator names need constants of their own.
inline constexpr MapView WidokSwiat = WorldView;
inline constexpr MapView WidokWyspa = IslandView;
inline constexpr MapView WidokMiasto = CityView;

inline constexpr int minimapaSzerokosc = minimapWidth;
inline constexpr int minimapaWysokosc = minimapHeight;

// kategorie() fills this by position, so the order of the fields must match its braces; the same
// goes for Obraz and Miasto.
struct Kategoria
{
    std::uint8_t kod;
    Widok mapa;
    std::string_view checkBox;
    std::string_view ikona;
};

struct Obraz
{
    std::string_view nazwa;
    int szerokosc;
    int wysokosc;
    bool progresywny;
};

struct Miasto
{
    int indeks;
    std::string_view nazwa;
    std::string_view obraz;
    std::uint8_t kod;
    Widok minimapa;
    int markLewo;
    int markGora;
};

inline const std::array<Kategoria, 20> &kategorie()
{
    static const auto t = [] {
        std::array<Kategoria, 20> a{};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Category &c = categories()[i];
            // The kind serves as an index into iconBaseNames(), so its numeric values must follow
            // the order of that list.
            a[i] = {c.code, c.view, c.checkBox, iconBaseNames()[std::size_t(c.kind)]};
        }
        return a;
    }();
    return t;
}

inline const std::array<Obraz, 14> &obrazy()
{
    static const auto t = [] {
        std::array<Obraz, 14> a{};
        // The bound is the size of this array, not of the source: a picture added there also needs
        // the 14 raised here.
        for (std::size_t i = 0; i < a.size(); ++i) {
            const MapPicture &p = mapPictures()[i];
            a[i] = {p.holder, p.width, p.height, p.progressive};
        }
        return a;
    }();
    return t;
}

inline const Obraz &obrazSwiata()
{
    return obrazy()[0];
}

inline const Obraz &obrazWyspy()
{
    return obrazy()[1];
}

inline const std::array<Miasto, 12> &miasta()
{
    static const auto t = [] {
        std::array<Miasto, 12> a{};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const City &c = cities()[i];
            a[i] = {c.index, c.caption, c.picture, c.code, c.minimap, c.markLeft, c.markTop};
        }
        return a;
    }();
    return t;
}

inline const Obraz &obrazMiasta(int indeks)
{
    const MapPicture &p = cityPicture(indeks);
    // The distance from the start of mapPictures() is the row number, and obrazy() has the same
    // order: the picture at row 5 there is row 5 here. This needs cityPicture() to return a
    // reference into that table, not to a copy.
    return obrazy()[std::size_t(&p - mapPictures().data())];
}

inline const std::array<std::string_view, 13> &ikony()
{
    return iconBaseNames();
}

constexpr bool wlasna(std::uint8_t kod)
{
    return isOwn(kod);
}

constexpr bool slotJestCp1250(int slot)
{
    return slotIsCp1250(slot);
}

inline TLokacja nowaLokacja()
{
    return blankLocation();
}
