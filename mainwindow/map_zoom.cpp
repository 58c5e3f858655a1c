// Zooming and dragging the map: the level kept per map, Ctrl+wheel around the cursor, Ctrl++ / Ctrl+- around
// the middle of the map area, Ctrl+0 back to natural size, and Shift+wheel sideways.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "ZoomControl.h"
#include "geometry.h"
#include "zoom.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

// The wheel over the map area, the map and its labels: Ctrl zooms where the cursor is, Shift
// turns the wheel sideways; a plain wheel scrolls as ever. The wheel reaches the area's viewport
// after the map has passed it on.
class MapWheel : public QObject
{
public:
    MapWheel(QAbstractScrollArea *area, std::function<void(int, QPoint)> zoomSteps)
        : QObject(area), area_(area), zoomSteps_(std::move(zoomSteps))
    {
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        auto *w = static_cast<QWheelEvent *>(e);
        if (w->modifiers() & Qt::ControlModifier) {
            // A wheel of fine steps sends parts of a notch; the level moves once a whole notch
            // has gathered.
            pending_ += w->angleDelta().y();
            const int steps = pending_ / QWheelEvent::DefaultDeltasPerStep;
            pending_ -= steps * QWheelEvent::DefaultDeltasPerStep;
            if (steps != 0)
                zoomSteps_(steps, w->position().toPoint());
            return true;
        }
        if ((w->modifiers() & Qt::ShiftModifier) && w->angleDelta().x() == 0) {
            QWheelEvent sideways(w->position(), w->globalPosition(), w->pixelDelta().transposed(),
                                 w->angleDelta().transposed(), w->buttons(), Qt::NoModifier,
                                 w->phase(), w->inverted(), w->source());
            QCoreApplication::sendEvent(area_->horizontalScrollBar(), &sideways);
            return true;
        }
        return false;
    }

private:
    QAbstractScrollArea *area_;
    std::function<void(int, QPoint)> zoomSteps_;
    int pending_ = 0;
};

} // namespace

void TForm1::setUpZoom()
{
    new MapWheel(ui->ScrollBox1, [this](int steps, QPoint at) { zoomBy(steps, at); });
    connect(ui->Image1, &MapImage::dragged, this, [this](QPoint delta) {
        QScrollBar *h = ui->ScrollBox1->horizontalScrollBar();
        QScrollBar *v = ui->ScrollBox1->verticalScrollBar();
        h->setValue(h->value() - delta.x());
        v->setValue(v->value() - delta.y());
    });
    const auto key = [this](const QString &name, QList<QKeySequence> keys, auto step) {
        auto *a = new QAction(this);
        a->setObjectName(name);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, step);
    };
    zoomControl_ = new ZoomControl(ui->ScrollBox1); // its captions come with the language
    const auto middle = [this] { return ui->ScrollBox1->viewport()->rect().center(); };
    key("ZoomIn", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this, middle] { zoomBy(1, middle()); });
    key("ZoomOut", {QKeySequence::ZoomOut}, [this, middle] { zoomBy(-1, middle()); });
    key("ZoomNatural", {QKeySequence(Qt::CTRL | Qt::Key_0)},
        [this, middle] { zoomTo(1.0, middle()); });
    connect(zoomControl_, &ZoomControl::zoomInRequested, this,
            [this, middle] { zoomBy(1, middle()); });
    connect(zoomControl_, &ZoomControl::zoomOutRequested, this,
            [this, middle] { zoomBy(-1, middle()); });
}

double TForm1::fittedScale() const
{
    // The map area without scroll bars: a fitted map needs none.
    const QSize area = ui->ScrollBox1->contentsRect().size();
    return zoom::fitScale(mapPicture_.width(), mapPicture_.height(), area.width(),
                          area.height());
}

void TForm1::zoomBy(int steps, QPoint anchor)
{
    zoomTo(zoom::stepped(ui->Image1->scale(), steps, fittedScale()), anchor);
}

void TForm1::zoomTo(double scale, QPoint anchor)
{
    scale = zoom::limited(scale, fittedScale());
    const double before = ui->Image1->scale();
    if (scale == before || mapPicture_.isNull())
        return;
    QScrollBar *h = ui->ScrollBox1->horizontalScrollBar();
    QScrollBar *v = ui->ScrollBox1->verticalScrollBar();
    const std::int64_t x = zoom::anchoredScroll(h->value(), anchor.x(), before, scale);
    const std::int64_t y = zoom::anchoredScroll(v->value(), anchor.y(), before, scale);
    // A map zoomed out as far as it goes stays fitted to the area as the window changes.
    const double fit = fittedScale();
    zoomOfMap_[shownHolder_] = scale == fit && fit < 1.0 ? fittedLevel : scale;
    ui->Image1->setScale(scale);
    ui->ScrollBox1->setWidgetResizable(false); // the ranges follow the new size now
    h->setValue(geometry::clampScroll(x, h->maximum()));
    v->setValue(geometry::clampScroll(y, v->maximum()));
    mapScaled();
}

double TForm1::keptLevel(std::string_view holder) const
{
    const auto kept = zoomOfMap_.find(holder);
    if (kept == zoomOfMap_.end())
        return 1.0;
    const double fit = fittedScale();
    return kept->second == fittedLevel ? zoom::minScale(fit) : zoom::limited(kept->second, fit);
}

void TForm1::followAreaSize()
{
    if (mapPicture_.isNull())
        return;
    const double level = keptLevel(shownHolder_);
    if (level != ui->Image1->scale())
        zoomTo(level, ui->ScrollBox1->viewport()->rect().center());
}

void TForm1::mapScaled()
{
    zoomControl_->setLevel(zoom::percent(ui->Image1->scale()));
    // The name label stays beside its place, 10 left of and 15 below it on screen.
    if (sa_etykiety == 1 && namePoint_)
        etykieta_nazwy->move(ui->Image1->renderer().transform().toWidget(
            namePoint_->x(), namePoint_->y(), QPoint(-10, 15)));
    if (sa_etykiety == 1 && etykieta_nazwy->isVisible())
        showNameLabel(etykieta_nazwy->text());
    mapMoved();
}
