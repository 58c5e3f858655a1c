/*
 * Supplies the window's texts in five languages from constant tables, picked by a language code: 0
 * Polish, 1 English, 2 German, 3 Czech, 4 French. Four lookup functions turn the code into a
 * table: windowCaptions() and infoBoxCaptions() give null for a code past the end, while
 * fileMessages() and accessibleTexts() fall back to English. The tables do not change at run time,
 * so the lookups need no order of calls and no lock, and what they return stays valid for the
 * whole run. Markers such as %1 come back unfilled. A new language needs an entry at the same
 * index in four arrays.
 */
#include "captions.h"

#include "config.h"

namespace {

// The category captions run in the order of Category::kind: Elven ruins, landmarks, shrines,
// forts, cities, camps, settlements, mines, caves, inns, the user's own, wayshrines, doomstones.
constexpr WindowCaptions polish{
    .title = "Mapa Halvenna wersja " HALVENNA_VERSION,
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
    .undo = "Cofnij",
    .undoAdd = "Cofnij dodanie „%1”",
    .undoDelete = "Cofnij usunięcie „%1”",
    .undoEdit = "Cofnij edycję „%1”",
    .undoNote = "Cofnij notatkę „%1”",
    .undoVisited = "Cofnij odwiedzenie „%1”",
    .redo = "Ponów",
    .redoAdd = "Ponów dodanie „%1”",
    .redoDelete = "Ponów usunięcie „%1”",
    .redoEdit = "Ponów edycję „%1”",
    .redoNote = "Ponów notatkę „%1”",
    .redoVisited = "Ponów odwiedzenie „%1”",
    .zoomIn = "Powiększ",
    .zoomOut = "Pomniejsz",
    .zoomLevel = "Powiększenie",
};

// Language code 1, as the second pointer in byLanguage. List entries are matched by position
// across the five tables: categories[4] is "Cities" here and "Miasta" in Polish, cities[7] is
// "Imperial City" and "M. Cesarskie", so an entry must be translated in its place and not moved in
// one table alone. Designated initialisers have to follow the order in which WindowCaptions
// declares its members, and a list that is one entry short can still compile with an empty last
// element. HALVENNA_VERSION is joined to the title by the compiler, which works only while the
// macro expands to a string literal.
constexpr WindowCaptions english{
    .title = "Map of Halvenna version " HALVENNA_VERSION,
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
    .undo = "Undo",
    .undoAdd = "Undo add of “%1”",
    .undoDelete = "Undo delete of “%1”",
    .undoEdit = "Undo edit of “%1”",
    .undoNote = "Undo note of “%1”",
    .undoVisited = "Undo visited flag of “%1”",
    .redo = "Redo",
    .redoAdd = "Redo add of “%1”",
    .redoDelete = "Redo delete of “%1”",
    .redoEdit = "Redo edit of “%1”",
    .redoNote = "Redo note of “%1”",
    .redoVisited = "Redo visited flag of “%1”",
    .zoomIn = "Zoom in",
    .zoomOut = "Zoom out",
    .zoomLevel = "Zoom level",
};

// Language code 2. The longer undo and redo captions carry the marker %1 inside quotation marks:
// with Anvil in its place, undoAdd reads: Rückgängig: Hinzufügen von „Anvil“. The bare undo and
// redo captions have no marker to fill. The closing mark here is the same character that opens a
// quotation in the English table, so a caption copied from there needs its marks changed as well.
// None of these marks is the plain double quote that would end the C++ literal. They and the
// umlauts lie outside ASCII, so the file must stay in the encoding the compiler expects.
constexpr WindowCaptions german{
    .title = "Map of Halvenna version " HALVENNA_VERSION,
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
    .undo = "Rückgängig",
    .undoAdd = "Rückgängig: Hinzufügen von „%1“",
    .undoDelete = "Rückgängig: Löschen von „%1“",
    .undoEdit = "Rückgängig: Bearbeiten von „%1“",
    .undoNote = "Rückgängig: Notiz von „%1“",
    .undoVisited = "Rückgängig: Besucht-Markierung von „%1“",
    .redo = "Wiederherstellen",
    .redoAdd = "Wiederherstellen: Hinzufügen von „%1“",
    .redoDelete = "Wiederherstellen: Löschen von „%1“",
    .redoEdit = "Wiederherstellen: Bearbeiten von „%1“",
    .redoNote = "Wiederherstellen: Notiz von „%1“",
    .redoVisited = "Wiederherstellen: Besucht-Markierung von „%1“",
    .zoomIn = "Vergrößern",
    .zoomOut = "Verkleinern",
    .zoomLevel = "Zoomstufe",
};

// Language code 3. Some words are repeated as separate literals: groupBox5, "Editace / Výmaz",
// joins the texts of button2 and button3, and "Města" stands both in categories[4] and in tabs[1].
// Nothing ties these together, so a change of wording has to be made in each place. groupBox3,
// checkBox13 and label2 are different: infoBoxes reads them from this table during compilation, so
// an edit here reaches the Info box too, and the table has to be defined above that array. In
// cities, entries 8 to 10 begin with "IC:", short for the "Imperial City" of entry 7, as in
// English.
constexpr WindowCaptions czech{
    .title = "Halvennská mapa verze " HALVENNA_VERSION,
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
    .undo = "Zpět",
    .undoAdd = "Zpět: přidání „%1“",
    .undoDelete = "Zpět: smazání „%1“",
    .undoEdit = "Zpět: úprava „%1“",
    .undoNote = "Zpět: poznámka „%1“",
    .undoVisited = "Zpět: navštíveno „%1“",
    .redo = "Znovu",
    .redoAdd = "Znovu: přidání „%1“",
    .redoDelete = "Znovu: smazání „%1“",
    .redoEdit = "Znovu: úprava „%1“",
    .redoNote = "Znovu: poznámka „%1“",
    .redoVisited = "Znovu: navštíveno „%1“",
    .zoomIn = "Přiblížit",
    .zoomOut = "Oddálit",
    .zoomLevel = "Úroveň přiblížení",
};

// The trailing blanks of "Ruines elfiques " and "Villes " are kept as the captions have always
// read; the Cities page tab has none.
constexpr WindowCaptions french{
    .title = "Carte de Halvenna version " HALVENNA_VERSION,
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
    .undo = "Annuler",
    .undoAdd = "Annuler l’ajout de « %1 »",
    .undoDelete = "Annuler la suppression de « %1 »",
    .undoEdit = "Annuler la modification de « %1 »",
    .undoNote = "Annuler la note de « %1 »",
    .undoVisited = "Annuler la visite de « %1 »",
    .redo = "Rétablir",
    .redoAdd = "Rétablir l’ajout de « %1 »",
    .redoDelete = "Rétablir la suppression de « %1 »",
    .redoEdit = "Rétablir la modification de « %1 »",
    .redoNote = "Rétablir la note de « %1 »",
    .redoVisited = "Rétablir la visite de « %1 »",
    .zoomIn = "Zoom avant",
    .zoomOut = "Zoom arrière",
    .zoomLevel = "Niveau de zoom",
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

// Gives the full set of window captions for a language code, or null when there is no table for
// it. Unlike fileMessages() it does not substitute English, so a caller has to test the result
// before reading a member. byLanguage holds pointers to the five named tables and the function
// passes one on without copying: it must not be deleted, and two calls with the same code give the
// same address. After a change of language the old pointer still shows the old texts, so the
// caller has to ask again with the new code. Code 3, for instance, yields the Czech table.
const WindowCaptions *windowCaptions(std::uint8_t jezyk)
{
    // The comparison comes first because operator[] of std::array is not required to check its
    // index. jezyk is unsigned, so there is no negative case to test: 0 to 4 pass, and 5 to 255
    // give null. A -1 converted to this type arrives as 255 and is turned away as well. The bound
    // is read from the array and follows it when a language is added. The array's size is written
    // out as 5, though: raised to 6 without a sixth entry, it would hold a null pointer at index
    // 5, which passes the check and still tells the caller there is no table.
    return jezyk < byLanguage.size() ? byLanguage[jezyk] : nullptr;
}

// Gives the three captions of the Info box alone, with the same null result as windowCaptions()
// for an unknown code. Both arrays have five entries, so a code finds a table through both
// functions or through neither; a language added to one has to be added to the other to keep that.
// The members of each entry are filled by position, in the order box title, visited check box,
// note label, so they depend on the order in which InfoBoxCaptions declares its fields. Code 2
// yields "Ortsinformationen", "Besuchter Ort" and "Notiz", the same words as in the German window
// table.
const InfoBoxCaptions *infoBoxCaptions(std::uint8_t jezyk)
{
    // infoBoxes stores the structures themselves, where byLanguage stores pointers, hence the
    // address-of. The element has static storage, so the address outlasts the call and the caller
    // has nothing to release. The conditional evaluates just one branch, so for a code such as 200
    // no element is touched. The bound is this array's own size, not that of byLanguage: should
    // the two ever differ in length, each lookup still keeps within its own array. A size raised
    // without a new entry would not show up as null here, as it does in windowCaptions(), but as a
    // pointer to blank captions.
    return jezyk < infoBoxes.size() ? &infoBoxes[jezyk] : nullptr;
}

namespace {

// By language code: Polish, English, German, Czech, French.
constexpr std::array<FileMessages, 5> fileTexts = {{
    {"Nie można zapisać pliku location.map w tym folderze (%2):\n%1\n\n"
     "Możesz przeglądać mapę i zmieniać notatki, odwiedzone miejsca i własne lokacje, ale zmiany "
     "nie zostaną zachowane. Aby je zachować, zamknij program, nadaj swojemu użytkownikowi prawo "
     "zapisu do tego folderu i do pliku location.map (albo uruchom program z własnego folderu) i "
     "uruchom go ponownie.",
     "Plik location.map kończy się bajtami (%1), które nie tworzą całego rekordu lokacji: plik "
     "został ucięty lub uszkodzony. Mapa pokazuje całe lokacje (%2).\n\n"
     "Plik w pierwotnej postaci zachowano jako\n%3\n"
     "a następny zapis zapisze location.map bez tych bajtów.",
     "Plik location.map kończy się bajtami (%1), które nie tworzą całego rekordu lokacji. Mapa "
     "pokazuje całe lokacje (%2).\n\n"
     "Nie udało się zrobić kopii pliku obok niego (%3), więc location.map nie zostanie zapisany, "
     "dopóki kopia nie powstanie.",
     "Nie udało się zapisać pliku location.map (%1).\n\n"
     "Jeśli zamkniesz teraz okno, te zmiany przepadną:\n%2\n\n"
     "%3",
     "Zostaw okno otwarte", "Zamknij bez zapisu", "• notatka: %1", "• odwiedzenie: %1",
     "• nowa lokacja: %1", "• zmienione nazwy: %1", "• usunięta lokacja: %1",
     "• przywrócona lokacja: %1",
     "• i inne zmiany (%1)", "• wszystkie lokacje mapy (%1): pliku location.map już nie ma",
     "Zmiany nie są zapisywane: pliku location.map nie wczytano w całości, więc w tym "
     "uruchomieniu nie jest on zapisywany.",
     "Zmiany nie są zapisywane: nie można zapisać pliku location.map (%1).",
     "Pliku location.map nie wczytano w całości przy starcie programu, więc w tym uruchomieniu "
     "nie jest on zapisywany.\n\n"
     "Jeśli zamkniesz teraz okno, przepadną te zmiany (%1):\n%2",
     "Plik location.map został zastąpiony lub zmieniony przez inny program, gdy to okno było "
     "otwarte. Tamtą wersję zachowano jako\n%1\n\n"
     "Wczytaj drugą wersję: okno ją pokaże, a lokacje z tego okna zostaną zachowane obok jako "
     "kopia.\n"
     "Zachowaj moje: lokacje z tego okna zostaną zapisane jako location.map, a druga wersja "
     "zostanie w kopii powyżej.",
     "Wczytaj drugą wersję", "Zachowaj moje",
     "Nie udało się wczytać drugiej wersji (%1). Okno zachowuje swoje lokacje.",
     "Nie udało się zachować lokacji z tego okna jako kopii (%1), więc druga wersja nie została "
     "wczytana.",
     "Zostaw okno otwarte, aby spróbować ponownie później, np. po nadaniu prawa zapisu do "
     "folderu.",
     "Zostaw okno otwarte, aby spróbować ponownie później, np. po nadaniu prawa zapisu do pliku "
     "location.map.",
     "Zostaw okno otwarte, aby spróbować ponownie później."},
    {"location.map cannot be saved in this folder (%2):\n%1\n\n"
     "You can look around and change notes, visited flags and your own locations, but the "
     "changes will not be kept. To keep them, close the program, make this folder and "
     "location.map writable for your user (or start the program from a folder of your own), and "
     "start it again.",
     "location.map ends in %1 bytes that do not make a whole location record: the file was cut "
     "short or damaged. The map shows the %2 whole locations.\n\n"
     "The file as it was is kept as\n%3\n"
     "and the next save writes location.map without those bytes.",
     "location.map ends in %1 bytes that do not make a whole location record. The map shows the "
     "%2 whole locations.\n\n"
     "No copy of the file could be made beside it (%3), so location.map will not be saved until "
     "a copy can be made.",
     "location.map could not be saved (%1).\n\n"
     "If you close the window now, these changes will be lost:\n%2\n\n"
     "%3",
     "Keep the window open", "Close without saving", "• note: %1", "• visited flag: %1",
     "• new location: %1", "• changed names: %1", "• deleted location: %1",
     "• restored location: %1",
     "• and %1 more changes", "• all %1 locations of the map: location.map is gone",
     "Changes are not saved: location.map could not be read whole, so this run does not "
     "write it.",
     "Changes are not saved: location.map cannot be written (%1).",
     "location.map could not be read whole when the program started, so this run does not "
     "write it.\n\n"
     "If you close the window now, these changes will be lost (%1):\n%2",
     "location.map was replaced or changed by another program while this window was open. "
     "That version is kept as\n%1\n\n"
     "Load the other version: the window shows it, and this window's locations are kept beside "
     "it as a copy.\n"
     "Keep mine: this window's locations are saved as location.map, and the other version stays "
     "in the copy above.",
     "Load the other version", "Keep mine",
     "The other version could not be read (%1). The window keeps its locations.",
     "This window's locations could not be kept as a copy (%1), so the other version was not "
     "loaded.",
     "Keep the window open to try again later, for example after making the folder writable.",
     "Keep the window open to try again later, for example after making location.map writable.",
     "Keep the window open to try again later."},
    {"location.map kann in diesem Ordner nicht gespeichert werden (%2):\n%1\n\n"
     "Sie können die Karte ansehen und Notizen, Besucht-Markierungen und eigene Orte ändern, aber "
     "die Änderungen werden nicht behalten. Um sie zu behalten, schließen Sie das Programm, "
     "machen Sie diesen Ordner und location.map für Ihren Benutzer beschreibbar (oder starten "
     "Sie das Programm aus einem eigenen Ordner) und starten Sie es erneut.",
     "location.map endet mit %1 Bytes, die keinen ganzen Ortseintrag bilden: Die Datei wurde "
     "abgeschnitten oder beschädigt. Die Karte zeigt die %2 ganzen Orte.\n\n"
     "Die Datei im ursprünglichen Zustand wurde gesichert als\n%3\n"
     "und beim nächsten Speichern wird location.map ohne diese Bytes geschrieben.",
     "location.map endet mit %1 Bytes, die keinen ganzen Ortseintrag bilden. Die Karte zeigt die "
     "%2 ganzen Orte.\n\n"
     "Neben der Datei konnte keine Kopie angelegt werden (%3), daher wird location.map erst "
     "gespeichert, wenn eine Kopie möglich ist.",
     "location.map konnte nicht gespeichert werden (%1).\n\n"
     "Wenn Sie das Fenster jetzt schließen, gehen diese Änderungen verloren:\n%2\n\n"
     "%3",
     "Fenster offen lassen", "Ohne Speichern schließen", "• Notiz: %1", "• besucht: %1",
     "• neuer Ort: %1", "• geänderte Namen: %1", "• gelöschter Ort: %1",
     "• wiederhergestellter Ort: %1", "• und %1 weitere",
     "• alle %1 Orte der Karte: location.map fehlt",
     "Änderungen werden nicht gespeichert: location.map konnte nicht vollständig gelesen "
     "werden und wird in dieser Sitzung nicht geschrieben.",
     "Änderungen werden nicht gespeichert: location.map kann nicht geschrieben werden (%1).",
     "location.map konnte beim Start nicht vollständig gelesen werden und wird in dieser "
     "Sitzung nicht geschrieben.\n\n"
     "Wenn Sie das Fenster jetzt schließen, gehen diese Änderungen verloren (%1):\n%2",
     "location.map wurde von einem anderen Programm ersetzt oder geändert, während dieses "
     "Fenster offen war. Diese Fassung ist gesichert als\n%1\n\n"
     "Andere Fassung laden: Das Fenster zeigt sie, und die Orte dieses Fensters werden daneben "
     "als Kopie gesichert.\n"
     "Meine behalten: Die Orte dieses Fensters werden als location.map gespeichert, die andere "
     "Fassung bleibt in der Kopie oben.",
     "Andere Fassung laden", "Meine behalten",
     "Die andere Fassung konnte nicht gelesen werden (%1). Das Fenster behält seine Orte.",
     "Die Orte dieses Fensters konnten nicht als Kopie gesichert werden (%1), daher wurde die "
     "andere Fassung nicht geladen.",
     "Lassen Sie das Fenster offen, um es später erneut zu versuchen, etwa sobald der Ordner "
     "beschreibbar ist.",
     "Lassen Sie das Fenster offen, um es später erneut zu versuchen, etwa sobald location.map "
     "beschreibbar ist.",
     "Lassen Sie das Fenster offen, um es später erneut zu versuchen."},
    {"Soubor location.map nelze v této složce uložit (%2):\n%1\n\n"
     "Mapu si můžete prohlížet a měnit poznámky, navštívená místa i vlastní lokace, ale změny se "
     "neuloží. Chcete-li je zachovat, zavřete program, povolte svému uživateli zápis do této "
     "složky a do souboru location.map (nebo spusťte program z vlastní složky) a spusťte jej "
     "znovu.",
     "Soubor location.map končí bajty (%1), které netvoří celý záznam lokace: soubor byl zkrácen "
     "nebo poškozen. Mapa ukazuje celé lokace (%2).\n\n"
     "Soubor v původní podobě je uschován jako\n%3\n"
     "a při příštím uložení se location.map zapíše bez těchto bajtů.",
     "Soubor location.map končí bajty (%1), které netvoří celý záznam lokace. Mapa ukazuje celé "
     "lokace (%2).\n\n"
     "Vedle souboru se nepodařilo vytvořit kopii (%3), proto se location.map neuloží, dokud kopii "
     "nebude možné vytvořit.",
     "Soubor location.map se nepodařilo uložit (%1).\n\n"
     "Pokud nyní okno zavřete, tyto změny se ztratí:\n%2\n\n"
     "%3",
     "Nechat okno otevřené", "Zavřít bez uložení", "• poznámka: %1", "• navštíveno: %1",
     "• nová lokace: %1", "• změněné názvy: %1", "• smazaná lokace: %1",
     "• obnovená lokace: %1",
     "• a další změny (%1)", "• všechny lokace mapy (%1): soubor location.map chybí",
     "Změny se neukládají: soubor location.map se nepodařilo načíst celý, proto se při tomto "
     "spuštění nezapisuje.",
     "Změny se neukládají: soubor location.map nelze zapsat (%1).",
     "Soubor location.map se při spuštění nepodařilo načíst celý, proto se při tomto spuštění "
     "nezapisuje.\n\n"
     "Pokud nyní okno zavřete, ztratí se tyto změny (%1):\n%2",
     "Soubor location.map nahradil nebo změnil jiný program, zatímco bylo toto okno otevřené. "
     "Tato verze je uschována jako\n%1\n\n"
     "Načíst druhou verzi: okno ji zobrazí a lokace z tohoto okna se uschovají vedle jako "
     "kopie.\n"
     "Ponechat moje: lokace z tohoto okna se uloží jako location.map a druhá verze zůstane "
     "v kopii výše.",
     "Načíst druhou verzi", "Ponechat moje",
     "Druhou verzi se nepodařilo načíst (%1). Okno si ponechává své lokace.",
     "Lokace z tohoto okna se nepodařilo uschovat jako kopii (%1), proto se druhá verze "
     "nenačetla.",
     "Nechte okno otevřené a zkuste to později znovu, například až bude složka zapisovatelná.",
     "Nechte okno otevřené a zkuste to později znovu, například až bude soubor location.map "
     "zapisovatelný.",
     "Nechte okno otevřené a zkuste to později znovu."},
    {"location.map ne peut pas être enregistré dans ce dossier (%2) :\n%1\n\n"
     "Vous pouvez parcourir la carte et modifier les notes, les lieux visités et vos propres "
     "lieux, mais les modifications ne seront pas conservées. Pour les conserver, fermez le "
     "programme, rendez ce dossier et location.map accessibles en écriture à votre utilisateur "
     "(ou lancez le programme depuis un dossier à vous), puis relancez-le.",
     "location.map se termine par %1 octets qui ne forment pas un lieu complet : le fichier a été "
     "tronqué ou endommagé. La carte montre les %2 lieux complets.\n\n"
     "Le fichier tel qu'il était est conservé sous\n%3\n"
     "et le prochain enregistrement écrira location.map sans ces octets.",
     "location.map se termine par %1 octets qui ne forment pas un lieu complet. La carte montre "
     "les %2 lieux complets.\n\n"
     "Aucune copie du fichier n'a pu être faite à côté de lui (%3) : location.map ne sera pas "
     "enregistré tant qu'une copie ne sera pas possible.",
     "location.map n'a pas pu être enregistré (%1).\n\n"
     "Si vous fermez la fenêtre maintenant, ces modifications seront perdues :\n%2\n\n"
     "%3",
     "Garder la fenêtre ouverte", "Fermer sans enregistrer", "• note : %1", "• visité : %1",
     "• nouveau lieu : %1", "• noms modifiés : %1", "• lieu supprimé : %1",
     "• lieu restauré : %1",
     "• et %1 autres modifications", "• les %1 lieux de la carte : location.map a disparu",
     "Les modifications ne sont pas enregistrées : location.map n'a pas pu être lu en entier "
     "et n'est pas écrit pendant cette session.",
     "Les modifications ne sont pas enregistrées : location.map ne peut pas être écrit (%1).",
     "location.map n'a pas pu être lu en entier au démarrage : il n'est pas écrit pendant "
     "cette session.\n\n"
     "Si vous fermez la fenêtre maintenant, ces modifications seront perdues (%1) :\n%2",
     "location.map a été remplacé ou modifié par un autre programme pendant que cette fenêtre "
     "était ouverte. Cette version est conservée sous\n%1\n\n"
     "Charger l'autre version : la fenêtre l'affiche, et les lieux de cette fenêtre sont "
     "conservés à côté comme copie.\n"
     "Garder les miens : les lieux de cette fenêtre sont enregistrés dans location.map, et "
     "l'autre version reste dans la copie ci-dessus.",
     "Charger l'autre version", "Garder les miens",
     "L'autre version n'a pas pu être lue (%1). La fenêtre garde ses lieux.",
     "Les lieux de cette fenêtre n'ont pas pu être conservés comme copie (%1) : l'autre version "
     "n'a pas été chargée.",
     "Gardez la fenêtre ouverte pour réessayer plus tard, par exemple une fois le dossier "
     "accessible en écriture.",
     "Gardez la fenêtre ouverte pour réessayer plus tard, par exemple une fois location.map "
     "accessible en écriture.",
     "Gardez la fenêtre ouverte pour réessayer plus tard."},
}};

} // namespace

// Gives the texts about reading and saving location.map. The result is a reference, so there is no
// null to test for: an unknown code gets the English texts. Markers are told apart by number, not
// by their place in the sentence: the first message shows %2, in brackets, before %1. A
// translation may move a marker but must keep its number. Polish and Czech put the byte and
// location counts in brackets, as in "bajtami (%1)", so the noun need not agree with the number,
// while English writes "%1 bytes". The bullet lines take one marker each.
const FileMessages &fileMessages(std::uint8_t jezyk)
{
    // Index 1 is English, so the order of the languages in fileTexts decides the fallback: code 4
    // gives French, code 5 is replaced by 1. Each language lists its texts without field names, so
    // they must keep the order in which FileMessages declares them. Neighbouring literals with no
    // comma between them are joined into one text. A comma lost between two texts would therefore
    // merge them and move each later text one field up, and could still compile with the last
    // field empty. Where a sentence is split over lines, the blank must be inside one of the
    // pieces, for the compiler adds none.
    return fileTexts[jezyk < fileTexts.size() ? jezyk : 1];
}

namespace {

// By language code: Polish, English, German, Czech, French.
constexpr std::array<AccessibleTexts, 5> accessibleByLanguage = {{
    {"Mapa", "Strzałki i klawisze Page przewijają mapę; wskaż znacznik, by usłyszeć nazwy miejsca.",
     "Minimapa",
     "Cała mapa z ramką widocznej części; strzałki przesuwają widok, Enter przenosi do środka "
     "minimapy.",
     "Lokacje", "Miejsca pokazane na mapie; wybierz jedno, by do niego przejść.",
     "Nazwy wskazanego miejsca", "Notatka", "Szukaj", "Kategorie i opcje", "Wskazane: %1", "Wybrane: %1"},
    {"Map", "Arrow and Page keys scroll the map; point at a marker to hear the place's names.",
     "Minimap",
     "The whole map with a frame round the part in view; arrow keys move the view, Enter goes to "
     "the middle of the minimap.",
     "Locations", "The places shown on the map; choose one to go to it.",
     "Names of the place pointed at", "Note", "Search", "Categories and options", "Pointed at: %1", "Chosen: %1"},
    {"Karte", "Pfeil- und Bildtasten verschieben die Karte; zeigen Sie auf eine Markierung, um die "
              "Namen des Ortes zu hören.",
     "Übersichtskarte",
     "Die ganze Karte mit einem Rahmen um den sichtbaren Teil; Pfeiltasten verschieben die "
     "Ansicht, Enter springt zur Mitte der Übersichtskarte.",
     "Orte", "Die auf der Karte gezeigten Orte; wählen Sie einen, um dorthin zu gehen.",
     "Namen des Ortes unter dem Zeiger", "Notiz", "Suchen", "Kategorien und Optionen", "Zeiger auf: %1", "Gewählt: %1"},
    {"Mapa", "Šipky a klávesy Page posouvají mapu; ukažte na značku a uslyšíte názvy místa.",
     "Minimapa",
     "Celá mapa s rámečkem viditelné části; šipky posouvají pohled, Enter skočí do středu "
     "minimapy.",
     "Lokace", "Místa zobrazená na mapě; vyberte jedno a přejdete na něj.",
     "Názvy místa pod ukazatelem", "Poznámka", "Hledat", "Kategorie a volby", "Ukázáno: %1", "Vybráno: %1"},
    {"Carte", "Les flèches et les touches Page font défiler la carte ; pointez un repère pour "
              "entendre les noms du lieu.",
     "Mini-carte",
     "Toute la carte avec un cadre autour de la partie visible ; les flèches déplacent la vue, "
     "Entrée va au centre de la mini-carte.",
     "Lieux", "Les lieux affichés sur la carte ; choisissez-en un pour y aller.",
     "Noms du lieu pointé", "Note", "Rechercher", "Catégories et options", "Pointé : %1", "Choisi : %1"},
}};

} // namespace

// Gives the accessible names and descriptions. The first six texts are three pairs of a short name
// and a sentence, for the map, the minimap and the list of locations. The next four are names
// alone, and the last two, such as "Pointed at: %1", hold a marker. The sentences name keys
// (arrows, Page, Enter), so a change in what those keys do has to be reworded in five languages.
// These texts are separate from the window captions and may differ from them: Polish has "Szukaj"
// here but "Wyszukiwanie" in groupBox6. An unknown code gets the English set, as in
// fileMessages().
const AccessibleTexts &accessibleTexts(std::uint8_t jezyk)
{
    // The bound is this array's own length: code 2 gives the set that begins with "Karte", while
    // code 9 becomes 1 and gives the one that begins with "Map". English must therefore stay
    // second in this table too. Polish and Czech both begin with "Mapa", so the first text does
    // not show which of them was picked; the fifth does, "Lokacje" against "Lokace". The reference
    // leads into the constant table, so it stays valid but does not follow a later change of
    // language: the texts have to be fetched again with the new code and any markers filled anew.
    return accessibleByLanguage[jezyk < accessibleByLanguage.size() ? jezyk : 1];
}
