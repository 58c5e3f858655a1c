/*
 * Keeps the window's captions in five languages as compile-time constants and hands them out by
 * language code. Each language table passes its category captions through kategorie, which pairs
 * them with check box names; okna then gathers the tables, and notki takes three captions out of
 * each. napisy and napisyNotki index these two arrays with the same code, so both must keep one
 * order: 0 Polish, 1 English, 2 German, 3 Czech, 4 French. The pointers handed out lead to
 * constants that last as long as the program, so the caller neither frees nor changes them.
 */
#include "teksty.h"

namespace {

/** Builds the category list from the captions of the world boxes, in the order CheckBox1 ..
 *  CheckBox12, CheckBox16. The island boxes are the same categories filtered on the island page,
 *  so each one takes the caption of its world box instead of a wording of its own; that holds
 *  for French as well, trailing blank of "Villes " included, so the two pages always read alike
 *  and a caption fixed on the world page cannot drift apart from its twin. */
constexpr std::array<std::pair<const char *, const char *>, 20>
kategorie(const std::array<const char *, 13> &swiat)
{
    // The index is the caption's place in the list, not the number in the box's name: the two run
    // one apart up to CheckBox12, which takes swiat[11], and then CheckBox16 takes swiat[12],
    // because CheckBox13 to CheckBox15 have fields of their own. The seven island rows repeat
    // indexes used above, so in English CheckBox5 and CheckBox17 both read swiat[4], "Forts".
    // Thirteen world rows and seven island rows fill the array of 20.
    return {{
        {"CheckBox1", swiat[0]},   {"CheckBox2", swiat[1]},   {"CheckBox3", swiat[2]},
        {"CheckBox4", swiat[3]},   {"CheckBox5", swiat[4]},   {"CheckBox6", swiat[5]},
        {"CheckBox7", swiat[6]},   {"CheckBox8", swiat[7]},   {"CheckBox9", swiat[8]},
        {"CheckBox10", swiat[9]},  {"CheckBox11", swiat[10]}, {"CheckBox12", swiat[11]},
        {"CheckBox16", swiat[12]}, {"CheckBox17", swiat[4]}, // forts
        {"CheckBox18", swiat[2]},                            // caves
        {"CheckBox19", swiat[1]},                            // cities
        {"CheckBox20", swiat[5]},                            // camps
        {"CheckBox21", swiat[6]},                            // settlements
        {"CheckBox22", swiat[3]},                            // landmarks
        {"CheckBox23", swiat[11]},                           // custom
    }};
}

// The category captions are matched by position alone. Swapping two of them still compiles and
// puts each on the other's box, and a list of twelve would leave swiat[12], the caption of
// CheckBox16, a null pointer. The table has to stay constexpr, since notki reads three of its
// fields at compile time.
constexpr NapisyOkna polski{
    .okno = "Mapa Halvenna wersja 3.52",
    .kategorie = kategorie({"Elfickie ruiny", "Miasta", "Jaskinie", "P. orientacyjne", "Forty",
                            "Obozy", "Osiedla", "Kopalnie", "Stajnie", "Kaplice", "Ołtarze",
                            "Własne", "Kamienie Zagłady"}),
    .checkBox13 = "Lokacja odwiedzona",
    .checkBox14 = "Odwiedzone",
    .checkBox15 = "Nieodwiedzone",
    .label2 = "Notatka",
    .zakladki = {"Świat", "Miasta", "Shivering Isles", "Opcje", "Opcje II"},
    .groupBox1 = "Lokacje standardowe",
    .groupBox3 = "Informacje o lokacji",
    .groupBox4 = "Pokaż",
    .groupBox5 = "Edycja / Usuwanie",
    .groupBox6 = "Wyszukiwanie",
    .button2 = "Edycja",
    .button3 = "Usuwanie",
    .button4 = "Informacje o programie",
    .radioGroup1 = "Wybierz miasto",
    .miasta = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "M. Cesarskie", "Nadbrzeże", "Więzienie", "Uniwersytet"},
    .radioGroup2 = "Pokaż wg",
    .pokazWg = {"Nazw", "Notatek"},
    .dodajLokacj1 = "Dodaj lokację",
};

// The version number is written out in the title of each language table, so a change of version
// has to be made in all five. The designated fields must stand in the order in which NapisyOkna
// declares them, or the table does not compile.
constexpr NapisyOkna angielski{
    .okno = "Map of Halvenna version 3.52",
    .kategorie =
        kategorie({"Elven ruins", "Cities", "Caves", "Landmarks", "Forts", "Camps", "Settlements",
                   "Mines", "Inns", "Shrines", "Wayshrines", "Custom", "Doomstones"}),
    .checkBox13 = "Location visited",
    .checkBox14 = "Visited",
    .checkBox15 = "Unvisited",
    .label2 = "Note",
    .zakladki = {"World", "Cities", "Shivering Isles", "Options", "Options II"},
    .groupBox1 = "Standard locations",
    .groupBox3 = "Location's Info",
    .groupBox4 = "Show",
    .groupBox5 = "Edit / Delete",
    .groupBox6 = "Search",
    .button2 = "Edit",
    .button3 = "Delete",
    .button4 = "Program's Info",
    .radioGroup1 = "Choose city",
    .miasta = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Imperial City", "IC: Waterfront", "IC: Prison", "IC: University"},
    .radioGroup2 = "Show by",
    .pokazWg = {"Names", "Notes"},
    .dodajLokacj1 = "Add location",
};

