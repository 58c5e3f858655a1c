// The interface languages: every caption of the window in each language, and the names the list
// shows.
#include "small_world.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The five languages in the order of the language choice's items.
enum Column { English, Polish, German, Czech, French };
const char *const columnNames[] = {"English", "Polish", "German", "Czech", "French"};

/** What each control must read, per language; a control is named as captionsOf() names it. */
struct Expected
{
    // The key under which captionsOf() stores the text. It is often the object name, but also a
    // made-up one such as "title", "tab 0", "RadioGroup1 item 3" or "status 5".
    const char *control;
    // UTF-8 bytes, decoded in mismatches(). The position is the Column value, so text[3] is the
    // Czech caption; a row in another order would be checked against the wrong language.
    const char *text[5]; // English, Polish, German, Czech, French
};

// Written out again here rather than taken from the window's tables, so that a slip in those
// tables shows.
const Expected expected[] = {
    {"title",
     {"Map of Halvenna version 3.52", "Mapa Halvenna wersja 3.52", "Map of Halvenna version 3.52",
      "Halvennská mapa verze 3.52", "Carte de Halvenna version 3.52"}},
    {"CheckBox1",
     {"Elven ruins", "Elfickie ruiny", "Elfen-Ruinen", "Elfí ruiny", "Ruines elfiques "}},
    {"CheckBox2", {"Cities", "Miasta", "Städte", "Města", "Villes "}},
    {"CheckBox3", {"Caves", "Jaskinie", "Höhlen", "Jeskyně", "Grottes"}},
    {"CheckBox4",
     {"Landmarks", "P. orientacyjne", "Grenzsteine", "Záchytné body", "Points de repères"}},
    {"CheckBox5", {"Forts", "Forty", "Festungsruinen", "Pevnosti", "Forts"}},
    {"CheckBox6", {"Camps", "Obozy", "Lager", "Kempy", "Campements"}},
    {"CheckBox7", {"Settlements", "Osiedla", "Siedlungen", "Sídla", "Habitations"}},
    {"CheckBox8", {"Mines", "Kopalnie", "Minen", "Doly", "Mines"}},
    {"CheckBox9", {"Inns", "Stajnie", "Tavernen", "Stáje", "Auberges"}},
    {"CheckBox10", {"Shrines", "Kaplice", "Daedra-Schreine", "Svatyně", "Sanct. daédriques"}},
    {"CheckBox11", {"Wayshrines", "Ołtarze", "Altares", "Oltáře", "Sanctuaires des neuf"}},
    {"CheckBox12", {"Custom", "Własne", "Eigene", "Vlastní", "Ajouts - mods"}},
    {"CheckBox16",
     {"Doomstones", "Kamienie Zagłady", "Steine", "kameny Osudu", "Pierres runiques"}},
    // The island's boxes read as their world twins, in French too.
    {"CheckBox17", {"Forts", "Forty", "Festungsruinen", "Pevnosti", "Forts"}},
    {"CheckBox18", {"Caves", "Jaskinie", "Höhlen", "Jeskyně", "Grottes"}},
    {"CheckBox19", {"Cities", "Miasta", "Städte", "Města", "Villes "}},
    {"CheckBox20", {"Camps", "Obozy", "Lager", "Kempy", "Campements"}},
    {"CheckBox21", {"Settlements", "Osiedla", "Siedlungen", "Sídla", "Habitations"}},
    {"CheckBox22",
     {"Landmarks", "P. orientacyjne", "Grenzsteine", "Záchytné body", "Points de repères"}},
    {"CheckBox23", {"Custom", "Własne", "Eigene", "Vlastní", "Ajouts - mods"}},
    {"CheckBox13",
     {"Location visited", "Lokacja odwiedzona", "Besuchter Ort", "Navštívená lokace",
      "Lieux découverts"}},
    {"CheckBox14", {"Visited", "Odwiedzone", "Besucht", "Navštívené", "Découverts"}},
    {"CheckBox15", {"Unvisited", "Nieodwiedzone", "Nicht besucht", "Nenavštívené", "Inexplorés"}},
    {"Label2", {"Note", "Notatka", "Notiz", "Poznámka", "Note"}},
    {"tab 0", {"World", "Świat", "Welt", "Svět", "Monde"}},
    {"tab 1", {"Cities", "Miasta", "Städte", "Města", "Villes"}},
    {"tab 2",
     {"Shivering Isles", "Shivering Isles", "Shivering Isles", "Shivering Isles",
      "Shivering Isles"}},
    {"tab 3", {"Options", "Opcje", "Optionen", "Volby", "Options"}},
    {"tab 4", {"Options II", "Opcje II", "Optionen II", "Volby II", "Options II"}},
    {"GroupBox1",
     {"Standard locations", "Lokacje standardowe", "Standart-Orte", "Standardní lokace",
      "Principaux lieux"}},
    {"GroupBox3",
     {"Location's Info", "Informacje o lokacji", "Ortsinformationen", "Info k lokaci",
      "Information sur le lieu"}},
    {"GroupBox4", {"Show", "Pokaż", "Anzeigen", "Zobrazit", "Montrer"}},
    {"GroupBox5",
     {"Edit / Delete", "Edycja / Usuwanie", "Ändern / Löschen", "Editace / Výmaz",
      "Editer / supprimer"}},
    {"GroupBox6", {"Search", "Wyszukiwanie", "Suchen", "Hledej", "Rechercher"}},
    {"Button2", {"Edit", "Edycja", "Ändern", "Editace", "Editer"}},
    {"Button3", {"Delete", "Usuwanie", "Löschen", "Výmaz", "Supprimer"}},
    {"Button4",
     {"Program's Info", "Informacje o programie", "Programm-Info", "Info o programu",
      "Informations sur le programme"}},
    {"RadioGroup1",
     {"Choose city", "Wybierz miasto", "Wähle Stadt", "Výběr města", "Sélectionnez une ville"}},
    {"RadioGroup1 item 0", {"Anvil", "Anvil", "Anvil", "Anvil", "Anvil"}},
    {"RadioGroup1 item 1", {"Bravil", "Bravil", "Bravil", "Bravil", "Bravil"}},
    {"RadioGroup1 item 2", {"Bruma", "Bruma", "Bruma", "Bruma", "Bruma"}},
    {"RadioGroup1 item 3", {"Chorrol", "Chorrol", "Chorrol", "Chorrol", "Chorrol"}},
    {"RadioGroup1 item 4", {"Cheydinhal", "Cheydinhal", "Cheydinhal", "Cheydinhal", "Cheydinhal"}},
    {"RadioGroup1 item 5", {"Leyawiin", "Leyawiin", "Leyawiin", "Leyawiin", "Leyawiin"}},
    {"RadioGroup1 item 6", {"Skingrad", "Skingrad", "Skingrad", "Skingrad", "Skingrad"}},
    {"RadioGroup1 item 7",
     {"Imperial City", "M. Cesarskie", "Kaiserstadt", "Imperial City", "Cité impériale"}},
    {"RadioGroup1 item 8",
     {"IC: Waterfront", "Nadbrzeże", "Hafenviertel", "IC: Nábřeží", "CI: Les quais"}},
    {"RadioGroup1 item 9", {"IC: Prison", "Więzienie", "Gefängnis", "IC: Vězení", "CI: La prison"}},
    {"RadioGroup1 item 10",
     {"IC: University", "Uniwersytet", "Universität", "IC: Univerzita", "CI: L'université Arcane"}},
    {"RadioGroup1 item 11", {"New Sheoth", "New Sheoth", "New Sheoth", "New Sheoth", "New Sheoth"}},
    {"RadioGroup2", {"Show by", "Pokaż wg", "Anzeige nach", "Zobrazit dle", "Montré par"}},
    {"RadioGroup2 item 0", {"Names", "Nazw", "Namen", "Názvů", "Noms"}},
    {"RadioGroup2 item 1", {"Notes", "Notatek", "Notizen", "Poznámek", "Notes"}},
    {"DodajLokacj1",
     {"Add location", "Dodaj lokację", "Ort hinzufügen", "Vložit poznámku", "Ajouter un lieu"}},
    // Texts that no language changes.
    {"GroupBox7",
     {"Location type", "Location type", "Location type", "Location type", "Location type"}},
    {"RadioGroup3",
     {"Choose language / Wybierz język", "Choose language / Wybierz język",
      "Choose language / Wybierz język", "Choose language / Wybierz język",
      "Choose language / Wybierz język"}},
    {"RadioGroup3 items",
     {"English|Polski|Deutsch|Česky|Français", "English|Polski|Deutsch|Česky|Français",
      "English|Polski|Deutsch|Česky|Français", "English|Polski|Deutsch|Česky|Français",
      "English|Polski|Deutsch|Česky|Français"}},
    {"status 5",
     {"Map of Halvenna v.3.52", "Map of Halvenna v.3.52", "Map of Halvenna v.3.52",
      "Map of Halvenna v.3.52", "Map of Halvenna v.3.52"}},
};

