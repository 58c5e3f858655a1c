// The map renderer alone, painting into images: where the picture and the markers land, which
// marker a point hits, and the minimap frame, at the natural size and through a moved transform.
// It links the picture library only: no widget and no window.
#include "map_renderer.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <memory>

using pictures::MapRenderer;
using pictures::MapTransform;

namespace {

const QColor sentinel(1, 2, 3);
const QColor background(200, 100, 50);

std::unique_ptr<Marker> marker(std::int64_t left, std::int64_t top, QColor colour,
                               bool visible = true)
{
    auto m = std::make_unique<Marker>();
    m->left = left;
    m->top = top;
    m->visible = visible;
    if (colour.isValid()) {
        m->picture = QImage(Marker::side, Marker::side, QImage::Format_RGB32);
        m->picture.fill(colour);
    }
    return m;
}

// The two places of the picture a case runs at: at the widget's corner, and further in.
void bothPlaces()
{
    QTest::addColumn<MapTransform>("transform");
    QTest::newRow("natural size") << MapTransform();
    QTest::newRow("picture moved in the widget") << MapTransform(1.0, QPoint(30, 20));
}

} // namespace

class MapRendererTest : public QObject
{
    Q_OBJECT

    pictures::PictureStore store;

private slots:
    // Markers at their points: one drawn whole, one over it (the later on top), one half outside
    // the painted part (drawn, its part inside showing), one just beyond it and one hidden (not
    // drawn), one without a picture (nothing); the picture beneath, background beside it.
    void paintsThePictureAndTheMarkers_data() { bothPlaces(); }
    void paintsThePictureAndTheMarkers()
    {
        QFETCH(MapTransform, transform);
        const pictures::MapPicture picture = store.mapPicture("icpri"); // 810 x 726
        QCOMPARE(picture.size(), QSize(810, 726));
        MapRenderer renderer;
        renderer.setPicture(picture);
        renderer.setTransform(transform);
        QCOMPARE(renderer.size(),
                 QSize(810, 726) + QSize(transform.origin().x(), transform.origin().y()));

        Markers markers;
        markers.push_back(marker(100, 100, Qt::red));
        markers.push_back(marker(113, 113, Qt::blue));   // over the red one's lower right
        markers.push_back(marker(-13, 200, Qt::green));  // half left of the picture
        markers.push_back(marker(300, 400, Qt::yellow)); // its left edge at the part's right edge
        markers.push_back(marker(500, 100, Qt::cyan, false));
        markers.push_back(marker(600, 100, QColor()));
        markers.push_back(nullptr); // a location of another map

        // The part painted: the picture from its top-left up to x 300, and the widget's rows
        // below the picture, where only background lies.
        const QPoint o = transform.origin();
        const QRect part(0, 0, o.x() + 300, o.y() + 800);
        QImage canvas(o.x() + 900, o.y() + 800, QImage::Format_RGB32);
        canvas.fill(sentinel);
        {
            QPainter p(&canvas);
            p.setClipRect(part);
            renderer.paint(p, part, markers, background);
        }
        const QImage pixels = picture.image();
        const auto at = [&](int x, int y) { return QColor(canvas.pixel(QPoint(x, y) + o)); };
        const auto pictureAt = [&](int x, int y) { return QColor(pixels.pixel(x, y)); };

        QCOMPARE(at(100, 100), QColor(Qt::red));
        QCOMPARE(at(112, 112), QColor(Qt::red));
        QCOMPARE(at(113, 113), QColor(Qt::blue));
        QCOMPARE(at(125, 112), QColor(Qt::red));
        QCOMPARE(at(138, 138), QColor(Qt::blue));
        QCOMPARE(at(139, 139), pictureAt(139, 139));
        QCOMPARE(at(99, 100), pictureAt(99, 100));
        QCOMPARE(at(0, 200), QColor(Qt::green));
        QCOMPARE(at(12, 225), QColor(Qt::green));
        QCOMPARE(at(13, 200), pictureAt(13, 200));
        QCOMPARE(at(299, 400), pictureAt(299, 400));
        QCOMPARE(at(510, 110), QColor(sentinel)); // beyond the part: left alone
        QCOMPARE(at(0, 726), background);         // below the picture
        QCOMPARE(at(299, 799 - o.y()), background);
        if (o.x() > 0)
            QCOMPARE(QColor(canvas.pixel(o.x() - 1, o.y() + 10)), background);

        // Painted again in full: the hidden marker and the one without a picture leave the
        // picture showing.
        {
            QPainter p(&canvas);
            renderer.paint(p, canvas.rect(), markers, background);
        }
        QCOMPARE(at(300, 400), QColor(Qt::yellow));
        QCOMPARE(at(510, 110), pictureAt(510, 110));
        QCOMPARE(at(610, 110), pictureAt(610, 110));
    }

