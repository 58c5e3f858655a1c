// The map views, their switches, the markers on them and the scroll limits.
#include "swiat.h"

#include "obrazy.h"

#include <QContextMenuEvent>
#include <QMenu>

// Drives the main window through its named controls, as a player would, and compares what it then
// shows: map kind, ticked boxes, list lines, visible markers, picture size and scroll position. Qt
// Test runs each test slot between init and cleanup, so every test begins with a new folder and a
// new window, and nothing carries over. A test that needs other records calls start again, which
// replaces both. Expected values rest on the records of malySwiat and the indices named after
// them.
class WidokiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Folder> folder;
    // Declared after folder, so implicit destruction also takes the window down before the folder
    // it works in.
    std::unique_ptr<TForm1> f;

    void start(const std::vector<TLokacja> &rekordy)
    {
        f.reset();
        // Emptied before the new one is made: plain assignment would construct the new Folder
        // first and destroy the old one last, and that destructor switches the working directory
        // back.
        folder.reset();
        folder = std::make_unique<Folder>(rekordy);
        f = otworz();
    }

    // sendEvent returns only after the handler has run, so visibility can be read at once; this
    // relies on the menu opening without an event loop of its own. The menu is hidden again so
    // that the next call starts from a closed one.
    bool menuOtwieraSie()
    {
        auto *mapa = kontrolka<QWidget>(*f, "Image1");
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(40, 40),
                            mapa->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(mapa, &e);
        const bool otwarte = f->PopupMenu1->isVisible();
        f->PopupMenu1->hide();
        return otwarte;
    }

    // The visible part without the scroll bars; read it after a map switch, since the bars may
    // change it.
    QSize obszar() { return kontrolka<QScrollArea>(*f, "ScrollBox1")->viewport()->size(); }

