// The text of the information dialog in its five languages, line by line as it is shown.
#include "info_texts.h"

#include <array>

namespace {

// Holds the five memo texts as UTF-8 literals and turns one into a finished string on request. The
// information dialog's constructor asks for each page in turn with infoText, which picks a text
// through the pages table and puts the two contact texts where %1 and %2 stand. Nothing is cached
// or shared beyond these constants, so the calls may come in any order. The pieces of a literal
// are joined by the compiler, so each line needs its own \n; the last has none, which leaves no
// empty line at the end of the memo.
const char *const english =
    "Interactive Map of Halvenna\n"
    "\n"
    "----------------------------------------------\n"
    "\n"
    "New features since previous versions\n"
    "\n"
    "- you can show location of choosen type or all locations\n"
    "- every location can be marked as 'visited' or 'unvisited' \n"
    "- icons of each type are different\n"
    "- you can add note up to 255 chars for every location\n"
    "- you can add new locations; also can edit and delete added locations\n"
    "- you can search location by name of location or note of lacation\n"
    "- information about location are storred in file\n"
    "- when hover mouse over icon of location the names of location in few languages will \n"
    "appear in the status bar at the bottom of the window\n"
    "\n"
    "\n"
    "All rights reserved.\n"
    "Copying, selling or linking this program on the web without the author's permission\n"
    "is forbidden.\n"
    "\n"
    "Contact:\n"
    "%1\n"
    "%2\n"
    "\n"
    "Copyright (c) 2006-2008 Quillon";

// The umlauts are stored as UTF-8, two bytes each, so this file must stay in that encoding for
// infoText to decode them. An item too long for one line is broken by hand, its second line
// starting without a dash, as with "hat ein eigenes Symbol".
const char *const german =
    "Interaktive Karte von Halvenna\n"
    "\n"
    "----------------------------------------------\n"
    "\n"
    "Neuerungen gegenüber früheren Versionen\n"
    "\n"
    "- Orte einer gewählten Art oder alle Orte lassen sich anzeigen\n"
    "- jeder Ort kann als 'besucht' oder 'nicht besucht' markiert werden, und jede Ortsart\n"
    "hat ein eigenes Symbol\n"
    "- zu jedem Ort kann eine Notiz mit bis zu 255 Zeichen gespeichert werden\n"
    "- eigene Orte können hinzugefügt werden; hinzugefügte Orte lassen sich ändern\n"
    "und löschen\n"
    "- Orte können nach ihrem Namen oder nach ihrer Notiz gesucht werden\n"
    "- alle Angaben zu den Orten werden in einer Datei gespeichert\n"
    "- fährt man mit der Maus über das Symbol eines Ortes, erscheinen seine Namen\n"
    "in mehreren Sprachen in der Statusleiste am unteren Fensterrand\n"
    "\n"
    "\n"
    "Alle Rechte vorbehalten.\n"
    "Kopieren, Verkaufen oder Verlinken im Internet ist ohne Erlaubnis des Autors\n"
    "nicht gestattet.\n"
    "\n"
    "Kontakt:\n"
    "%1\n"
    "%2\n"
    "\n"
    "Copyright (c) 2006-2008 Quillon, deutsche Übersetzung: Frostfalke";

// The longest legal part of the five: this text alone adds a line on names and trademarks. The
// texts need not match line for line, since infoText looks only for the place markers.
const char *const polish =
    "Interaktywna mapa Halvenna\n"
    "\n"
    "----------------------------------------------\n"
    "\n"
    "Nowości w porównaniu z poprzednimi wersjami\n"
    "\n"
    "- można pokazać lokacje wybranego rodzaju albo wszystkie lokacje\n"
    "- każdą lokację można oznaczyć jako 'odwiedzoną' lub 'nieodwiedzoną', a każdy rodzaj\n"
    "lokacji ma własną ikonę\n"
    "- do każdej lokacji można dopisać notatkę o długości do 255 znaków\n"
    "- można dodawać nowe lokacje, a dodane lokacje edytować i usuwać\n"
    "- lokacje można wyszukiwać po nazwie albo po treści notatki\n"
    "- informacje o lokacjach są zapisywane w pliku\n"
    "- po najechaniu myszą na ikonę lokacji jej nazwy w kilku językach pojawiają się\n"
    "na pasku stanu u dołu okna\n"
    "\n"
    "\n"
    "Wszelkie prawa zastrzeżone.\n"
    "Kopiowanie, sprzedaż oraz umieszczanie programu lub odnośników do niego w sieci\n"
    "bez zgody autora są zabronione.\n"
    "Wszystkie nazwy i znaki towarowe należą do ich prawnych właścicieli.\n"
    "\n"
    "Kontakt:\n"
    "%1\n"
    "%2\n"
    "\n"
    "Copyright (c) 2006-2008 Quillon";

// Unlike the other four, this text gives the data file's name, location.map, so a change of that
// name has to be made here too. The limit of 255 characters for a note stands in all five.
const char *const czech =
    "Interaktivní mapa Halvenny\n"
    "\n"
    "----------------------------------------------\n"
    "\n"
    "Novinky oproti předchozím verzím\n"
    "\n"
    "- lze zobrazit lokace zvoleného typu nebo všechny lokace\n"
    "- každou lokaci lze označit jako 'navštívenou' nebo 'nenavštívenou'\n"
    "- každý typ lokace má vlastní ikonu\n"
    "- ke každé lokaci lze připsat poznámku dlouhou až 255 znaků\n"
    "- lze přidávat nové lokace; přidané lokace lze upravovat a mazat\n"
    "- lokace lze vyhledávat podle názvu nebo podle poznámky\n"
    "- informace o lokacích se ukládají do souboru location.map\n"
    "- když najedete myší na ikonu lokace, objeví se ve stavovém řádku dole v okně\n"
    "její názvy v několika jazycích\n"
    "\n"
    "\n"
    "Všechna práva vyhrazena.\n"
    "Kopírování, prodej nebo odkazování na program na webu bez svolení autora\n"
    "je zakázáno.\n"
    "\n"
    "Kontakt:\n"
    "%1\n"
    "%2\n"
    "\n"
    "Copyright (c) 2006-2008 Quillon, český překlad: Vrána";

// The apostrophes need no escaping inside double quotes. As in the other texts, %1 and %2 must
// both be present, or an address would be missing from the memo.
const char *const french =
    "Carte interactive de Halvenna\n"
    "\n"
    "----------------------------------------------\n"
    "\n"
    "Nouveautés depuis les versions précédentes\n"
    "\n"
    "- vous pouvez afficher les lieux d'un type choisi ou tous les lieux\n"
    "- chaque lieu peut être marqué comme 'découvert' ou 'inexploré'\n"
    "- chaque type a sa propre icône, et vous pouvez ajouter à chaque lieu une note\n"
    "de 255 caractères au plus\n"
    "- vous pouvez ajouter de nouveaux lieux, puis modifier et supprimer les lieux ajoutés\n"
    "- vous pouvez rechercher un lieu par son nom ou par sa note\n"
    "- les informations sur les lieux sont enregistrées dans un fichier\n"
    "- quand la souris passe sur l'icône d'un lieu, ses noms en plusieurs langues\n"
    "apparaissent dans la barre d'état en bas de la fenêtre\n"
    "\n"
    "\n"
    "Tous droits réservés.\n"
    "Toute copie, vente ou mise en lien sur le web sans l'autorisation de l'auteur\n"
    "est interdite.\n"
    "\n"
    "Contact :\n"
    "%1\n"
    "%2\n"
    "\n"
    "Copyright (c) 2006-2008 Quillon, traduction française : Lumerot";

// In the order of the dialog's pages.
const std::array<const char *, 5> pages{english, german, polish, czech, french};

} // namespace

// The dialog's constructor uses one counter for both the memo and this page number, so its memo
// list, its pageOf table and the pages array must keep the same order. Language code 0, for
// instance, gives pageOf[0] = 2, and pages[2] is the Polish text.
QString infoText(int page, const QString &contact, const QString &secondContact)
{
    // Indexing a std::array with [] checks nothing, so this test has to come first. A page of -1
    // would become a huge index in the cast to size_t; 5 would be one past the end, as the valid
    // pages are 0 to 4.
    if (page < 0 || page >= int(pages.size()))
        return {};
    // Both addresses go in with a single arg call, which fills the markers in one pass. With two
    // chained calls, a "%2" inside the first address would itself be replaced by the second.
    return QString::fromUtf8(pages[std::size_t(page)]).arg(contact, secondContact);
}
