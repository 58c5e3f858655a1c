#include "MapImage.h"

#include "map_model.h"
#include "pictures.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include <algorithm>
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

void MapImage::setPicture(const QImage &picture)
{
    ImageControl::setPicture(picture);
    resize(picture_.size());
}

void MapImage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // On a screen of twice (or three times) the pixels, each picture pixel becomes a square of
    // device pixels, sharp as the art was drawn. Only a fractional scale, where whole squares
    // cannot fit, is smoothed, chosen here rather than left to the paint engine.
    const qreal ratio = devicePixelRatioF();
    p.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    const QRect r = event->rect();
    if (!picture_.isNull()) {
        const QRect area = r & picture_.rect();
        if (!area.isEmpty() && !pictures::drawEarlyCorner(p, area)) {
            pictures::waitForRows(area.bottom());
            p.drawImage(area.topLeft(), picture_, area);
        }
        pictures::firstFramePainted();
    }
    // Beside a picture smaller than the map area.
    for (const QRect &outside : QRegion(r).subtracted(QRegion(picture_.rect())))
        p.fillRect(outside, palette().window());
    if (!model_)
        return;
    // Only markers that meet the repainted rectangle are drawn; comparisons in 64 bits because
    // a damaged file may hold any 32-bit coordinates.
    const std::int64_t l = r.left() - Marker::side, t = r.top() - Marker::side;
    const std::int64_t rr = r.right(), b = r.bottom();
    for (const auto &z : model_->znaczniki) {
        if (!z || !z->visible || z->picture.isNull())
            continue;
        if (z->left <= l || z->left > rr || z->top <= t || z->top > b)
            continue;
        p.drawImage(QPoint(int(z->left), int(z->top)), z->picture);
    }
}

bool MapImage::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !model_)
        return ImageControl::event(event);
    // The marker on top answers, tooltip or not; the later a marker, the higher it lies.
    const auto *help = static_cast<QHelpEvent *>(event);
    const std::int64_t x = help->pos().x(), y = help->pos().y();
    for (auto it = model_->znaczniki.rbegin(); it != model_->znaczniki.rend(); ++it) {
        const Marker *z = it->get();
        if (!z || !z->visible || x < z->left || x >= z->left + Marker::side || y < z->top ||
            y >= z->top + Marker::side)
            continue;
        if (z->tooltip.isEmpty())
            break;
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
