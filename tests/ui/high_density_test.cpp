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

    void theMinimapIsAsSharpAsTheMap()
    {
        start(smallWorld());
        auto *minimap = control<ImageControl>(*f, "Image2");
        const QImage shot = minimap->grab(QRect(0, 0, 198, 160)).toImage();
        QCOMPARE(shot.size(), QSize(396, 320));
        // What the screen would show from the bitmap of 200 x 162 stretched to twice its size,
        // and from the copy drawn at twice the size: the shot must be the second.
        const auto onScreen = [](const char *name) {
            const QImage bitmap(QString::fromLatin1(name));
            return bitmap.scaled(396, 320, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage sharp = onScreen(":/pictures/Image3@2x.bmp");
        const QImage stretched = onScreen(":/pictures/Image3.bmp");
        QVERIFY(!sharp.isNull() && !stretched.isNull());
        const auto distance = [&shot](const QImage &to) {
            double sum = 0;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 396; ++x) {
                    const QRgb a = shot.pixel(x, y), b = to.pixel(x, y);
                    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                           std::abs(qBlue(a) - qBlue(b));
                }
            return sum / (396.0 * 320.0);
        };
        const double fromSharp = distance(sharp), fromStretched = distance(stretched);
        QVERIFY2(fromSharp * 2 < fromStretched,
                 qPrintable(QStringLiteral("%1 against %2").arg(fromSharp).arg(fromStretched)));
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
