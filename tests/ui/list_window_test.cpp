// The category boxes, the visited filter, names or notes, and the search, driven as a player.
#include "small_world.h"

// Plays a user at the main window: it clicks boxes, switches radio groups and types searches, then
// compares the lines of the list, the markers on the map and the vectors of the model. Before each
// test init opens a new window on the records of smallWorld; a test that needs other records calls
// start again with its own vector. The boxes decide what tabela holds, the search picks wyniki out
// of it, and currentList tells which of the two is on show. Clicks toggle, so the starting state
// counts: CheckBox2, CheckBox14 and CheckBox15 begin ticked. QObject has to stay the first base,
// as moc demands.
class ListWindowTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    void write(const QString &text)
    {
        auto *edit = control<QLineEdit>(*f, "Edit2");
        // The page with the search field has to be current first, since a hidden widget takes no
        // key focus.
        control<QTabWidget>(*f, "PageControl1")->setCurrentIndex(4);
        edit->setFocus();
        // With the old text selected the first key replaces it, so the field ends up holding just
        // the new text. An empty text has no such key, hence the Backspace.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        // keyClicks takes ASCII only; other letters go one key event at a time.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), {});
        }
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { start(smallWorld()); }
    void cleanup()
    {
        // The window goes before the folder it was opened on.
        f.reset();
        folder.reset();
    }

    void tickingAddsACategoryAndUntickingTakesItAway()
    {
        click(*f, "CheckBox1");
        // Names sort without regard to case: by character code "Bravil" would come before "anvil".
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil", "Elf Ruin", "Old Ruin"}));
        // Markers are compared in an order of their own, Bravil before Anvil, not in the order of
        // the lines.
        QCOMPARE(shownMarkers(*f), (std::vector<int>{Bravil, Anvil, ElfRuin, OldRuin}));
        click(*f, "CheckBox2");
        QCOMPARE(lines(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(shownMarkers(*f), (std::vector<int>{ElfRuin, OldRuin}));
        // The last one: the list empties and every marker hides.
        click(*f, "CheckBox1");
        QVERIFY(lines(*f).isEmpty());
        QVERIFY(f->model().tabela.empty());
        QVERIFY(shownMarkers(*f).empty());
        // A category without locations adds nothing to a list that has entries.
        click(*f, "CheckBox1");
        click(*f, "CheckBox11");
        QCOMPARE(lines(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(shownMarkers(*f), (std::vector<int>{ElfRuin, OldRuin}));
        QCOMPARE(f->model().wybrana, -1);
    }

    void theVisitedFilterAdmitsExactlyItsValues()
    {
        std::vector<TLokacja> records = smallWorld();
        // With both boxes ticked the 7 is listed; with either one alone it is not, since that
        // filter admits 0 or 1 exactly.
        records.push_back(record(900, 900, 4, "Odd Town", 7)); // a damaged visited byte
        // Has to exist before start, because the missing icon is reported while the window opens.
        ErrorBoxCloser errors; // the damaged byte names no icon file
        start(records);
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil", "Odd Town"}));
        click(*f, "CheckBox14"); // visited off: only unvisited
        QCOMPARE(lines(*f), QStringList{"Bravil"});
        QCOMPARE(shownMarkers(*f), std::vector<int>{Bravil});
        click(*f, "CheckBox14"); // both again
        click(*f, "CheckBox15"); // only visited
        QCOMPARE(lines(*f), QStringList{"anvil"});
        // Unticking the only ticked box ticks the other one and flips the list.
        click(*f, "CheckBox14");
        QVERIFY(!control<QCheckBox>(*f, "CheckBox14")->isChecked());
        QVERIFY(control<QCheckBox>(*f, "CheckBox15")->isChecked());
        QCOMPARE(lines(*f), QStringList{"Bravil"});
        QCOMPARE(shownMarkers(*f), std::vector<int>{Bravil});
    }

    void notesModeListsNotesDescendingWithThePlaceholderLast()
    {
        click(*f, "CheckBox1");
        choose(*f, "RadioGroup2", 1);
        // Descending order puts "b" above "abc", and the placeholder last because it begins with
        // spaces, which sort below letters.
        QCOMPARE(lines(*f), (QStringList{"b", "abc", "     no comments", "     no comments"}));
        // Only the first two names are compared: the other two entries share the placeholder, so
        // their order is not pinned down.
        QCOMPARE(names(*f, f->model().tabela).mid(0, 2), (QStringList{"Elf Ruin", "Old Ruin"}));
        choose(*f, "RadioGroup2", 0);
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil", "Elf Ruin", "Old Ruin"}));
        QCOMPARE(shownMarkers(*f), (std::vector<int>{Bravil, Anvil, ElfRuin, OldRuin}));
    }

    void searchNarrowsTheListAndAnyBoxChangeClearsIt()
    {
        click(*f, "CheckBox1");
        click(*f, "CheckBox3");
        // Matches inside a name and in either case: "RU" finds the "Ru" of "Ruin".
        write("RU");
        QCOMPARE(lines(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(names(*f, f->model().wyniki), (QStringList{"Elf Ruin", "Old Ruin"}));
        // Addresses are compared, not contents, to prove which vector the window reads from.
        QCOMPARE(&f->currentList(), &f->model().wyniki);
        // Markers and tabela are not the search's business.
        QCOMPARE(f->model().tabela.size(), std::size_t(5));
        QCOMPARE(shownMarkers(*f).size(), std::size_t(5));

        // A lone space is a real search text and is not trimmed. Cave Deep, absent from the
        // results for "RU", comes back, so a search starts from tabela and not from the results
        // before it.
        write(" ");
        QCOMPARE(lines(*f), (QStringList{"Cave Deep", "Elf Ruin", "Old Ruin"}));
        write("zzz");
        QVERIFY(lines(*f).isEmpty());
        write("");
        QCOMPARE(lines(*f).size(), 5);
        // An empty wyniki has two meanings: after "zzz" nothing matched and the list is blank,
        // while here there is no search and tabela shows.
        QVERIFY(f->model().wyniki.empty());
        QCOMPARE(&f->currentList(), &f->model().tabela);

        write("an");
        QCOMPARE(lines(*f), QStringList{"anvil"});
        click(*f, "CheckBox3"); // unticking clears the search and lists the rest
        QVERIFY(control<QLineEdit>(*f, "Edit2")->text().isEmpty());
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil", "Elf Ruin", "Old Ruin"}));
        QVERIFY(f->model().wyniki.empty());

        write("old");
        QCOMPARE(lines(*f), QStringList{"Old Ruin"});
        click(*f, "CheckBox3"); // and so does ticking
        QVERIFY(control<QLineEdit>(*f, "Edit2")->text().isEmpty());
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil", "Cave Deep", "Elf Ruin", "Old Ruin"}));
        QCOMPARE(&f->currentList(), &f->model().tabela);
    }

    void searchInNotesModeMatchesThePlaceholder()
    {
        click(*f, "CheckBox1");
        choose(*f, "RadioGroup2", 1);
        write("comm");
        QStringList withoutNote = names(*f, f->model().wyniki);
        // The two entries tie on the placeholder, so they are sorted before comparing; this sort
        // minds case and puts "Bravil" first.
        withoutNote.sort();
        QCOMPARE(withoutNote, (QStringList{"Bravil", "anvil"}));
        write("B");
        QCOMPARE(lines(*f), (QStringList{"b", "abc"}));
        // A letter no line's code page holds matches nothing rather than something else.
        write(QString::fromUtf8("ж"));
        QVERIFY(lines(*f).isEmpty());
    }

    void markersFollowTheListThroughEveryChange()
    {
        // On a mismatch QVERIFY returns from the lambda only: the test is marked as failed, but
        // the later strides still run.
        const auto stride = [&](auto &&action) {
            action();
            QVERIFY(markersMatchTable(*f));
        };
        stride([&] { click(*f, "CheckBox1"); });
        stride([&] { click(*f, "CheckBox3"); });
        stride([&] { click(*f, "CheckBox15"); });
        stride([&] { write("ruin"); });
        stride([&] { choose(*f, "RadioGroup2", 1); });
        stride([&] { click(*f, "CheckBox15"); });
        stride([&] { click(*f, "CheckBox2"); });
        stride([&] { click(*f, "CheckBox17"); });
        stride([&] { click(*f, "CheckBox18"); });
        stride([&] { click(*f, "CheckBox17"); });
        stride([&] { click(*f, "CheckBox10"); });
        // CheckBox1 and CheckBox3 were ticked before the island boxes, yet their entries do not
        // come back with CheckBox10.
        QCOMPARE(lines(*f).size(), 0);
    }

    void storedTextsShowInTheirOwnCodePage()
    {
        std::vector<TLokacja> records = smallWorld();
        // Windows-1252 bytes in the English slot: "Café Straße".
        TLokacja l = record(900, 900, 4, "x");
        // The literal is split because a hex escape swallows every hex digit after it: "\xdfe"
        // would be one escape, not ß and e. The "d" of the note below is set apart for the same
        // reason.
        l.nazwa[SlotEnglish].set("Caf\xe9 Stra\xdf"
                                 "e");
        l.notatka.set("\xa3\xf3"
                      "d\x9f"); // Windows-1250: "Łódź"
        records.push_back(l);
        start(records);
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil", QString::fromUtf8("Café Straße")}));
        // Case is ignored beyond ASCII too, and the match may span the space: "É S" finds the "é
        // S" in the middle.
        write(QString::fromUtf8("É S"));
        QCOMPARE(lines(*f), QStringList{QString::fromUtf8("Café Straße")});
        write("");
        choose(*f, "RadioGroup2", 1);
        QCOMPARE(lines(*f).first(), QString::fromUtf8("Łódź"));
        write(QString::fromUtf8("łó"));
        QCOMPARE(lines(*f), QStringList{QString::fromUtf8("Łódź")});
    }

    void codesOfOtherMapsAndOfNoMapAreNeverListed()
    {
        // CheckBox2 is left out since it is ticked already and a click would untick it. Five lines
        // remain, the same five that CheckBox1, 2 and 3 give.
        for (const char *field :
             {"CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7",
              "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox16"})
            click(*f, field);
        QCOMPARE(lines(*f).size(), 5);
        // The island boxes take the place of the mainland ones: the five lines go and only island
        // entries stay.
        for (const char *field : {"CheckBox17", "CheckBox18", "CheckBox19", "CheckBox20",
                                  "CheckBox21", "CheckBox22", "CheckBox23"})
            click(*f, field);
        // Code 30 is New Sheoth's city map, not an island category; 40 belongs nowhere.
        QCOMPARE(lines(*f), (QStringList{"Isle Cave", "Isle Fort"}));
    }
};

QTEST_MAIN(ListWindowTest)
#include "list_window_test.moc"
