// Zooming and dragging the map in the window: at 25 %, 50 %, fitted, 100 % and 200 %, on the
// world, the island and a city plan, every place answers at its scaled point and every click
// at a screen point means the picture point under it.
#include "own_fixture.h"
#include "pointing.h"

#include "geometry.h"
#include "map_renderer.h"
#include "zoom.h"

#include <QPainter>
#include <QSet>
#include <QWheelEvent>

#include <cmath>

namespace {

enum : int { Meadow, CornerTown, Reedbank, Lanterns, TestRecords };

std::vector<TLokacja> zoomWorld()
{
    return {
        record(1500, 1200, 4, "Meadow Cross"),   // world, mid-map
        record(3150, 2560, 4, "Corner Town"),    // world, near the bottom-right corner
        record(900, 700, 24, "Reedbank"),        // island
        record(400, 300, 11, "Lantern Steps"),   // plan of RadioGroup1 item 9
    };
}

enum Map { World, Island, City };

QPoint pointOf(int r)
{
    const TLokacja l = zoomWorld()[std::size_t(r)];
    return {l.x, l.y};
}

class ZoomWindowTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    MapImage *image() { return control<MapImage>(*f, "Image1"); }
    QScrollArea *area() { return control<QScrollArea>(*f, "ScrollBox1"); }
    QPoint scroll()
    {
        return {area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value()};
    }
    const pictures::MapTransform &transform() { return image()->renderer().transform(); }
    QPoint shown(QPoint picturePoint) { return transform().toWidget(picturePoint.x(), picturePoint.y()); }

    void open(Map map)
    {
        if (map == World) {
            click(*f, "CheckBox1");
        } else if (map == Island) {
            click(*f, "CheckBox17");
        } else {
            choose(*f, "RadioGroup1", 9);
        }
    }

    // The level asked for, or the map's smallest when it fits before that; reached with the
    // keys' actions, as the player steps.
    double zoomTo(double level)
    {
        control<QAction>(*f, "ZoomNatural")->trigger();
        const char *step = level < 1.0 ? "ZoomOut" : "ZoomIn";
        for (int i = 0; i < 10 && std::abs(image()->scale() - level) > 1e-9; ++i) {
            const double before = image()->scale();
            control<QAction>(*f, step)->trigger();
            if (image()->scale() == before || (level < 1.0) != (image()->scale() < before))
                break;
        }
        return image()->scale();
    }

