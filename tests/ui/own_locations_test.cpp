// The player's own locations: adding at a point of the map, editing, deleting, as a player does it,
// with the records read back from the saved file.
#include "own_fixture.h"
#include "pointing.h"
#include "small_world.h"

#include "PanelStatusBar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

#include <cstring>
#include <fcntl.h>

Q_DECLARE_METATYPE(QList<QString>)

namespace {

constexpr int WorldTab = 0, IslandTab = 2;

// The size of location.map on disk. The name is relative, so this works only while a Folder object
// has made its own folder the current one.
qint64 fileSize()
{
    // A save may still be under way when the window has already answered the click, so the size is
    // read only after it has ended.
    waitForSaves();
    return QFileInfo("location.map").size();
}

/** A stored text of a record decoded for comparing: name slots and the note in their pages. */
QString slotText(const TLokacja &l, int slot)
{
    // The same byte means different letters in the two code pages: 0xF8 is ř in Windows-1250 and ø
    // in Windows-1252. Decoding by slot is what lets a test compare with readable text.
    const auto v = l.nazwa[slot].view();
    return slotIsCp1250(slot)
               ? QStringDecoder("windows-1250").decode(QByteArray(v.data(), v.size()))
               : QStringDecoder("windows-1252").decode(QByteArray(v.data(), v.size()));
}

/** The dialog's name boxes in the order of the name slots. */
constexpr const char *nameBoxes[] = {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6"};

/** What the five name boxes of the open dialog show, in the order of the slots. */
QStringList nameBoxTexts()
{
    // Needs the dialog open, since part ends the run through qFatal when there is no dialog to
    // search.
    QStringList shown;
    for (const char *n : nameBoxes)
        shown << part<QLineEdit>(n)->text();
    return shown;
}

/** The five names of the last record of location.map, in the order of the slots. */
QStringList savedNames()
{
    // The last record is the newest one after an add, and the edited one where a test puts its own
    // record at the end. The file must hold at least one record, as back() on an empty vector is
    // undefined.
    const TLokacja n = savedRecords().back();
    QStringList names;
    for (int slot = 0; slot < 5; ++slot)
        names << slotText(n, slot);
    return names;
}

// The note has a single code page, Windows-1250, whatever the interface language, unlike the
// names, whose page depends on the slot.
QString noteText(const TLokacja &l)
{
    const auto v = l.notatka.view();
    return QStringDecoder("windows-1250").decode(QByteArray(v.data(), v.size()));
}

} // namespace

// Each test writes a small location.map into a temporary folder, opens the main window there,
// drives the add/edit dialog with clicks and keys, and then compares three views of the result:
// the window, the model in memory and the records read back from disk. Declare the Folder before
// the window, as here, so that the window is destroyed first and the folder is still there while
// it closes. The world map's own locations have category 21 and the box CheckBox12; the island's
// have 31 and CheckBox23.
class OwnLocationsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { setUpApplication(); }

    // Qt Test calls this after every row of every test, also when a check failed and the function
    // returned early. Without it, replaced file calls or an open dialog would carry over into the
    // next row.
    void cleanup() { cleanUpOwnLocations(); }

    // While the dialog is open, pointing at a marker must show neither a status text nor a name
    // label; once it is cancelled, hovering works again.
    void hoverRestsWhileTheDialogIsOpen()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        openAddDialogAt(*f, QPoint(400, 300));
        QVERIFY(dialog());
        auto *bar = control<PanelStatusBar>(*f, "StatusBar1");
        hoverAt(*f, {100, 100}); // Bravil's marker, under the open dialog's map
        QCOMPARE(bar->panelText(1), "");
        QVERIFY(!label(*f, "etykieta_nazwy")->isVisible());

