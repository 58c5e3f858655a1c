// Undoing the player's own adds and deletes: Ctrl+Z and the popup's entry, as a player uses them,
// with the saved file compared byte for byte with the file before the change.
#include "backups.h"
#include "own_fixture.h"
#include "pointing.h"
#include "small_world.h"

#include <QAction>

namespace {

QByteArray fileBytes()
{
    waitForSaves();
    QFile file("location.map");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <class Records> QByteArray recordBytes(const Records &records)
{
    return {reinterpret_cast<const char *>(records.data()),
            qsizetype(records.size() * sizeof(TLokacja))};
}

/** Gives a record bytes that only a byte-exact move keeps: a filler, and remains after the
 *  texts' ends. */
TLokacja withRemains(TLokacja l, char seed)
{
    l.filler[0] = std::uint8_t(seed);
    l.filler[1] = std::uint8_t(seed + 1);
    l.nazwa[SlotEnglish].text[250] = seed;
    l.notatka.text[254] = seed;
    return l;
}

/** The small world with own locations behind it: two of the world map around one of the island,
 *  numbered as the window saves them. */
std::vector<TLokacja> worldWithOwnLocations()
{
    std::vector<TLokacja> records = smallWorld();
    records.push_back(withRemains(ownRecord(900, 700, 21, "Own Hut", "roof leaks"), 'h'));
    records.push_back(withRemains(ownRecord(400, 420, 31, "Own Isle Hut", ""), 'i'));
    records.push_back(withRemains(ownRecord(950, 750, 21, "Own Bridge", "toll", 0), 'b'));
    return numbered(records);
}

/** Every write of a file fails from now on, as on a full disk, until restoreFileOps(). */
void failEveryWrite()
{
    fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
}

/** After a step whose save the full disk refused: the window says so, its close names lost among
 *  what it would lose and stays open, and once the disk works again the close writes kept. */
void closeKeepsWhatTheDiskRefused(TForm1 &f, const QString &lost, const QByteArray &kept)
{
    QVERIFY(control<QLabel>(f, "NotSavedLine")->isVisible());
    {
        BoxAnswer answer("Keep the window open");
        QVERIFY(!f.close());
        QVERIFY2(answer.text.contains(lost + "\n"), qPrintable(answer.text));
    }
    restoreFileOps();
    QVERIFY(f.close());
    QVERIFY(fileBytes() == kept);
}

QAction *undoEntry(const TForm1 &f)
{
    return control<QAction>(f, "UndoOwnChange");
}

/** Ctrl+Z, pressed wherever the keyboard is in the window. */
void pressUndo(TForm1 &f)
{
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f))
        qFatal("the window did not become active");
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
}

/** The popup menu opened over the map, and its undo entry clicked. */
void undoFromMenu(TForm1 &f)
{
    QMenu *menu = openPopupAt(f, {300, 300});
    QAction *entry = undoEntry(f);
    if (menu->actions().indexOf(entry) != 1)
        qFatal("the undo entry is not second in the menu");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

/** Adds an own location named name at a point of the map through the popup and the dialog. */
void addThroughTheDialog(TForm1 &f, const QString &name)
{
    openAddDialogAt(f, {250, 250});
    type(part<QLineEdit>("Edit1"), name);
    press("Button1");
    if (dialog())
        qFatal("the add dialog stayed open");
}

void deleteThroughTheButton(TForm1 &f, const QString &line)
{
    select(f, line);
    click(f, "Button3");
}

/** Opens the edit dialog of line and gives every name and the note a new ending. */
void editThroughTheDialog(TForm1 &f, const QString &line)
{
    select(f, line);
    click(f, "Button2");
    for (const char *box : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit4"}) {
        auto *edit = part<QLineEdit>(box);
        edit->end(false);
        type(edit, " 2");
    }
    press("Button3");
    if (dialog())
        qFatal("the edit dialog stayed open");
}

/** What a player and the file see of the window. */
struct Seen
{
    QByteArray file;
    QStringList lines;
    std::vector<int> markers;
};

Seen seen(const TForm1 &f)
{
    return {fileBytes(), lines(f), shownMarkers(f)};
}

QAction *redoEntry(const TForm1 &f)
{
    return control<QAction>(f, "RedoOwnChange");
}

/** The redo keys, pressed wherever the keyboard is in the window: "Ctrl+Shift+Z" or "Ctrl+Y",
 *  or "menu" for the popup's redo entry, third in the menu. */
void redo(TForm1 &f, const QString &how)
{
    if (how == "menu") {
        QMenu *menu = openPopupAt(f, {300, 300});
        QAction *entry = redoEntry(f);
        if (menu->actions().indexOf(entry) != 2)
            qFatal("the redo entry is not third in the menu");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        return;
    }
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f))
        qFatal("the window did not become active");
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    if (how == "Ctrl+Y")
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
    else
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