    void wheel(QPoint inView, int delta, Qt::KeyboardModifiers keys)
    {
        QWidget *v = area()->viewport();
        QWheelEvent e(inView, v->mapToGlobal(inView), {}, QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &e);
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { start(zoomWorld()); }
    void cleanup()
    {
        f.reset();
        folder.reset();
    }

    void placesAnswerAtTheirScaledPoints_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("place");
        QTest::addColumn<double>("level"); // 0: fitted
        const struct
        {
            const char *name;
            int map, place;
        } maps[] = {{"world", World, Meadow},
                    {"world corner", World, CornerTown},
                    {"island", Island, Reedbank},
                    {"city", City, Lanterns}};
        for (const auto &m : maps)
            for (const double level : {0.25, 0.5, 0.0, 1.0, 2.0})
                QTest::addRow("%s at %s", m.name,
                              level == 0 ? "fit" : qPrintable(QString::number(level * 100)))
                    << m.map << m.place << level;
    }
    // Choosing from the list centres the place (as far as the map reaches), hovering its scaled
    // point names it and puts the name label 10 left of and 15 below it, and the minimap frame
    // shows the visible part in picture pixels.
    void placesAnswerAtTheirScaledPoints()
    {
        QFETCH(int, map);
        QFETCH(int, place);
        QFETCH(double, level);
        open(Map(map));
        const double scale = zoomTo(level == 0 ? 0.0 : level);
        if (level == 0) {
            // Fitted: the whole map lies in the area, touching it along one side.
            const QSize room = area()->contentsRect().size();
            QVERIFY(image()->width() <= room.width() && image()->height() <= room.height());
            QVERIFY(image()->width() >= room.width() - 1 || image()->height() >= room.height() - 1 ||
                    scale == 1.0);
        } else {
            QCOMPARE(scale, zoom::limited(level, zoom::fitScale(image()->picture().width(),
                                                                  image()->picture().height(),
                                                                  area()->contentsRect().width(),
                                                                  area()->contentsRect().height())));
        }
        QCOMPARE(image()->size(), image()->renderer().size());

        const QString name = QString::fromLatin1(zoomWorld()[std::size_t(place)].nazwa[SlotEnglish].view().data());
        selectLine(*f, name);
        const QPoint at = shown(pointOf(place));
        for (const auto [axis, bar, outer] :
             {std::tuple{0, area()->horizontalScrollBar(), area()->width()},
              std::tuple{1, area()->verticalScrollBar(), area()->height()}}) {
            const int p = axis == 0 ? at.x() : at.y();
            const int s = bar->value();
            // Centred on the area's outer size, unless the map ends first.
            if (s > 0 && s < bar->maximum())
                QCOMPARE(p - s, outer / 2);
            else
                QCOMPARE(s, p - outer / 2 < 0 ? 0 : bar->maximum());
        }

        hoverAt(*f, at);
        QCOMPARE(control<PanelStatusBar>(*f, "StatusBar1")->panelText(1), name);
        // 10 left of and 15 below the place, or, where that would leave the map in view (the
        // corner), moved in.
        QVERIFY(nameLabelAt(*f, at + QPoint(-10, 15)));
        QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
        // On the leftmost column of the marker's square as drawn, nothing is named, as at 100 %.
        const int side = zoom::markerSide(scale);
        hoverAt(*f, at - QPoint(side / 2, 0));
        QCOMPARE(control<PanelStatusBar>(*f, "StatusBar1")->panelText(1), QString());

        if (map == City)
            return;
        // The frame on the minimap: the visible part, in picture pixels.
        const QRect seen = transform().toPicture(QRect(scroll(), area()->viewport()->size()));
        const geometry::Frame fr = geometry::minimapFrame(
            seen.left(), seen.top(), seen.right() + 1, seen.bottom() + 1,
            image()->picture().width(), image()->picture().height());
        const QImage mini = control<MinimapImage>(*f, "Image2")->picture();
        const int midY = int(std::clamp<std::int64_t>((fr.t + fr.b) / 2, 0, mini.height() - 1));
        const int midX = int(std::clamp<std::int64_t>((fr.l + fr.r) / 2, 0, mini.width() - 1));
        for (const QPoint edge : {QPoint(int(fr.l), midY), QPoint(midX, int(fr.t))})
            if (mini.rect().contains(edge))
                QVERIFY2(qGray(mini.pixel(edge)) == 0,
                         qPrintable(QStringLiteral("frame at %1,%2").arg(edge.x()).arg(edge.y())));

        // A right click adds at the picture point under the cursor.
        const QPoint inView(area()->viewport()->width() / 3, area()->viewport()->height() / 3);
        openAddDialogAt(*f, inView);
        QVERIFY(QTest::qWaitFor([] { return dialog() != nullptr; }));
        const pictures::PicturePoint expected =
            transform().toPicture(inView.x() + scroll().x(), inView.y() + scroll().y());
        QCOMPARE(f->model().punkt_x, std::int32_t(expected.x));
        QCOMPARE(f->model().punkt_y, std::int32_t(expected.y));
        dialog()->close();
    }