/** Every caption of the window, by the names of the table above. */
QMap<QString, QString> captionsOf(const TForm1 &f)
{
    // Only what is gathered here can be compared, and mismatches() walks the table and not this
    // map. A new caption therefore needs both an entry here and a row in the table.
    QMap<QString, QString> c;
    c["title"] = f.windowTitle();
    for (const char *box :
         {"CheckBox1",  "CheckBox2",  "CheckBox3",  "CheckBox4",  "CheckBox5",  "CheckBox6",
          "CheckBox7",  "CheckBox8",  "CheckBox9",  "CheckBox10", "CheckBox11", "CheckBox12",
          "CheckBox13", "CheckBox14", "CheckBox15", "CheckBox16", "CheckBox17", "CheckBox18",
          "CheckBox19", "CheckBox20", "CheckBox21", "CheckBox22", "CheckBox23"})
        c[box] = control<QCheckBox>(f, box)->text();
    c["Label2"] = control<QLabel>(f, "Label2")->text();
    auto *pages = control<QTabWidget>(f, "PageControl1");
    // Tabs are keyed by position, so a tab that has moved shows up as a wrong caption.
    for (int i = 0; i < pages->count(); ++i)
        c[QString("tab %1").arg(i)] = pages->tabText(i);
    // The radio groups are read as plain group boxes here, for their titles; their items follow in
    // a separate loop.
    for (const char *g : {"GroupBox1", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6",
                          "GroupBox7", "RadioGroup1", "RadioGroup2", "RadioGroup3"})
        c[g] = control<QGroupBox>(f, g)->title();
    for (const char *b : {"Button2", "Button3", "Button4"})
        c[b] = control<QPushButton>(f, b)->text();
    // Each button gets a key with its index, so the third city becomes "RadioGroup1 item 2".
    for (const char *g : {"RadioGroup1", "RadioGroup2"}) {
        auto *group = control<RadioGroup>(f, g);
        for (int i = 0; i < group->count(); ++i)
            c[QString("%1 item %2").arg(g).arg(i)] = group->button(i)->text();
    }
    QStringList languages;
    auto *choice = control<RadioGroup>(f, "RadioGroup3");
    for (int i = 0; i < choice->count(); ++i)
        languages << choice->button(i)->text();
    // The language names are joined into one text, so a single row of the table checks their
    // wording, order and number: five items give four bars.
    c["RadioGroup3 items"] = languages.join('|');
    // The menu entry is a QAction and not a widget, so it is looked up by name among the children
    // of its menu.
    c["DodajLokacj1"] =
        control<QMenu>(f, "PopupMenu1")->findChild<QAction *>("DodajLokacj1")->text();
    // Panels 0 to 4 show the five names of the location under the cursor; this one after them
    // holds a fixed text.
    c["status 5"] = control<PanelStatusBar>(f, "StatusBar1")->panelText(5);
    return c;
}