/** Types a note for line key by key, then leaves the note box for the list, where the window's
 *  undo keys are the window's own again. */
void noteThroughTheBox(TForm1 &f, const QString &line, const QString &text)
{
    select(f, line);
    typeInto(control<QLineEdit>(f, "Edit1"), text);
    control<QWidget>(f, "ListBox1")->setFocus(Qt::OtherFocusReason);
}

/** One change as the player makes it: "add", "delete <line>", "edit <line>", "note <line>"
 *  (three keys typed into its note) or "visited <line>". */
void change(TForm1 &f, const QString &what)
{
    const QString line = what.section(' ', 1);
    if (what == "add")
        addThroughTheDialog(f, "Well");
    else if (what.startsWith("edit "))
        editThroughTheDialog(f, line);
    else if (what.startsWith("note "))
        noteThroughTheBox(f, line, "xyz");
    else if (what.startsWith("visited ")) {
        select(f, line);
        click(f, "CheckBox13");
    } else
        deleteThroughTheButton(f, line);
}

} // namespace

class UndoTest : public QObject, WindowOnFolder
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void cleanup() { cleanUpOwnLocations(); }

    void undoGivesBackWhatWasThereBefore_data()
    {
        QTest::addColumn<bool>("island");
        QTest::addColumn<QStringList>("changes"); // "add", "delete <line>", "edit <line>"
        QTest::addColumn<bool>("byMenu");         // undone from the popup, or by Ctrl+Z
        QTest::newRow("an add on the world map") << false << QStringList{"add"} << false;
        QTest::newRow("an add on the island map, from the menu")
            << true << QStringList{"add"} << true;
        QTest::newRow("a delete of a record with others behind it")
            << false << QStringList{"delete Own Hut"} << false;
        QTest::newRow("a delete of the last record, from the menu")
            << false << QStringList{"delete Own Bridge"} << true;
        QTest::newRow("a delete on the island map")
            << true << QStringList{"delete Own Isle Hut"} << false;
        QTest::newRow("two deletes, undone in turn")
            << false << QStringList{"delete Own Hut", "delete Own Bridge"} << false;
        QTest::newRow("an add, then a delete of an older location")
            << false << QStringList{"add", "delete Own Hut"} << false;
        QTest::newRow("a delete, then an add, from the menu")
            << false << QStringList{"delete Own Bridge", "add"} << true;
        QTest::newRow("an edit of every name and the note")
            << false << QStringList{"edit Own Hut"} << false;
        QTest::newRow("an edit on the island map, from the menu")
            << true << QStringList{"edit Own Isle Hut"} << true;
        QTest::newRow("an add, then an edit of it, then an edit of another")
            << false << QStringList{"add", "edit Well", "edit Own Bridge"} << false;
    }

    void undoGivesBackWhatWasThereBefore()
    {
        QFETCH(bool, island);
        QFETCH(QStringList, changes);
        QFETCH(bool, byMenu);
        const std::vector<TLokacja> records = worldWithOwnLocations();
        start(records);
        click(*f, island ? "CheckBox23" : "CheckBox12");
        QVERIFY(!undoEntry(*f)->isEnabled());

        std::vector<Seen> before;
        for (const QString &change : changes) {
            before.push_back(seen(*f));
            if (change == "add")
                addThroughTheDialog(*f, "Well");
            else if (change.startsWith("edit "))
                editThroughTheDialog(*f, change.mid(5));
            else
                deleteThroughTheButton(*f, change.mid(7));
            QVERIFY(undoEntry(*f)->isEnabled());
        }
        QVERIFY(before.front().file == recordBytes(records));

        while (!before.empty()) {
            if (byMenu)
                undoFromMenu(*f);
            else
                pressUndo(*f);
            const Seen now = seen(*f);
            // Every record back at its place with its number, its bytes and its marker, as the
            // file held them before the change.
            QVERIFY(now.file == before.back().file);
            QVERIFY(recordBytes(f->model().lokacje) == before.back().file);
            QCOMPARE(now.lines, before.back().lines);
            QCOMPARE(now.markers, before.back().markers);
            QVERIFY(markersMatchTable(*f));
            QCOMPARE(lines(*f), names(*f, f->model().tabela));
            QCOMPARE(f->model().znaczniki.size(), f->model().lokacje.size());
            QVERIFY(labelsExist(*f));
            QCOMPARE(f->model().wybrana, -1);
            QVERIFY(!control<QGroupBox>(*f, "GroupBox3")->isEnabled());
            before.pop_back();
        }
        QVERIFY(!undoEntry(*f)->isEnabled());
        // Nothing left to undo: Ctrl+Z changes nothing.
        pressUndo(*f);
        QVERIFY(fileBytes() == recordBytes(records));
        // The close has nothing left to save or to ask.
        ErrorBoxCloser closer;
        QVERIFY(f->close());
        QCOMPARE(closer.texts, QStringList());
    }

    void theLastTwentyStepsComeBackTheOlderOnesStay()
    {
        std::vector<TLokacja> records = smallWorld();
        for (int i = 1; i <= 21; ++i)
            records.push_back(
                ownRecord(100 + 20 * i, 800, 21,
                          QStringLiteral("Own %1").arg(i, 2, 10, QChar('0')).toStdString(), ""));
        records = numbered(records);
        start(records);
        click(*f, "CheckBox12");
        std::vector<QByteArray> before;
        for (int i = 1; i <= 21; ++i) {
            before.push_back(fileBytes());
            deleteThroughTheButton(*f, QStringLiteral("Own %1").arg(i, 2, 10, QChar('0')));
        }
        for (int step = 21; step >= 2; --step) {
            pressUndo(*f);
            QVERIFY2(fileBytes() == before[std::size_t(step - 1)],
                     qPrintable(QString::number(step)));
        }
        // The first delete is past the steps kept: it stays, and Ctrl+Z does nothing more.
        QVERIFY(!undoEntry(*f)->isEnabled());
        pressUndo(*f);
        QVERIFY(fileBytes() == before[1]);
        QVERIFY(!lines(*f).contains("Own 01"));
        QVERIFY(lines(*f).contains("Own 02"));
    }

    void ctrlZInATextBoxUndoesItsTyping_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("typed"); // the box's own undo takes back what was typed
        QTest::newRow("search box") << "Edit2" << true;
        QTest::newRow("note box") << "Edit1" << true;
        QTest::newRow("list: the delete is undone") << "ListBox1" << false;
        QTest::newRow("map: the delete is undone") << "ScrollBox1" << false;
    }

    void ctrlZInATextBoxUndoesItsTyping()
    {
        QFETCH(QString, focus);
        QFETCH(bool, typed);
        const std::vector<TLokacja> records = startOwnWorld();
        deleteThroughTheButton(*f, "Own Hut");
        const QByteArray afterDelete = fileBytes();
        if (focus == "Edit1")
            select(*f, "Bravil"); // the note box opens for a selected location
        auto *box = control<QWidget>(*f, focus.toLatin1().constData());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        box->setFocus(Qt::OtherFocusReason);
        QVERIFY(box->hasFocus());
        auto *edit = qobject_cast<QLineEdit *>(box);
        if (edit)
            type(edit, "ab");
        pressUndo(*f);
        if (edit)
            QCOMPARE(edit->text(), "");
        QCOMPARE(f->model().lokacje.size(), records.size() - (typed ? 1 : 0));
        QCOMPARE(undoEntry(*f)->isEnabled(), typed);
        if (typed) {
            QCOMPARE(savedRecords().size(), records.size() - 1);
            QCOMPARE(f->model().lokacje[RecordCount].nazwa[SlotEnglish].view(), "Own Isle Hut");
        } else {
            QVERIFY(fileBytes() != afterDelete);
            QVERIFY(sameBytes(savedRecords()[RecordCount], records[RecordCount]));
        }
    }

    void theEntryNamesWhatItUndoesInEachLanguage_data()
    {
        QTest::addColumn<int>("item"); // of RadioGroup3
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("line");      // Own Hut's name in the language
        QTest::addColumn<QStringList>("texts"); // nothing to undo, after the delete, after the add
        const auto u = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("English") << 0 << "Edit1"
                                 << "Own Hut"
                                 << QStringList{"Undo", u("Undo delete of “Own Hut”"),
                                                u("Undo add of “Well”")};
        QTest::newRow("Polish") << 1 << "Edit2"
                                << "Own Hut pl"
                                << QStringList{"Cofnij", u("Cofnij usunięcie „Own Hut pl”"),
                                               u("Cofnij dodanie „Well”")};
        QTest::newRow("German") << 2 << "Edit3"
                                << "Own Hut de"
                                << QStringList{u("Rückgängig"),
                                               u("Rückgängig: Löschen von „Own Hut de“"),
                                               u("Rückgängig: Hinzufügen von „Well“")};
        QTest::newRow("Czech") << 3 << "Edit5"
                               << "Own Hut cs"
                               << QStringList{u("Zpět"), u("Zpět: smazání „Own Hut cs“"),
                                              u("Zpět: přidání „Well“")};
        QTest::newRow("French") << 4 << "Edit6"
                                << "Own Hut fr"
                                << QStringList{
                                       "Annuler",
                                       u("Annuler la suppression de «\u00a0Own Hut fr\u00a0»"),
                                       u("Annuler l’ajout de «\u00a0Well\u00a0»")};
    }

    void theEntryNamesWhatItUndoesInEachLanguage()
    {
        QFETCH(int, item);
        QFETCH(QString, nameBox);
        QFETCH(QString, line);
        QFETCH(QStringList, texts);
        startOwnWorld();
        choose(*f, "RadioGroup3", item);
        QAction *entry = undoEntry(*f);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        auto inMenu = [&] {
            QMenu *menu = openPopupAt(*f, {300, 300});
            const QString text = entry->text();
            const bool enabled = entry->isEnabled();
            const bool second = menu->actions().indexOf(entry) == 1;
            menu->close();
            return std::tuple{text, enabled, second};
        };
        QCOMPARE(inMenu(), std::tuple(texts[0], false, true));

        openAddDialogAt(*f, {250, 250});
        type(part<QLineEdit>(nameBox.toLatin1().constData()), "Well");
        press("Button1");
        deleteThroughTheButton(*f, line);
        QCOMPARE(inMenu(), std::tuple(texts[1], true, true));
        // A change of language names it anew.
        choose(*f, "RadioGroup3", item == 0 ? 1 : 0);
        QVERIFY(entry->text() != texts[1]);
        choose(*f, "RadioGroup3", item);
        QCOMPARE(entry->text(), texts[1]);

        pressUndo(*f);
        QCOMPARE(inMenu(), std::tuple(texts[2], true, true));
        pressUndo(*f);
        QCOMPARE(inMenu(), std::tuple(texts[0], false, true));
    }

    void theEntryShowsANameAsPlainText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // the entry's text, "…" standing for a cut
        QTest::newRow("an ampersand and a tab")
            << "Salt & Pepper\tInn" << QString::fromUtf8("Undo delete of “Salt && Pepper Inn”");
        QTest::newRow("a name too long for a menu")
            << QString(255, u'W') << QString::fromUtf8("Undo delete of “W…”");
        QTest::newRow("no name") << QString() << "Undo";
    }

    void theEntryShowsANameAsPlainText()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        std::vector<TLokacja> records = smallWorld();
        records.push_back(record(900, 700, 21, name.toStdString(), 1));
        start(numbered(records));
        click(*f, "CheckBox12");
        deleteThroughTheButton(*f, name);
        QMenu *menu = openPopupAt(*f, {300, 300});
        const QString shown = undoEntry(*f)->text();
        if (text.contains(QChar(0x2026))) {
            const QString head = text.section(QChar(0x2026), 0, 0);
            QVERIFY2(shown.startsWith(head) && shown.endsWith(QString::fromUtf8("…”")),
                     qPrintable(shown));
            QVERIFY2(menu->width() < 400, qPrintable(QString::number(menu->width())));
        } else {
            QCOMPARE(shown, text);
        }
        QVERIFY(undoEntry(*f)->isEnabled());
        menu->close();
    }

    void anEditIsUndoneBeforeTheAddOfItsLocation()
    {
        start(numbered(smallWorld()));
        const QByteArray before = fileBytes();
        addThroughTheDialog(*f, "Well");
        const QByteArray added = fileBytes();
        select(*f, "Well");
        click(*f, "Button2");
        part<QLineEdit>("Edit1")->selectAll();
        type(part<QLineEdit>("Edit1"), "Deep Well");
        press("Button3");
        QVERIFY(!dialog());
        QCOMPARE(undoEntry(*f)->text(), QString::fromUtf8("Undo edit of “Deep Well”"));
        pressUndo(*f);
        QVERIFY(fileBytes() == added);
        QVERIFY(lines(*f).contains("Well"));
        QCOMPARE(undoEntry(*f)->text(), QString::fromUtf8("Undo add of “Well”"));
        pressUndo(*f);
        QVERIFY(fileBytes() == before);
        QVERIFY(!lines(*f).contains("Well"));
    }

    void nothingIsUndoneWhileADialogIsOpen()
    {
        const std::vector<TLokacja> records = startOwnWorld();
        deleteThroughTheButton(*f, "Own Bridge");
        select(*f, "Own Hut");
        click(*f, "Button2"); // the edit dialog names its record by number
        QVERIFY(dialog());
        undoEntry(*f)->trigger();
        QCOMPARE(f->model().lokacje.size(), records.size() - 1);
        press("Button2");
        pressUndo(*f);
        QCOMPARE(f->model().lokacje.size(), records.size());
    }

    void aFailedSaveOfAnUndoKeepsItForTheClose_data()
    {
        QTest::addColumn<bool>("added");   // the change undone: an add, or a delete
        QTest::addColumn<QString>("lost"); // the line of the close's list
        QTest::newRow("an add undone") << true << QString::fromUtf8("• deleted location: Well");
        QTest::newRow("a delete undone")
            << false << QString::fromUtf8("• restored location: Own Hut");
    }

    void aFailedSaveOfAnUndoKeepsItForTheClose()
    {
        QFETCH(bool, added);
        QFETCH(QString, lost);
        startOwnWorld();
        const QByteArray before = fileBytes();
        if (added)
            addThroughTheDialog(*f, "Well");
        else
            deleteThroughTheButton(*f, "Own Hut");
        const QByteArray afterChange = fileBytes();

        failEveryWrite();
        {
            ErrorBoxCloser closer;
            pressUndo(*f);
            QTRY_COMPARE(closer.texts, QStringList{"Disk full."});
        }
        // The window shows the undo done; the file is as it was, and the close says what it
        // would lose.
        QVERIFY(recordBytes(f->model().lokacje) == before);
        QCOMPARE(lines(*f).contains(added ? "Well" : "Own Hut"), !added);
        QVERIFY(fileBytes() == afterChange);
        closeKeepsWhatTheDiskRefused(*f, lost, before);
    }

    void loadingAnotherProgramsVersionForgetsTheSteps_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("load the other version") << "Load the other version" << true;
        QTest::newRow("keep mine") << "Keep mine" << false;
    }

    void loadingAnotherProgramsVersionForgetsTheSteps()
    {
        QFETCH(QString, answer);
        QFETCH(bool, forgotten);
        const std::vector<TLokacja> records = startOwnWorld();
        deleteThroughTheButton(*f, "Own Hut");

        // A sync tool brings a version with one location less at its end, once the delete is in
        // the file.
        waitForSaves();
        const TTabela theirs(records.begin(), records.end() - 1);
        QVERIFY(LocationFile("location.map").zapisz(theirs).ok());
        BoxAnswer box(answer);
        deleteThroughTheButton(*f, "Own Bridge");
        QTRY_VERIFY(!box.text.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QCOMPARE(undoEntry(*f)->isEnabled(), !forgotten);
        const QByteArray now = fileBytes();
        pressUndo(*f);
        if (forgotten) {
            QVERIFY(fileBytes() == now);
            QVERIFY(recordBytes(f->model().lokacje) == recordBytes(theirs));
            return;
        }
        pressUndo(*f);
        QVERIFY(fileBytes() == recordBytes(records));
    }

    void everyChangeReachesTheFileWhicheverSaveWritesIt_data()
    {
        QTest::addColumn<QStringList>("changes"); // "add", "edit <line>", "delete <line>", "undo"
        QTest::newRow("an edit") << QStringList{"edit Own Hut"};
        QTest::newRow("an add") << QStringList{"add"};
        QTest::newRow("a delete") << QStringList{"delete Own Hut"};
        QTest::newRow("a delete undone") << QStringList{"delete Own Hut", "undo"};
        QTest::newRow("an add undone") << QStringList{"add", "undo"};
        QTest::newRow("an edit undone") << QStringList{"edit Own Hut", "undo"};
        QTest::newRow("all of them in a row")
            << QStringList{"edit Own Hut", "delete Own Hut", "add", "undo", "undo"};
    }

    void everyChangeReachesTheFileWhicheverSaveWritesIt()
    {
        // Adds and edits are saved while the player waits; a note or a flag is saved in the
        // background, which is handed only the records that changed. A key and a click after
        // each change find the file holding everything the window holds.
        QFETCH(QStringList, changes);
        startOwnWorld();
        const auto keyAndClick = [this] {
            select(*f, "Own Bridge");
            typeInto(control<QLineEdit>(*f, "Edit1"), "k");
            click(*f, "CheckBox13");
        };
        keyAndClick(); // the background save has its own records from here on
        for (const QString &change : changes) {
            if (change == "add") {
                addThroughTheDialog(*f, "Well");
            } else if (change == "undo") {
                pressUndo(*f);
            } else if (change.startsWith("delete ")) {
                deleteThroughTheButton(*f, change.mid(7));
            } else {
                select(*f, change.mid(5));
                click(*f, "Button2");
                auto *note = part<QLineEdit>("Edit4");
                note->selectAll();
                type(note, "mended");
                press("Button3");
                QVERIFY(!dialog());
            }
            keyAndClick();
            QVERIFY2(fileBytes() == recordBytes(f->model().lokacje), qPrintable(change));
        }
    }

    void aLargeTableGoesOverInTurnsAndEveryKeyReachesTheFile()
    {
        // More records than go over to the background save in one turn: the first save waits
        // for the last turn, and a change made between turns is not lost.
        std::vector<TLokacja> records = worldWithOwnLocations();
        const TLokacja filler = records.front();
        records.insert(records.begin() + 1, 9000, filler);
        start(numbered(records));
        click(*f, "CheckBox12");
        select(*f, "Own Bridge");
        typeInto(control<QLineEdit>(*f, "Edit1"), "k");
        click(*f, "CheckBox13"); // between the turns, or in the next save
        QVERIFY(fileBytes() == recordBytes(f->model().lokacje));
        typeInto(control<QLineEdit>(*f, "Edit1"), "l");
        QVERIFY(fileBytes() == recordBytes(f->model().lokacje));
    }

    void theFileIsCopiedOnceADayAndBeforeEveryDelete()
    {
        const std::vector<TLokacja> records = startOwnWorld();
        const QByteArray atStart = fileBytes();
        const QDir backups(QDir::current().filePath("backups"));
        const auto copies = [&backups](const char *kind) {
            waitForSaves();
            QList<QByteArray> bytes;
            for (const std::string &n : Backups("location.map").copies()) {
                if (n.find(kind) == std::string::npos)
                    continue;
                QFile copy(backups.filePath(QString::fromStdString(n)));
                bytes << (copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray("?"));
            }
            return bytes;
        };
        QVERIFY(copies("daily").isEmpty()); // nothing changed yet: nothing to go back to
        deleteThroughTheButton(*f, "Own Hut");
        const QByteArray afterOne = fileBytes();
        deleteThroughTheButton(*f, "Own Bridge");
        QCOMPARE(copies("daily"), QList<QByteArray>{atStart});
        QCOMPARE(copies("before-delete"), (QList<QByteArray>{atStart, afterOne}));
        // An undo brings the location back; the copies stay as they were.
        pressUndo(*f);
        QCOMPARE(copies("before-delete").size(), 2);
        QCOMPARE(backups.entryList(QDir::Files).size(), 3); // no temporary file left
    }

    void redoMakesEveryUndoneStepAgain_data()
    {
        QTest::addColumn<bool>("island");
        QTest::addColumn<QStringList>("changes"); // as change() takes them
        QTest::addColumn<QString>("how");         // as redo() takes it
        QTest::newRow("an add") << false << QStringList{"add"} << "Ctrl+Shift+Z";
        QTest::newRow("an add on the island map, from the menu")
            << true << QStringList{"add"} << "menu";
        QTest::newRow("a delete of a record with others behind it")
            << false << QStringList{"delete Own Hut"} << "Ctrl+Y";
        QTest::newRow("a delete of the last record, from the menu")
            << false << QStringList{"delete Own Bridge"} << "menu";
        QTest::newRow("an edit of every name and the note")
            << false << QStringList{"edit Own Hut"} << "Ctrl+Shift+Z";
        QTest::newRow("a note typed key by key is one step")
            << false << QStringList{"note Own Hut"} << "Ctrl+Y";
        QTest::newRow("a visited flag, from the menu")
            << false << QStringList{"visited Own Bridge"} << "menu";
        QTest::newRow("an add, an edit and a note of it, then a delete before it")
            << false << QStringList{"add", "edit Well", "note Well 2", "delete Own Hut"}
            << "Ctrl+Shift+Z";
        QTest::newRow("notes of two records, a delete between")
            << false << QStringList{"note Own Bridge", "delete Own Hut", "note Own Bridge"}
            << "Ctrl+Y";
        QTest::newRow("on the island map: a note, an edit, a delete")
            << true
            << QStringList{"note Own Isle Hut", "edit Own Isle Hut", "delete Own Isle Hut 2"}
            << "Ctrl+Shift+Z";
    }

    void redoMakesEveryUndoneStepAgain()
    {
        QFETCH(bool, island);
        QFETCH(QStringList, changes);
        QFETCH(QString, how);
        const std::vector<TLokacja> records = worldWithOwnLocations();
        start(records);
        click(*f, island ? "CheckBox23" : "CheckBox12");
        QVERIFY(!redoEntry(*f)->isEnabled());

        std::vector<QByteArray> before, after;
        for (const QString &c : changes) {
            before.push_back(fileBytes());
            change(*f, c);
            after.push_back(fileBytes());
            QVERIFY2(after.back() != before.back(), qPrintable(c));
            QVERIFY(!redoEntry(*f)->isEnabled());
        }
        for (std::size_t i = changes.size(); i-- > 0;) {
            pressUndo(*f);
            QVERIFY2(fileBytes() == before[i], qPrintable(changes[qsizetype(i)]));
            QVERIFY(redoEntry(*f)->isEnabled());
        }
        QVERIFY(!undoEntry(*f)->isEnabled());
        for (std::size_t i = 0; i < changes.size(); ++i) {
            redo(*f, how);
            // The file and the records as they were after the change, byte for byte, and the
            // window showing them.
            QVERIFY2(fileBytes() == after[i], qPrintable(changes[qsizetype(i)]));
            QVERIFY(recordBytes(f->model().lokacje) == after[i]);
            QVERIFY(markersMatchTable(*f));
            QCOMPARE(lines(*f), names(*f, f->model().tabela));
            QCOMPARE(f->model().znaczniki.size(), f->model().lokacje.size());
            QVERIFY(labelsExist(*f));
            QVERIFY(undoEntry(*f)->isEnabled());
        }
        QVERIFY(!redoEntry(*f)->isEnabled());
        // Nothing left to redo: the keys change nothing.
        redo(*f, how == "menu" ? "Ctrl+Y" : how);
        QVERIFY(fileBytes() == after.back());
        // Once more back and forth: the steps stay whole.
        for (std::size_t i = changes.size(); i-- > 0;)
            pressUndo(*f);
        QVERIFY(fileBytes() == recordBytes(records));
        for (std::size_t i = 0; i < changes.size(); ++i)
            redo(*f, how);
        QVERIFY(fileBytes() == after.back());
        ErrorBoxCloser closer;
        QVERIFY(f->close());
        QCOMPARE(closer.texts, QStringList());
    }

    void aNoteBoxShowsTheNoteAnUndoOrRedoGivesIt()
    {
        startOwnWorld();
        noteThroughTheBox(*f, "Own Hut", "abc");
        auto *box = control<QLineEdit>(*f, "Edit1");
        QCOMPARE(box->text(), "roof leaksabc");
        pressUndo(*f);
        QCOMPARE(box->text(), "roof leaks");
        QCOMPARE(noteOf(f->model().lokacje[RecordCount]), "roof leaks");
        redo(*f, "Ctrl+Y");
        QCOMPARE(box->text(), "roof leaksabc");
        QCOMPARE(undoEntry(*f)->text(), QString::fromUtf8("Undo note of “Own Hut”"));
    }

    void aNewChangeLeavesNothingToRedo_data()
    {
        QTest::addColumn<QString>("next"); // as change() takes it
        QTest::newRow("an add") << "add";
        QTest::newRow("a delete") << "delete Own Bridge";
        QTest::newRow("an edit") << "edit Own Bridge";
        QTest::newRow("a note") << "note Own Bridge";
        QTest::newRow("a visited flag") << "visited Own Bridge";
    }

    void aNewChangeLeavesNothingToRedo()
    {
        QFETCH(QString, next);
        const std::vector<TLokacja> records = startOwnWorld();
        deleteThroughTheButton(*f, "Own Hut");
        pressUndo(*f);
        QVERIFY(redoEntry(*f)->isEnabled());
        change(*f, next);
        QVERIFY(!redoEntry(*f)->isEnabled());
        const QByteArray afterNext = fileBytes();
        redo(*f, "Ctrl+Shift+Z");
        redo(*f, "Ctrl+Y");
        QVERIFY(fileBytes() == afterNext);
        QVERIFY(lines(*f).contains("Own Hut"));
        // The new change is the one undone, and the delete stays undone.
        pressUndo(*f);
        QVERIFY(fileBytes() == recordBytes(records));
    }

    void aFailedSaveOfARedoKeepsItForTheClose_data()
    {
        QTest::addColumn<QString>("what"); // as change() takes it
        QTest::addColumn<QString>("lost"); // the line of the close's list
        QTest::newRow("an add redone") << "add" << QString::fromUtf8("• new location: Well");
        QTest::newRow("a delete redone")
            << "delete Own Hut" << QString::fromUtf8("• deleted location: Own Hut");
        QTest::newRow("a note redone")
            << "note Own Bridge" << QString::fromUtf8("• note: Own Bridge");
    }

    void aFailedSaveOfARedoKeepsItForTheClose()
    {
        QFETCH(QString, what);
        QFETCH(QString, lost);
        startOwnWorld();
        const QByteArray before = fileBytes();
        change(*f, what);
        const QByteArray afterChange = fileBytes();
        pressUndo(*f);
        QVERIFY(fileBytes() == before);

        failEveryWrite();
        {
            ErrorBoxCloser closer;
            redo(*f, "Ctrl+Shift+Z");
            QTRY_COMPARE(closer.texts, QStringList{"Disk full."});
        }
        // The window shows the step made again; the file is as it was, and the close says what
        // it would lose.
        QVERIFY(recordBytes(f->model().lokacje) == afterChange);
        QVERIFY(fileBytes() == before);
        closeKeepsWhatTheDiskRefused(*f, lost, afterChange);
    }

    void theRedoEntryNamesWhatItRedoesInEachLanguage_data()
    {
        QTest::addColumn<int>("item"); // of RadioGroup3
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("line");      // Own Hut's name in the language
        QTest::addColumn<QStringList>("texts"); // nothing to redo, a delete, an add
        const auto u = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("English") << 0 << "Edit1"
                                 << "Own Hut"
                                 << QStringList{"Redo", u("Redo delete of “Own Hut”"),
                                                u("Redo add of “Well”")};
        QTest::newRow("Polish") << 1 << "Edit2"
                                << "Own Hut pl"
                                << QStringList{u("Ponów"), u("Ponów usunięcie „Own Hut pl”"),
                                               u("Ponów dodanie „Well”")};
        QTest::newRow("German") << 2 << "Edit3"
                                << "Own Hut de"
                                << QStringList{"Wiederherstellen",
                                               u("Wiederherstellen: Löschen von „Own Hut de“"),
                                               u("Wiederherstellen: Hinzufügen von „Well“")};
        QTest::newRow("Czech") << 3 << "Edit5"
                               << "Own Hut cs"
                               << QStringList{"Znovu", u("Znovu: smazání „Own Hut cs“"),
                                              u("Znovu: přidání „Well“")};
        QTest::newRow("French") << 4 << "Edit6"
                                << "Own Hut fr"
                                << QStringList{
                                       u("Rétablir"),
                                       u("Rétablir la suppression de «\u00a0Own Hut fr\u00a0»"),
                                       u("Rétablir l’ajout de «\u00a0Well\u00a0»")};
    }

    void theRedoEntryNamesWhatItRedoesInEachLanguage()
    {
        QFETCH(int, item);
        QFETCH(QString, nameBox);
        QFETCH(QString, line);
        QFETCH(QStringList, texts);
        startOwnWorld();
        choose(*f, "RadioGroup3", item);
        QAction *entry = redoEntry(*f);
        QCOMPARE(entry->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}));
        auto inMenu = [&] {
            QMenu *menu = openPopupAt(*f, {300, 300});
            const QString text = entry->text();
            const bool enabled = entry->isEnabled();
            const bool third = menu->actions().indexOf(entry) == 2;
            menu->close();
            return std::tuple{text, enabled, third};
        };
        QCOMPARE(inMenu(), std::tuple(texts[0], false, true));
        openAddDialogAt(*f, {250, 250});
        type(part<QLineEdit>(nameBox.toLatin1().constData()), "Well");
        press("Button1");
        deleteThroughTheButton(*f, line);
        pressUndo(*f);
        QCOMPARE(inMenu(), std::tuple(texts[1], true, true));
        pressUndo(*f);
        // The entry names the last step undone.
        QCOMPARE(inMenu(), std::tuple(texts[2], true, true));
        redo(*f, "Ctrl+Y");
        redo(*f, "Ctrl+Y");
        QCOMPARE(inMenu(), std::tuple(texts[0], false, true));
    }

    void theRedoKeysInATextBoxRedoItsTyping()
    {
        startOwnWorld();
        deleteThroughTheButton(*f, "Own Hut");
        pressUndo(*f);
        const QByteArray undone = fileBytes();
        auto *search = control<QLineEdit>(*f, "Edit2");
        typeInto(search, "ab");
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(search->text(), "");
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(search->text(), "ab");
        // The document's delete is still there to redo.
        QVERIFY(fileBytes() == undone);
        QVERIFY(redoEntry(*f)->isEnabled());
    }

private:
    /** The window on worldWithOwnLocations(), the own locations of the world map listed; the
     *  records, as the file holds them. */
    std::vector<TLokacja> startOwnWorld()
    {
        std::vector<TLokacja> records = worldWithOwnLocations();
        start(records);
        click(*f, "CheckBox12");
        return records;
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
