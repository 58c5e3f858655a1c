// The category boxes, the visited filter, names or notes, and the search, driven as a player.
#include "swiat.h"

// Checks the list, the markers and the search of the main window by clicking and typing as a
// player would. Around each test init and cleanup build and drop a folder of records and a TForm1
// opened on it; two tests replace both to add a record of their own. The window itself holds the
// state under test: tabela is what the boxes admit, wyniki what the search finds in it,
// biezacaLista the one on show and wybrana the selected line. As a click flips a box, every
// expected list depends on the clicks before it.
class ListaOknoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Folder> folder;
    // Declared after folder, so it is destroyed first even where cleanup does not run, as members
    // go in reverse order.
    std::unique_ptr<TForm1> f;

    void pisz(const QString &tekst)
    {
        auto *edit = kontrolka<QLineEdit>(*f, "Edit2");
        // Brings up the page that holds the search field; without that the field could not take
        // the focus.
        kontrolka<QTabWidget>(*f, "PageControl1")->setCurrentIndex(4);
        edit->setFocus();
        edit->selectAll();
        if (tekst.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        // keyClicks takes ASCII only; other letters go one key event at a time.
        for (const QChar c : tekst) {
            // The field inserts the text the event carries, so the key code can stay unknown and a
            // letter such as "ж" needs no key of its own.
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), {});
        }
    }