// "Städte" stands here twice, as the second category and as the second page tab. The category
// reaches CheckBox2 and CheckBox19 through swiat[1], while the tab is a separate literal, so a
// change to one leaves the other as it was.
constexpr NapisyOkna niemiecki{
    .okno = "Map of Halvenna version 3.52",
    .kategorie = kategorie({"Elfen-Ruinen", "Städte", "Höhlen", "Grenzsteine", "Festungsruinen",
                            "Lager", "Siedlungen", "Minen", "Tavernen", "Daedra-Schreine",
                            "Altares", "Eigene", "Steine"}),
    .checkBox13 = "Besuchter Ort",
    .checkBox14 = "Besucht",
    .checkBox15 = "Nicht besucht",
    .label2 = "Notiz",
    .zakladki = {"Welt", "Städte", "Shivering Isles", "Optionen", "Optionen II"},
    .groupBox1 = "Standart-Orte",
    .groupBox3 = "Ortsinformationen",
    .groupBox4 = "Anzeigen",
    .groupBox5 = "Ändern / Löschen",
    .groupBox6 = "Suchen",
    .button2 = "Ändern",
    .button3 = "Löschen",
    .button4 = "Programm-Info",
    .radioGroup1 = "Wähle Stadt",
    .miasta = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Kaiserstadt", "Hafenviertel", "Gefängnis", "Universität"},
    .radioGroup2 = "Anzeige nach",
    .pokazWg = {"Namen", "Notizen"},
    .dodajLokacj1 = "Ort hinzufügen",
};

// The eleven cities stand in the same order in each language table, with the Imperial City eighth
// and its three districts after it. An entry moved in one language only would stand for another
// city there. The captions are used exactly as typed, as kategorie copies pointers and adjusts
// neither case nor blanks.
constexpr NapisyOkna czeski{
    .okno = "Halvennská mapa verze 3.52",
    .kategorie =
        kategorie({"Elfí ruiny", "Města", "Jeskyně", "Záchytné body", "Pevnosti", "Kempy", "Sídla",
                   "Doly", "Stáje", "Svatyně", "Oltáře", "Vlastní", "kameny Osudu"}),
    .checkBox13 = "Navštívená lokace",
    .checkBox14 = "Navštívené",
    .checkBox15 = "Nenavštívené",
    .label2 = "Poznámka",
    .zakladki = {"Svět", "Města", "Shivering Isles", "Volby", "Volby II"},
    .groupBox1 = "Standardní lokace",
    .groupBox3 = "Info k lokaci",
    .groupBox4 = "Zobrazit",
    .groupBox5 = "Editace / Výmaz",
    .groupBox6 = "Hledej",
    .button2 = "Editace",
    .button3 = "Výmaz",
    .button4 = "Info o programu",
    .radioGroup1 = "Výběr města",
    .miasta = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Imperial City", "IC: Nábřeží", "IC: Vězení", "IC: Univerzita"},
    .radioGroup2 = "Zobrazit dle",
    .pokazWg = {"Názvů", "Poznámek"},
    .dodajLokacj1 = "Vložit poznámku",
};

// The trailing blanks of "Ruines elfiques " and "Villes " are kept as the captions have always
// read; the Cities page tab has none.
constexpr NapisyOkna francuski{
    .okno = "Carte de Halvenna version 3.52",
    .kategorie = kategorie({"Ruines elfiques ", "Villes ", "Grottes", "Points de repères", "Forts",
                            "Campements", "Habitations", "Mines", "Auberges", "Sanct. daédriques",
                            "Sanctuaires des neuf", "Ajouts - mods", "Pierres runiques"}),
    .checkBox13 = "Lieux découverts",
    .checkBox14 = "Découverts",
    .checkBox15 = "Inexplorés",
    .label2 = "Note",
    .zakladki = {"Monde", "Villes", "Shivering Isles", "Options", "Options II"},
    .groupBox1 = "Principaux lieux",
    .groupBox3 = "Information sur le lieu",
    .groupBox4 = "Montrer",
    .groupBox5 = "Editer / supprimer",
    .groupBox6 = "Rechercher",
    .button2 = "Editer",
    .button3 = "Supprimer",
    .button4 = "Informations sur le programme",
    .radioGroup1 = "Sélectionnez une ville",
    .miasta = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Cité impériale", "CI: Les quais", "CI: La prison", "CI: L'université Arcane"},
    .radioGroup2 = "Montré par",
    .pokazWg = {"Noms", "Notes"},
    .dodajLokacj1 = "Ajouter un lieu",
};

// Indexed by the language code.
constexpr std::array<const NapisyOkna *, 5> okna{&polski, &angielski, &niemiecki, &czeski,
                                                 &francuski};

// The Info box is reset on its own, so its three captions come from the same tables as the
// full window's to keep both paths in agreement.
constexpr std::array<NapisyNotki, 5> notki{{
    {polski.groupBox3, polski.checkBox13, polski.label2},
    {angielski.groupBox3, angielski.checkBox13, angielski.label2},
    {niemiecki.groupBox3, niemiecki.checkBox13, niemiecki.label2},
    {czeski.groupBox3, czeski.checkBox13, czeski.label2},
    {francuski.groupBox3, francuski.checkBox13, francuski.label2},
}};

} // namespace

// Gives a null pointer for a code without a table, so the caller has to test the result before
// reading a caption: 4 gives the French table, 5 to 255 give null.
const NapisyOkna *napisy(std::uint8_t jezyk)
{
    // The code is unsigned, so this one comparison covers both ends of the range.
    return jezyk < okna.size() ? okna[jezyk] : nullptr;
}

// Follows the same rule as napisy: null for an unknown code, otherwise a shared constant that the
// caller does not own.
const NapisyNotki *napisyNotki(std::uint8_t jezyk)
{
    // notki holds its entries by value, unlike okna, hence the address taken here. Its bound is
    // its own, so a language added to okna alone would get window captions but null from this
    // function.
    return jezyk < notki.size() ? &notki[jezyk] : nullptr;
}
