// The kept frame of the map in view: what it paints must always be what composing anew paints,
// while it composes only what is new in view or was marked stale.
#include "frame_cache.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

using pictures::FrameCache;

namespace {

const QSize widgetSize(600, 400);

// A widget's content of noise, with a half-transparent "marker" painted over it that reaches
// beyond any part asked for: composed twice over the same pixels, it would show darker.
struct Content
{
    QImage ground{widgetSize, QImage::Format_RGB32};
    qint64 composed = 0; // pixels composed so far

    Content()
    {
        QRandomGenerator random(7);
        for (int y = 0; y < ground.height(); ++y)
            for (int x = 0; x < ground.width(); ++x)
                ground.setPixel(x, y, random.generate() | 0xff000000u);
    }

    void compose(QPainter &p, const QRect &part)
    {
        composed += qint64(part.width()) * part.height();
        p.drawImage(part.topLeft(), ground, part);
        p.fillRect(QRect(40, 30, 300, 200), QColor(255, 0, 0, 100));
    }

    // What composing the whole widget anew gives, at ratio device pixels a pixel.
    QImage fresh(int ratio = 1)
    {
        QImage image(widgetSize * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        p.setClipRect(QRect(QPoint(), widgetSize));
        compose(p, QRect(QPoint(), widgetSize));
        return image;
    }
};

// Paints part of the widget through the cache onto a canvas of the widget's size.
bool paint(FrameCache &cache, Content &content, QImage &canvas, const QRect &part,
           const QRect &shown)
{
    QPainter p(&canvas);
    return cache.paint(p, part, shown, canvas.devicePixelRatio(),
                       [&](QPainter &q, const QRect &r) { content.compose(q, r); });
}

QImage partOf(const QImage &image, const QRect &part)
{
    const int r = int(image.devicePixelRatio());
    return image.copy(QRect(part.topLeft() * r, part.size() * r));
}

} // namespace

class FrameCacheTest : public QObject
{
    Q_OBJECT

private slots:
    // The view moves over the widget (a drag, a scroll bar): the pixels that stay in view are
    // kept and only what comes into view is composed, in every direction and beyond the frame.
    void keepsWhatStaysInViewAsTheViewMoves_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<int>("ratio");
        QTest::newRow("right") << QPoint(15, 0) << 1;
        QTest::newRow("left") << QPoint(-15, 0) << 1;
        QTest::newRow("down") << QPoint(0, 20) << 1;
        QTest::newRow("up") << QPoint(0, -20) << 1;
        QTest::newRow("down left") << QPoint(-7, 9) << 1;
        QTest::newRow("up right") << QPoint(30, -1) << 1;
        QTest::newRow("farther than the view") << QPoint(250, 0) << 1;
        QTest::newRow("down left, two device pixels a pixel") << QPoint(-7, 9) << 2;
    }
    void keepsWhatStaysInViewAsTheViewMoves()
    {
        QFETCH(QPoint, move);
        QFETCH(int, ratio);
        Content content;
        const QImage expected = content.fresh(ratio);
        QImage canvas(widgetSize * ratio, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::black);

        FrameCache cache;
        const QRect view(100, 80, 200, 150);
        content.composed = 0;
        QVERIFY(paint(cache, content, canvas, view, view));
        QCOMPARE(content.composed, qint64(200) * 150);
        QCOMPARE(partOf(canvas, view), partOf(expected, view));

        const QRect moved = view.translated(move);
        content.composed = 0;
        QVERIFY(paint(cache, content, canvas, moved, moved));
        const QRect kept = view & moved;
        QCOMPARE(content.composed, qint64(200) * 150 - qint64(kept.width()) * kept.height());
        QCOMPARE(partOf(canvas, moved), partOf(expected, moved));

        // Painted again unchanged, it composes nothing.
        content.composed = 0;
        canvas.fill(Qt::black);
        QVERIFY(paint(cache, content, canvas, moved, moved));
        QCOMPARE(content.composed, 0);
        QCOMPARE(partOf(canvas, moved), partOf(expected, moved));
    }

    // A part marked stale is composed anew, and only it; marked wholly stale, all is.
    void composesWhatWasMarkedStale()
    {
        Content content;
        QImage canvas(widgetSize, QImage::Format_RGB32);
        FrameCache cache;
        const QRect view(0, 0, 300, 250);
        QVERIFY(paint(cache, content, canvas, view, view));

        const QRect changed(50, 60, 26, 26); // a marker's square, its picture changed
        content.ground.fill(Qt::white);
        cache.invalidate(changed);
        content.composed = 0;
        QVERIFY(paint(cache, content, canvas, view, view));
        QCOMPARE(content.composed, 26 * 26);
        QCOMPARE(partOf(canvas, changed), partOf(content.fresh(), changed));
        // Beside it the kept pixels stay: nothing else was said to have changed.
        QVERIFY(canvas.pixel(10, 10) != content.fresh().pixel(10, 10));

        cache.invalidate();
        content.composed = 0;
        QVERIFY(paint(cache, content, canvas, view, view));
        QCOMPARE(content.composed, 300 * 250);
        QCOMPARE(partOf(canvas, view), partOf(content.fresh(), view));

        // A part painted before the stale whole is composed only where it is asked for.
        cache.invalidate();
        content.composed = 0;
        QVERIFY(paint(cache, content, canvas, changed, view));
        QCOMPARE(content.composed, 26 * 26);
        QVERIFY(paint(cache, content, canvas, view, view));
        QCOMPARE(content.composed, 300 * 250);
        QCOMPARE(partOf(canvas, view), partOf(content.fresh(), view));
    }

    // What the cache cannot hold exactly is left to the caller: a part out of view, and a
    // fractional device pixel ratio.
    void refusesWhatItCannotHold()
    {
        Content content;
        QImage canvas(widgetSize, QImage::Format_RGB32);
        FrameCache cache;
        const QRect view(0, 0, 200, 200);
        QVERIFY(!paint(cache, content, canvas, QRect(150, 150, 100, 10), view));
        QImage fractional(widgetSize * 3 / 2, QImage::Format_RGB32);
        fractional.setDevicePixelRatio(1.5);
        QVERIFY(!paint(cache, content, fractional, view, view));
        QCOMPARE(content.composed, 0);
    }
};

QTEST_MAIN(FrameCacheTest)
#include "frame_cache_test.moc"