    // The marker a point hits (tooltip, click) and the place the pointer hovers, at the edges of
    // a marker at left 100, top 200 (the place at 113, 213) with a second one over its lower
    // right corner.
    void hitsAtTheEdges_data()
    {
        QTest::addColumn<MapTransform>("transform");
        QTest::addColumn<QPoint>("point"); // in the picture
        QTest::addColumn<int>("marker");   // -1 none
        QTest::addColumn<bool>("hovers");  // the place of the first marker
        const MapTransform moved(1.0, QPoint(-40, 70));
        for (const auto &[name, t] :
             {std::pair("natural size", MapTransform()), std::pair("picture moved", moved)}) {
            const auto row = [&, name = name](const char *what) {
                return &QTest::newRow(QByteArray(name) + ": " + what);
            };
            *row("top-left corner") << t << QPoint(100, 200) << 0 << false;
            *row("one in from the corner") << t << QPoint(101, 201) << 0 << true;
            *row("left column") << t << QPoint(100, 210) << 0 << false;
            *row("top row") << t << QPoint(110, 200) << 0 << false;
            *row("left of it") << t << QPoint(99, 210) << -1 << false;
            *row("above it") << t << QPoint(110, 199) << -1 << false;
            *row("last column") << t << QPoint(125, 205) << 0 << true;
            *row("last row") << t << QPoint(105, 225) << 0 << true;
            *row("right of it") << t << QPoint(126, 205) << -1 << false;
            *row("below it") << t << QPoint(105, 226) << -1 << false;
            *row("under the second") << t << QPoint(120, 220) << 1 << true;
            *row("second only") << t << QPoint(130, 230) << 1 << false;
        }
    }
    void hitsAtTheEdges()
    {
        QFETCH(MapTransform, transform);
        QFETCH(QPoint, point);
        QFETCH(int, marker);
        QFETCH(bool, hovers);
        Markers markers;
        markers.push_back(::marker(100, 200, QColor()));
        markers.push_back(::marker(115, 215, QColor()));
        markers.push_back(::marker(100, 200, QColor(), false)); // hidden: never hit
        MapRenderer renderer;
        renderer.setTransform(transform);
        const QPoint widget = point + transform.origin();
        const Marker *hit = renderer.markerAt(markers, widget);
        QCOMPARE(hit ? int(std::find_if(markers.begin(), markers.end(),
                                        [&](const auto &m) { return m.get() == hit; }) -
                           markers.begin())
                     : -1,
                 marker);
        QCOMPARE(renderer.hovers(113, 213, widget.x(), widget.y()), hovers);
    }

    // At every level every pixel of the map widget is painted, its last column and row included,
    // whatever lay beneath: painted over two different grounds, the corners of the widget come
    // out the same. From the picture standing in for its reduced copies, and from the copies.
    void coversEveryPixelAtEveryLevel_data()
    {
        QTest::addColumn<QByteArray>("holder");
        QTest::addColumn<double>("scale");
        const struct
        {
            const char *holder;
            QSize size;
        } maps[] = {{"world", {3248, 2633}}, {"shiver", {1683, 1363}}, {"icuni", {867, 859}}};
        for (const auto &m : maps) {
            for (const QSize area : {QSize(659, 613), QSize(780, 679), QSize(1093, 745)}) {
                const double fit = std::min(double(area.width()) / m.size.width(),
                                            double(area.height()) / m.size.height());
                QTest::addRow("%s fitted to %dx%d", m.holder, area.width(), area.height())
                    << QByteArray(m.holder) << fit;
            }
            for (const double scale : {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 2.0})
                QTest::addRow("%s at %d %%", m.holder, int(std::lround(scale * 100)))
                    << QByteArray(m.holder) << scale;
        }
    }
    void coversEveryPixelAtEveryLevel()
    {
        QFETCH(QByteArray, holder);
        QFETCH(double, scale);
        MapRenderer renderer;
        renderer.setPicture(store.mapPicture(holder.toStdString()));
        renderer.setTransform(MapTransform(scale, QPoint()));
        QObject context;
        bool copiesReady = false;
        renderer.whenCopiesReady(&context, [&] { copiesReady = true; });
        const QSize size = renderer.size();
        const auto paintCorner = [&](const QRect &area, QColor ground) {
            QImage canvas(area.size(), QImage::Format_RGB32);
            canvas.fill(ground);
            QPainter p(&canvas);
            p.translate(-area.topLeft());
            renderer.paint(p, area, Markers(), QBrush(Qt::darkGray));
            return canvas;
        };
        const QRect corners[] = {
            QRect(QPoint(0, 0), QSize(200, 200)),
            QRect(QPoint(size.width() - 200, size.height() - 200), QSize(200, 200))};
        // The picture stands in while its copies are being made: each paint of this pass has
        // the picture anew, whose copies are not there yet.
        std::vector<QImage> beforeCopies;
        for (const QRect &corner : corners) {
            renderer.setPicture(store.mapPicture(holder.toStdString()));
            beforeCopies.push_back(paintCorner(corner, Qt::magenta));
            renderer.setPicture(store.mapPicture(holder.toStdString()));
            QCOMPARE(beforeCopies.back(), paintCorner(corner, Qt::green));
        }
        if (scale > 0.5)
            return;
        QTRY_VERIFY(copiesReady);
        // From the copies, and the same as before them: nothing changes on screen when they come.
        for (std::size_t k = 0; k < std::size(corners); ++k) {
            const QImage fromCopies = paintCorner(corners[k], Qt::magenta);
            QCOMPARE(fromCopies, paintCorner(corners[k], Qt::green));
            QCOMPARE(fromCopies, beforeCopies[k]);
        }
    }

