#include "MapImage.h"

#include "map_model.h"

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
}

void MapImage::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved(event->globalPosition().toPoint());
    ImageControl::mouseMoveEvent(event);
}

void MapImage::setPicture(const pictures::MapPicture &picture)
{
    renderer_.setPicture(picture);
    update();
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
    renderer_.paint(p, event->rect(), model_ ? model_->znaczniki : none, palette().window());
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
