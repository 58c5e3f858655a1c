// The window on a screen of twice the pixels (QT_SCALE_FACTOR=2): the map and its markers are
// drawn a picture pixel to a square of device pixels, sharp, and pointing and clicking still
// hit the places they did.
#include "pointing.h"
#include "small_world.h"

#include "pictures.h"

class HighDensityTest : public QObject, WindowOnFolder
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void theMapIsDrawnSharpAndHitWhereItWas()
    {
        start(smallWorld());
        QCOMPARE(f->devicePixelRatioF(), 2.0);
        auto *map = control<MapImage>(*f, "Image1");
        const QImage shot = map->grab(QRect(0, 0, 300, 300)).toImage();
        QCOMPARE(shot.size(), QSize(600, 600));
        const QImage &picture = map->picture();
        // Every picture pixel a 2 x 2 square of its own colour: no smoothing across pixels.
        for (const QPoint p : {QPoint(10, 10), QPoint(51, 77), QPoint(250, 140), QPoint(299, 3)})
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                QCOMPARE(QColor(shot.pixel(p * 2 + d)), QColor(picture.pixel(p)));
        // Bravil's marker, 26 x 26 at (87, 87), drawn as sharply.
        const QImage icon = f->model().znaczniki[Bravil]->picture;
        QVERIFY(!icon.isNull());
        for (const QPoint p : {QPoint(3, 3), QPoint(13, 13), QPoint(20, 7)})
            QCOMPARE(QColor(shot.pixel((QPoint(87, 87) + p) * 2 + QPoint(1, 1))),
                     QColor(icon.pixel(p)));

        hoverAt(*f, {100, 100});
        QCOMPARE(control<PanelStatusBar>(*f, "StatusBar1")->panelText(0), "Bravil");
        f.reset();
        folder.reset();
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "high_density_test.moc"