private slots:
    void initTestCase() { przygotujAplikacje(); }
    void init() { start(malySwiat()); }
    void cleanup()
    {
        f.reset();
        folder.reset();
    }

    void anIslandBoxSwitchesToTheIslandCentredWithThatCategoryAlone()
    {
        kliknij(*f, "CheckBox1");
        poziomy(*f)->setValue(50);
        kliknij(*f, "CheckBox17");
        QCOMPARE(f->widok, WidokWyspa);
        QCOMPARE(zaznaczone(*f), QStringList{"CheckBox17"});
        QCOMPARE(linie(*f), QStringList{"Isle Fort"});
        QCOMPARE(widoczne(*f), std::vector<int>{IsleFort});
        // Markers are indexed by record. IsleCave has one although its category is off, whereas
        // Bravil, not on this map, has a null slot.
        QVERIFY(f->znaczniki[IsleCave] != nullptr);
        QVERIFY(f->znaczniki[Bravil] == nullptr);
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(1683, 1363));
        // Each half is truncated separately: 1363 / 2 is 681, so a viewport 600 high gives 381.
        QCOMPARE(pionowy(*f)->value(), 1363 / 2 - obszar().height() / 2);
        QCOMPARE(poziomy(*f)->value(), 1683 / 2 - obszar().width() / 2);
        QVERIFY(menuOtwieraSie());
        // Back to the world: the island boxes are unticked, the old scroll position kept.
        poziomy(*f)->setValue(123);
        kliknij(*f, "CheckBox3");
        QCOMPARE(f->widok, WidokSwiat);
        QCOMPARE(zaznaczone(*f), QStringList{"CheckBox3"});
        QCOMPARE(linie(*f), QStringList{"Cave Deep"});
        // 123 was set while the island was in view, so the value carried over is the latest one,
        // not the 50 set earlier on the world.
        QCOMPARE(poziomy(*f)->value(), 123);
        QVERIFY(f->znaczniki[IsleFort] == nullptr);
    }

    void aWorldBoxOnACityMapSwitchesToTheWorldWithThatCategoryAlone()
    {
        wybierz(*f, "RadioGroup1", 0);
        QCOMPARE(f->widok, WidokMiasto);
        QCOMPARE(linie(*f), QStringList{"Anvil Dock"});
        kliknij(*f, "CheckBox1");
        QCOMPARE(f->widok, WidokSwiat);
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup1")->itemIndex(), -1);
        QCOMPARE(zaznaczone(*f), QStringList{"CheckBox1"});
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
        QCOMPARE(linie(*f), (QStringList{"Elf Ruin", "Old Ruin"}));
        QCOMPARE(widoczne(*f), (std::vector<int>{ElfRuin, OldRuin}));
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(3248, 2633));
    }

    void aCityUnticksTheMapDestroysItsMarkersAndClampsTheScroll()
    {
        kliknij(*f, "CheckBox1");
        poziomy(*f)->setValue(2000);
        pionowy(*f)->setValue(1500);
        kontrolka<QLineEdit>(*f, "Edit2")->setText("ruin");
        QCOMPARE(linie(*f).size(), 2);
        wybierz(*f, "RadioGroup1", 9); // IC Prison, 810 x 726
        QCOMPARE(f->widok, WidokMiasto);
        QVERIFY(zaznaczone(*f).isEmpty());
        // The vector itself is empty on a city map, not filled with nulls, so it must not be
        // indexed here.
        QVERIFY(f->znaczniki.empty());
        QCOMPARE(f->sa_etykiety, 1);
        QVERIFY(kontrolka<QLineEdit>(*f, "Edit2")->text().isEmpty());
        QCOMPARE(f->wybrana, -1);
        QCOMPARE(linie(*f), QStringList{"Prison Cell"});
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(810, 726));
        // With a viewport 600 wide the old 2000 is cut to 210; with one wider than 810 the limit
        // is 0.
        QCOMPARE(poziomy(*f)->value(), std::max(0, 810 - obszar().width()));
        QCOMPARE(pionowy(*f)->value(), std::max(0, 726 - obszar().height()));
        QCOMPARE(kontrolka<MinimapImage>(*f, "Image2")->obraz(), grafika::minimapa(false));
        QVERIFY(!menuOtwieraSie());

        // Choosing the chosen city again does nothing: the search typed since stays.
        kontrolka<QLineEdit>(*f, "Edit2")->setText("cell");
        wybierz(*f, "RadioGroup1", 9);
        QCOMPARE(kontrolka<QLineEdit>(*f, "Edit2")->text(), "cell");

        // The filter applies to city lists too: all of IC Prison is visited.
        kliknij(*f, "CheckBox14");
        QVERIFY(linie(*f).isEmpty());
    }

    void newSheothFromTheIslandDestroysTheIslandMarkers()
    {
        kliknij(*f, "CheckBox17");
        // A second box of the map already shown adds its category; only a switch of map leaves one
        // box alone.
        kliknij(*f, "CheckBox18");
        QCOMPARE(widoczne(*f), (std::vector<int>{IsleFort, IsleCave}));
        wybierz(*f, "RadioGroup1", 11);
        QVERIFY(zaznaczone(*f).isEmpty());
        QVERIFY(f->znaczniki.empty());
        QCOMPARE(linie(*f), QStringList{"Sheoth Gate"});
        QCOMPARE(kontrolka<MinimapImage>(*f, "Image2")->obraz(), grafika::minimapa(false));
        // From one city to another nothing is left to untick or destroy.
        wybierz(*f, "RadioGroup1", 0);
        QCOMPARE(linie(*f), QStringList{"Anvil Dock"});
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(1488, 830));
    }

    void markersSitOnTheirPointsWithTheirIconsStackedInFileOrder()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        // Appended records get the indices from LiczbaRekordow upwards, which the lookups below
        // depend on.
        rekordy.push_back(rekord(0, 0, 4, "Corner"));
        rekordy.push_back(rekord(1000, 1000, 4, "Under"));
        // Marked visited so that its icon differs from the one beneath; otherwise the stacking
        // could not be seen.
        rekordy.push_back(rekord(1010, 1000, 4, "Over", 1));
        start(rekordy);
        const Znacznik &rog = *f->znaczniki[LiczbaRekordow];
        QCOMPARE(rog.lewo, -13);
        QCOMPARE(rog.gora, -13);
        // Both sides need the same pixel format, because QImages of different formats compare
        // unequal.
        QCOMPARE(f->znaczniki[Bravil]->obraz,
                 QImage("ikona-city-uv.bmp").convertToFormat(QImage::Format_RGB32));
        QCOMPARE(f->znaczniki[Anvil]->obraz,
                 QImage("ikona-city-v.bmp").convertToFormat(QImage::Format_RGB32));

        // Where the two overlap, the later one is painted on top.
        poziomy(*f)->setValue(900);
        pionowy(*f)->setValue(900);
        auto *mapa = kontrolka<MapImage>(*f, "Image1");
        const QImage obraz = mapa->grab(QRect(990, 990, 30, 30)).toImage();
        const QImage gorna = f->znaczniki[LiczbaRekordow + 2]->obraz;
        const QImage dolna = f->znaczniki[LiczbaRekordow + 1]->obraz;
        int rozne = 0;
        // Icons start 13 left of and above their points: the upper one at 997, the lower at 987,
        // ending before 1013. The shared columns are therefore 997 to 1012, and row 1000 is row 13
        // of both icons.
        for (int x = 997; x < 1000 + 13; ++x) {
            const int y = 1000;
            if (gorna.pixel(x - 997, y - 987) == dolna.pixel(x - 987, y - 987))
                continue;
            QCOMPARE(obraz.pixel(x - 990, y - 990), gorna.pixel(x - 997, y - 987));
            ++rozne;
        }
        // Without this the loop would pass even if no pixel could tell the two icons apart.
        QVERIFY(rozne > 0);

        // Hidden markers are not painted: the picture shows through.
        kliknij(*f, "CheckBox2");
        const QImage bez = mapa->grab(QRect(990, 990, 30, 30)).toImage();
        // Pixel (15, 10) of the grab is map point (1005, 1000), inside the overlap, so either
        // marker could have covered it.
        QCOMPARE(bez.pixel(15, 10), mapa->obraz().pixel(1005, 1000));
    }

    void anEmptyFileStillLoadsEveryPicture()
    {
        start({});
        kliknij(*f, "CheckBox17");
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(1683, 1363));
        wybierz(*f, "RadioGroup1", 4);
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(1304, 1592));
        kliknij(*f, "CheckBox1");
        QCOMPARE(kontrolka<QWidget>(*f, "Image1")->size(), QSize(3248, 2633));
        QVERIFY(linie(*f).isEmpty());
        QVERIFY(f->znaczniki.empty());
    }
};

QTEST_MAIN(WidokiTest)
#include "widoki_test.moc"