    // A frame painted in strips, as a drag brings them into view one at a time, is the frame
    // painted whole: the picture meets itself at every seam and every marker that reaches into
    // a strip is drawn there, however many lie elsewhere.
    void aFramePaintedInStripsIsTheFramePaintedWhole_data()
    {
        QTest::addColumn<double>("scale");
        for (const double scale : {0.2, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 2.0})
            QTest::addRow("at %d %%", int(std::lround(scale * 100))) << scale;
    }
    void aFramePaintedInStripsIsTheFramePaintedWhole()
    {
        QFETCH(double, scale);
        MapRenderer renderer;
        renderer.setPicture(store.mapPicture("icpri")); // 810 x 726
        renderer.setTransform(MapTransform(scale, QPoint(7, 3)));
        Markers markers;
        QRandomGenerator random(11);
        for (int i = 0; i < 600; ++i)
            markers.push_back(marker(random.bounded(-20, 830), random.bounded(-20, 740),
                                     QColor::fromRgb(random.generate())));
        const QRect frame = QRect(QPoint(0, 0), renderer.size()) & QRect(40, 30, 500, 400);
        const auto paint = [&](const std::vector<QRect> &parts) {
            QImage canvas(frame.size(), QImage::Format_RGB32);
            canvas.fill(sentinel);
            QPainter p(&canvas);
            p.translate(-frame.topLeft());
            for (const QRect &part : parts) {
                p.save();
                p.setClipRect(part);
                renderer.paint(p, part, markers, QBrush(background));
                p.restore();
            }
            return canvas;
        };
        std::vector<QRect> strips;
        for (int x = frame.left(), w = 5; x <= frame.right(); x += w, w = w % 17 + 3)
            strips.push_back(QRect(x, frame.top(), w, frame.height()) & frame);
        QCOMPARE(paint(strips), paint({frame}));
        strips.clear();
        for (int y = frame.top(), h = 4; y <= frame.bottom(); y += h, h = h % 13 + 5)
            strips.push_back(QRect(frame.left(), y, frame.width(), h) & frame);
        QCOMPARE(paint(strips), paint({frame}));
    }

    // The frame of the part in view on the minimap, the map's corners scaled to 198 x 162: the
    // same frame whether the picture lies at the widget's corner or further in.
    void framesThePartInView_data() { bothPlaces(); }
    void framesThePartInView()
    {
        QFETCH(MapTransform, transform);
        MapRenderer renderer;
        renderer.setTransform(transform);
        QImage minimap(200, 162, QImage::Format_RGB32);
        minimap.fill(Qt::white);
        const QPoint o = transform.origin();
        {
            QPainter p(&minimap);
            // Picture pixels 650 .. 1343 across and 263 .. 892 down of the world's 3248 x 2633.
            renderer.paintMinimapFrame(p, o.x() + 650, o.y() + 263, o.x() + 1343, o.y() + 892,
                                       QSize(3248, 2633) + QSize(o.x(), o.y()));
        }
        // 650 * 198 / 3248 = 39, 1343 * 198 / 3248 = 81, 263 * 162 / 2633 = 16,
        // 892 * 162 / 2633 = 54.
        for (const QPoint corner : {QPoint(39, 16), QPoint(81, 16), QPoint(39, 54), QPoint(81, 54)})
            QCOMPARE(QColor(minimap.pixel(corner)), QColor(Qt::black));
        for (const QPoint edge : {QPoint(60, 16), QPoint(60, 54), QPoint(39, 30), QPoint(81, 30)})
            QCOMPARE(QColor(minimap.pixel(edge)), QColor(Qt::black));
        for (const QPoint off :
             {QPoint(60, 30), QPoint(38, 30), QPoint(82, 30), QPoint(60, 15), QPoint(60, 55)})
            QCOMPARE(QColor(minimap.pixel(off)), QColor(Qt::white));
    }
};

QTEST_MAIN(MapRendererTest)
#include "map_renderer_test.moc"
