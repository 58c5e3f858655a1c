/*
 * Serves the fixed tables of categories, icons, map pictures and cities, with the lookups that
 * link them. A location's code leads through kategoria() to its row and from there to an icon file
 * name; a city's item index leads through its picture name to a row of obrazy(). The tables are
 * constant function-local statics, built on the first call, so the references and pointers handed
 * out stay valid until the program ends.
 */
#include "kategorie.h"

#include <string>

const std::array<Kategoria, 20> &kategorie()
{
    // The row number is not the code: codes 10 to 20 and 30 have no row, so code 21 stands at
    // index 10 and code 24 at index 13. Look rows up with kategoria().
    static const std::array<Kategoria, 20> t{{
        {0, WidokSwiat, "CheckBox1", "Elven ruins", "Elfickie ruiny", "ikona-elve"},
        {1, WidokSwiat, "CheckBox4", "Landmarks", "P. orientacyjne", "ikona-land"},
        {2, WidokSwiat, "CheckBox10", "Shrines", "Kaplice", "ikona-daed"},
        {3, WidokSwiat, "CheckBox5", "Forts", "Forty", "ikona-fort"},
        {4, WidokSwiat, "CheckBox2", "Cities", "Miasta", "ikona-city"},
        {5, WidokSwiat, "CheckBox6", "Camps", "Obozy", "ikona-camp"},
        {6, WidokSwiat, "CheckBox7", "Settlements", "Osiedla", "ikona-sett"},
        {7, WidokSwiat, "CheckBox8", "Mines", "Kopalnie", "ikona-mine"},
        {8, WidokSwiat, "CheckBox3", "Caves", "Jaskinie", "ikona-cave"},
        {9, WidokSwiat, "CheckBox9", "Inns", "Stajnie", "ikona-inn"},
        {21, WidokSwiat, "CheckBox12", "Custom", "Własne", "ikona-own"},
        {22, WidokSwiat, "CheckBox11", "Wayshrines", "Ołtarze", "ikona-way"},
        {23, WidokSwiat, "CheckBox16", "Doomstones", "Kamienie Zagłady", "ikona-doom"},
        {24, WidokWyspa, "CheckBox17", "Forts", "Forty", "ikona-fort"},
        {25, WidokWyspa, "CheckBox18", "Caves", "Jaskinie", "ikona-cave"},
        {26, WidokWyspa, "CheckBox19", "Cities", "Miasta", "ikona-city"},
        {27, WidokWyspa, "CheckBox20", "Camps", "Obozy", "ikona-camp"},
        {28, WidokWyspa, "CheckBox21", "Settlements", "Osiedla", "ikona-sett"},
        {29, WidokWyspa, "CheckBox22", "Landmarks", "P. orientacyjne", "ikona-land"},
        {31, WidokWyspa, "CheckBox23", "Custom", "Własne", "ikona-own"},
    }};
    return t;
}

const Kategoria *kategoria(std::uint8_t kod)
{
    for (const auto &k : kategorie())
        if (k.kod == kod)
            return &k;
    return nullptr;
}

std::optional<Widok> mapaKodu(std::uint8_t kod)
{
    // The three ranges do not overlap, so the order of the tests is free. Together they cover 0 to
    // 31; a code from 32 up gives nullopt.
    if (naSwiecie(kod))
        return WidokSwiat;
    if (naWyspie(kod))
        return WidokWyspa;
    if (wMiescie(kod))
        return WidokMiasto;
    return std::nullopt;
}

std::string ikonaPliku(std::uint8_t kod, std::uint8_t odwiedzona)
{
    const Kategoria *k = kategoria(kod);
    if (!k)
        return {};
    // Code 24 visited (1) gives "ikona-fort-v.bmp", the same file as code 3, since both rows share
    // one icon.
    std::string nazwa(k->ikona);
    if (odwiedzona == 1)
        nazwa += "-v.bmp";
    else if (odwiedzona == 0)
        nazwa += "-uv.bmp";
    return nazwa;
}

const std::array<std::string_view, 13> &ikony()
{
    // Thirteen names serve twenty categories because the island rows reuse world icons; a new icon
    // in kategorie() has to be added here too.
    static const std::array<std::string_view, 13> t{
        "ikona-elve", "ikona-land", "ikona-daed", "ikona-fort", "ikona-city",
        "ikona-camp", "ikona-sett", "ikona-mine", "ikona-cave", "ikona-inn",
        "ikona-own",  "ikona-way",  "ikona-doom",
    };
    return t;
}

const std::array<Obraz, 14> &obrazy()
{
    // The first two rows are fetched by position in obrazSwiata() and obrazWyspy(), so they must
    // stay first; obrazMiasta() finds the cities by name.
    static const std::array<Obraz, 14> t{{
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

const Obraz &obrazSwiata()
{
    return obrazy()[0];
}
const Obraz &obrazWyspy()
{
    return obrazy()[1];
}

const std::array<Miasto, 12> &miasta()
{
    // The codes do not follow the item order: item 4 has code 14, item 7 code 10. The four
    // Imperial City items share one mark position, 108, 48.
    static const std::array<Miasto, 12> t{{
        {0, "Anvil", "anvil", 16, WidokSwiat, 14, 91},
        {1, "Bravil", "bravil", 17, WidokSwiat, 120, 88},
        {2, "Bruma", "bruma", 18, WidokSwiat, 105, 13},
        {3, "Chorrol", "chorrol", 19, WidokSwiat, 66, 35},
        {4, "Cheydinhal", "cheyd", 14, WidokSwiat, 144, 35},
        {5, "Leyawiin", "ley", 20, WidokSwiat, 134, 134},
        {6, "Skingrad", "sking", 15, WidokSwiat, 67, 73},
        {7, "Imperial City", "icity", 10, WidokSwiat, 108, 48},
        {8, "IC: Waterfront", "icwtr", 12, WidokSwiat, 108, 48},
        {9, "IC Prison", "icpri", 11, WidokSwiat, 108, 48},
        {10, "IC: University", "icuni", 13, WidokSwiat, 108, 48},
        {11, "New Sheoth", "sheoth", 30, WidokWyspa, 127, 73},
    }};
    return t;
}

const Obraz &obrazMiasta(int indeks)
{
    // at() throws std::out_of_range for an index past 11, and for a negative one, which the cast
    // turns into a huge value. Item 5 gives "ley", the 1780 x 1456 picture.
    const auto nazwa = miasta().at(static_cast<std::size_t>(indeks)).obraz;
    for (const auto &o : obrazy())
        if (o.nazwa == nazwa)
            return o;
    return obrazy()[0]; // unreachable: every city names one of the pictures
}
