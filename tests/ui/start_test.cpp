// Start-up, the final save and the failures around them.
#include "small_world.h"

#include "pictures.h"

#include <QIcon>
#include <QMenu>
#include <cerrno>

// Opens the window on a folder prepared for each test and compares what it shows, what it holds
// and what is in location.map afterwards. A test builds its records and folder, may replace a call
// in the shared fileOps() table, opens the window, and then reads the model and the controls. The
// failure tests follow a failing load, save or icon through to its error box and to the state the
// window goes on with. Because the fileOps() table outlives a test, it has to be put back between
// tests.
class StartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { restoreFileOps(); }
    // A failing QVERIFY or QCOMPARE returns from the test at once and skips its own
    // restoreFileOps(). Cleanup still runs then, so no replaced call, nor a lambda that refers to
    // a finished test's locals, reaches the next test.
    void cleanup() { restoreFileOps(); }

    void startsOnTheWorldWithTheCitiesListedInEnglish()
    {
        // Declared before the window, so it is destroyed after it: the window never outlives its
        // folder. The other tests keep the same order.
        Folder folder(smallWorld());
        auto f = openWindow();

        QCOMPARE(f->windowTitle(), "Map of Halvenna version 3.52");
        QCOMPARE(QApplication::applicationName(), "Map of Halvenna [by Quillon]");
        QCOMPARE(f->model().widok, WorldView);
        QCOMPARE(f->model().jezyk, LangEnglish);
        QCOMPARE(f->model().wybrana, -1);
        QVERIFY(labelsExist(*f));
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox2"});
        // Sorted without regard to case.
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil"}));
        QCOMPARE(names(*f, f->model().tabela), (QStringList{"anvil", "Bravil"}));
        QVERIFY(f->model().wyniki.empty());
        // Markers come in record order, not list order: Bravil is record 0 and Anvil record 1,
        // though the list puts anvil first.
        QCOMPARE(shownMarkers(*f), (std::vector<int>{Bravil, Anvil}));

        // Markers exist for every world location, none for the island, the cities or code 40.
        QCOMPARE(f->model().znaczniki.size(), std::size_t(RecordCount));
        for (int i : {Bravil, Anvil, ElfRuin, OldRuin, CaveDeep})
            QVERIFY(f->model().znaczniki[i] != nullptr);
        // Their codes are 24, 25, 30, 11, 40 and 16. Each keeps a null slot instead of being left
        // out, so a marker's index is also its record's index, and code that walks the markers
        // must expect null.
        for (int i : {IsleFort, IsleCave, SheothGate, PrisonCell, Nowhere, AnvilDock})
            QVERIFY(f->model().znaczniki[i] == nullptr);

        auto *map = control<MapImage>(*f, "Image1");
        QCOMPARE(map->size(), QSize(3248, 2633));
        QCOMPARE(horizontal(*f)->value(), 0);
        QCOMPARE(vertical(*f)->value(), 0);

        auto *bar = control<PanelStatusBar>(*f, "StatusBar1");
        QCOMPARE(bar->width(), 893);
        // The window's first size counts as a size change: the names share what the title and
        // contact panels leave.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panelWidth(i), (893 - 120 - 200) / 5);
        // The title and contact panels keep fixed widths. The five name panels get 573 / 5 = 114
        // pixels each by integer division, which leaves 3 pixels over.
        QCOMPARE(bar->panelWidth(5), 120);
        QCOMPARE(bar->panelWidth(6), 200);
        QCOMPARE(bar->panelText(5), "Map of Halvenna v.3.52");
        QVERIFY(bar->panelText(6).startsWith("contact: "));
        for (int i = 0; i < 5; ++i)
            QVERIFY(bar->panelText(i).isEmpty());

        QCOMPARE(control<QTabWidget>(*f, "PageControl1")->currentIndex(), 0);
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup3")->itemIndex(), 0);
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup2")->itemIndex(), 0);
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->itemIndex(), -1);
        QVERIFY(control<QCheckBox>(*f, "CheckBox14")->isChecked());
        QVERIFY(control<QCheckBox>(*f, "CheckBox15")->isChecked());
        // Nothing is selected yet (wybrana is -1), so the controls that act on a selected location
        // start disabled.
        QVERIFY(!control<QWidget>(*f, "GroupBox3")->isEnabled());
        QVERIFY(!control<QWidget>(*f, "Button2")->isEnabled());
        QVERIFY(!control<QWidget>(*f, "Button3")->isEnabled());
        QCOMPARE(control<QMenu>(*f, "PopupMenu1")->actions().first()->text(), "Add location");
        QCOMPARE(control<QCheckBox>(*f, "CheckBox19")->text(), "Cities");
        QCOMPARE(control<QGroupBox>(*f, "GroupBox7")->title(), "Location type");
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->button(9)->text(), "IC: Prison");
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->button(11)->text(), "New Sheoth");
        QVERIFY(control<QTimer>(*f, "Timer1")->isActive());
        QCOMPARE(control<QTimer>(*f, "Timer1")->interval(), 10);
    }

    void theWindowWearsTheProgramsIconAndNamesItsMenuEntry()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        // Given once the first frame is out.
        QTRY_VERIFY(!f->windowIcon().isNull());
        const QIcon icon = f->windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const QSize s : {QSize(48, 48), QSize(128, 128), QSize(256, 256)})
            QVERIFY2(sizes.contains(s), qPrintable(QString::number(s.width())));
        // The picture itself, not an empty square: its middle is not transparent.
        QVERIFY(qAlpha(icon.pixmap(48).toImage().pixel(24, 24)) > 0);
        QCOMPARE(QGuiApplication::desktopFileName(), HALVENNA_APP_ID);
    }

    // A missing file gives an empty table. The file holds bare records with no header, so saving
    // that table at close creates a file of 0 bytes.
    void withoutAFileStartsEmptyAndClosingCreatesIt()
    {
        Folder folder({}, false);
        auto f = openWindow();
        QVERIFY(f->model().lokacje.empty());
        QVERIFY(lines(*f).isEmpty());
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox2"});
        QVERIFY(f->model().znaczniki.empty());
        QVERIFY(f->close());
        QFileInfo file(folder.path("location.map"));
        QVERIFY(file.exists());
        QCOMPARE(file.size(), 0);
    }

    void aFailedSaveAtCloseKeepsTheWindowOpen()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        // The file vanished meanwhile and cannot be written again: the close asks.
        QVERIFY(QFile::remove(folder.path("location.map")));
        // Fails the way the system call does, with -1 and the cause in errno; the message turns
        // ENOSPC into "Disk full".
        fileOps().rename2 = [](const char *, const char *, unsigned) {
            errno = ENOSPC;
            return -1;
        };
        {
            // Made before the close that brings up the box, so that it is there to catch it.
            ErrorBoxCloser errors;
            QVERIFY(!f->close());
            QTRY_COMPARE(errors.texts.size(), 1);
            QCOMPARE(errors.titles.first(), "Map of Halvenna [by Quillon]");
            QVERIFY(errors.texts.first().startsWith("location.map could not be saved (Disk full)"));
            QVERIFY(f->isVisible());
        }
        // Without this the second close would meet the same failing rename and be refused again.
        restoreFileOps();
        QVERIFY(f->close());
        // No temporary file of the failed save stays behind.
        QCOMPARE(QDir(folder.path("")).entryList({"location.map*"}, QDir::AllEntries),
                 QStringList{"location.map"});
    }

    void aFailedLoadGoesOnAndNeverWritesTheFile()
    {
        std::vector<TLokacja> records = smallWorld();
        Folder folder(records);
        const QByteArray before = [&] {
            QFile p(folder.path("location.map"));
            p.open(QIODevice::ReadOnly);
            return p.readAll();
        }();
        // The read fails after the first three records.
        int calls = 0;
        // The first call really reads, but at most three records' worth, so the load gets whole
        // records before the error. Later calls fail with EIO, which is the 5 in the message. The
        // lambda holds calls by reference and must not be used after this test returns.
        fileOps().read = [&](int fd, void *buf, std::size_t n) -> ssize_t {
            if (calls++ == 0)
                return ::read(fd, buf, std::min<std::size_t>(n, 3 * sizeof(TLokacja)));
            errno = EIO;
            return -1;
        };
        ErrorBoxCloser errors;
        auto f = openWindow();
        QTRY_COMPARE(errors.texts.size(), 1);
        QVERIFY(errors.texts.first().startsWith("I/O error 5."));
        QCOMPARE(f->model().lokacje.size(), std::size_t(3));
        // The three records read are Bravil, Anvil and Elf Ruin, and two of them are cities.
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil"}));
        restoreFileOps();
        QVERIFY(f->close());
        QFile p(folder.path("location.map"));
        QVERIFY(p.open(QIODevice::ReadOnly));
        // A save at close would have cut the file from 11 records to the 3 in memory.
        QCOMPARE(p.readAll(), before);
    }

    void aMissingIconIsReportedOncePerBuildAndItsMarkersStillWork()
    {
        std::vector<TLokacja> records = smallWorld();
        records[CaveDeep].odwiedzona = 2; // only a damaged file holds this
        Folder folder(records, true, {"ikona-city-uv.bmp"});
        ErrorBoxCloser errors;
        auto f = openWindow();
        QTRY_COMPARE(errors.texts.size(), 1);
        QCOMPARE(errors.texts.first(),
                 QString("Cannot open file \"%1\". No such file or directory")
                     .arg(QFileInfo(folder.path("ikona-city-uv.bmp")).absoluteFilePath()));
        // Bravil is an unvisited city and needs the missing icon: its marker exists with a null
        // picture. Anvil is visited and uses another file.
        QVERIFY(f->model().znaczniki[Bravil]->picture.isNull());
        QVERIFY(!f->model().znaczniki[Anvil]->picture.isNull());
        QCOMPARE(shownMarkers(*f), (std::vector<int>{Bravil, Anvil}));
        // The box was ticked at the start, so this click unticks it and hides both cities, the one
        // without a picture included.
        click(*f, "CheckBox2");
        QVERIFY(shownMarkers(*f).empty());
        // A damaged visited byte shows the unvisited icon, without a box of its own.
        click(*f, "CheckBox3");
        QCOMPARE(shownMarkers(*f), std::vector<int>{CaveDeep});
        QCOMPARE(f->model().znaczniki[CaveDeep]->picture,
                 pictures::readIcon(folder.path("ikona-cave-uv.bmp"), nullptr));
        // Ticking boxes only shows or hides markers already built, so there is no second report
        // yet.
        QCOMPARE(errors.texts.size(), 1);
        // The next build reads the files again and reports again.
        click(*f, "CheckBox17");
        QCOMPARE(f->model().widok, IslandView);
        // From the island map this click leads back to the world map, whose markers are then built
        // anew.
        click(*f, "CheckBox2");
        QCOMPARE(f->model().widok, WorldView);
        QTRY_COMPARE(errors.texts.size(), 2);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(StartTest)
#include "start_test.moc"