private slots:
    void initTestCase() { przygotujAplikacje(); }
    void init()
    {
        // The folder comes first: otworz is given no argument and needs the records in place when
        // it runs.
        folder = std::make_unique<Folder>(malySwiat());
        f = otworz();
    }
    void cleanup()
    {
        f.reset();
        folder.reset();
    }

    void tickingAddsACategoryAndUntickingTakesItAway()
    {
        kliknij(*f, "CheckBox1");
        // The order ignores case, or the capital B would put "Bravil" ahead of "anvil".
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil", "Elf Ruin", "Old Ruin"}));
        QCOMPARE(widoczne(*f), (std::vector<int>{Bravil, Anvil, ElfRuin, OldRuin}));
        kliknij(*f, "CheckBox2");
        QCOMPARE(linie(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(widoczne(*f), (std::vector<int>{ElfRuin, OldRuin}));
        // The last one: the list empties and every marker hides.
        kliknij(*f, "CheckBox1");
        QVERIFY(linie(*f).isEmpty());
        // Checked besides the lines, so that a blank list box cannot hide entries left in the
        // vector.
        QVERIFY(f->tabela.empty());
        QVERIFY(widoczne(*f).empty());
        // A category without locations changes nothing but the order.
        kliknij(*f, "CheckBox11");
        QVERIFY(linie(*f).isEmpty());
        // Minus one means that no line is selected.
        QCOMPARE(f->wybrana, -1);
    }

    void theVisitedFilterAdmitsExactlyItsValues()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        // Neither 0 nor 1, so it passes only while both boxes are ticked: listed at the start,
        // gone once CheckBox14 or CheckBox15 stands alone.
        rekordy.push_back(rekord(900, 900, 4, "Odd Town", 7)); // a damaged visited byte
        // Window and folder from init go before the new ones are made. Assigning alone would build
        // the second folder while the first still existed, with a window open on it.
        f.reset();
        folder.reset();
        folder = std::make_unique<Folder>(rekordy);
        // Made before the window, since the error comes up while it opens.
        ZamykaczBledow bledy; // the damaged byte names no icon file
        f = otworz();
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil", "Odd Town"}));
        kliknij(*f, "CheckBox14"); // visited off: only unvisited
        QCOMPARE(linie(*f), QStringList{"Bravil"});
        QCOMPARE(widoczne(*f), std::vector<int>{Bravil});
        kliknij(*f, "CheckBox14"); // both again
        kliknij(*f, "CheckBox15"); // only visited
        QCOMPARE(linie(*f), QStringList{"anvil"});
        // Unticking the only ticked box ticks the other one and flips the list.
        kliknij(*f, "CheckBox14");
        QVERIFY(!kontrolka<QCheckBox>(*f, "CheckBox14")->isChecked());
        QVERIFY(kontrolka<QCheckBox>(*f, "CheckBox15")->isChecked());
        QCOMPARE(linie(*f), QStringList{"Bravil"});
        QCOMPARE(widoczne(*f), std::vector<int>{Bravil});
    }

    void notesModeListsNotesDescendingWithThePlaceholderLast()
    {
        kliknij(*f, "CheckBox1");
        wybierz(*f, "RadioGroup2", 1);
        // From high to low: "b", then "abc", then the placeholder, whose leading spaces rank below
        // any letter.
        QCOMPARE(linie(*f), (QStringList{"b", "abc", "     no comments", "     no comments"}));
        // The vector itself is reordered, not just the lines. The last two entries tie, so only
        // the first two are named.
        QCOMPARE(nazwy(f->tabela).mid(0, 2), (QStringList{"Elf Ruin", "Old Ruin"}));
        wybierz(*f, "RadioGroup2", 0);
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil", "Elf Ruin", "Old Ruin"}));
        QCOMPARE(widoczne(*f), (std::vector<int>{Bravil, Anvil, ElfRuin, OldRuin}));
    }

    void searchNarrowsTheListAndATickClearsIt()
    {
        kliknij(*f, "CheckBox1");
        kliknij(*f, "CheckBox3");
        pisz("RU");
        QCOMPARE(linie(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(nazwy(f->wyniki), (QStringList{"Elf Ruin", "Old Ruin"}));
        // Compares addresses: two vectors with equal contents would not pass.
        QCOMPARE(&f->biezacaLista(), &f->wyniki);
        // Markers and tabela are not the search's business.
        QCOMPARE(f->tabela.size(), std::size_t(5));
        QCOMPARE(widoczne(*f).size(), std::size_t(5));

        // The space is searched for as typed. It finds the three names made of two words, Cave
        // Deep among them, though the search before had dropped it.
        pisz(" ");
        QCOMPARE(linie(*f), (QStringList{"Cave Deep", "Elf Ruin", "Old Ruin"}));
        pisz("zzz");
        QVERIFY(linie(*f).isEmpty());
        pisz("");
        QCOMPARE(linie(*f).size(), 5);
        QVERIFY(f->wyniki.empty());
        QCOMPARE(&f->biezacaLista(), &f->tabela);

        // Only "anvil" contains "an" here, so the four lines after the click show that the search
        // text no longer filters.
        pisz("an");
        QCOMPARE(linie(*f), QStringList{"anvil"});
        kliknij(*f, "CheckBox3"); // unticking clears the search and lists the rest
        QVERIFY(kontrolka<QLineEdit>(*f, "Edit2")->text().isEmpty());
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil", "Elf Ruin", "Old Ruin"}));
        QVERIFY(f->wyniki.empty());
    }

    void searchInNotesModeMatchesThePlaceholder()
    {
        kliknij(*f, "CheckBox1");
        wybierz(*f, "RadioGroup2", 1);
        pisz("comm");
        QStringList bezNotatki = nazwy(f->wyniki);
        // Sorted because tied entries have no fixed order; capitals come first in this sort.
        bezNotatki.sort();
        QCOMPARE(bezNotatki, (QStringList{"Bravil", "anvil"}));
        pisz("B");
        QCOMPARE(linie(*f), (QStringList{"b", "abc"}));
        // A letter no line's code page holds matches nothing rather than something else.
        pisz(QString::fromUtf8("ж"));
        QVERIFY(linie(*f).isEmpty());
    }

    void markersFollowTheListThroughEveryChange()
    {
        const auto krok = [&](auto &&dzialanie) {
            // The check follows every action, so a marker left over from one step cannot be hidden
            // by the next. A failed QVERIFY leaves the lambda, not the test.
            dzialanie();
            QVERIFY(znacznikiZgodneZTabela(*f));
        };
        krok([&] { kliknij(*f, "CheckBox1"); });
        krok([&] { kliknij(*f, "CheckBox3"); });
        krok([&] { kliknij(*f, "CheckBox15"); });
        krok([&] { pisz("ruin"); });
        krok([&] { wybierz(*f, "RadioGroup2", 1); });
        krok([&] { kliknij(*f, "CheckBox15"); });
        krok([&] { kliknij(*f, "CheckBox2"); });
        krok([&] { kliknij(*f, "CheckBox17"); });
        krok([&] { kliknij(*f, "CheckBox18"); });
        krok([&] { kliknij(*f, "CheckBox17"); });
        krok([&] { kliknij(*f, "CheckBox10"); });
        QCOMPARE(linie(*f).size(), 0);
    }

    void storedTextsShowInTheirOwnCodePage()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        // Windows-1252 bytes in the English slot: "Café Straße".
        TLokacja l = rekord(900, 900, 4, "x");
        // Two literals, since the "e" is a hex digit and would be read as part of the escape
        // before it; the "d" in the note likewise.
        l.nazwa[SlotEnglish].set("Caf\xe9 Stra\xdf"
                                 "e");
        l.notatka.set("\xa3\xf3"
                      "d\x9f"); // Windows-1250: "Łódź"
        rekordy.push_back(l);
        f.reset();
        folder.reset();
        folder = std::make_unique<Folder>(rekordy);
        f = otworz();
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil", QString::fromUtf8("Café Straße")}));
        pisz(QString::fromUtf8("É S"));
        QCOMPARE(linie(*f), QStringList{QString::fromUtf8("Café Straße")});
        pisz("");
        wybierz(*f, "RadioGroup2", 1);
        // First because anvil and Bravil have no notes and fall to the placeholder at the end.
        QCOMPARE(linie(*f).first(), QString::fromUtf8("Łódź"));
        pisz(QString::fromUtf8("łó"));
        QCOMPARE(linie(*f), QStringList{QString::fromUtf8("Łódź")});
    }

    void codesOfOtherMapsAndOfNoMapAreNeverListed()
    {
        // CheckBox2 is missing on purpose: it starts ticked, and a click would take its two cities
        // away.
        for (const char *pole :
             {"CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7",
              "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox16"})
            kliknij(*f, pole);
        // Records with codes from other maps must not raise this count, though all these boxes are
        // ticked.
        QCOMPARE(linie(*f).size(), 5);
        for (const char *pole : {"CheckBox17", "CheckBox18", "CheckBox19", "CheckBox20",
                                 "CheckBox21", "CheckBox22", "CheckBox23"})
            kliknij(*f, pole);
        // Code 30 is New Sheoth's city map, not an island category; 40 belongs nowhere.
        QCOMPARE(linie(*f), (QStringList{"Isle Cave", "Isle Fort"}));
    }
};

QTEST_MAIN(ListaOknoTest)
#include "lista_okno_test.moc"
