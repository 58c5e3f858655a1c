// The program on a real Wayland compositor (weston, headless, started by wayland_test.sh): it
// starts, shows its first frame, names a location under the pointer from the map's own pointer
// events, and quits cleanly.
#include "../ui/pointing.h"
#include "../ui/small_world.h"

#include "pictures.h"

class WaylandTest : public QObject, WindowOnFolder
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void startsShowsItsMapNamesWhatThePointerIsOnAndQuits()
    {
        QCOMPARE(QGuiApplication::platformName(), "wayland");
        start(smallWorld());
        auto *map = control<MapImage>(*f, "Image1");
        // The first frame, as the window draws it: the world picture under the map area.
        const QImage frame = f->grab().toImage();
        const QPoint at = map->mapTo(f.get(), QPoint(300, 200));
        QCOMPARE(QColor(frame.pixel(at)), QColor(map->picture().pixel(300, 200)));

        // No poll can see the cursor here: the pointer's own events name the place.
        // Into the window as the compositor's pointer events come (a cursor cannot be set here).
        QTest::mouseMove(f->windowHandle(), map->mapTo(f.get(), QPoint(100, 100))); // Bravil
        QTRY_COMPARE(control<PanelStatusBar>(*f, "StatusBar1")->panelText(0), "Bravil");
        QTRY_VERIFY(label(*f, "etykieta_nazwy")->isVisible());
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), "Bravil");

        // The information dialog: a transient of the window, so the compositor puts it over it.
        click(*f, "Button4");
        const auto shownInfo = []() -> QWidget * {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("TForm3") && w->isVisible())
                    return w;
            return nullptr;
        };
        QTRY_VERIFY(shownInfo());
        QWidget *info = shownInfo();
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QCOMPARE(info->windowHandle()->transientParent(), f->windowHandle());
        info->close();
        QTRY_VERIFY(f->isEnabled());

        QVERIFY(f->close());
        f.reset();
        folder.reset();
    }
};

QTEST_MAIN(WaylandTest)
#include "wayland_test.moc"