    void theWheelKeepsThePointUnderTheCursor_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("delta");
        for (const auto &[name, map] : {std::pair{"world", World}, std::pair{"island", Island},
                                        std::pair{"city", City}})
            for (const double level : {0.25, 0.5, 0.0, 1.0, 2.0})
                QTest::addRow("%s from %s", name,
                              level == 0 ? "fit" : qPrintable(QString::number(level * 100)))
                    << int(map) << level << (level == 2.0 ? -120 : 120);
    }
    void theWheelKeepsThePointUnderTheCursor()
    {
        QFETCH(int, map);
        QFETCH(double, level);
        QFETCH(int, delta);
        open(Map(map));
        const double before = zoomTo(level);
        // The view in the middle of the map, the cursor off the middle of the area.
        area()->horizontalScrollBar()->setValue(area()->horizontalScrollBar()->maximum() / 2);
        area()->verticalScrollBar()->setValue(area()->verticalScrollBar()->maximum() / 2);
        const QPoint cursor(area()->viewport()->width() / 3, area()->viewport()->height() / 4);
        const QPoint under = image()->mapFrom(area()->viewport(), cursor);
        const pictures::PicturePoint p = transform().toPicture(under.x(), under.y());
        wheel(cursor, delta, Qt::ControlModifier);
        QCOMPARE(image()->scale(), zoom::stepped(before, delta / 120, zoom::fitScale(
            image()->picture().width(), image()->picture().height(),
            area()->contentsRect().width(), area()->contentsRect().height())));
        QVERIFY(image()->scale() != before);
        // The same picture point within a screen pixel of the cursor.
        const QPoint now = image()->mapTo(area()->viewport(), shown(QPoint(int(p.x), int(p.y))));
        QVERIFY2((now - cursor).manhattanLength() <= 2 + int(std::ceil(image()->scale())),
                 qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(now.x()).arg(now.y())
                                .arg(cursor.x()).arg(cursor.y())));
        // A plain wheel still scrolls; with Shift it scrolls sideways.
        const QPoint s = scroll();
        wheel(cursor, -120, Qt::ShiftModifier);
        QVERIFY(scroll().x() > s.x() || area()->horizontalScrollBar()->maximum() == s.x());
        QCOMPARE(scroll().y(), s.y());
    }

    void aDragPansAndIsNoClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("distance"); // 0: a click without movement
        for (const double level : {0.5, 1.0, 2.0}) {
            const QString l = QString::number(level * 100);
            QTest::addRow("left drag at %s", qPrintable(l)) << int(Qt::LeftButton) << level << 60;
            QTest::addRow("middle drag at %s", qPrintable(l)) << int(Qt::MiddleButton) << level << 60;
            QTest::addRow("left click at %s", qPrintable(l)) << int(Qt::LeftButton) << level << 0;
            // Within the platform's drag distance a trembling hand still clicks.
            QTest::addRow("left tremble at %s", qPrintable(l))
                << int(Qt::LeftButton) << level << QApplication::startDragDistance() / 2;
        }
    }
    void aDragPansAndIsNoClick()
    {
        QFETCH(int, button);
        QFETCH(double, level);
        QFETCH(int, distance);
        open(World);
        zoomTo(level);
        area()->horizontalScrollBar()->setValue(area()->horizontalScrollBar()->maximum() / 2);
        area()->verticalScrollBar()->setValue(area()->verticalScrollBar()->maximum() / 2);
        const QPoint start = scroll();
        // Away from the place markers and the labels.
        const QPoint inView(area()->viewport()->width() / 2 + 37, area()->viewport()->height() / 2 + 23);
        const QPoint local = image()->mapFrom(area()->viewport(), inView);
        const QPoint global = image()->mapToGlobal(local);
        const auto b = Qt::MouseButton(button);
        QCursor::setPos(global);
        auto send = [&](QEvent::Type type, QPoint g, Qt::MouseButtons held, Qt::MouseButton which) {
            QMouseEvent e(type, image()->mapFromGlobal(g), g, which, held, {});
            QApplication::sendEvent(image(), &e);
        };
        send(QEvent::MouseButtonPress, global, b, b);
        // The drag in steps, as the pointer reports it.
        const QPoint way(distance, distance / 2);
        for (int i = 1; i <= 4; ++i) {
            QCursor::setPos(global + way * i / 4);
            send(QEvent::MouseMove, global + way * i / 4, b, Qt::NoButton);
        }
        send(QEvent::MouseButtonRelease, global + way, Qt::NoButton, b);
        if (distance > QApplication::startDragDistance()) {
            QCOMPARE(scroll(), start - way);
            return;
        }
        if (b != Qt::LeftButton)
            return;
        // A click centres the clicked point.
        const QPoint clicked = local + way;
        const QPoint expected(
            geometry::clampScroll(geometry::scrollTarget(clicked.x(), area()->width()),
                                  area()->horizontalScrollBar()->maximum()),
            geometry::clampScroll(geometry::scrollTarget(clicked.y(), area()->height()),
                                  area()->verticalScrollBar()->maximum()));
        QCOMPARE(scroll(), expected);
    }

    void theLevelIsKeptPerMap()
    {
        open(World);
        const double world = zoomTo(0.5);
        open(Island);
        QCOMPARE(image()->scale(), 1.0);
        zoomTo(2.0);
        open(World);
        QCOMPARE(image()->scale(), world);
        QCOMPARE(control<QLabel>(*f, "ZoomLevel")->text(), QStringLiteral("50 %"));
        open(Island);
        QCOMPARE(image()->scale(), 2.0);
        QCOMPARE(image()->size(), image()->picture().size() * 2);
        // The control's buttons step as the keys do.
        control<QAbstractButton>(*f, "ZoomOutButton")->click();
        QCOMPARE(image()->scale(), 1.5);
        QCOMPARE(control<QLabel>(*f, "ZoomLevel")->text(), QStringLiteral("150 %"));
        control<QAbstractButton>(*f, "ZoomInButton")->click();
        QCOMPARE(image()->scale(), 2.0);
    }

    // A map zoomed out as far as it goes fits the area whatever the window's size, on its own
    // map and after another; a level of its own stays, unless a larger area makes it smaller
    // than the fitted one; natural size never moves.
    void theFittedMapFollowsTheWindow()
    {
        const auto fitted = [this] {
            return zoom::minScale(
                zoom::fitScale(image()->picture().width(), image()->picture().height(),
                               area()->contentsRect().width(), area()->contentsRect().height()));
        };
        const auto resize = [this](int w, int h) {
            f->resize(w, h);
            QCoreApplication::processEvents();
        };
        resize(800, 600);
        open(World);
        zoomTo(0.01);
        QCOMPARE(image()->scale(), fitted());
        for (const QSize size : {QSize(1300, 1000), QSize(760, 560)}) {
            resize(size.width(), size.height());
            QCOMPARE(image()->scale(), fitted());
            QCOMPARE(control<QLabel>(*f, "ZoomLevel")->text(),
                     QString::number(zoom::percent(fitted())) + QStringLiteral(" %"));
        }
        open(Island);
        QCOMPARE(image()->scale(), 1.0);
        resize(1300, 1000);
        open(World);
        QCOMPARE(image()->scale(), fitted());

        // 25 % of the world is 812 x 658 pixels: more than a small window's fitted level, less
        // than a large one's.
        resize(760, 560);
        QCOMPARE(zoomTo(0.25), 0.25);
        resize(700, 520);
        QCOMPARE(image()->scale(), 0.25);
        resize(1600, 1200);
        QVERIFY(fitted() > 0.25);
        QCOMPARE(image()->scale(), fitted());

        zoomTo(1.0);
        resize(760, 560);
        QCOMPARE(image()->scale(), 1.0);
    }

    // The keys, pressed wherever the keyboard is in the window: Ctrl+- and Ctrl++ step, Ctrl+=
    // too (the plus without Shift), Ctrl+0 goes back to natural size.
    void theKeysZoom()
    {
        open(World);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        const auto press = [this](Qt::Key key) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
            QTest::keyClick(target, key, Qt::ControlModifier);
            return image()->scale();
        };
        QCOMPARE(press(Qt::Key_Minus), 2.0 / 3.0);
        QCOMPARE(press(Qt::Key_Minus), 0.5);
        QCOMPARE(press(Qt::Key_Plus), 2.0 / 3.0);
        QCOMPARE(press(Qt::Key_Equal), 1.0);
        QCOMPARE(press(Qt::Key_Equal), 1.5);
        QCOMPARE(press(Qt::Key_0), 1.0);
        QCOMPARE(control<QLabel>(*f, "ZoomLevel")->text(), QStringLiteral("100 %"));
        QCOMPARE(control<QAbstractButton>(*f, "ZoomInButton")->toolTip(),
                 QStringLiteral("Zoom in"));
    }

    // Zoomed out, the map keeps what it composed of the view, so whatever changes must reach
    // it: the map in view is, after each change, what painting it anew gives. Markers shown and
    // hidden, the view dragged and scrolled, a marker's picture changed by the visited flag,
    // another level. (From natural size up the map is painted anew every time.)
    void theMapInViewFollowsEveryChange_data()
    {
        QTest::addColumn<double>("level"); // 0: fitted
        for (const double level : {0.25, 0.5, 2.0 / 3, 0.0})
            QTest::addRow(
                "at %s", level == 0 ? "fit" : qPrintable(QString::number(std::lround(level * 100))))
                << level;
    }
    void theMapInViewFollowsEveryChange()
    {
        QFETCH(double, level);
        open(World);
        zoomTo(level == 0 ? 0.01 : level);
        const auto inView = [this] {
            QWidget *v = area()->viewport();
            return QRect(image()->mapFrom(v, QPoint(0, 0)), v->size()) & image()->rect();
        };
        const auto matches = [&](const char *after) {
            tick(*f);
            const QRect part = inView();
            QImage painted(part.size(), QImage::Format_RGB32);
            image()->render(&painted, QPoint(), QRegion(part), QWidget::RenderFlags());
            QImage fresh(part.size(), QImage::Format_RGB32);
            QPainter p(&fresh);
            p.translate(-part.topLeft());
            image()->renderer().paint(p, part, f->model().znaczniki, image()->palette().window());
            p.end();
            if (painted != fresh)
                qWarning("the map in view is not what painting it anew gives, after %s", after);
            return painted == fresh;
        };
        // The place in the middle of the view, dragged a little off it later.
        const QPoint middle = shown(pointOf(Meadow)) - area()->viewport()->rect().center();
        area()->horizontalScrollBar()->setValue(middle.x());
        area()->verticalScrollBar()->setValue(middle.y());
        QVERIFY(!shownMarkers(*f).empty()); // the cities, Meadow Cross among them
        QVERIFY(matches("the world opened"));
        {
            // Dragged with the left button from a point beside the place.
            const QPoint from = image()->mapToGlobal(inView().center() + QPoint(40, 40));
            const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held,
                                     Qt::MouseButton which) {
                QMouseEvent e(type, image()->mapFromGlobal(at), at, which, held, {});
                QApplication::sendEvent(image(), &e);
            };
            send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            for (const QPoint to : {QPoint(20, -10), QPoint(37, -23)})
                send(QEvent::MouseMove, from + to, Qt::LeftButton, Qt::NoButton);
            QVERIFY(matches("a drag"));
            send(QEvent::MouseButtonRelease, from + QPoint(37, -23), Qt::NoButton, Qt::LeftButton);
        }
        area()->verticalScrollBar()->setValue(area()->verticalScrollBar()->value() + 200);
        QVERIFY(matches("a scroll"));
        selectLine(*f, QStringLiteral("Meadow Cross"));
        QVERIFY(matches("a place chosen from the list"));
        click(*f, control<QAbstractButton>(*f, "CheckBox13")); // visited
        QVERIFY(matches("the visited flag"));
        click(*f, "CheckBox2");
        QVERIFY(shownMarkers(*f).empty());
        QVERIFY(matches("the markers hidden"));
        click(*f, "CheckBox2");
        QVERIFY(matches("the markers shown again"));
        control<QAction>(*f, level == 0 ? "ZoomIn" : "ZoomOut")->trigger();
        QVERIFY(image()->scale() < 1.0);
        QVERIFY(matches("another level"));
    }

    // A place whose marker lies under the zoom control is not pointed at through the control;
    // beside the control it is.
    // The scroll bars come and go with the level; the buttons stay under the pointer, so that
    // a second click on + is a second step.
    void theZoomControlStaysPutAtEveryLevel_data()
    {
        QTest::addColumn<int>("map");
        QTest::newRow("world") << int(World);
        QTest::newRow("a city plan") << int(City);
    }

    void theZoomControlStaysPutAtEveryLevel()
    {
        QFETCH(int, map);
        open(Map(map));
        auto *plus = control<QWidget>(*f, "ZoomInButton");
        const auto place = [&] { return plus->mapTo(f.get(), plus->rect().center()); };
        zoomTo(0.01); // fitted
        // The scroll bars come and go once the area has laid itself out.
        QTest::qWait(20);
        const QPoint first = place();
        QSet<bool> bars;
        for (int step = 0; step < 10 && image()->scale() < 2.0; ++step) {
            bars << area()->verticalScrollBar()->isVisible();
            QTest::mouseClick(plus, Qt::LeftButton);
            QTest::qWait(20);
            QCOMPARE(place(), first);
        }
        QCOMPARE(image()->scale(), 2.0);
        // The bars did come and go on the way.
        QCOMPARE(bars.size(), 2);
        // The control lies in the area's top-right corner, clear of the bar.
        const QWidget *corner = control<QWidget>(*f, "ZoomControl");
        QVERIFY(!corner->geometry().intersects(area()->verticalScrollBar()->geometry()));
        QVERIFY(area()->width() - corner->geometry().right() < 40);
    }

    // Zoomed out, a place near the picture's edge has its label inside the picture, whole,
    // rather than cut by the edge with empty room beside it.
    void aNameLabelNearTheEdgeStaysWhole_data()
    {
        QTest::addColumn<bool>("chosen"); // from the list, or pointed at
        QTest::newRow("pointed at") << false;
        QTest::newRow("chosen from the list") << true;
    }

    void aNameLabelNearTheEdgeStaysWhole()
    {
        QFETCH(bool, chosen);
        open(World); // the cities, Corner Town among them, are listed from the start
        zoomTo(0.01);
        QTest::qWait(20);
        QVERIFY(image()->width() <= area()->viewport()->width());
        if (chosen)
            selectLine(*f, QStringLiteral("Corner Town"));
        else
            hoverAt(*f, shown(pointOf(CornerTown)));
        const QLabel *l = label(*f, "etykieta_nazwy");
        QVERIFY(l->isVisible());
        QCOMPARE(l->text(), QStringLiteral("Corner Town"));
        const QRect border = label(*f, "obwodka_nazwy")->geometry();
        QVERIFY2(image()->rect().contains(border), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                  .arg(border.x())
                                                                  .arg(border.y())
                                                                  .arg(border.width())
                                                                  .arg(border.height())
                                                                  .arg(image()->width())
                                                                  .arg(image()->height())));
    }

    void theZoomControlCoversTheMarkersUnderIt()
    {
        open(World);
        const QWidget *corner = control<QWidget>(*f, "ZoomControl");
        const QString name =
            QString::fromLatin1(zoomWorld()[std::size_t(Meadow)].nazwa[SlotEnglish].view().data());
        for (const auto &[beside, named] : {std::pair(0, false), std::pair(-60, true)}) {
            // The place's point brought under the control's middle, or 60 pixels left of it.
            const QPoint under = area()->viewport()->mapFrom(area(), corner->geometry().center() +
                                                                         QPoint(beside, 0));
            area()->horizontalScrollBar()->setValue(pointOf(Meadow).x() - under.x());
            area()->verticalScrollBar()->setValue(pointOf(Meadow).y() - under.y());
            QCOMPARE(scroll(), pointOf(Meadow) - under);
            hoverAt(*f, pointOf(Meadow) + QPoint(1, 0));
            QCOMPARE(control<PanelStatusBar>(*f, "StatusBar1")->panelText(1),
                     named ? name : QString());
        }
    }
};

} // namespace

QTEST_MAIN(ZoomWindowTest)
#include "zoom_window_test.moc"
