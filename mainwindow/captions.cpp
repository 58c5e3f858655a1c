/*
 * Holds the window's captions in five languages as compile-time tables and hands out the one that
 * belongs to a language code. Each language fills one WindowCaptions; byLanguage points to these
 * in code order, and infoBoxes takes three captions of each in the same order. The two lookup
 * functions index these arrays, so both must list the languages alike. Nothing here changes at run
 * time, so calls need no order and share no mutable state.
 */
#include "captions.h"

namespace {

// The category captions run in the order of Category::kind: Elven ruins, landmarks, shrines,
// forts, cities, camps, settlements, mines, caves, inns, the user's own, wayshrines, doomstones.
constexpr WindowCaptions polish{
    .title = "Mapa Halvenna wersja 3.52",
    .categories = {"Elfickie ruiny", "P. orientacyjne", "Kaplice", "Forty", "Miasta", "Obozy",
                   "Osiedla", "Kopalnie", "Jaskinie", "Stajnie", "Własne", "Ołtarze",
                   "Kamienie Zagłady"},
    .checkBox13 = "Lokacja odwiedzona",
    .checkBox14 = "Odwiedzone",
    .checkBox15 = "Nieodwiedzone",
    .label2 = "Notatka",
    .tabs = {"Świat", "Miasta", "Shivering Isles", "Opcje", "Opcje II"},
    .groupBox1 = "Lokacje standardowe",
    .groupBox3 = "Informacje o lokacji",
    .groupBox4 = "Pokaż",
    .groupBox5 = "Edycja / Usuwanie",
    .groupBox6 = "Wyszukiwanie",
    .button2 = "Edycja",
    .button3 = "Usuwanie",
    .button4 = "Informacje o programie",
    .radioGroup1 = "Wybierz miasto",
    .cities = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "M. Cesarskie", "Nadbrzeże", "Więzienie", "Uniwersytet"},
    .radioGroup2 = "Pokaż wg",
    .showBy = {"Nazw", "Notatek"},
    .dodajLokacj1 = "Dodaj lokację",
};

// The lists are matched by position, so a translation must keep the order used here. In showBy the
// names come first and the notes second, because followOptions takes item 1 of RadioGroup2 as
// ByNote and any other index as ByName. The cities likewise follow cities(), which czyscliste
// indexes with the row chosen in RadioGroup1: row 7, "Imperial City" here, is "M. Cesarskie" in
// the Polish table.
constexpr WindowCaptions english{
    .title = "Map of Halvenna version 3.52",
    .categories = {"Elven ruins", "Landmarks", "Shrines", "Forts", "Cities", "Camps", "Settlements",
                   "Mines", "Caves", "Inns", "Custom", "Wayshrines", "Doomstones"},
    .checkBox13 = "Location visited",
    .checkBox14 = "Visited",
    .checkBox15 = "Unvisited",
    .label2 = "Note",
    .tabs = {"World", "Cities", "Shivering Isles", "Options", "Options II"},
    .groupBox1 = "Standard locations",
    .groupBox3 = "Location's Info",
    .groupBox4 = "Show",
    .groupBox5 = "Edit / Delete",
    .groupBox6 = "Search",
    .button2 = "Edit",
    .button3 = "Delete",
    .button4 = "Program's Info",
    .radioGroup1 = "Choose city",
    .cities = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Imperial City", "IC: Waterfront", "IC: Prison", "IC: University"},
    .radioGroup2 = "Show by",
    .showBy = {"Names", "Notes"},
    .dodajLokacj1 = "Add location",
};

// Designated initializers have to follow the member order of WindowCaptions, and a member left out
// takes its default without an error, so a new caption needs a line in every table. The umlauts
// stand in ordinary narrow literals: their bytes depend on the compiler's execution character set,
// and code that turns them into text must decode that same encoding.
constexpr WindowCaptions german{
    .title = "Map of Halvenna version 3.52",
    .categories = {"Elfen-Ruinen", "Grenzsteine", "Daedra-Schreine", "Festungsruinen", "Städte",
                   "Lager", "Siedlungen", "Minen", "Höhlen", "Tavernen", "Eigene", "Altares",
                   "Steine"},
    .checkBox13 = "Besuchter Ort",
    .checkBox14 = "Besucht",
    .checkBox15 = "Nicht besucht",
    .label2 = "Notiz",
    .tabs = {"Welt", "Städte", "Shivering Isles", "Optionen", "Optionen II"},
    .groupBox1 = "Standart-Orte",
    .groupBox3 = "Ortsinformationen",
    .groupBox4 = "Anzeigen",
    .groupBox5 = "Ändern / Löschen",
    .groupBox6 = "Suchen",
    .button2 = "Ändern",
    .button3 = "Löschen",
    .button4 = "Programm-Info",
    .radioGroup1 = "Wähle Stadt",
    .cities = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Kaiserstadt", "Hafenviertel", "Gefängnis", "Universität"},
    .radioGroup2 = "Anzeige nach",
    .showBy = {"Namen", "Notizen"},
    .dodajLokacj1 = "Ort hinzufügen",
};

