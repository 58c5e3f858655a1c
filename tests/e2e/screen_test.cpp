// The real window on a real (virtual) X screen: what the player sees, read back from the screen.
#include "../ui/pointing.h"
#include "../ui/small_world.h"

#include "pictures.h"

#include <QPainter>
#include <QScreen>

class ScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Folder> folder;
    std::unique_ptr<TForm1> f;

    /** What the screen shows at a point of the map picture. */
    QRgb onScreen(QPoint mapPoint)
    {
        QCoreApplication::processEvents();
        auto *map = control<QWidget>(*f, "Image1");
        map->repaint();
        QCoreApplication::processEvents();
        const QPoint p = map->mapToGlobal(mapPoint);
        return f->screen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixel(0, 0);
    }

private slots:
    void initTestCase()
    {
        setUpApplication();
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server: run under xvfb-run");
    }

    void init()
    {
        std::vector<TLokacja> records = smallWorld();
        records[Anvil].x = 420; // in view at start
        records[Anvil].y = 260;
        folder = std::make_unique<Folder>(records);
        f = openWindow();
    }

    void cleanup()
    {
        f.reset();
        folder.reset();
    }

    void markersShowOnTheScreenAndScrollWithTheMap()
    {
        QCOMPARE(f->size(), QSize(893, 648));
        const QImage icon = f->model().znaczniki[Anvil]->picture;
        // Every pixel of the marker's middle row is the icon's.
        // The window manager may take a moment to put the first frame on the screen.
        QTRY_COMPARE(onScreen({420, 260}), icon.pixel(13, 13));
        for (int dx = -12; dx <= 12; dx += 6)
            QCOMPARE(onScreen({420 + dx, 260}), icon.pixel(13 + dx, 13));

        horizontal(*f)->setValue(100);
        vertical(*f)->setValue(50);
        QCOMPARE(onScreen({420, 260}), icon.pixel(13, 13));
        const QPoint inWindow =
            control<QWidget>(*f, "ScrollBox1")
                ->mapFromGlobal(control<QWidget>(*f, "Image1")->mapToGlobal(QPoint(420, 260)));
        QCOMPARE(inWindow,
                 QPoint(320, 210) + control<QScrollArea>(*f, "ScrollBox1")->viewport()->pos());

        // Unticked, the map picture shows where the marker was.
        click(*f, "CheckBox2");
        QCOMPARE(onScreen({420, 260}),
                 pictures::PictureStore().mapPicture("world").image().pixel(420, 260));
    }

    void aCityMapShowsItsPictureWithoutMarkers()
    {
        choose(*f, "RadioGroup1", 9);
        const QImage plan = control<MapImage>(*f, "Image1")->picture();
        QCOMPARE(plan.size(), QSize(810, 726));
        // Points of the visible part of the plan, wherever the scroll limits left it: its corners
        // and its middle, where the world map had a marker before.
        const QPoint origin(horizontal(*f)->value(), vertical(*f)->value());
        const QSize seen = control<QScrollArea>(*f, "ScrollBox1")->viewport()->size();
        const QPoint last =
            origin + QPoint(std::min(seen.width(), plan.width() - origin.x()) - 1,
                            std::min(seen.height(), plan.height() - origin.y()) - 1);
        QTRY_COMPARE(onScreen(origin), plan.pixel(origin));
        for (const QPoint p : {last, QPoint(origin.x(), last.y()), QPoint(last.x(), origin.y()),
                               (origin + last) / 2})
            QCOMPARE(onScreen(p), plan.pixel(p));
    }

    void theVisitedBoxSwapsTheMarkerOnTheScreen()
    {
        selectEntry(*f, 0); // anvil, visited, now in view
        QCOMPARE(lines(*f)[0], "anvil");
        const QImage v = pictures::readIcon("ikona-city-v.bmp", nullptr);
        const QImage uv = pictures::readIcon("ikona-city-uv.bmp", nullptr);
        auto row = [&](const QImage &icon) {
            bool same = true;
            for (int dx = -12; dx <= 12; dx += 3)
                same = same && onScreen({420 + dx, 260}) == icon.pixel(13 + dx, 13);
            return same;
        };
        QVERIFY(v != uv);
        QVERIFY(row(v));
        control<QCheckBox>(*f, "CheckBox13")->click();
        QVERIFY(row(uv));
        control<QCheckBox>(*f, "CheckBox13")->click();
        QVERIFY(row(v));
    }

    void theMinimapShowsTheFrameOfTheVisibleArea()
    {
        // A selection in the middle of the world puts the frame in the middle of the minimap.
        std::vector<TLokacja> records = smallWorld();
        records[Bravil].x = 1600;
        records[Bravil].y = 1300;
        f.reset();
        folder.reset();
        folder = std::make_unique<Folder>(records);
        f = openWindow();
        selectEntry(*f, 1);
        QCOMPARE(lines(*f)[1], "Bravil");
        QTest::qWait(100);

        auto *minimap = control<MinimapImage>(*f, "Image2");
        // What the screen should show: the framed bitmap, scaled as the control scales it.
        auto scaled = [](const QImage &bitmap) {
            QImage shown(198, 160, QImage::Format_RGB32);
            QPainter p(&shown);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, 198, 160), bitmap);
            return shown;
        };
        const QImage expected = scaled(minimap->picture());
        const QImage plain = scaled(pictures::PictureStore().minimap(false));
        const QPoint at = minimap->mapToGlobal(QPoint(0, 0));
        const QImage screen = f->screen()->grabWindow(0, at.x(), at.y(), 198, 160).toImage();
        auto close = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 3;
        };
        int darker = 0;
        for (int y = 0; y < 160; y += 4)
            for (int x = 0; x < 198; ++x) {
                QVERIFY2(close(screen.pixel(x, y), expected.pixel(x, y)),
                         qPrintable(QString("at %1, %2").arg(x).arg(y)));
                darker += qGray(screen.pixel(x, y)) + 40 < qGray(plain.pixel(x, y));
            }
        // The frame's sides cross the sampled rows: two dark spots on each row inside it.
        QVERIFY(darker >= 2 * 20);
    }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"
