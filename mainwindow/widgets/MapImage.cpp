#include "MapImage.h"

#include "map_model.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

MapImage::MapImage(QWidget *parent) : ImageControl(parent)
{
    // Every pixel comes from the picture, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The map can be taken in hand and dragged.
    setCursor(Qt::OpenHandCursor);
    // Far out, the picture's smoother reduced copies replace it as soon as they are made.
    renderer_.whenCopiesReady(this, [this] { redraw(); });
}

void MapImage::setModel(const MapModel *model)
{
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    redraw();
    if (!model)
        return;
    connect(model, &MapModel::markersChanged, this, [this] { redraw(); });
    connect(model, &MapModel::markerChanged, this, [this](std::int32_t numer) {
        if (const Marker *z = model_->marker(numer))
            redraw(renderer_.markerRect(*z));
    });
}

void MapImage::redraw(const QRect &area)
{
    if (area.isNull()) {
        frame_.invalidate();
        update();
    } else {
        frame_.invalidate(area);
        update(area);
    }
}

QRect MapImage::shownPart() const
{
    QRect shown = rect();
    if (const QWidget *area = parentWidget())
        shown &= QRect(mapFromParent(QPoint(0, 0)), area->size());
    return shown;
}

void MapImage::changeEvent(QEvent *event)
{
    // The background beside a small picture comes from the palette.
    if (event->type() == QEvent::PaletteChange)
        frame_.invalidate();
    ImageControl::changeEvent(event);
}

void MapImage::mousePressEvent(QMouseEvent *event)
{
    if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) &&
        pressed_ == Qt::NoButton) {
        pressed_ = event->button();
        pressedAt_ = lastAt_ = event->globalPosition().toPoint();
        dragging_ = false;
    }
    ImageControl::mousePressEvent(event);
}

void MapImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->globalPosition().toPoint();
    emit pointerMoved(at);
    if (pressed_ != Qt::NoButton && (event->buttons() & pressed_)) {
        // Only beyond the platform's drag distance: a hand that trembles still clicks.
        if (!dragging_ && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            setCursor(Qt::ClosedHandCursor);
        }
        if (dragging_) {
            const QPoint delta = at - lastAt_;
            lastAt_ = at;
            if (!delta.isNull())
                emit dragged(delta);
        }
    }
    ImageControl::mouseMoveEvent(event);
}

void MapImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != pressed_) {
        // A button pressed while another was dragging, or released without a press seen here.
        if (pressed_ == Qt::NoButton)
            ImageControl::mouseReleaseEvent(event);
        return;
    }
    const bool dragged = dragging_;
    pressed_ = Qt::NoButton;
    dragging_ = false;
    if (dragged)
        setCursor(Qt::OpenHandCursor);
    else
        ImageControl::mouseReleaseEvent(event);
}

void MapImage::setPicture(const pictures::MapPicture &picture)
{
    renderer_.setPicture(picture);
    redraw();
    resize(renderer_.size());
}

void MapImage::setScale(double scale)
{
    if (scale == renderer_.transform().scale())
        return;
    renderer_.setTransform(pictures::MapTransform(scale, QPoint()));
    if (scale >= 1.0)
        frame_.release(); // painted directly there
    redraw();
    resize(renderer_.size());
}

void MapImage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // On a screen of twice (or three times) the pixels, each picture pixel becomes a square of
    // device pixels, sharp as the art was drawn. Only a fractional scale, where whole squares
    // cannot fit, is smoothed, chosen here rather than left to the paint engine.
    const qreal ratio = devicePixelRatioF();
    p.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    static const Markers none;
    const Markers &markers = model_ ? model_->znaczniki : none;
    const auto compose = [&](QPainter &painter, const QRect &area) {
        renderer_.paint(painter, area, markers, palette().window());
    };
    // Zoomed out, thousands of markers may be in view, and most repaints change nothing there:
    // they come from the kept frame. At natural size and beyond, where a frame composes about
    // as fast as it copies, the map is painted directly, as are parts out of view (a grab of
    // the whole map).
    if (scale() >= 1.0 || !frame_.paint(p, event->rect(), shownPart(), ratio, compose))
        compose(p, event->rect());
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

bool MapImage::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !model_)
        return ImageControl::event(event);
    // The marker on top answers, tooltip or not.
    const auto *help = static_cast<QHelpEvent *>(event);
    if (const Marker *z = renderer_.markerAt(model_->znaczniki, help->pos());
        z && !z->tooltip.isEmpty()) {
        // A note is the player's text: shown as it is, never read as markup.
        QToolTip::showText(help->globalPos(),
                           "<p style='white-space:pre'>" + z->tooltip.toHtmlEscaped() + "</p>",
                           this);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
