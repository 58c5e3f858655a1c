// The Info box: the note and the visited flag, stored at once in memory and in location.map.
#include "pointing.h"
#include "small_world.h"

#include "pictures.h"
#include "text_encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>

#include <cerrno>

// Edits the note and the visited box of a selected entry and checks that the change reaches each
// place that holds it: the records in lokacje, the entry in the list on show, the marker in
// znaczniki and the records read back from the folder. Tests start the window themselves, because
// some change the records first, and an entry has to be selected before anything typed is stored.
// The later tests break things on purpose, with missing icons and a rename that fails, to show
// that memory keeps the value and the error is told.
class NoteTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    QLineEdit *note() { return control<QLineEdit>(*f, "Edit1"); }
    // Looked up anew at each call, as is the note field, so it fits the window of the running
    // test; start has to come first.
    QCheckBox *visited() { return control<QCheckBox>(*f, "CheckBox13"); }
    // Reads the expected picture straight from the folder, so a marker is compared with what the
    // file holds at that moment.
    QImage icon(const char *name) { return pictures::readIcon(folder->path(name), nullptr); }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { restoreFileOps(); }
    void cleanup()
    {
        // A test may end, by a failed check or by its last step, with a rename2 that fails still
        // in place; no later save may go through it.
        restoreFileOps();
        f.reset();
        folder.reset();
    }

    void everyKeystrokeIsStoredAndWritten()
    {
        start(smallWorld());
        click(*f, "CheckBox1"); // Elf Ruin "b", Old Ruin "abc"
        selectLine(*f, "Elf Ruin");
        QCOMPARE(note()->text(), "b");
        typeInto(note(), QString::fromUtf8("ą"));
        // One character, one byte: the note is kept in Windows-1250, not in UTF-8, where ą takes
        // two.
        QCOMPARE(noteOf(f->model().lokacje[ElfRuin]), QByteArray("b\xb9")); // ą in Windows-1250
        // wybrana is a position in the list, while ElfRuin is a position in lokacje; both have to
        // lead to the new note.
        QCOMPARE(noteOf(*f->model().entry(f->model().tabela, f->model().wybrana)),
                 QByteArray("b\xb9"));
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), QByteArray("b\xb9"));
        // The entry stays highlighted through the rewrite of the list.
        QCOMPARE(control<ListBox>(*f, "ListBox1")->currentRow(), f->model().wybrana);
        QCOMPARE(lines(*f)[f->model().wybrana], "Elf Ruin");
        // Listed by notes, the line shows the new note at once.
        choose(*f, "RadioGroup2", 1);
        QVERIFY(lines(*f).contains(QString::fromUtf8("bą")));
    }

    void aNoteOfExactly255CharactersIsStoredWhole_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("254") << 254 << 254;
        QTest::newRow("255") << 255 << 255;
        // The 256th character has index 255, an "f", and is refused; the stored text ends with the
        // "e" of index 254.
        QTest::newRow("256, the last refused") << 256 << 255;
    }
    void aNoteOfExactly255CharactersIsStoredWhole()
    {
        QFETCH(int, typed);
        QFETCH(int, stored);
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        // The record comes with the note "b", which would otherwise use up one of the 255 places.
        eraseAll(note());
        QString text;
        for (int i = 0; i < typed; ++i)
            text += QChar(u"abcdefghij"[i % 10]);
        QTest::keyClicks(note(), text);
        QCOMPARE(note()->text().size(), stored);
        // The text is plain ASCII, so Latin-1 gives the same bytes as the code page of the notes.
        QCOMPARE(noteOf(f->model().lokacje[ElfRuin]), text.left(stored).toLatin1());
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), text.left(stored).toLatin1());
    }

    void onlyLettersOfWindows1250AreTaken_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Polish and Czech letters")
            << QString::fromUtf8("żółw čáp") << QString::fromUtf8("bżółw čáp");
        QTest::newRow("a Cyrillic letter left out") << QString::fromUtf8("abc ж") << "babc ";
        // Windows-1252 has a byte for œ, Windows-1250 has none, so only "uvre" is added to the
        // "b".
        QTest::newRow("a letter of Windows-1252 only left out")
            << QString::fromUtf8("œuvre") << "buvre";
        // An emoji is two QChars, a surrogate pair; both have to go, or half a character would
        // stay in the note.
        QTest::newRow("an emoji left out whole")
            << QString::fromUtf8("hü😀t") << QString::fromUtf8("bhüt");
        QTest::newRow("nothing the page holds") << QString::fromUtf8("😀ж") << "b";
    }
    void onlyLettersOfWindows1250AreTaken()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        QApplication::clipboard()->setText(pasted);
        note()->setFocus();
        // Puts the caret behind the "b" with nothing selected, so the paste appends; hence each
        // kept text starts with "b".
        note()->end(false);
        note()->paste();
        QCOMPARE(note()->text(), kept);
        // The result is dereferenced at once, so a new row needs a kept text that the code page
        // can hold in full.
        const std::string bytes = *encoding::encode(kept, true);
        QCOMPARE(noteOf(f->model().lokacje[ElfRuin]), QByteArray::fromStdString(bytes));
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), QByteArray::fromStdString(bytes));
    }

    void aKeyRedrawsTheLineOfItsEntry()
    {
        // Listed by notes, a key changes what its line reads: that line is drawn again where it
        // stands, and the list, however long, is not made and laid out anew.
        start(smallWorld());
        click(*f, "CheckBox1");
        choose(*f, "RadioGroup2", 1);
        auto *list = control<ListBox>(*f, "ListBox1");
        selectLine(*f, "b");
        const int row = f->model().wybrana;
        const int top = list->verticalScrollBar()->value();
        // The spies start after the entry is selected, so signals from filling the list are not
        // counted. A reset would mean that the whole list was made anew.
        QSignalSpy reset(list->model(), &QAbstractItemModel::modelReset);
        QSignalSpy redrawn(list->model(), &QAbstractItemModel::dataChanged);
        typeInto(note(), "x");
        QCOMPARE(reset.size(), 0);
        QCOMPARE(redrawn.size(), 1);
        // The first argument of dataChanged is the top left index of the changed range.
        QCOMPARE(redrawn.first().at(0).toModelIndex().row(), row);
        QCOMPARE(list->text(row), "bx");
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(list->verticalScrollBar()->value(), top);
    }

    void aNoteTypedDuringASearchOutlivesTheSearch()
    {
        start(smallWorld());
        click(*f, "CheckBox1");
        choose(*f, "RadioGroup2", 1); // listed by notes: "abc", "b"
        auto *search = control<QLineEdit>(*f, "Edit2");
        typeInto(search, "ab");
        QCOMPARE(lines(*f), QStringList{"abc"});
        // Row 0 of the results is Old Ruin, but row 0 of the full list is "b" of Elf Ruin. A note
        // stored by row in the wrong vector would land on the other record.
        selectEntry(*f, 0);
        typeInto(note(), "d");
        QCOMPARE(lines(*f), QStringList{"abcd"});
        QCOMPARE(noteOf(*f->model().entry(f->model().wyniki, 0)), "abcd");
        eraseAll(search);
        QVERIFY(lines(*f).contains("abcd"));
        // The row is looked up again, since leaving the search changes the position of the entry.
        const int row = int(lines(*f).indexOf("abcd"));
        selectEntry(*f, row);
        QCOMPARE(note()->text(), "abcd");
        QCOMPARE(noteOf(f->model().lokacje[OldRuin]), "abcd");
        QCOMPARE(noteOf(fileRecords(*folder)[OldRuin]), "abcd");
    }

    void theVisitedBoxSwapsTheMarkerAtOnce_data()
    {
        // entry is the row in the list, numer the index into lokacje and znaczniki; for the same
        // city they need not be equal.
        QTest::addColumn<int>("entry"); // in the list of cities: anvil (visited), Bravil
        QTest::addColumn<int>("numer");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("unticked");
        QTest::newRow("unvisited city") << 1 << int(Bravil) << "ikona-city-v.bmp"
                                        << "ikona-city-uv.bmp";
        QTest::newRow("visited city") << 0 << int(Anvil) << "ikona-city-v.bmp"
                                      << "ikona-city-uv.bmp";
    }
    void theVisitedBoxSwapsTheMarkerAtOnce()
    {
        QFETCH(int, entry);
        QFETCH(int, numer);
        QFETCH(QString, ticked);
        QFETCH(QString, unticked);
        start(smallWorld());
        selectEntry(*f, entry);
        // The first pass brings both rows to unticked: anvil takes a click, Bravil none, so for
        // Bravil it checks the state the window opened with. The next two passes click in both
        // cases.
        for (const bool state : {false, true, false}) {
            if (visited()->isChecked() != state)
                visited()->click();
            QCOMPARE(f->model().znaczniki[numer]->picture,
                     icon((state ? ticked : unticked).toLatin1().constData()));
            QVERIFY(f->model().znaczniki[numer]->visible);
            QCOMPARE(f->model().lokacje[numer].odwiedzona, state ? 1 : 0);
            QCOMPARE(f->model().entry(f->model().tabela, entry)->odwiedzona, state ? 1 : 0);
            QCOMPARE(fileRecords(*folder)[numer].odwiedzona, state ? 1 : 0);
        }
    }

    void aCityMapLocationChangesOnlyItsFlag()
    {
        start(smallWorld());
        choose(*f, "RadioGroup1", 9); // IC Prison
        selectEntry(*f, 0);
        QVERIFY(visited()->isChecked());
        visited()->click();
        QCOMPARE(f->model().lokacje[PrisonCell].odwiedzona, 0);
        QCOMPARE(fileRecords(*folder)[PrisonCell].odwiedzona, 0);
        // On a city map there are no markers, so the toggle has to store the flag without reaching
        // into znaczniki.
        QVERIFY(f->model().znaczniki.empty());
    }

    void withOnlyUnvisitedShownATickedEntryStaysUntilTheNextRebuild()
    {
        start(smallWorld());
        click(*f, "CheckBox14"); // leaves only "Nieodwiedzone"
        QCOMPARE(lines(*f), QStringList{"Bravil"});
        selectEntry(*f, 0);
        visited()->click();
        // The entry no longer fits the filter but keeps its line and its marker: a toggle stores
        // the flag and does not filter the list again.
        QCOMPARE(lines(*f), QStringList{"Bravil"});
        QVERIFY(f->model().znaczniki[Bravil]->visible);
        QCOMPARE(fileRecords(*folder)[Bravil].odwiedzona, 1);
    }

    void aFailedIconStillStoresTheFlag_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: the file is missing
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray()
                                 << "Cannot open file \"%1\". No such file or directory";
        QTest::newRow("no bitmap")
            << QByteArray("not a bitmap at all") << "Bitmap image is not valid";
    }
    void aFailedIconStillStoresTheFlag()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        // Anvil, the visited city, has no picture from the start.
        std::vector<TLokacja> records = smallWorld();
        // With both cities unvisited no marker needs ikona-city-v.bmp while the window opens;
        // ticking Bravil is what first asks for it.
        records[Anvil].odwiedzona = 0;
        start(records);
        // Made absolute because the expected message quotes the full path.
        const QString path = QFileInfo(folder->path("ikona-city-v.bmp")).absoluteFilePath();
        QFile::remove(path);
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        selectEntry(*f, 1); // Bravil, unvisited
        ErrorBoxCloser errors;
        visited()->click();
        // Retries while events run, as the box need not be up when click returns.
        QTRY_COMPARE(errors.texts.size(), 1);
        // Only the message for the missing file has a place for the path; arg on a text without
        // one would print a warning.
        QCOMPARE(errors.texts.first(), message.contains("%1") ? message.arg(path) : message);
        QVERIFY(visited()->isChecked());
        QCOMPARE(f->model().lokacje[Bravil].odwiedzona, 1);
        QCOMPARE(fileRecords(*folder)[Bravil].odwiedzona, 1);
        // The marker is left without a picture rather than with the old one, which would show the
        // city as unvisited.
        QVERIFY(f->model().znaczniki[Bravil]->picture.isNull());
        // Unticked, the other picture loads and the marker shows again.
        visited()->click();
        QCOMPARE(f->model().znaczniki[Bravil]->picture, icon("ikona-city-uv.bmp"));
        QCOMPARE(errors.texts.size(), 1);
    }

    void aChangedIconFileShowsAtTheNextToggle()
    {
        start(smallWorld());
        selectEntry(*f, 1); // Bravil
        // Ticking and unticking makes the window read ikona-city-v.bmp once, so the third click
        // shows whether a picture read earlier is used in place of the new file.
        visited()->click();
        visited()->click();
        // Replaced by another icon's bitmap: read again, since the file changed.
        QFile::remove(folder->path("ikona-city-v.bmp"));
        // QFile::copy does not overwrite, so the old file had to be removed first.
        QVERIFY(QFile::copy(folder->path("ikona-cave-v.bmp"), folder->path("ikona-city-v.bmp")));
        visited()->click();
        QCOMPARE(f->model().znaczniki[Bravil]->picture, icon("ikona-cave-v.bmp"));
    }

    void aFailedSaveIsReportedAndMemoryKeepsTheValue()
    {
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin"); // Elf Ruin "b"
        int tried = 0;
        // Behaves as the system call does on failure, with -1 returned and the reason in errno;
        // EACCES is what becomes "File access denied."
        const auto failRename = [&tried](const char *, const char *, unsigned) {
            ++tried;
            errno = EACCES;
            return -1;
        };
        fileOps().rename2 = failRename;
        ErrorBoxCloser errors;
        // A run of failing saves is told once: every change is still tried, those made while a
        // save runs in the one after it.
        typeInto(note(), "cc");
        visited()->click();
        waitForSaves();
        // Three changes were made, two keys and a click, but those made during a save share the
        // next one, so the exact count is open and only the lower bound is checked. Waiting first
        // lets the count settle.
        QVERIFY(tried >= 2);
        QTRY_COMPARE(errors.texts.size(), 1);
        QCOMPARE(errors.texts.first(), "File access denied.");
        QCOMPARE(errors.titles.first(), "Map of Halvenna [by Quillon]");
        QCOMPARE(noteOf(f->model().lokacje[ElfRuin]), "bcc");
        QCOMPARE(f->model().lokacje[ElfRuin].odwiedzona, 1);
        // The file is whole and old; the next save that works writes both.
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "b");
        restoreFileOps();
        // One key is enough to bring the file up to date: it gets "bccd" and the flag, so a save
        // writes all that memory holds and not just the latest change.
        typeInto(note(), "d");
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "bccd");
        QCOMPARE(fileRecords(*folder)[ElfRuin].odwiedzona, 1);
        // After a save that worked, the next failure is a new run and is told again.
        fileOps().rename2 = failRename;
        typeInto(note(), "e");
        QTRY_COMPARE(errors.texts.size(), 2);
    }

    void changingTheListKeepsTheSelectedRecord_data()
    {
        // Holds the name of the widget to click; in the test it hides the helper template of the
        // same name, so the note is reached through note().
        QTest::addColumn<QString>("control");
        QTest::newRow("visited filter") << "CheckBox15";
        QTest::newRow("language") << "RadioGroup3Item1";
        QTest::newRow("show by notes") << "RadioGroup2Item1";
    }
    void changingTheListKeepsTheSelectedRecord()
    {
        QFETCH(QString, control);
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Old Ruin"); // visited, "abc"
        click(*f, control.toLatin1().constData());
        // What is kept is the data of the record, not the selection. Old Ruin is visited and
        // passes the filter even with CheckBox15 unticked, yet the selection is dropped.
        QCOMPARE(f->model().wybrana, -1);
        QCOMPARE(note()->text(), "");
        // Typing now stores nothing.
        typeInto(note(), "x");
        // Memory and file get the same checks, so an "x" stored in either would show.
        for (const TTabela &t : {f->model().lokacje, fileRecords(*folder)}) {
            QCOMPARE(noteOf(t[OldRuin]), "abc");
            QCOMPARE(t[OldRuin].odwiedzona, 1);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included after
// it.
QTEST_MAIN(NoteTest)
#include "note_test.moc"