/** The controls whose caption differs from the table for a language, with what they read. */
QStringList mismatches(const TForm1 &f, Column language)
{
    // The differences are collected and not asserted one by one, so a single pass covers the whole
    // window; an empty result means that every row of the table matches.
    const QMap<QString, QString> c = captionsOf(f);
    QStringList wrong;
    for (const Expected &e : expected) {
        // Decoded explicitly, since the table holds accented letters as UTF-8.
        const QString want = QString::fromUtf8(e.text[language]);
        // A key that was never gathered gets a message of its own. Looking it up in the map would
        // give an empty string and look like an empty caption.
        if (!c.contains(e.control))
            wrong << QString("%1 missing").arg(e.control);
        else if (c[e.control] != want)
            wrong << QString("%1: \"%2\" instead of \"%3\"").arg(e.control, c[e.control], want);
    }
    return wrong;
}

} // namespace

class LanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void everyCaptionFollowsTheLanguageAndBack_data()
    {
        // The item is the position in the language choice and the code is what the model stores
        // for it. They are separate columns, so the test does not assume that the two numbers
        // agree.
        QTest::addColumn<int>("item");
        QTest::addColumn<std::uint8_t>("code");
        // The cast gives the value exactly the column's type, which the test library demands both
        // when the row is added and when it is fetched.
        QTest::newRow("English") << 0 << std::uint8_t(LangEnglish);
        QTest::newRow("Polish") << 1 << std::uint8_t(LangPolish);
        QTest::newRow("German") << 2 << std::uint8_t(LangGerman);
        QTest::newRow("Czech") << 3 << std::uint8_t(LangCzech);
        QTest::newRow("French") << 4 << std::uint8_t(LangFrench);
    }

    void everyCaptionFollowsTheLanguageAndBack()
    {
        QFETCH(int, item);
        QFETCH(std::uint8_t, code);
        Folder folder(smallWorld());
        auto f = openWindow();
        // The window opens in English. Checking it before anything is chosen keeps a wrong
        // starting caption from being blamed on the switching below.
        QCOMPARE(mismatches(*f, English), QStringList());
        // A city chosen and the list by notes: a switch keeps both.
        choose(*f, "RadioGroup1", 8);
        choose(*f, "RadioGroup2", 1);
        // Taken in English and with the list by notes, the same state that is reached again at the
        // end, where the two lists are compared.
        const QStringList listBefore = lines(*f);

        // From another language first, so that every row sees a real change.
        if (item == 0)
            choose(*f, "RadioGroup3", 1);
        // The English row arrives here from Polish, the other rows straight from the English the
        // window started in.
        choose(*f, "RadioGroup3", item);
        QCOMPARE(f->model().jezyk, code);
        // The cast works because Column lists the languages in the order of the choice's items:
        // item 3 becomes Czech and selects text[3] of every row.
        QCOMPARE(mismatches(*f, Column(item)), QStringList());
        // Changing the texts of a radio group's buttons must not lose the chosen one, neither in
        // the groups that get new captions nor in the language choice itself.
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->itemIndex(), 8);
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup2")->itemIndex(), 1);
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup3")->itemIndex(), item);

        choose(*f, "RadioGroup3", 0);
        QCOMPARE(f->model().jezyk, LangEnglish);
        QCOMPARE(mismatches(*f, English), QStringList());
        // The way back is checked like the way out: the captions, the chosen city and the list
        // must all be as they were before the first switch.
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->itemIndex(), 8);
        QCOMPARE(lines(*f), listBefore);
    }

    void switchingLanguageRelistsInThatLanguage()
    {
        std::vector<TLokacja> records = smallWorld();
        // Each name is changed in one slot only, so the list differs from the English one just
        // where the chosen language has its own name.
        records[Bravil].nazwa[SlotPolish].set("Brawil");
        // Split in two because the e and d after the escape are hex digits themselves and would
        // otherwise be taken into it.
        records[Bravil].nazwa[SlotCzech].set("\x8a"
                                             "ed\xe1");  // Windows-1250: "Šedá"
        records[Anvil].nazwa[SlotGerman].set("Amb\xdf"); // Windows-1252: "Ambß"
        // The first byte tells the code pages apart: \xb9 is ą in Windows-1250 but a superscript
        // one in Windows-1252. No split is needed, as neither l nor z is a hex digit.
        records[Anvil].notatka.set("\xb9l\xe9z");        // Windows-1250: "ąléz"
        Folder folder(records);
        auto f = openWindow();

        choose(*f, "RadioGroup3", 1);
        QCOMPARE(f->model().jezyk, LangPolish);
        // "anvil" has no Polish name of its own here and stands first, though its small a would
        // follow the capital B in a plain byte comparison.
        QCOMPARE(lines(*f), (QStringList{"anvil", "Brawil"}));

        choose(*f, "RadioGroup3", 3);
        QCOMPARE(lines(*f), (QStringList{"anvil", QString::fromUtf8("Šedá")}));

        // German names keep their Western letters under any language; notes keep theirs.
        choose(*f, "RadioGroup3", 2);
        QCOMPARE(lines(*f), (QStringList{QString::fromUtf8("Ambß"), "Bravil"}));
        // The list now shows notes and stays that way through the next language switch, so the
        // same note is read under German and again under English.
        choose(*f, "RadioGroup2", 1);
        // The note must be decoded as Windows-1250 even though German names use Windows-1252.
        // contains() is enough, as the other notes in the list do not matter here.
        QVERIFY(lines(*f).contains(QString::fromUtf8("ąléz")));

        choose(*f, "RadioGroup3", 0);
        QVERIFY(lines(*f).contains(QString::fromUtf8("ąléz")));
        choose(*f, "RadioGroup2", 0);
        // Back to names in English: neither the language switches nor the turn to notes and back
        // has altered what the list shows.
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil"}));
        // The ticked boxes stay as they were and the markers follow the rebuilt list.
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox2"});
        // The list was rebuilt several times above, so the markers on the map are checked against
        // the table once more at the end.
        QVERIFY(markersMatchTable(*f));
    }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
