// The real window on a real (virtual) X screen: what the player sees, read back from the screen.
#include "../ui/swiat.h"

#include "obrazy.h"

#include <QScreen>

class EkranTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Folder> folder;
    std::unique_ptr<TForm1> f;

    /** What the screen shows at a point of the map picture. */
    QRgb naEkranie(QPoint punktMapy)
    {
        QCoreApplication::processEvents();
        auto *mapa = kontrolka<QWidget>(*f, "Image1");
        mapa->repaint();
        QCoreApplication::processEvents();
        const QPoint p = mapa->mapToGlobal(punktMapy);
        return f->screen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixel(0, 0);
    }

private slots:
    void initTestCase()
    {
        przygotujAplikacje();
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server: run under xvfb-run");
    }

    void init()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        rekordy[Anvil].x = 420; // in view at start
        rekordy[Anvil].y = 260;
        folder = std::make_unique<Folder>(rekordy);
        f = otworz();
        QTest::qWait(200);
    }

    void cleanup()
    {
        f.reset();
        folder.reset();
    }

    void markersShowOnTheScreenAndScrollWithTheMap()
    {
        QCOMPARE(f->size(), QSize(893, 648));
        const QImage ikona = f->znaczniki[Anvil]->obraz;
        // Every pixel of the marker's middle row is the icon's.
        for (int dx = -12; dx <= 12; dx += 6)
            QCOMPARE(naEkranie({420 + dx, 260}), ikona.pixel(13 + dx, 13));

        poziomy(*f)->setValue(100);
        pionowy(*f)->setValue(50);
        QCOMPARE(naEkranie({420, 260}), ikona.pixel(13, 13));
        const QPoint naOknie =
            kontrolka<QWidget>(*f, "ScrollBox1")
                ->mapFromGlobal(kontrolka<QWidget>(*f, "Image1")->mapToGlobal(QPoint(420, 260)));
        QCOMPARE(naOknie,
                 QPoint(320, 210) + kontrolka<QScrollArea>(*f, "ScrollBox1")->viewport()->pos());

        // Unticked, the map picture shows where the marker was.
        kliknij(*f, "CheckBox2");
        QCOMPARE(naEkranie({420, 260}), grafika::mapa("world").pixel(420, 260));
    }

    void aCityMapShowsItsPictureWithoutMarkers()
    {
        wybierz(*f, "RadioGroup1", 9);
        QTest::qWait(50);
        const QImage plan = kontrolka<MapImage>(*f, "Image1")->obraz();
        QCOMPARE(plan.size(), QSize(810, 726));
        for (const QPoint p : {QPoint(0, 0), QPoint(5, 300), QPoint(400, 400), QPoint(420, 260)})
            if (p.x() >= poziomy(*f)->value() && p.y() >= pionowy(*f)->value())
                QCOMPARE(naEkranie(p), plan.pixel(p));
    }
};

QTEST_MAIN(EkranTest)
#include "ekran_test.moc"
