// Selection from the list, the minimap's frame and city mark, clicks on the map and the minimap,
// and the window's size changes.
#include "pointing.h"
#include "small_world.h"


// Drives a real window over a temporary folder of records with mouse, keys and scroll bars, then
// compares the scroll position, name label, Info box and minimap pixels with values worked out
// here. Each test calls start with its records before it touches the window, and cleanup drops
// window and folder after each data row, so no state passes between rows. The expected frame comes
// from the scroll bars as they stand after the action, and its pixels are checked against the
// embedded minimap, so a frame drawn too early or on an old picture fails. Tests of exact
// scrolling compute their target from the clicked or selected point instead.
class SelectionTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    QWidget *area() { return control<QWidget>(*f, "ScrollBox1"); }
    // Fetched anew at each call and returned by value, so a picture kept before an action can be
    // compared with one taken after it.
    QImage minimap() { return control<MinimapImage>(*f, "Image2")->picture(); }
    // The point of the map that lies at the top-left of the visible area.
    QPoint scroll() { return {horizontal(*f)->value(), vertical(*f)->value()}; }

    /** Where the frame of the visible area lies on the minimap (corners l, t and r, b). */
    QRect frameNow(QSize map)
    {
        // Scales the visible area from map to minimap pixels, 198 across and 162 down, with
        // integer division. Scrolled to x = 1624 on the 3248 wide world, the left edge is 1624 *
        // 198 / 3248 = 99. The caller must pass the size of the map in view: a scroll of 841 gives
        // 98 on the 1683 wide island but 51 if scaled as the world.
        const QPoint s = scroll();
        const int l = s.x() * 198 / map.width(), t = s.y() * 162 / map.height();
        // The far edges use the size of the whole scroll area, not of its viewport, so at the end
        // of the map they can reach past the minimap.
        const int r = (s.x() + area()->width()) * 198 / map.width();
        const int b = (s.y() + area()->height()) * 162 / map.height();
        // Built from two corner points, so right() and bottom() are exactly r and b, the pixels
        // that must be black.
        return QRect(QPoint(l, t), QPoint(r, b));
    }

    /** The minimap shows exactly the frame rect on a copy of source. */
    void checkFrame(const QRect &frame, const QImage &source)
    {
        // The picture is 200 wide although the frame is scaled to 198.
        const QImage shown = minimap();
        QCOMPARE(shown.size(), QSize(200, 162));
        // Corners and edge middles must be black. Points off the picture are skipped: with the map
        // scrolled to its bottom, b is 162 or more while the last row is 161.
        for (const QPoint p :
             {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight(),
              QPoint(frame.center().x(), frame.top()), QPoint(frame.left(), frame.center().y())})
            if (QRect(0, 0, 200, 162).contains(p))
                QCOMPARE(QColor(shown.pixel(p)), QColor(Qt::black));
        // Just inside the top-left corner, at the centre and just outside two corners the source
        // must show through, so a filled frame, or one thicker than a pixel at those corners,
        // fails.
        for (const QPoint p : {frame.topLeft() + QPoint(1, 1), frame.center(),
                               frame.topLeft() - QPoint(1, 1), frame.bottomRight() + QPoint(1, 1)})
            if (QRect(0, 0, 200, 162).contains(p))
                QCOMPARE(shown.pixel(p), source.pixel(p));
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void cleanup()
    {
        // The window goes first, while the folder it was opened on still exists.
        f.reset();
        folder.reset();
    }

    void aSelectionScrollsToTheLocationAndPlacesItsName_data()
    {
        // Per axis: -1 near the picture's start, 0 in the middle, 1 near its end.
        QTest::addColumn<QPoint>("point");
        // The expected position follows a different formula for each side, so each row names its
        // case instead of having the test derive it.
        QTest::addColumn<QPoint>("side");
        QTest::newRow("top-left corner") << QPoint(30, 40) << QPoint(-1, -1);
        QTest::newRow("top-right corner") << QPoint(3200, 40) << QPoint(1, -1);
        QTest::newRow("bottom-left corner") << QPoint(30, 2600) << QPoint(-1, 1);
        QTest::newRow("bottom-right corner") << QPoint(3200, 2600) << QPoint(1, 1);
        QTest::newRow("middle") << QPoint(1600, 1300) << QPoint(0, 0);
    }
    void aSelectionScrollsToTheLocationAndPlacesItsName()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, side);
        start({record(point.x(), point.y(), 4, "Target", 1, "its note")});
        selectEntry(*f, 0);
        const int bw = area()->width(), bh = area()->height();
        const int hMax = horizontal(*f)->maximum(), vMax = vertical(*f)->maximum();
        const int x = point.x(), y = point.y();
        // Away from the edges the point is centred; near an edge the scroll bar stops at its end,
        // 0 or its maximum.
        const QPoint expectedScroll(side.x() < 0   ? 0
                                    : side.x() > 0 ? hMax
                                                   : x - bw / 2,
                                    side.y() < 0   ? 0
                                    : side.y() > 0 ? vMax
                                                   : y - bh / 2);
        QCOMPARE(scroll(), expectedScroll);
        // Placed relative to the visible area; the label lives on the picture.
        const int left = side.x() < 0 ? x - 10 : side.x() > 0 ? x - (3248 - bw) - 40 : bw / 2 - 10;
        // These offsets are relative to the visible area, and adding the scroll turns them into
        // map points. For the middle row the half sizes cancel out: (1600, 1300) puts the label at
        // (1590, 1315).
        const int top = side.y() < 0 ? y + 20 : side.y() > 0 ? y - (2633 - bh) : bh / 2 + 15;
        // Where the label would leave the map in view (below, behind the scroll bar) it moves in.
        QVERIFY2(nameLabelAt(*f, QPoint(left, top) + expectedScroll),
                 qPrintable(QStringLiteral("%1,%2").arg(label(*f, "etykieta_nazwy")->x()).arg(
                     label(*f, "etykieta_nazwy")->y())));
        QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), "Target");
        QCOMPARE(label(*f, "obwodka_nazwy")->geometry(),
                 label(*f, "etykieta_nazwy")->geometry().adjusted(-2, -2, 2, 2));
        // The Info box shows the entry, and the minimap the visible area.
        QCOMPARE(f->model().wybrana, 0);
        auto *box = control<QGroupBox>(*f, "GroupBox3");
        QVERIFY(box->isEnabled());
        QCOMPARE(box->title(), "Target");
        QCOMPARE(control<QLineEdit>(*f, "Edit1")->text(), "its note");
        QVERIFY(control<QCheckBox>(*f, "CheckBox13")->isChecked());
        // The click on the list must also have redrawn the frame at the new scroll position.
        checkFrame(frameNow({3248, 2633}), embeddedMinimap(false));
    }

    void theKeysSelectAsAClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row"); // -1: somewhere further down
        QTest::newRow("down") << int(Qt::Key_Down) << 6;
        QTest::newRow("up") << int(Qt::Key_Up) << 4;
        QTest::newRow("home") << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << int(Qt::Key_End) << 39;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << -1;
    }
    void theKeysSelectAsAClickDoes()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        std::vector<TLokacja> records;
        // Forty entries leave room for a page down from row 5. The two-digit numbers make
        // alphabetical and numeric order agree, so row i is Place i, and the last point, (3140,
        // 2360), is still on the world map.
        for (int i = 0; i < 40; ++i)
            records.push_back(record(80 * i + 20, 60 * i + 20, 4,
                                     QString("Place %1").arg(i, 2, 10, QChar('0')).toStdString()));
        start(records);
        selectEntry(*f, 5);
        QCOMPARE(f->model().wybrana, 5);
        auto *list = control<ListBox>(*f, "ListBox1");
        QTest::keyClick(list, Qt::Key(key));
        // How far a page goes depends on the height of the list, so the test asks only for more
        // than the single step to row 6.
        if (row < 0)
            QVERIFY(f->model().wybrana > 6);
        else
            QCOMPARE(f->model().wybrana, row);
        // Highlight, model, Info box title and name label must all agree on the same entry.
        QCOMPARE(list->currentRow(), f->model().wybrana);
        QCOMPARE(control<QGroupBox>(*f, "GroupBox3")->title(), lines(*f)[f->model().wybrana]);
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), lines(*f)[f->model().wybrana]);
    }

    void codeThatMovesTheHighlightSelectsNothing()
    {
        start(smallWorld());
        auto *list = control<ListBox>(*f, "ListBox1");
        // Neither the moved highlight nor the focus given to the list may count as the player's
        // choice: wybrana stays -1, which means no selection.
        list->setCurrentRow(1);
        list->setFocus();
        QCOMPARE(f->model().wybrana, -1);
        QVERIFY(!control<QGroupBox>(*f, "GroupBox3")->isEnabled());
    }

    void editAndDeleteOnlyForOwnLocationsWithoutASearch_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("own world location") << 21 << "" << true;
        QTest::newRow("own island location") << 31 << "" << true;
        QTest::newRow("own location found by a search") << 21 << "Mi" << false;
        QTest::newRow("a city") << 4 << "" << false;
        QTest::newRow("a city found by a search") << 4 << "Mi" << false;
    }
    void editAndDeleteOnlyForOwnLocationsWithoutASearch()
    {
        QFETCH(int, code);
        QFETCH(QString, search);
        QFETCH(bool, enabled);
        start({record(300, 300, code, "Mine"), record(320, 300, code, "Other")});
        // Own locations are listed only once their category is ticked, CheckBox12 for code 21 and
        // CheckBox23 for 31; cities need no tick.
        if (code != 4)
            click(*f, code == 21 ? "CheckBox12" : "CheckBox23");
        if (!search.isEmpty())
            typeInto(control<QLineEdit>(*f, "Edit2"), search);
        // "Mi" matches Mine and not Other, so row 0 is the same record with and without a search,
        // and only the search can change the result.
        QCOMPARE(lines(*f).first(), "Mine");
        selectEntry(*f, 0);
        QCOMPARE(control<QWidget>(*f, "Button2")->isEnabled(), enabled);
        QCOMPARE(control<QWidget>(*f, "Button3")->isEnabled(), enabled);
    }

    void eachFrameIsDrawnOnAFreshMinimap()
    {
        start({record(1600, 1300, 4, "Middle"), record(400, 300, 4, "Near")});
        selectEntry(*f, 0);
        const QRect first = frameNow({3248, 2633});
        selectEntry(*f, 1);
        const QRect second = frameNow({3248, 2633});
        QVERIFY(first != second);
        checkFrame(second, embeddedMinimap(false));
        // checkFrame looks only around the second frame, so a leftover of the first would escape
        // it. The old corner must show the bare minimap again.
        QCOMPARE(minimap().pixel(first.topLeft()), embeddedMinimap(false).pixel(first.topLeft()));
        // The island: its own minimap.
        start({record(800, 600, 24, "Isle Fort")});
        click(*f, "CheckBox17");
        selectEntry(*f, 0);
        // The island is 1683 x 1363, and the frame is scaled by that size on the island's own
        // picture.
        checkFrame(frameNow({1683, 1363}), embeddedMinimap(true));
    }

    // Whatever moves the map, the minimap shows the map in view with the frame where it is now.
    void theFrameFollowsEveryMoveOfTheMap_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("island");
        QTest::newRow("scroll bar") << "bar" << false;
        QTest::newRow("wheel") << "wheel" << false;
        QTest::newRow("arrow and page keys") << "keys" << false;
        QTest::newRow("click on the map") << "map click" << false;
        QTest::newRow("world to island") << "island" << true;
        QTest::newRow("island back to the world") << "world" << false;
    }
    void theFrameFollowsEveryMoveOfTheMap()
    {
        QFETCH(QString, move);
        QFETCH(bool, island);
        start(smallWorld());
        selectEntry(*f, 0);
        const QRect before = frameNow({3248, 2633});
        auto *map = control<QWidget>(*f, "Image1");
        if (move == "bar") {
            horizontal(*f)->setValue(horizontal(*f)->value() + 300);
        } else if (move == "wheel") {
            // The angle is in eighths of a degree, 120 to a usual wheel notch, so -360 is three
            // notches down.
            const QPoint at = area()->rect().center();
            QWheelEvent wheel(at, area()->mapToGlobal(at), {}, {0, -360}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(control<QScrollArea>(*f, "ScrollBox1")->viewport(), &wheel);
        } else if (move == "keys") {
            area()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(area(), Qt::Key_PageDown);
            QTest::keyClick(area(), Qt::Key_Right);
        } else if (move == "map click") {
            // A map click centres the clicked point, so it is made near the lower right corner;
            // one at the centre would move nothing.
            clickAt(map, QPoint(horizontal(*f)->value() + area()->width() - 30,
                                vertical(*f)->value() + area()->height() - 30));
        } else {
            click(*f, "CheckBox17"); // an island box takes the island
            if (move == "world")
                click(*f, "CheckBox1");
        }
        const QSize size = island ? QSize(1683, 1363) : QSize(3248, 2633);
        // A move within one map must change the frame, or the check below could pass on a minimap
        // that was not redrawn. When the map itself changes, the two frames need not differ.
        QVERIFY(move == "island" || move == "world" || frameNow(size) != before);
        checkFrame(frameNow(size), embeddedMinimap(island));
    }

    void aCityShowsItsDiscOnTheMinimap_data()
    {
        QTest::addColumn<int>("city");
        QTest::addColumn<bool>("island");
        QTest::addColumn<QPoint>("mark");
        // The mark is the top-left of the disc's 10 x 10 square. The four Imperial City entries
        // share one place.
        QTest::newRow("Anvil") << 0 << false << QPoint(14, 91);
        QTest::newRow("Imperial City") << 7 << false << QPoint(108, 48);
        QTest::newRow("IC: Waterfront") << 8 << false << QPoint(108, 48);
        QTest::newRow("IC Prison") << 9 << false << QPoint(108, 48);
        QTest::newRow("IC: University") << 10 << false << QPoint(108, 48);
        QTest::newRow("New Sheoth, on the island") << 11 << true << QPoint(127, 73);
    }
    void aCityShowsItsDiscOnTheMinimap()
    {
        QFETCH(int, city);
        QFETCH(bool, island);
        QFETCH(QPoint, mark);
        start(smallWorld());
        choose(*f, "RadioGroup1", city);
        // The disc shows where the city lies from the moment it is chosen.
        QCOMPARE(QColor(minimap().pixel(mark + QPoint(5, 5))), QColor(106, 60, 15));
        const QImage source = embeddedMinimap(island);
        // Inside the 10 x 10 square, the right and bottom edges outside; the outline cream.
        QCOMPARE(QColor(minimap().pixel(mark + QPoint(0, 5))), QColor(251, 243, 231));
        // The outline takes the first and last pixels of the square: for Anvil at (14, 91) it
        // spans columns 14 to 23, and column 24 is plain minimap again.
        QCOMPARE(QColor(minimap().pixel(mark + QPoint(5, 0))), QColor(251, 243, 231));
        QCOMPARE(QColor(minimap().pixel(mark + QPoint(9, 5))), QColor(251, 243, 231));
        // The square's corner stays untouched because the disc is round; the other three points
        // lie one pixel outside it.
        for (const QPoint p : {QPoint(0, 0), QPoint(10, 5), QPoint(5, 10), QPoint(-1, 5)})
            QCOMPARE(minimap().pixel(mark + p), source.pixel(mark + p));
        // A point far from every mark shows that the rest of the picture is unchanged.
        QCOMPARE(minimap().pixel(100, 150), source.pixel(100, 150));
    }

    void theMinimapClickScrollsThere()
    {
        start(smallWorld());
        const QImage before = minimap();
        // The click is scaled back to the map and centred: 99 * 3248 / 198 = 1624 and 81 * 2633 /
        // 162 = 1316, each less half the visible area.
        clickAt(control<QWidget>(*f, "Image2"), {99, 81});
        QCOMPARE(scroll(), QPoint(99 * 3248 / 198 - area()->width() / 2,
                                  81 * 2633 / 162 - area()->height() / 2));
        QVERIFY(minimap() != before);
        checkFrame(frameNow({3248, 2633}), embeddedMinimap(false));
        // Nothing on a city map.
        choose(*f, "RadioGroup1", 5);
        // Neither value is 0, so a jump to the map's start would show as well.
        horizontal(*f)->setValue(7);
        vertical(*f)->setValue(9);
        clickAt(control<QWidget>(*f, "Image2"), {20, 20});
        QCOMPARE(scroll(), QPoint(7, 9));
    }

    void aMapClickCentresThePointButNotOnAMarkerOrLabel_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("on the map") << QPoint(470, 500) << true;
        QTest::newRow("on the marker's centre") << QPoint(400, 500) << false;
        // The marker centred on 400 covers columns 387 to 412, so 387 is its first pixel and 413
        // the first one beside it.
        QTest::newRow("on the marker's top-left pixel") << QPoint(387, 487) << false;
        QTest::newRow("just right of the marker") << QPoint(413, 500) << true;
        QTest::newRow("on a hidden marker") << QPoint(600, 500) << true;
        // The label's place is known only once it is shown, so a negative x stands for it and is
        // replaced in the test.
        QTest::newRow("on the name label") << QPoint(-1, -1) << false; // its middle
    }
    void aMapClickCentresThePointButNotOnAMarkerOrLabel()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, scrolls);
        // A city (shown) and a ruin (its category not ticked, so its marker is hidden).
        start({record(400, 500, 4, "Bravil"), record(600, 500, 0, "Ruin")});
        // Gives a click that must not scroll a position of its own, (0, 200), to keep.
        vertical(*f)->setValue(200);
        hoverAt(*f, {400, 500}); // the name label below the marker
        QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
        if (point.x() < 0)
            point = label(*f, "etykieta_nazwy")->geometry().center();
        clickAt(control<QWidget>(*f, "Image1"), point);
        // The scroll bars stop at 0, so a point closer to the map's start than half the visible
        // area cannot be centred.
        const QPoint centred(std::max(0, point.x() - area()->width() / 2),
                             std::max(0, point.y() - area()->height() / 2));
        QCOMPARE(scroll(), scrolls ? centred : QPoint(0, 200));
    }

    void resizingLaysOutThePanelsAndFollowsWithTheFrame()
    {
        start({record(1600, 1300, 4, "Middle")});
        auto *bar = control<PanelStatusBar>(*f, "StatusBar1");
        // At start-up the first size counts as a change.
        QCOMPARE(bar->width(), 893);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panelWidth(i), (893 - 120 - 200) / 5);
        // The last two panels keep fixed widths and the other five share the rest: (893 - 320) / 5
        // = 114, with 3 pixels left over by the division.
        QCOMPARE(bar->panelWidth(5), 120);
        QCOMPARE(bar->panelWidth(6), 200);
        checkFrame(frameNow({3248, 2633}), embeddedMinimap(false));

        // Scrolls the map away from its corner, so the later checks see a frame whose position as
        // well as size matters.
        selectEntry(*f, 0);
        f->resize(1100, 700);
        // The layout follows the resize through events, so the test waits for the bar before it
        // reads the panels, now (1100 - 320) / 5 = 156 wide.
        QTRY_COMPARE(bar->width(), 1100);
        // Shares of the width the bar has after the change.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panelWidth(i), (1100 - 320) / 5);
        checkFrame(frameNow({3248, 2633}), embeddedMinimap(false));
        // Down to the smallest size that keeps the side column within reach.
        f->resize(500, 300);
        QTRY_COMPARE(bar->width(), 500);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panelWidth(i), (500 - 320) / 5);
        checkFrame(frameNow({3248, 2633}), embeddedMinimap(false));
        // The width of 500 is granted, but the height of 300 gives way to the window's minimum.
        QCOMPARE(f->size(), QSize(500, f->minimumHeight()));
    }
};

QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
