// The map views, their switches, the markers on them and the scroll limits.
#include "small_world.h"


#include <QContextMenuEvent>
#include <QMenu>

// Drives the real window through its controls and checks what each map view leaves behind: picture
// size, listed names, marker slots, ticked boxes, scroll values and minimap. Each test, and each
// data row, gets a window of its own from init() through the inherited f and folder, and cleanup()
// drops both. World and island views hold markers, while a city view has none and opens no popup
// menu. Tests read the state right after a click, so the switches must finish synchronously.
class ViewsTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    /** The minimap is source with the city's disc in the 10 x 10 square at mark, nothing else. */
    bool showsCityMark(const QImage &source, QPoint mark)
    {
        // The disc's centre is probed for its exact colour. The rest of the 10 x 10 square goes
        // unchecked, since its corners may show either disc or map.
        const QImage m = control<MinimapImage>(*f, "Image2")->picture();
        if (m.size() != source.size() || QColor(m.pixel(mark + QPoint(5, 5))) != QColor(106, 60, 15))
            return false;
        const QRect disc(mark, QSize(10, 10));
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                if (!disc.contains(x, y) && m.pixel(x, y) != source.pixel(x, y))
                    return false;
        // Pixels outside the square must match exactly, so a frame left over from an earlier
        // drawing fails the check.
        return true;
    }

    bool menuOpens()
    {
        auto *map = control<QWidget>(*f, "Image1");
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(40, 40),
                            map->mapToGlobal(QPoint(40, 40)));
        // sendEvent returns only after the handler has run, so visibility can be read at once. The
        // menu is then hidden so that a later call starts from a closed one.
        QApplication::sendEvent(map, &e);
        const bool opened = control<QMenu>(*f, "PopupMenu1")->isVisible();
        control<QMenu>(*f, "PopupMenu1")->hide();
        return opened;
    }

    // The viewport excludes the scroll bars, so these are the sizes that scroll limits and
    // centring depend on.
    QSize area() { return control<QScrollArea>(*f, "ScrollBox1")->viewport()->size(); }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { start(smallWorld()); }
    void cleanup()
    {
        // The window goes first, so that it never outlives the folder it was started on.
        f.reset();
        folder.reset();
    }

    void anIslandBoxSwitchesToTheIslandCentredWithThatCategoryAlone()
    {
        click(*f, "CheckBox1");
        // A starting position that the centring below has to override.
        horizontal(*f)->setValue(50);
        click(*f, "CheckBox17");
        QCOMPARE(f->model().widok, IslandView);
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox17"});
        QCOMPARE(lines(*f), QStringList{"Isle Fort"});
        QCOMPARE(shownMarkers(*f), std::vector<int>{IsleFort});
        // Slots are indexed by record. The cave's marker exists although its category is unticked,
        // while a record of the other view has a null slot.
        QVERIFY(f->model().znaczniki[IsleCave] != nullptr);
        QVERIFY(f->model().znaczniki[Bravil] == nullptr);
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(1683, 1363));
        // Both halves are integer divisions: 1363 / 2 is 681, so a viewport 600 high would give
        // 681 - 300 = 381.
        QCOMPARE(vertical(*f)->value(), 1363 / 2 - area().height() / 2);
        QCOMPARE(horizontal(*f)->value(), 1683 / 2 - area().width() / 2);
        QVERIFY(menuOpens());
        // Back to the world: the island boxes are unticked, the old scroll position kept.
        horizontal(*f)->setValue(123);
        click(*f, "CheckBox3");
        QCOMPARE(f->model().widok, WorldView);
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox3"});
        QCOMPARE(lines(*f), QStringList{"Cave Deep"});
        QCOMPARE(horizontal(*f)->value(), 123);
        QVERIFY(f->model().znaczniki[IsleFort] == nullptr);
    }

    void aCityShowsItsPictureAndItsOwnLocations_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("Anvil") << 0 << QSize(1488, 830) << QStringList{"Anvil Dock"};
        QTest::newRow("Bravil, nothing recorded") << 1 << QSize(1554, 1076) << QStringList{};
        QTest::newRow("IC Prison") << 9 << QSize(810, 726) << QStringList{"Prison Cell"};
        QTest::newRow("New Sheoth, an island city")
            << 11 << QSize(1607, 1941) << QStringList{"Sheoth Gate"};
    }

    void aCityShowsItsPictureAndItsOwnLocations()
    {
        QFETCH(int, item);
        QFETCH(QSize, size);
        QFETCH(QStringList, listed);
        choose(*f, "RadioGroup1", item);
        QCOMPARE(f->model().widok, CityView);
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), size);
        QCOMPARE(lines(*f), listed);
        // The container itself is empty here, not filled with nulls, so it must not be indexed in
        // a city view.
        QVERIFY(f->model().znaczniki.empty());
        QVERIFY(!menuOpens());
    }

    void aWorldBoxOnACityMapSwitchesToTheWorldWithThatCategoryAlone()
    {
        choose(*f, "RadioGroup1", 0);
        QCOMPARE(f->model().widok, CityView);
        QCOMPARE(lines(*f), QStringList{"Anvil Dock"});
        click(*f, "CheckBox1");
        QCOMPARE(f->model().widok, WorldView);
        // -1 means no city is chosen: leaving the city view also clears the radio group.
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->itemIndex(), -1);
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox1"});
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(lines(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(shownMarkers(*f), (std::vector<int>{ElfRuin, OldRuin}));
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(3248, 2633));
    }

    void aCityUnticksTheMapDestroysItsMarkersAndClampsTheScroll()
    {
        click(*f, "CheckBox1");
        horizontal(*f)->setValue(2000);
        vertical(*f)->setValue(1500);
        control<QLineEdit>(*f, "Edit2")->setText("ruin");
        QCOMPARE(lines(*f).size(), 2);
        // Stands in for a frame drawn before: choosing a city shows where it lies instead.
        control<MinimapImage>(*f, "Image2")->setPicture(embeddedMinimap(true));
        choose(*f, "RadioGroup1", 9); // IC Prison, 810 x 726
        QCOMPARE(f->model().widok, CityView);
        QVERIFY(tickedBoxes(*f).isEmpty());
        QVERIFY(f->model().znaczniki.empty());
        QVERIFY(labelsExist(*f));
        QVERIFY(control<QLineEdit>(*f, "Edit2")->text().isEmpty());
        QCOMPARE(f->model().wybrana, -1);
        QCOMPARE(lines(*f), QStringList{"Prison Cell"});
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(810, 726));
        // The old position lies past the smaller picture's range, so it ends at the new maximum:
        // 810 - 600 = 210 for a viewport 600 wide, or 0 when the whole picture fits.
        QCOMPARE(horizontal(*f)->value(), std::max(0, 810 - area().width()));
        QCOMPARE(vertical(*f)->value(), std::max(0, 726 - area().height()));
        QVERIFY(showsCityMark(embeddedMinimap(false), {108, 48}));
        QVERIFY(!menuOpens());

        // Choosing the chosen city again does nothing: the search typed since stays.
        control<QLineEdit>(*f, "Edit2")->setText("cell");
        // A real switch would have emptied the search box, as it did above, so the surviving text
        // shows that nothing ran.
        choose(*f, "RadioGroup1", 9);
        QCOMPARE(control<QLineEdit>(*f, "Edit2")->text(), "cell");

        // The filter applies to city lists too: all of IC Prison is visited.
        click(*f, "CheckBox14");
        QVERIFY(lines(*f).isEmpty());
    }

    void newSheothFromTheIslandDestroysTheIslandMarkers()
    {
        click(*f, "CheckBox17");
        click(*f, "CheckBox18");
        QCOMPARE(shownMarkers(*f), (std::vector<int>{IsleFort, IsleCave}));
        control<MinimapImage>(*f, "Image2")->setPicture(embeddedMinimap(true));
        choose(*f, "RadioGroup1", 11); // New Sheoth lies on the island, and its minimap shows
        QVERIFY(tickedBoxes(*f).isEmpty());
        QVERIFY(f->model().znaczniki.empty());
        QCOMPARE(lines(*f), QStringList{"Sheoth Gate"});
        QVERIFY(showsCityMark(embeddedMinimap(true), {127, 73}));
        // From one city to another nothing is left to untick or destroy.
        choose(*f, "RadioGroup1", 0);
        QCOMPARE(lines(*f), QStringList{"Anvil Dock"});
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(1488, 830));
    }

    void markersSitOnTheirPointsWithTheirIconsStackedInFileOrder()
    {
        std::vector<TLokacja> records = smallWorld();
        records.push_back(record(0, 0, 4, "Corner"));
        records.push_back(record(1000, 1000, 4, "Under"));
        records.push_back(record(1010, 1000, 4, "Over", 1));
        start(records);
        // The appended records follow the small world's, so Corner has index RecordCount, Under
        // the next and Over the one after.
        const Marker &corner = *f->model().znaczniki[RecordCount];
        // A marker starts 13 pixels left of and above its point, and the result is not clamped at
        // the map's edge: 0 - 13 = -13.
        QCOMPARE(corner.left, -13);
        QCOMPARE(corner.top, -13);
        // QImage equality also compares the pixel format, hence the conversion of the expected
        // icon.
        QCOMPARE(f->model().znaczniki[Bravil]->picture,
                 QImage("ikona-city-uv.bmp").convertToFormat(QImage::Format_RGB32));
        QCOMPARE(f->model().znaczniki[Anvil]->picture,
                 QImage("ikona-city-v.bmp").convertToFormat(QImage::Format_RGB32));

        // Where the two overlap, the later one is painted on top.
        horizontal(*f)->setValue(900);
        vertical(*f)->setValue(900);
        auto *map = control<MapImage>(*f, "Image1");
        const QImage picture = map->grab(QRect(990, 990, 30, 30)).toImage();
        const QImage upper = f->model().znaczniki[RecordCount + 2]->picture;
        const QImage lower = f->model().znaczniki[RecordCount + 1]->picture;
        int different = 0;
        // Over starts at 1010 - 13 = 997 and Under ends before 1000 + 13 = 1013, so these 16
        // columns belong to both. At x = 1000 that is column 3 of the upper icon, 13 of the lower
        // and 10 of the grab.
        for (int x = 997; x < 1000 + 13; ++x) {
            const int y = 1000;
            // Where both icons have the same colour, the pixel cannot tell which is on top.
            if (upper.pixel(x - 997, y - 987) == lower.pixel(x - 987, y - 987))
                continue;
            QCOMPARE(picture.pixel(x - 990, y - 990), upper.pixel(x - 997, y - 987));
            ++different;
        }
        // Without this, two identical icons would pass with nothing compared.
        QVERIFY(different > 0);

        // Hidden markers are not painted: the picture shows through.
        click(*f, "CheckBox2");
        const QImage bare = map->grab(QRect(990, 990, 30, 30)).toImage();
        // Grab pixel (15, 10) is map point (1005, 1000), which both markers covered.
        QCOMPARE(bare.pixel(15, 10), map->picture().pixel(1005, 1000));
    }

    void anEmptyFileStillLoadsEveryPicture()
    {
        start({});
        click(*f, "CheckBox17");
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(1683, 1363));
        choose(*f, "RadioGroup1", 4);
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(1304, 1592));
        click(*f, "CheckBox1");
        QCOMPARE(control<QWidget>(*f, "Image1")->size(), QSize(3248, 2633));
        QVERIFY(lines(*f).isEmpty());
        // With no records there are no slots, even in the world view.
        QVERIFY(f->model().znaczniki.empty());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc include must come after
// the class, because Q_OBJECT is used in a source file.
QTEST_MAIN(ViewsTest)
#include "views_test.moc"