// The table must stay constexpr like its siblings, as infoBoxes reads groupBox3, checkBox13 and
// label2 from it while compiling. A new wording for one of those three therefore reaches both
// lookups after a rebuild.
constexpr WindowCaptions czech{
    .title = "Halvennská mapa verze 3.52",
    .categories = {"Elfí ruiny", "Záchytné body", "Svatyně", "Pevnosti", "Města", "Kempy", "Sídla",
                   "Doly", "Jeskyně", "Stáje", "Vlastní", "Oltáře", "kameny Osudu"},
    .checkBox13 = "Navštívená lokace",
    .checkBox14 = "Navštívené",
    .checkBox15 = "Nenavštívené",
    .label2 = "Poznámka",
    .tabs = {"Svět", "Města", "Shivering Isles", "Volby", "Volby II"},
    .groupBox1 = "Standardní lokace",
    .groupBox3 = "Info k lokaci",
    .groupBox4 = "Zobrazit",
    .groupBox5 = "Editace / Výmaz",
    .groupBox6 = "Hledej",
    .button2 = "Editace",
    .button3 = "Výmaz",
    .button4 = "Info o programu",
    .radioGroup1 = "Výběr města",
    .cities = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Imperial City", "IC: Nábřeží", "IC: Vězení", "IC: Univerzita"},
    .radioGroup2 = "Zobrazit dle",
    .showBy = {"Názvů", "Poznámek"},
    .dodajLokacj1 = "Vložit poznámku",
};

// The trailing blanks of "Ruines elfiques " and "Villes " are kept as the captions have always
// read; the Cities page tab has none.
constexpr WindowCaptions french{
    .title = "Carte de Halvenna version 3.52",
    .categories = {"Ruines elfiques ", "Points de repères", "Sanct. daédriques", "Forts", "Villes ",
                   "Campements", "Habitations", "Mines", "Grottes", "Auberges", "Ajouts - mods",
                   "Sanctuaires des neuf", "Pierres runiques"},
    .checkBox13 = "Lieux découverts",
    .checkBox14 = "Découverts",
    .checkBox15 = "Inexplorés",
    .label2 = "Note",
    .tabs = {"Monde", "Villes", "Shivering Isles", "Options", "Options II"},
    .groupBox1 = "Principaux lieux",
    .groupBox3 = "Information sur le lieu",
    .groupBox4 = "Montrer",
    .groupBox5 = "Editer / supprimer",
    .groupBox6 = "Rechercher",
    .button2 = "Editer",
    .button3 = "Supprimer",
    .button4 = "Informations sur le programme",
    .radioGroup1 = "Sélectionnez une ville",
    .cities = {"Anvil", "Bravil", "Bruma", "Chorrol", "Cheydinhal", "Leyawiin", "Skingrad",
               "Cité impériale", "CI: Les quais", "CI: La prison", "CI: L'université Arcane"},
    .radioGroup2 = "Montré par",
    .showBy = {"Noms", "Notes"},
    .dodajLokacj1 = "Ajouter un lieu",
};

// Indexed by the language code.
constexpr std::array<const WindowCaptions *, 5> byLanguage{&polish, &english, &german, &czech,
                                                           &french};

// The Info box is reset on its own, so its three captions come from the same tables as the
// full window's to keep both paths in agreement.
constexpr std::array<InfoBoxCaptions, 5> infoBoxes{{
    {polish.groupBox3, polish.checkBox13, polish.label2},
    {english.groupBox3, english.checkBox13, english.label2},
    {german.groupBox3, german.checkBox13, german.label2},
    {czech.groupBox3, czech.checkBox13, czech.label2},
    {french.groupBox3, french.checkBox13, french.label2},
}};

} // namespace

// Maps a language code to its full table: 0 Polish, 1 English, 2 German, 3 Czech, 4 French. A code
// from 5 up gives nullptr, so callers must check before reading. The table has static storage, so
// the caller never frees it and may keep the pointer.
const WindowCaptions *windowCaptions(std::uint8_t jezyk)
{
    // The code is unsigned, so the upper bound is the only check needed; 4 still gives the French
    // table, 5 gives nullptr.
    return jezyk < byLanguage.size() ? byLanguage[jezyk] : nullptr;
}

// Takes the same codes as windowCaptions and gives nullptr for the same ones, since both arrays
// hold five entries.
const InfoBoxCaptions *infoBoxCaptions(std::uint8_t jezyk)
{
    // The entries are held by value here, unlike the pointers in byLanguage, hence the address of
    // the element; it stays valid for the whole run.
    return jezyk < infoBoxes.size() ? &infoBoxes[jezyk] : nullptr;
}