        press("Button2"); // cancel
        QVERIFY(!dialog());
        // One pixel beside the first point and still on the same marker, so the pointer really
        // moves and the name has to appear now.
        hoverAt(*f, {101, 100});
        QCOMPARE(bar->panelText(1), "Bravil");
    }

    // The rows pair a scroll position with a picture point. The first two give the same place in
    // the view, (300, 200), because (1000, 650) - (700, 450) = (300, 200), so code that stored
    // view coordinates would fail the second.
    void addsAtThePointWhereTheMenuOpened_data()
    {
        QTest::addColumn<bool>("island");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QPoint>("point"); // in picture pixels
        QTest::newRow("world, not scrolled") << false << QPoint(0, 0) << QPoint(300, 200);
        QTest::newRow("world, scrolled") << false << QPoint(700, 450) << QPoint(1000, 650);
        QTest::newRow("same point, scrolled") << false << QPoint(150, 100) << QPoint(300, 200);
        QTest::newRow("island, not scrolled") << true << QPoint(0, 0) << QPoint(310, 220);
        QTest::newRow("island, scrolled") << true << QPoint(200, 120) << QPoint(310, 220);
    }

    // Follows one add from the right click to the file, the list, the marker and the hover labels,
    // on the world map and on the island map.
    void addsAtThePointWhereTheMenuOpened()
    {
        QFETCH(bool, island);
        QFETCH(QPoint, scroll);
        QFETCH(QPoint, point);
        Folder folder(smallWorld());
        auto f = openWindow();
        if (island)
            click(*f, "CheckBox17");
        // Scrolled only after the map is chosen, so the positions apply to the map under test.
        horizontal(*f)->setValue(scroll.x());
        vertical(*f)->setValue(scroll.y());
        // A scroll bar clamps a value beyond its range without complaint; this check stops the
        // test before a wrong scroll position could look like a wrong location.
        QCOMPARE(QPoint(horizontal(*f)->value(), vertical(*f)->value()), scroll);

        // The helper wants a point of the visible area, so the scroll is taken off here and the
        // helper maps the result back to the picture: (310, 220) - (200, 120) = (110, 100).
        openAddDialogAt(*f, point - scroll);
        QVERIFY(dialog());
        // The main window is disabled and counts one open dialog for as long as the dialog is
        // there; both must be undone when it closes.
        QVERIFY(!f->isEnabled());
        QCOMPARE(f->dialogOpen(), 1);
        QCOMPARE(dialog()->windowTitle(), "Adding location");
        // Button1 adds and Button3 saves an edit, and only the one that fits the way the dialog
        // was opened may be pressed.
        QVERIFY(part<QPushButton>("Button1")->isEnabled());
        QVERIFY(!part<QPushButton>("Button3")->isEnabled());

        // Only the English box is filled. The same-name option starts ticked when adding, so this
        // one text has to reach all five slots checked below.
        type(part<QLineEdit>("Edit1"), "Quiet Pool");
        type(part<QLineEdit>("Edit4"), "<b>lake</b> & reeds");
        press("Button1");

        QVERIFY(!dialog());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        const std::vector<TLokacja> saved = savedRecords();
        // The older records must come back byte for byte. They are compared with the numbered
        // fixture because a save writes each record's position into numer.
        QCOMPARE(int(saved.size()), RecordCount + 1);
        for (int i = 0; i < RecordCount; ++i)
            QVERIFY(sameBytes(saved[std::size_t(i)], numbered(smallWorld())[std::size_t(i)]));
        const TLokacja &n = saved.back();
        QCOMPARE(n.x, point.x());
        QCOMPARE(n.y, point.y());
        QCOMPARE(n.rodzaj, island ? 31 : 21);
        for (int slot = 0; slot < 5; ++slot)
            QCOMPARE(slotText(n, slot), "Quiet Pool");
        QCOMPARE(noteText(n), "<b>lake</b> & reeds");
        // A new location starts as visited, and its unused bytes are stored as zero rather than as
        // leftovers of memory.
        QCOMPARE(n.odwiedzona, 1);
        QCOMPARE(n.filler[0], 0);
        QCOMPARE(n.filler[1], 0);
        // numer is the position in the file counted from 0, so the record added after RecordCount
        // others gets RecordCount itself.
        QCOMPARE(n.numer, RecordCount);

        // The own category of the map is ticked and lists it; its marker shows at the point.
        QVERIFY(control<QCheckBox>(*f, island ? "CheckBox23" : "CheckBox12")->isChecked());
        QVERIFY(lines(*f).contains("Quiet Pool"));
        QVERIFY(markersMatchTable(*f));
        const Marker *z = f->model().znaczniki.at(RecordCount).get();
        QVERIFY(z && z->visible && !z->picture.isNull());
        // The marker's picture is centred on the location, so its corner lies 13 pixels up and
        // left: a location at (300, 200) has its marker at (287, 187).
        QCOMPARE(QPoint(int(z->left), int(z->top)), point - QPoint(13, 13));

        // Pointed at, it shows its note above the pointer, as plain text, like every marker; no
        // tooltip comes over its name label.
        QVERIFY(z->tooltip.isEmpty());
        auto *image = control<QWidget>(*f, "Image1");
        QHelpEvent help(QEvent::ToolTip, point, image->mapToGlobal(point));
        QApplication::sendEvent(image, &help);
        // Gives a tooltip that opens with a delay the time to appear; checking at once would pass
        // too easily.
        QTest::qWait(200);
        QVERIFY(!QToolTip::isVisible());
        hoverAt(*f, point);
        QVERIFY(label(*f, "etykieta_notatki")->isVisible());
        QCOMPARE(label(*f, "etykieta_notatki")->text(), "<b>lake</b> & reeds");
        // As plain text the note's <b> and & stay visible as typed; a label that guessed the
        // format could draw them as markup.
        QCOMPARE(label(*f, "etykieta_notatki")->textFormat(), Qt::PlainText);
        QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
    }

    // Three ways in which a shown name stops being the stored one.
    void noNameThatIsNoLongerStoredStaysOnScreen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("Save Edited") << "edit";
        QTest::newRow("Delete") << "delete";
        QTest::newRow("an edit undone") << "undo";
    }

    // Brings the name onto the status bar, changes the record and then looks for the old name in
    // the bar and on the hover label.
    void noNameThatIsNoLongerStoredStaysOnScreen()
    {
        QFETCH(QString, change);
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        Folder folder(numbered(records));
        auto f = openWindow();
        click(*f, "CheckBox12");
        // Brings the location at (900, 700) into view, 300 pixels from the left edge and 200 from
        // the top.
        horizontal(*f)->setValue(600);
        vertical(*f)->setValue(500);
        auto *bar = control<PanelStatusBar>(*f, "StatusBar1");
        // Joins the five panels into one text, so the check holds whichever panel carries the
        // name.
        auto shownNames = [&] {
            QStringList texts;
            for (int k = 0; k < 5; ++k)
                texts << bar->panelText(k);
            return texts.join('|');
        };
        // An undo needs something to take back, so this row first renames Own Hut and saves. From
        // here on New Hut is the stored name, and the undo is what makes it the old one.
        if (change == "undo") {
            select(*f, "Own Hut");
            click(*f, "Button2");
            part<QLineEdit>("Edit1")->selectAll();
            type(part<QLineEdit>("Edit1"), "New Hut");
            press("Button3");
        }
        const QString old = change == "undo" ? "New Hut" : "Own Hut";
        hoverAt(*f, {900, 700});
        // Without this check the test could pass for the wrong reason: a name that was not shown
        // in the first place is also absent at the end.
        QVERIFY2(shownNames().contains(old), qPrintable(shownNames()));
        select(*f, old);
        if (change == "delete") {
            click(*f, "Button3");
        } else if (change == "edit") {
            click(*f, "Button2");
            part<QLineEdit>("Edit1")->selectAll();
            type(part<QLineEdit>("Edit1"), "New Hut");
            press("Button3");
        } else {
            // The key goes to the widget with the focus, and there is one only when the window is
            // active, hence the wait before the keystroke.
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            // Waits until the list has the first name back, so the checks below see the state
            // after the undo and not the one before it.
            QTRY_VERIFY(lines(*f).contains("Own Hut"));
        }
        QVERIFY2(!shownNames().contains(old), qPrintable(shownNames()));
        // The label may be hidden or may show something else; only the old name on it counts as a
        // failure.
        QVERIFY(!label(*f, "etykieta_nazwy")->isVisible() ||
                !label(*f, "etykieta_nazwy")->text().contains(old));
    }

    void aPlaceIsAddedWithoutTheMouse_data()
    {
        QTest::addColumn<bool>("shiftF10");   // or the Menu key
        QTest::addColumn<QString>("hovered"); // "nothing", "in view", "out of view" (scrolled)
        QTest::newRow("Menu key, nothing hovered: the middle of the view") << false << "nothing";
        QTest::newRow("Shift+F10, nothing hovered: the middle of the view") << true << "nothing";
        QTest::newRow("Menu key: the point last hovered") << false << "in view";
        QTest::newRow("Shift+F10: a point hovered, then scrolled away: the middle")
            << true << "out of view";
    }

    // Drives the whole add by keyboard. The menu belongs to the point last hovered while that
    // point is in view, and otherwise to the middle of the view.
    void aPlaceIsAddedWithoutTheMouse()
    {
        QFETCH(bool, shiftF10);
        QFETCH(QString, hovered);
        Folder folder(smallWorld());
        auto f = openWindow();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto *area = control<QScrollArea>(*f, "ScrollBox1");
        horizontal(*f)->setValue(100);
        vertical(*f)->setValue(50);
        // A rectangle that starts at the scroll position and has the size of the view covers the
        // visible part in picture pixels. With a view of 600 x 400 its centre would be (399, 249),
        // as QRect rounds down.
        QPoint expected = QRect(QPoint(100, 50), area->viewport()->size()).center();
        if (hovered != "nothing") {
            hoverAt(*f, {300, 200});
            if (hovered == "in view")
                expected = {300, 200};
            else {
                // The hovered point has x = 300, left of the new edge at 400, so it is out of view
                // and the middle is expected again.
                horizontal(*f)->setValue(400);
                expected = QRect(QPoint(400, 50), area->viewport()->size()).center();
            }
        }
        // The map area must have the focus from the start, without a click or a Tab by the player.
        QCOMPARE(QApplication::focusWidget(), area);
        QTest::keyClick(area, shiftF10 ? Qt::Key_F10 : Qt::Key_Menu,
                        shiftF10 ? Qt::ShiftModifier : Qt::NoModifier);
        auto *menu = control<QMenu>(*f, "PopupMenu1");
        QTRY_VERIFY(menu->isVisible());
        // The add entry is already the active one when the menu opens, so Enter is enough and no
        // arrow key is needed.
        QCOMPARE(menu->activeAction(), control<QAction>(*f, "DodajLokacj1"));
        // Enter adds; the dialog has the keyboard, a name and Enter store the place.
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(dialog());
        // Typing goes to whatever has the focus, so the test waits until that is a control of the
        // dialog.
        QTRY_VERIFY(dialog()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "Camp");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialog());
        const TLokacja added = savedRecords().back();
        QCOMPARE(slotText(added, SlotEnglish), "Camp");
        QCOMPARE(QPoint(added.x, added.y), expected);
    }

    // Own locations belong to the world and island maps; on a city map neither key may open the
    // menu that adds them.
    void theMenuKeyOpensNothingOnACityMap()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup1", 0);
        auto *area = control<QScrollArea>(*f, "ScrollBox1");
        // The focus is put on the map area by hand, so the keys reach the same widget that opens
        // the menu on the other maps.
        area->setFocus(Qt::TabFocusReason);
        for (const auto &[key, modifier] :
             {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
            QTest::keyClick(area, key, modifier);
            // A short turn of the event loop, so that a menu opened by a queued event would be
            // seen.
            QTest::qWait(20);
            QVERIFY(!control<QMenu>(*f, "PopupMenu1")->isVisible());
        }
    }

    // Only a truly empty name is refused. Blanks are not trimmed away, so three spaces make a
    // valid name and are stored as they are.
    void theAddButtonWantsAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("empty: nothing happens") << QString() << false;
        QTest::newRow("blanks are a name") << QString("   ") << true;
    }

    void theAddButtonWantsAName()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        Folder folder(smallWorld());
        auto f = openWindow();
        openAddDialogAt(*f, {200, 200});
        type(part<QLineEdit>("Edit1"), name);
        press("Button1");
        // The dialog is gone and the main window is enabled again exactly when the location was
        // added; a refused press leaves the dialog open.
        QCOMPARE(dialog() == nullptr, added);
        QCOMPARE(f->isEnabled(), added);
        QCOMPARE(int(savedRecords().size()), RecordCount + (added ? 1 : 0));
        // The French slot was not typed into, so it shows that the blanks were also copied to the
        // other languages.
        if (added)
            QCOMPARE(slotText(savedRecords().back(), SlotFrench), name);
    }

    // Each row types into the box of its interface language and lists all five boxes afterwards.
    // With the option ticked the name is copied, and a letter missing from a box's code page
    // becomes its base letter.
    void namesAreCopiedBetweenTheBoxes_data()
    {
        QTest::addColumn<int>(
            "language"); // item of RadioGroup3: English, Polish, German, Czech, French
        QTest::addColumn<bool>("sameName");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes"); // Edit1, Edit2, Edit3, Edit5, Edit6 afterwards

        const QString pristav = QString::fromUtf8("Přístav");
        // Windows-1252 has í but not ř, so the English, German and French boxes show Prístav,
        // while the Polish and Czech boxes keep both letters.
        QTest::newRow("Czech, ticked: copied, base letters in Windows-1252 boxes")
            << 3 << true << "Edit5" << pristav
            << QStringList{"Prístav", pristav, "Prístav", pristav, "Prístav"};
        const QString foret = QString::fromUtf8("Forêt");
        // The other way round: Windows-1250 has no ê, so the Polish and Czech boxes show Foret.
        QTest::newRow("French, ticked: copied, base letters in Windows-1250 boxes")
            << 4 << true << "Edit6" << foret << QStringList{foret, "Foret", foret, "Foret", foret};
        QTest::newRow("Czech, unticked: not copied")
            << 3 << false << "Edit5" << pristav << QStringList{"", "", "", pristav, ""};
        QTest::newRow("French, unticked: not copied")
            << 4 << false << "Edit6" << foret << QStringList{"", "", "", "", foret};
        const QString laka = QString::fromUtf8("Łąka");
        QTest::newRow("Polish, ticked: copied")
            << 1 << true << "Edit2" << laka << QStringList{"Laka", laka, "Laka", laka, "Laka"};
        QTest::newRow("English, unticked: not copied")
            << 0 << false << "Edit1"
            << "Mill" << QStringList{"Mill", "", "", "", ""};
        QTest::newRow("German, unticked: not copied")
            << 2 << false << "Edit3" << QString::fromUtf8("Mühle")
            << QStringList{"", "", QString::fromUtf8("Mühle"), "", ""};
        // The conversion also applies to the box typed into, and with the option off nothing
        // reaches the others.
        QTest::newRow("English, unticked: a letter Windows-1252 lacks becomes its base letter")
            << 0 << false << "Edit1" << QString::fromUtf8("Mał")
            << QStringList{"Mal", "", "", "", ""};
        // The letter ů can fall back on u, but the lone breve ˘ has nothing to fall back on, so a
        // question mark takes its place.
        QTest::newRow("a letter without a base letter becomes ?")
            << 3 << true << "Edit5" << QString::fromUtf8("Dům˘")
            << QStringList{"Dum?", QString::fromUtf8("Dům˘"), "Dum?", QString::fromUtf8("Dům˘"),
                           "Dum?"};
    }

    void namesAreCopiedBetweenTheBoxes()
    {
        QFETCH(int, language);
        QFETCH(bool, sameName);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        Folder folder(smallWorld());
        auto f = openWindow();
        // The language is chosen before the dialog opens, because it decides which name box is
        // open for typing.
        choose(*f, "RadioGroup3", language);
        openAddDialogAt(*f, {200, 200});
        // The option starts ticked, so a single click turns it off; the check below confirms both
        // cases.
        if (!sameName)
            part<QCheckBox>("CheckBox1")->click();
        QCOMPARE(part<QCheckBox>("CheckBox1")->isChecked(), sameName);
        type(part<QLineEdit>(box.toLatin1().constData()), typed);

        QCOMPARE(nameBoxTexts(), boxes);

        // What the boxes show is what the file gets, slot by slot.
        press("Button1");
        QVERIFY(!dialog());
        // A second comparison, after the save: the boxes could be right and the bytes still be
        // encoded with the wrong page.
        QCOMPARE(savedNames(), boxes);
    }

    // The languages are chosen so that the interface's own box is the first, the fourth and the
    // last of the five.
    void unTickedEachBoxKeepsItsOwnName_data()
    {
        QTest::addColumn<int>("language"); // item of RadioGroup3
        for (const auto &[row, item] :
             {std::pair{"English interface", 0}, {"Czech interface", 3}, {"French interface", 4}})
            QTest::newRow(row) << item;
    }

    // With the option off the five boxes are independent, in whatever order they are filled and
    // whatever the interface language.
    void unTickedEachBoxKeepsItsOwnName()
    {
        QFETCH(int, language);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", language);
        openAddDialogAt(*f, {200, 200});
        part<QCheckBox>("CheckBox1")->click();
        // Typed in the form's order, the Czech and French names last: nothing typed is lost.
        const QStringList names{"Mill", QString::fromUtf8("Młyn"), QString::fromUtf8("Mühle"),
                                QString::fromUtf8("Mlýn"), "Moulin"};
        for (int slot = 0; slot < 5; ++slot)
            type(part<QLineEdit>(nameBoxes[slot]), names[slot]);
        // A change to the English name afterwards stays in its box too.
        type(part<QLineEdit>("Edit1"), "s");
        // The s lands after the name already typed, giving Mills, and the four other names must
        // not follow the change.
        QStringList expected = names;
        expected[0] = "Mills";
        QCOMPARE(nameBoxTexts(), expected);
        press("Button1");
        QVERIFY(!dialog());
        QCOMPARE(savedNames(), expected);
    }

    // Rows for text that a box cannot hold. A name box shows base letters yet keeps the typed ones
    // for the Polish and Czech boxes, while the note box drops what Windows-1250 lacks. The last
    // column is the cursor position, which has to count the text left after the conversion.
    void pastedAndTypedTextKeepsWhatEachBoxCanHold_data()
    {
        QTest::addColumn<int>("language"); // item of RadioGroup3, the same-name option ticked
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before"); // typed first
        QTest::addColumn<int>("cursor");     // then the cursor put here
        QTest::addColumn<bool>("paste");     // pasted, or typed key by key
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes"); // Edit1, Edit2, Edit3, Edit5, Edit6, Edit4
        QTest::addColumn<int>("cursorAfter");

        const auto u = [](const char *s) { return QString::fromUtf8(s); };
        // All ten characters survive in both spellings, which is why the cursor ends at 10. Only Ł
        // and ź change, as Windows-1252 has á and ó.
        const QString lodz = u("Stará Łódź"), lodzWestern = u("Stará Lódz");
        const QStringList lodzEverywhere = {lodzWestern, lodz, lodzWestern, lodz, lodzWestern, ""};
        QTest::newRow("English box, pasted: base letters there, the letters in Polish and Czech")
            << 0 << "Edit1" << QString() << 0 << true << lodz << lodzEverywhere << 10;
        QTest::newRow("German box, pasted: base letters there, the letters in Polish and Czech")
            << 2 << "Edit3" << QString() << 0 << true << lodz << lodzEverywhere << 10;
        QTest::newRow("English box, typed: base letters there, the letters in Polish and Czech")
            << 0 << "Edit1" << QString() << 0 << false << lodz << lodzEverywhere << 10;
        // Typed key by key, the French box shows Reka L after six keys. The Ř from the first key
        // must still be in the Polish and Czech boxes then, so later keys may not rebuild the name
        // from the visible text.
        QTest::newRow("French box, typed: the letters survive later keys")
            << 4 << "Edit6" << QString() << 0 << false << u("Řeka Ł")
            << QStringList{"Reka L", u("Řeka Ł"), "Reka L", u("Řeka Ł"), "Reka L", ""} << 6;
        // The cursor starts at 2 and two letters are pasted, so it must end at 4 and not at the
        // end of the text.
        QTest::newRow("English box, pasted into the middle: cursor after the paste")
            << 0 << "Edit1" << QString("Most") << 2 << true << u("řů")
            << QStringList{"Morust", u("Mořůst"), "Morust", u("Mořůst"), "Morust", ""} << 4;
        // The box shows r for the typed ř, and a real r is put in front of it. Both look alike
        // there, so the change has to be placed by position: the result is rř in the other boxes
        // and not řr.
        QTest::newRow("English box, typed in front of a base letter")
            << 0 << "Edit1" << u("ř") << 0 << false << "r"
            << QStringList{"rr", u("rř"), "rr", u("rř"), "rr", ""} << 1;
        // The emoji takes two QChars. Ten characters remain once it is dropped, so the cursor ends
        // at 10 and not at 12.
        QTest::newRow("Czech box, pasted: a character no code page holds is dropped")
            << 3 << "Edit5" << QString() << 0 << true << u("Dům😀 u řeky")
            << QStringList{"Dum u reky",    u("Dům u řeky"), "Dum u reky",
                           u("Dům u řeky"), "Dum u reky",    ""}
            << 10;
        QTest::newRow("Polish box, pasted: Polish letters kept, base letters in English")
            << 1 << "Edit2" << QString() << 0 << true << u("Żółć")
            << QStringList{u("Zólc"), u("Żółć"), u("Zólc"), u("Żółć"), u("Zólc"), ""} << 4;
        QTest::newRow("note box, pasted: keeps what Windows-1250 holds, drops the rest")
            << 0 << "Edit4" << QString() << 0 << true << u("hü😀t")
            << QStringList{"", "", "", "", "", u("hüt")} << 3;
        // Of the four pasted characters ř and € stay, so the cursor moves from 1 to 3. Unlike in a
        // name box, ñ does not turn into n; it is left out.
        QTest::newRow("note box, pasted into the middle: cursor after the paste")
            << 0 << "Edit4" << QString("ab") << 1 << true << u("ř😀ñ€")
            << QStringList{"", "", "", "", "", u("ař€b")} << 3;
        QTest::newRow("note box, typed: a letter Windows-1250 lacks is dropped")
            << 0 << "Edit4" << QString() << 0 << false << u("Señal ő")
            << QStringList{"", "", "", "", "", u("Seal ő")} << 6;
    }

    // Puts a text into one box, by clipboard or by keys, then checks all six boxes, the cursor and
    // the saved record.
    void pastedAndTypedTextKeepsWhatEachBoxCanHold()
    {
        QFETCH(int, language);
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(bool, paste);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        QFETCH(int, cursorAfter);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", language);
        openAddDialogAt(*f, {200, 200});
        auto *edit = part<QLineEdit>(box.toLatin1().constData());
        type(edit, before);
        // Typing leaves the cursor at the end, so it is moved to the row's position before the
        // text under test goes in.
        edit->setCursorPosition(cursor);
        if (paste) {
            // Ctrl+V hands over the whole text in one step, while type sends one character at a
            // time; the two ways must give the same result.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(edit, text);
        }

        // The note box comes last, so indexes 0 to 4 are the name slots and index 5 is the note.
        static const char *const names[] = {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit4"};
        QStringList shown;
        for (const char *n : names)
            shown << part<QLineEdit>(n)->text();
        QCOMPARE(shown, boxes);
        QCOMPARE(edit->cursorPosition(), cursorAfter);

        // The file gets what the boxes show (the note rows need a name to add).
        if (box == "Edit4")
            type(part<QLineEdit>("Edit1"), "x");
        press("Button1");
        QVERIFY(!dialog());
        const TLokacja n = savedRecords().back();
        QCOMPARE(noteText(n), boxes[5]);
        // In the note rows the names hold only the x needed to add the record, so they are not
        // compared with the empty boxes of the table.
        if (box != "Edit4")
            for (int slot = 0; slot < 5; ++slot)
                QCOMPARE(slotText(n, slot), boxes[slot]);
    }

    // For each language: the one name box open by default, its label, and the seven captions in
    // the order given beside the column.
    void theBoxesOfTheLanguageAreOpen_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("captions"); // title, GroupBox1, CheckBox1, Label4, Button1-3
        QTest::newRow("Polish") << 1 << "Edit2"
                                << "Label2"
                                << QStringList{
                                       "Dodawanie lokacji",
                                       "Nazwy lokacji",
                                       QString::fromUtf8("Ta sama nazwa we wszystkich językach"),
                                       "Notatka",
                                       "Dodaj",
                                       "Anuluj",
                                       QString::fromUtf8("Zapisz edycję")};
        QTest::newRow("English") << 0 << "Edit1"
                                 << "Label1" << QStringList{"Adding location",
                                                            "Names of lacation",
                                                            "The same name in all languages",
                                                            "Note",
                                                            "Add",
                                                            "Cancel",
                                                            "Save Edited"};
        QTest::newRow("German") << 2 << "Edit3"
                                << "Label3"
                                << QStringList{
                                       QString::fromUtf8("Ort hinzufügen"),      "Orts-Name",
                                       "The same name in all languages",         "Notiz",
                                       QString::fromUtf8("Hinzufügen"),          "Abbrechen",
                                       QString::fromUtf8("Änderungen speichern")};
        QTest::newRow("Czech") << 3 << "Edit5"
                               << "Label5"
                               << QStringList{QString::fromUtf8("Přidat lokaci"),
                                              QString::fromUtf8("Název lokace"),
                                              QString::fromUtf8("Stejný název pro všechny jazyky"),
                                              QString::fromUtf8("Poznámka"),
                                              QString::fromUtf8("Přidat"),
                                              QString::fromUtf8("Zpět"),
                                              QString::fromUtf8("Uložit")};
        // The blank at the end of the French title is part of the caption, and the comparison is
        // exact.
        QTest::newRow("French") << 4 << "Edit6"
                                << "Label6"
                                << QStringList{
                                       "Ajouter un lieu ",
                                       "Noms du lieu",
                                       QString::fromUtf8("Le même nom dans toutes les langues"),
                                       "Note",
                                       "Ajouter",
                                       "Annuler",
                                       QString::fromUtf8("Sauvegarder l'édition")};
    }

    // Checks the dialog as it opens in a language: the captions, the window's size and place, and
    // which boxes can be typed into.
    void theBoxesOfTheLanguageAreOpen()
    {
        QFETCH(int, language);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QStringList, captions);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", language);
        openAddDialogAt(*f, {200, 200});
        TForm2 *d = dialog();
        QCOMPARE(d->windowTitle(), captions[0]);
        QCOMPARE(part<QGroupBox>("GroupBox1")->title(), captions[1]);
        QCOMPARE(part<QCheckBox>("CheckBox1")->text(), captions[2]);
        QCOMPARE(part<QLabel>("Label4")->text(), captions[3]);
        QCOMPARE(part<QPushButton>("Button1")->text(), captions[4]);
        QCOMPARE(part<QPushButton>("Button2")->text(), captions[5]);
        QCOMPARE(part<QPushButton>("Button3")->text(), captions[6]);

        // The window: a tool window on top, 430 x 276, centred.
        QVERIFY(d->windowFlags() & Qt::Tool);
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d->size(), QSize(430, 276));
        // The distance allows for a centre that falls between two pixels when a width or height is
        // even.
        QVERIFY(
            (d->frameGeometry().center() - d->screen()->geometry().center()).manhattanLength() <=
            2);

        static const char *const boxes[] = {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6"};
        static const char *const labels[] = {"Label1", "Label2", "Label3", "Label5", "Label6"};
        for (int i = 0; i < 5; ++i) {
            // The option is ticked at the start, so exactly one name box and its label are
            // enabled.
            QCOMPARE(part<QLineEdit>(boxes[i])->isEnabled(), box == boxes[i]);
            QCOMPARE(part<QLabel>(labels[i])->isEnabled(), label == labels[i]);
        }
        // The note is not tied to a language, so its box is open whichever one is chosen.
        QVERIFY(part<QLineEdit>("Edit4")->isEnabled());

        // Unticking opens every name box; ticking closes all but the language's own again.
        part<QCheckBox>("CheckBox1")->click();
        for (int i = 0; i < 5; ++i)
            QVERIFY(part<QLineEdit>(boxes[i])->isEnabled());
        part<QCheckBox>("CheckBox1")->click();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(part<QLabel>(labels[i])->isEnabled(), label == labels[i]);
    }

    // Fixes the layout, the length limits and the Tab order of the dialog.
    void theControlsLieWhereTheFormPutsThem()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        openAddDialogAt(*f, {200, 200});
        // A geometry is relative to the parent widget. Edit1 lies inside GroupBox1, so its x of 64
        // plus the group's 8 gives 72, the x of the note box Edit4, which stands in the dialog
        // itself.
        const struct
        {
            const char *name;
            QRect geometry;
        } table[] = {
            {"GroupBox1", {8, 8, 409, 201}}, {"CheckBox1", {64, 16, 273, 17}},
            {"Edit1", {64, 40, 329, 21}},    {"Edit2", {64, 72, 329, 21}},
            {"Edit3", {64, 104, 329, 21}},   {"Edit5", {64, 136, 329, 21}},
            {"Edit6", {64, 168, 329, 21}},   {"Edit4", {72, 216, 329, 21}},
            {"Button1", {16, 248, 75, 25}},  {"Button3", {112, 248, 113, 25}},
            {"Button2", {344, 248, 75, 25}},
        };
        for (const auto &row : table)
            QCOMPARE(part<QWidget>(row.name)->geometry(), row.geometry);
        // The labels keep the left of their column; everyTextHasItsRoom sets them level with
        // their boxes.
        QVERIFY(part<QLabel>("Label5")->x() >= 8 && part<QLabel>("Label5")->x() <= 16);
        // These two boxes stop at 255 characters, the length at which a stored name is cut as
        // well.
        QCOMPARE(part<QLineEdit>("Edit1")->maxLength(), 255);
        QCOMPARE(part<QLineEdit>("Edit4")->maxLength(), 255);

        // The Tab key's order.
        QStringList order;
        QWidget *w = part<QWidget>("Edit1");
        for (int i = 0; i < 10; ++i, w = w->nextInFocusChain()) {
            // The chain also holds labels and other widgets that Tab passes over, so they are
            // skipped. Only the focus policy is asked, so the name boxes that are disabled at this
            // moment still count.
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
            order << w->objectName();
        }
        // The order differs from the order on screen: the same-name option comes after the third
        // box, and Cancel, Button2, before Button3.
        QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Edit3", "CheckBox1", "Edit5", "Edit6",
                                     "Edit4", "Button1", "Button2", "Button3"}));
    }

    // Five languages, each for adding and for editing, make ten rows.
    void everyTextHasItsRoom_data()
    {
        QTest::addColumn<int>("language"); // item of RadioGroup3
        QTest::addColumn<bool>("editing");
        const char *const languages[] = {"English", "Polish", "German", "Czech", "French"};
        for (int language = 0; language < 5; ++language)
            for (const bool editing : {false, true})
                QTest::addRow("%s, %s", languages[language], editing ? "editing" : "adding")
                    << language << editing;
    }

    // Measures the open dialog in each language, as a longer translation can outgrow its label,
    // button or group.
    void everyTextHasItsRoom()
    {
        QFETCH(int, language);
        QFETCH(bool, editing);
        std::vector<TLokacja> records = smallWorld();
        // The record carries one name in all slots, so the list shows Own Hut in whichever
        // language is chosen and select finds it.
        records.push_back(record(900, 700, 21, "Own Hut", 1, "roof leaks"));
        Folder folder(records);
        auto f = openWindow();
        choose(*f, "RadioGroup3", language);
        if (editing) {
            click(*f, "CheckBox12");
            select(*f, "Own Hut");
            click(*f, "Button2");
        } else {
            openAddDialogAt(*f, {200, 200});
        }
        TForm2 *d = dialog();
        QVERIFY(d);
        // Sizes and places are measured only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // HALVENNA_SHOTS=folder keeps a picture of the dialog for a person to look at.
        if (const QString shots = qEnvironmentVariable("HALVENNA_SHOTS"); !shots.isEmpty())
            d->grab().save(QStringLiteral("%1/TForm2 %2.png").arg(shots, QTest::currentDataTag()));

        // Each label sits level with its box, its whole text shown, with a gap before the box.
        const struct
        {
            const char *label, *box;
        } pairs[] = {{"Label1", "Edit1"}, {"Label2", "Edit2"}, {"Label3", "Edit3"},
                     {"Label5", "Edit5"}, {"Label6", "Edit6"}, {"Label4", "Edit4"}};
        for (const auto &p : pairs) {
            const QRect label = part<QLabel>(p.label)->geometry();
            const QRect box = part<QLineEdit>(p.box)->geometry();
            const QString text = part<QLabel>(p.label)->text();
            // Top plus bottom is twice the middle, so a limit of 2 lets the middles differ by one
            // pixel. A box at top 40 with height 21 has bottom 60 and sum 100; a label with a sum
            // from 98 to 102 passes.
            QVERIFY2(std::abs((label.top() + label.bottom()) - (box.top() + box.bottom())) <= 2,
                     p.label);
            QVERIFY2(part<QLabel>(p.label)->fontMetrics().horizontalAdvance(text) <= label.width(),
                     p.label);
            // QRect::right() is the last pixel inside, so 1 is added to get the first free pixel
            // before the gap is measured.
            QVERIFY2(box.left() - (label.right() + 1) >= 6, p.label);
        }
        // Each button's caption has room round it.
        for (const char *name : {"Button1", "Button3", "Button2"}) {
            auto *b = part<QPushButton>(name);
            // The width left over on both sides together. A button 75 pixels wide leaves at most
            // 51 for its caption.
            const int room = b->width() - b->fontMetrics().horizontalAdvance(b->text());
            QVERIFY2(room >= 24, qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(room)));
        }
        auto *same = part<QCheckBox>("CheckBox1");
        // The size hint includes the tick square and the space after it, which the text width
        // alone would miss.
        QVERIFY(same->sizeHint().width() <= same->width());
        auto *group = part<QGroupBox>("GroupBox1");
        QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) + 16 <= group->width());

        // Nothing lies over another control or outside its parent.
        for (QWidget *parent : {static_cast<QWidget *>(d), static_cast<QWidget *>(group)}) {
            QList<QWidget *> controls;
            // Windows of their own and hidden children take no room in the layout, so they are
            // left out.
            for (QObject *o : parent->children())
                if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && !w->isHidden())
                    controls << w;
            for (qsizetype i = 0; i < controls.size(); ++i) {
                QVERIFY2(parent->rect().contains(controls[i]->geometry()),
                         qPrintable(controls[i]->objectName()));
                // Starting at i + 1 takes each pair once and spares a control the comparison with
                // itself.
                for (qsizetype j = i + 1; j < controls.size(); ++j)
                    QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                             qPrintable(controls[i]->objectName() + " and " +
                                        controls[j]->objectName()));
            }
        }
    }

    // A name longer than a record can hold is accepted in the Czech box and cut to 255 characters
    // in every slot when stored.
    void longNamesAreCutWhenStored()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        // Item 3 is Czech, which opens Edit5, the box this test fills.
        choose(*f, "RadioGroup3", 3);
        openAddDialogAt(*f, {200, 200});
        const QString longName = QString(300, u'x');
        type(part<QLineEdit>("Edit5"), longName);
        QCOMPARE(part<QLineEdit>("Edit5")->text().size(), 300); // the Czech box has no limit
        press("Button1");
        const TLokacja n = savedRecords().back();
        for (int slot = 0; slot < 5; ++slot)
            QCOMPARE(slotText(n, slot), QString(255, u'x'));
    }

    // A new location counts as visited, so with visited ones switched off it is saved but missing
    // from the list, although its category box is ticked.
    void onlyUnvisitedShownHidesTheNewLocation()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        click(*f, "CheckBox14"); // visited ones no longer shown
        openAddDialogAt(*f, {250, 250});
        type(part<QLineEdit>("Edit1"), "Hidden Well");
        press("Button1");
        QCOMPARE(int(savedRecords().size()), RecordCount + 1);
        QVERIFY(control<QCheckBox>(*f, "CheckBox12")->isChecked());
        QVERIFY(!lines(*f).contains("Hidden Well"));
        // Its marker, made visible at once, stays: the own box was not ticked, so ticking it
        // hid nothing.
        QVERIFY(f->model().znaczniki.at(RecordCount)->visible);
    }

    // Edits one of two own locations and checks that only the English name and the note change, in
    // that record alone.
    void editingChangesOnlyNamesAndNote()
    {
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        // A second own record, unvisited and after the edited one, shows whether the save touches
        // its neighbours.
        records.push_back(ownRecord(950, 750, 21, "Own Mill", "wheel", 0));
        records = numbered(records);
        Folder folder(records);
        auto f = openWindow();
        click(*f, "CheckBox12");
        select(*f, "Own Hut");
        QVERIFY(control<QPushButton>(*f, "Button2")->isEnabled());
        click(*f, "Button2");

        QVERIFY(dialog());
        QVERIFY(!f->isEnabled());
        // The two buttons have swapped roles compared with adding: now only Button3 can be
        // pressed.
        QVERIFY(!part<QPushButton>("Button1")->isEnabled());
        QVERIFY(part<QPushButton>("Button3")->isEnabled());
        QCOMPARE(part<QLineEdit>("Edit1")->text(), "Own Hut");
        QCOMPARE(part<QLineEdit>("Edit2")->text(), "Own Hut pl");
        QCOMPARE(part<QLineEdit>("Edit3")->text(), "Own Hut de");
        QCOMPARE(part<QLineEdit>("Edit5")->text(), "Own Hut cs");
        QCOMPARE(part<QLineEdit>("Edit6")->text(), "Own Hut fr");
        QCOMPARE(part<QLineEdit>("Edit4")->text(), "roof leaks");

        // Five names of their own: the same-name option is off, the English name alone changes.
        QVERIFY(!part<QCheckBox>("CheckBox1")->isChecked());
        auto *english = part<QLineEdit>("Edit1");
        // With everything selected the first key replaces the old name; otherwise the new text
        // would be added to it.
        english->selectAll();
        type(english, "Old Hut");
        part<QLineEdit>("Edit4")->selectAll();
        type(part<QLineEdit>("Edit4"), "roof mended");
        press("Button3");

        QVERIFY(!dialog());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        // The edit mode must be off again, or the next dialog could open as an edit.
        QCOMPARE(f->model().tryb_edycji, 0);
        const std::vector<TLokacja> saved = savedRecords();
        QCOMPARE(saved.size(), records.size());
        TLokacja expected = records[RecordCount];
        expected.nazwa[SlotEnglish].set("Old Hut");
        expected.notatka.set("roof mended");
        expected.numer = RecordCount;
        // Byte for byte: position, category, flag, numer and the other names stay.
        QCOMPARE(slotText(saved[RecordCount], SlotEnglish), "Old Hut");
        QCOMPARE(noteText(saved[RecordCount]), "roof mended");
        QCOMPARE(saved[RecordCount].x, 900);
        QCOMPARE(saved[RecordCount].rodzaj, 21);
        // Starts at 1 because slot 0, the English name, is the one that was changed.
        for (int slot = 1; slot < 5; ++slot)
            QCOMPARE(slotText(saved[RecordCount], slot), slotText(records[RecordCount], slot));
        QCOMPARE(saved[RecordCount].odwiedzona, 1);
        QCOMPARE(saved[RecordCount].numer, RecordCount);
        // All records but the edited one must be equal byte for byte, including the parts that no
        // dialog box shows.
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (i != std::size_t(RecordCount))
                QVERIFY(sameBytes(saved[i], records[i]));
        QVERIFY(lines(*f).contains("Old Hut"));
        QVERIFY(control<QCheckBox>(*f, "CheckBox12")->isChecked());
    }

    // When an edit opens, the option is ticked only if the five stored names can come from one
    // name. Ticking it for differing names would overwrite four of them at the first key.
    void theEditDialogTicksTheSameNameOnlyForOneName_data()
    {
        QTest::addColumn<QStringList>("names"); // English, Polish, German, Czech, French
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("after"); // after " 2" is typed at the end of the open box
        const QString laka = QString::fromUtf8("Łąka"), laka2 = QString::fromUtf8("Łąka 2");
        QTest::newRow("five equal names: ticked, the name goes to all")
            << QStringList{"Hut", "Hut", "Hut", "Hut", "Hut"} << true
            << QStringList{"Hut 2", "Hut 2", "Hut 2", "Hut 2", "Hut 2"};
        // Laka is what Łąka becomes in Windows-1252, so the five slots still count as one name,
        // and the added 2 reaches them all without losing the Polish letters.
        QTest::newRow("one name, base letters where a code page lacks them: ticked")
            << QStringList{"Laka", laka, "Laka", laka, "Laka"} << true
            << QStringList{"Laka 2", laka2, "Laka 2", laka2, "Laka 2"};
        QTest::newRow("five names: unticked, the others stay")
            << QStringList{"Hut", "Chata", "Hütte", "Chalupa", "Cabane"} << false
            << QStringList{"Hut 2", "Chata", QString::fromUtf8("Hütte"), "Chalupa", "Cabane"};
        QTest::newRow("four equal, the French its own: unticked")
            << QStringList{"Hut", "Hut", "Hut", "Hut", "Cabane"} << false
            << QStringList{"Hut 2", "Hut", "Hut", "Hut", "Cabane"};
        // The comparison minds upper and lower case, so hut beside Hut is a name of its own.
        QTest::newRow("differing in case only: unticked")
            << QStringList{"Hut", "hut", "Hut", "Hut", "Hut"} << false
            << QStringList{"Hut 2", "hut", "Hut", "Hut", "Hut"};
    }

    void theEditDialogTicksTheSameNameOnlyForOneName()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, ticked);
        QFETCH(QStringList, after);
        std::vector<TLokacja> records = smallWorld();
        TLokacja own = record(900, 700, 21, "", 1, "note");
        for (int slot = 0; slot < 5; ++slot) {
            // Encodes each name in the page of its slot, the reverse of slotText, so that the file
            // holds the bytes a real save would have made.
            const QByteArray bytes = slotIsCp1250(slot)
                                         ? QStringEncoder("windows-1250").encode(names[slot])
                                         : QStringEncoder("windows-1252").encode(names[slot]);
            own.nazwa[slot].set(bytes.toStdString());
        }
        records.push_back(own);
        Folder folder(numbered(records));
        auto f = openWindow();
        click(*f, "CheckBox12");
        // The interface is in English here, so the list shows the name of the English slot.
        select(*f, names[SlotEnglish]);
        click(*f, "Button2");
        QCOMPARE(part<QCheckBox>("CheckBox1")->isChecked(), ticked);
        QCOMPARE(nameBoxTexts(), names);
        // Ticked, only the interface language's box is open; unticked, all five.
        for (int slot = 0; slot < 5; ++slot)
            QCOMPARE(part<QLineEdit>(nameBoxes[slot])->isEnabled(), !ticked || slot == SlotEnglish);
        auto *english = part<QLineEdit>("Edit1");
        // Moves the cursor to the end without selecting, so that the typed text is added and the
        // name is not replaced.
        english->end(false);
        type(english, " 2");
        press("Button3");
        QVERIFY(!dialog());
        QCOMPARE(savedNames(), after);
    }

    // The Cancel button and the window's close box must have the same effect.
    void leavingWithoutSavingStoresNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel") << false;
        QTest::newRow("close box") << true;
    }

    // Types a change, leaves without saving, and checks that neither the file nor the model has
    // taken it.
    void leavingWithoutSavingStoresNothing()
    {
        QFETCH(bool, closeBox);
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        records = numbered(records);
        Folder folder(records);
        auto f = openWindow();
        click(*f, "CheckBox12");
        select(*f, "Own Hut");
        click(*f, "Button2");
        part<QLineEdit>("Edit1")->selectAll();
        type(part<QLineEdit>("Edit1"), "Changed");
        if (closeBox)
            dialog()->close();
        else
            press("Button2");
        QVERIFY(!dialog());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        QCOMPARE(savedRecords().size(), records.size());
        QVERIFY(sameBytes(savedRecords().back(), records.back()));
        // The model is checked besides the file, since a change left in memory would be written by
        // the next save.
        QCOMPARE(f->model().lokacje.back().nazwa[SlotEnglish].view(), "Own Hut");

        // The popup's entry then opens an empty dialog for adding.
        openAddDialogAt(*f, {200, 200});
        // The abandoned edit must leave nothing behind: the next dialog is for adding, with the
        // right button enabled and its boxes empty.
        QVERIFY(part<QPushButton>("Button1")->isEnabled());
        QVERIFY(!part<QPushButton>("Button3")->isEnabled());
        QCOMPARE(part<QLineEdit>("Edit1")->text(), "");
        QCOMPARE(part<QLineEdit>("Edit4")->text(), "");
    }

    // Rows of a key pressed on a given control. Esc cancels, and Enter does what the enabled Add
    // or Save button would do, except on the Cancel button, which answers Enter itself.
    void escapeCancelsAndEnterSaves_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("name"); // typed into the English box (replacing its text)
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("outcome"); // "saved", "cancelled" or "open"

        // The key and the modifiers travel through the table as plain int and are turned back into
        // Qt types where the key is sent.
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
        QTest::newRow("adding, Esc in the name box")
            << false << "Harbour"
            << "Edit1" << int(Qt::Key_Escape) << none << "cancelled";
        QTest::newRow("adding, Esc in the note box")
            << false << "Harbour"
            << "Edit4" << int(Qt::Key_Escape) << none << "cancelled";
        QTest::newRow("adding, Esc on the Add button")
            << false << "Harbour"
            << "Button1" << int(Qt::Key_Escape) << none << "cancelled";
        QTest::newRow("editing, Esc in the name box")
            << true << "Renamed"
            << "Edit1" << int(Qt::Key_Escape) << none << "cancelled";
        QTest::newRow("adding, Enter in the name box")
            << false << "Harbour"
            << "Edit1" << int(Qt::Key_Return) << none << "saved";
        QTest::newRow("adding, keypad Enter in the note box")
            << false << "Harbour"
            << "Edit4" << int(Qt::Key_Enter) << keypad << "saved";
        QTest::newRow("adding, Enter on the same-name option")
            << false << "Harbour"
            << "CheckBox1" << int(Qt::Key_Return) << none << "saved";
        // Enter may not get round the rule that a name is needed, so the dialog stays open and
        // nothing is stored.
        QTest::newRow("adding, Enter with no name: as the Add button, nothing")
            << false << ""
            << "Edit1" << int(Qt::Key_Return) << none << "open";
        QTest::newRow("editing, Enter in the name box")
            << true << "Renamed"
            << "Edit1" << int(Qt::Key_Return) << none << "saved";
        QTest::newRow("editing, Enter in the note box")
            << true << "Renamed"
            << "Edit4" << int(Qt::Key_Return) << none << "saved";
        QTest::newRow("adding, Enter on the focused Cancel button presses it")
            << false << "Harbour"
            << "Button2" << int(Qt::Key_Return) << none << "cancelled";
    }

    // The own record is there in the adding rows too, so a cancelled add can be recognised by Own
    // Hut still being the last record.
    void escapeCancelsAndEnterSaves()
    {
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, outcome);
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        records = numbered(records);
        Folder folder(records);
        auto f = openWindow();
        if (editing) {
            click(*f, "CheckBox12");
            select(*f, "Own Hut");
            click(*f, "Button2");
        } else {
            openAddDialogAt(*f, {200, 200});
        }
        QVERIFY(dialog());
        auto *english = part<QLineEdit>("Edit1");
        english->selectAll();
        type(english, name);
        // Typing an empty text changes nothing, even with the old text selected, so the box is
        // emptied explicitly.
        if (name.isEmpty())
            english->clear();
        QWidget *target = part<QWidget>(focus.toLatin1().constData());
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        const std::vector<TLokacja> saved = savedRecords();
        // The dialog must be fully alive here: still open, the main window still disabled and the
        // count of dialogs still 1.
        if (outcome == "open") {
            QVERIFY(dialog());
            QVERIFY(!f->isEnabled());
            QCOMPARE(f->dialogOpen(), 1);
            QCOMPARE(saved.size(), records.size());
            return;
        }
        QVERIFY(!dialog());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        if (outcome == "cancelled") {
            QCOMPARE(saved.size(), records.size());
            QVERIFY(sameBytes(saved.back(), records.back()));
            QCOMPARE(f->model().lokacje.size(), records.size());
            return;
        }
        // An add makes the file one record longer, while an edit keeps the count; in both cases
        // the record in question is the last one.
        QCOMPARE(saved.size(), records.size() + (editing ? 0 : 1));
        QCOMPARE(slotText(saved.back(), SlotEnglish), name);
        QVERIFY(lines(*f).contains(name));
    }

    // Three failures, each followed by the three ways out of the dialog, make nine rows.
    void aFailedAddOrEditKeepsNothingAndARetrySavesOnce_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("failure"); // "icon" or "save"
        QTest::addColumn<QString>("then");    // "retry", "cancel" or "close box"
        for (const char *then : {"retry", "cancel", "close box"}) {
            QTest::addRow("add, marker picture missing, %s", then) << false << "icon" << then;
            QTest::addRow("add, disk full, %s", then) << false << "save" << then;
            QTest::addRow("edit, disk full, %s", then) << true << "save" << then;
        }
    }

    // When an add or an edit fails, the dialog stays open with the text in it, and model, markers
    // and file remain as they were. A retry after the cause is gone must then store the change a
    // single time.
    void aFailedAddOrEditKeepsNothingAndARetrySavesOnce()
    {
        QFETCH(bool, editing);
        QFETCH(QString, failure);
        QFETCH(QString, then);
        // The picture of a visited location of category 21, which is the one a new world location
        // needs.
        const QString icon = QString::fromStdString(iconFileName(21, 1));
        std::vector<TLokacja> records = numbered(smallWorld());
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        records.back().numer = RecordCount;
        Folder folder(records, true, failure == "icon" ? QStringList{icon} : QStringList{});
        std::unique_ptr<TForm1> f;
        {
            // The extra scope ends this closer before the tries begin, so a box from the start is
            // not counted among theirs.
            ErrorBoxCloser startUp; // the own location's marker misses its picture too
            f = openWindow();
        }
        if (editing) {
            click(*f, "CheckBox12");
            select(*f, "Own Hut");
            click(*f, "Button2");
            part<QLineEdit>("Edit1")->selectAll();
        } else {
            openAddDialogAt(*f, {200, 200});
        }
        type(part<QLineEdit>("Edit1"), "Lost Camp");
        const char *button = editing ? "Button3" : "Button1";
        // Fails the way a full disk does: write returns -1 with errno set to ENOSPC. It is put in
        // place only after the window and the dialog are open, so the failure belongs to the press
        // below.
        if (failure == "save")
            fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
        // The player tries three times; each press is answered, and none leaves a trace.
        constexpr int tries = 3;
        // Three presses show that failures do not add up: a record or marker left behind each time
        // would make the counts grow to three too many.
        for (int i = 1; i <= tries; ++i) {
            // A fresh closer in each round, so exactly one error box has to belong to each press.
            ErrorBoxCloser closer;
            press(button);
            QTRY_COMPARE(closer.texts.size(), 1);
            QVERIFY2(closer.texts.first().startsWith(failure == "icon" ? "Cannot open file"
                                                                       : "Disk full."),
                     qPrintable(closer.texts.first()));
            QVERIFY(dialog());
            QVERIFY(!f->isEnabled());
            QCOMPARE(f->dialogOpen(), 1);
            QCOMPARE(f->model().lokacje.size(), records.size());
            QCOMPARE(f->model().znaczniki.size(), records.size());
            QVERIFY(sameBytes(f->model().lokacje.back(), records.back()));
            QCOMPARE(savedRecords().size(), records.size());
        }
        // Removes the cause of the failure before the dialog is left: the file calls work again,
        // and the missing picture is copied into the current folder.
        restoreFileOps();
        if (failure == "icon")
            QVERIFY(QFile::copy(QStringLiteral(HALVENNA_DATA_DIR "/icons/") + icon, icon));

        if (then == "retry")
            press(button);
        else if (then == "cancel")
            press("Button2");
        else
            dialog()->close();
        QVERIFY(!dialog());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        const bool stored = then == "retry";
        // Only a retried add makes the list longer; a retried edit changes the last record in
        // place, and the other ways out store nothing.
        const std::size_t count = records.size() + (stored && !editing ? 1 : 0);
        QCOMPARE(f->model().lokacje.size(), count);
        QCOMPARE(savedRecords().size(), count);
        QCOMPARE(slotText(savedRecords().back(), SlotEnglish),
                 stored ? "Lost Camp" : "Own Hut");
        QCOMPARE(lines(*f).contains("Lost Camp"), stored);

        // The close has nothing left to write or to ask about, and the file stays as it is.
        const std::vector<TLokacja> before = savedRecords();
        ErrorBoxCloser closer;
        // Closing must succeed without a question or an error box, which shows that no failed
        // change is still waiting to be saved.
        QVERIFY(f->close());
        QCOMPARE(closer.texts, QStringList());
        QCOMPARE(savedRecords().size(), before.size());
        QVERIFY(sameBytes(savedRecords().back(), before.back()));
    }

    // Three starts: all well, a file that could not be read, and a folder that cannot be written.
    // The last two put a warning line into the window and the dialog.
    void whileChangesAreNotKeptTheWindowAndTheDialogSaySo_data()
    {
        QTest::addColumn<QString>("failure"); // at the start: none, the load or every save
        QTest::addColumn<QString>("line");    // above the Info box and in the add dialog
        QTest::newRow("file read whole and writable") << "" << "";
        QTest::newRow("load failed") << "load"
                                     << "Changes are not saved: location.map could not be read "
                                        "whole, so this run does not write it.";
        QTest::newRow("folder cannot be written")
            << "save" << "Changes are not saved: location.map cannot be written (File access "
                         "denied).";
    }

    // Checks the warning line in both places. After a failed load it goes on to add a location,
    // which the window shows but the file does not get, and then closes the window.
    void whileChangesAreNotKeptTheWindowAndTheDialogSaySo()
    {
        QFETCH(QString, failure);
        QFETCH(QString, line);
        Folder folder(smallWorld());
        // Read before the file calls are replaced, as the state that the file must still have at
        // the end.
        const std::vector<TLokacja> before = savedRecords();
        // Every read fails with an input/output error, so the program cannot load the file
        // although it exists.
        if (failure == "load")
            fileOps().read = [](int, void *, std::size_t) -> ssize_t {
                errno = EIO;
                return -1;
            };
        // Only an open that may create a file is refused. Other opens go on to the real call, so
        // the load succeeds and just the writing fails.
        if (failure == "save")
            fileOps().open = [](const char *p, int flags, mode_t m) {
                if (flags & O_CREAT) {
                    errno = EACCES;
                    return -1;
                }
                return ::open(p, flags, m);
            };
        std::unique_ptr<TForm1> f;
        {
            ErrorBoxCloser startUp; // the load's or the folder's error box
            f = openWindow();
            QTRY_COMPARE(startUp.texts.size(), failure.isEmpty() ? 0 : 1);
        }
        // The disk works again from here on, so the file staying unchanged below comes from the
        // program's own decision not to write it.
        if (failure == "load")
            restoreFileOps();
        auto *windowLine = control<QLabel>(*f, "NotSavedLine");
        QCOMPARE(windowLine->isVisible(), !line.isEmpty());
        QCOMPARE(windowLine->text(), line);

        openAddDialogAt(*f, {200, 200});
        // Looked up with findChild and not with part, since the line is rightly missing in the
        // first row and part would end the run.
        auto *dialogLine = dialog()->findChild<QLabel *>("NotSavedLine");
        QCOMPARE(dialogLine != nullptr, !line.isEmpty());
        if (dialogLine) {
            QVERIFY(dialogLine->isVisible());
            QCOMPARE(dialogLine->text(), line);
            QVERIFY(dialog()->rect().contains(dialogLine->geometry()));
        }
        if (failure == "save") {
            press("Button2"); // a failing save is the other test's; this one shows the line
            return;
        }
        type(part<QLineEdit>("Edit1"), "My camp");
        press("Button1");
        QVERIFY(!dialog());
        QVERIFY(lines(*f).contains("My camp"));
        // The new location is in the list in both remaining cases, but it reaches the file only
        // when the load had succeeded.
        QCOMPARE(savedRecords().size(), before.size() + (failure.isEmpty() ? 1 : 0));

        // The close asks before the location goes: Esc keeps the window, the other button
        // closes it, and the file stays as it was read.
        QStringList asked;
        // The timer's function holds a reference to this text, so changing it later changes which
        // button is pressed at the next question.
        QString answer = "Keep the window open";
        QTimer answering;
        answering.setInterval(5);
        // close() waits inside the question box, so the answer has to come from a timer that runs
        // in the box's own event loop.
        connect(&answering, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked << box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == answer)
                    b->click();
        });
        answering.start();
        // Everything is on disk in this row, so the window closes without asking.
        if (failure.isEmpty()) {
            QVERIFY(f->close());
            QCOMPARE(asked, QStringList());
            return;
        }
        // The first answer keeps the window, so close() returns false; the second one lets it go,
        // after one more question.
        QVERIFY(!f->close());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0], "location.map could not be read whole when the program started, so "
                           "this run does not write it.\n\n"
                           "If you close the window now, these changes will be lost (1):\n"
                           "• new location: My camp");
        answer = "Close without saving";
        QVERIFY(f->close());
        QCOMPARE(asked.size(), 2);
        const std::vector<TLokacja> after = savedRecords();
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            QVERIFY(sameBytes(after[i], before[i]));
    }

    // One row deletes the last record, so nothing has to move; the other deletes one with two
    // records after it, which both move up.
    void deletingMovesTheLaterRecordsUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("the last record") << "Own Bridge" << int(RecordCount) + 2;
        QTest::newRow("a record with later own records") << "Own Hut" << int(RecordCount);
    }

    // Deletes an own location and checks the file, the model, the buttons, the focus, the list and
    // the markers.
    void deletingMovesTheLaterRecordsUp()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        // An island location between the two world ones: it has to move up in the file like the
        // rest, although it has no marker on the world map.
        records.push_back(ownRecord(400, 420, 31, "Own Isle Hut", "", 1));
        records.push_back(ownRecord(950, 750, 21, "Own Bridge", "toll", 0));
        // The bytes after a text move with it; the filler stays with its place.
        records.back().filler[0] = 7;
        Folder folder(records);
        auto f = openWindow();
        click(*f, "CheckBox12");
        const qint64 before = fileSize();
        select(*f, name);
        // Pressed as a keyboard player does: the button has the focus.
        f->activateWindow();
        control<QPushButton>(*f, "Button3")->setFocus(Qt::TabFocusReason);
        click(*f, "Button3");

        const std::vector<TLokacja> saved = savedRecords();
        // The file gets shorter by exactly one record of 1552 bytes.
        QCOMPARE(fileSize(), before - 1552);
        QCOMPARE(saved.size(), records.size() - 1);
        for (std::size_t k = 0; k < saved.size(); ++k) {
            QCOMPARE(saved[k].numer, int(k));
            // Maps a new position to the old one. Records before the deleted index keep their
            // place, and from there on position k holds what was at k + 1.
            const TLokacja &was = records[k < std::size_t(index) ? k : k + 1];
            // The comparison stops where filler begins; filler and numer are checked on their own
            // because they do not move with the record.
            QVERIFY(std::memcmp(&saved[k], &was, offsetof(TLokacja, filler)) == 0);
            // With Own Hut deleted, Own Bridge moves up one place but leaves its 7 behind: its new
            // place keeps the filler it had before.
            QCOMPARE(saved[k].filler[0], records[k].filler[0]);
        }
        // Memory and file must agree in full, filler and numer included, or the next save would
        // change records nobody touched.
        QCOMPARE(f->model().lokacje.size(), saved.size());
        for (std::size_t k = 0; k < saved.size(); ++k)
            QVERIFY(sameBytes(f->model().lokacje[k], saved[k]));

        // Nothing selected, the Info box empty and disabled, the list and markers rebuilt.
        QCOMPARE(f->model().wybrana, -1);
        QVERIFY(!control<QGroupBox>(*f, "GroupBox3")->isEnabled());
        QVERIFY(!control<QPushButton>(*f, "Button2")->isEnabled());
        QVERIFY(!control<QPushButton>(*f, "Button3")->isEnabled());
        // The keyboard goes on in the list, not on a button a Space would press.
        QVERIFY(control<QWidget>(*f, "ListBox1")->hasFocus());
        QVERIFY(!lines(*f).contains(name));
        QCOMPARE(lines(*f), names(*f, f->model().tabela));
        QCOMPARE(f->model().znaczniki.size(), saved.size());
        QVERIFY(markersMatchTable(*f));
        QVERIFY(labelsExist(*f));
        // The other own locations keep their markers where they were.
        for (std::size_t k = RecordCount; k < saved.size(); ++k) {
            // Markers of category 31 belong to the island map, so only the world's own locations
            // are looked at here.
            if (saved[k].rodzaj != 21)
                continue;
            const Marker *z = f->model().znaczniki[k].get();
            QVERIFY(z && z->visible);
            // The place is worked out from the record that now has this index, so a marker left at
            // its old index would be found out: Own Bridge at (950, 750) needs (937, 737).
            QCOMPARE(QPoint(int(z->left), int(z->top)), QPoint(saved[k].x - 13, saved[k].y - 13));
        }
    }

    // A deletion stays in memory even if the save fails, unlike a failed add or edit. The error
    // box runs an event loop of its own, so hovering goes on beneath it and must not meet the
    // deleted record.
    void aFailedSaveOfADeletionListsOnlyTheRecordsThatRemain()
    {
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        records.push_back(ownRecord(950, 750, 21, "Own Bridge", "toll"));
        Folder folder(records);
        auto f = openWindow();
        click(*f, "CheckBox12");
        select(*f, "Own Hut");
        // Keeps the whole set of file calls, so that the working ones can be put back later in one
        // step.
        const FileOps real = fileOps();
        fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        // The hover tracking goes on under the error box, over the shown list as it is then.
        QStringList listed;
        QString underCursor;
        QTimer watch;
        watch.setInterval(5);
        // Runs while the error box is open: it notes the list as it is then, hovers the moved
        // location, reads the status bar and only afterwards closes the box.
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                listed = names(*f, f->model().tabela);
                hoverAt(*f, {950, 750}); // Own Bridge, one place further down now
                underCursor = control<PanelStatusBar>(*f, "StatusBar1")->panelText(1);
                box->accept();
            }
        });
        watch.start();
        click(*f, "Button3");
        // The list is filled only by the timer, so this wait also proves that an error box came
        // up.
        QTRY_VERIFY(!listed.isEmpty());
        watch.stop();
        fileOps() = real;

        // The name must be that of the record which moved up, found through its new index.
        QCOMPARE(underCursor, "Own Bridge");
        QCOMPARE(f->model().lokacje.size(), records.size() - 1);
        // The list rebuilt afterwards holds the same records in the same order.
        QVERIFY(!lines(*f).contains("Own Hut"));
        QCOMPARE(lines(*f), names(*f, f->model().tabela));
        // The list seen beneath the box equals the final one, so the deleted record was gone
        // before the box opened.
        QCOMPARE(listed, lines(*f));
        QVERIFY(markersMatchTable(*f));
    }

    // Two ways to lose the selection while the Delete and Edit buttons remain enabled.
    void deleteOrEditWithoutASelectionDoesNothing_data()
    {
        QTest::addColumn<bool>("search");
        QTest::newRow("after hovering a location") << false;
        QTest::newRow("during a search") << true;
    }

    // With no selection the index is -1. A press on the still enabled buttons must be ignored and
    // not be used as an index into the list.
    void deleteOrEditWithoutASelectionDoesNothing()
    {
        QFETCH(bool, search);
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        Folder folder(records);
        auto f = openWindow();
        click(*f, "CheckBox12");
        select(*f, "Own Hut");
        QVERIFY(control<QPushButton>(*f, "Button3")->isEnabled());
        if (search) {
            // This is the search box of the main window, found with control; the dialog has a box
            // named Edit2 too, which part would look for.
            auto *edit = control<QLineEdit>(*f, "Edit2");
            type(edit, "Own");
        } else {
            // Hovering a location ends the selection and leaves the buttons as they are.
            hoverAt(*f, QPoint(900, 700));
        }
        QCOMPARE(f->model().wybrana, -1);
        click(*f, "Button3");
        QCOMPARE(savedRecords().size(), records.size());
        QCOMPARE(f->model().lokacje.size(), records.size());
        // The marker is checked besides the records, since a deletion that stopped halfway could
        // have removed it alone.
        QVERIFY(f->model().znaczniki.at(RecordCount) != nullptr);
        // Edit, still enabled as well, has no entry to open.
        click(*f, "Button2");
        QVERIFY(!dialog());
        QVERIFY(f->isEnabled());
    }
};

// The main function for this test program; the moc include below it is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(OwnLocationsTest)
#include "own_locations_test.moc"
