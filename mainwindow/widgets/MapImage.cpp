#include "MapImage.h"

#include "map_model.h"
#include "pictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

MapImage::MapImage(QWidget *parent) : ImageControl(parent)
{
    // Every pixel comes from the picture, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImage::setPicture(const QImage &picture)
{
    ImageControl::setPicture(picture);
    resize(picture_.size());
}

void MapImage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (!picture_.isNull()) {
        pictures::waitForRows(std::min(r.bottom(), picture_.height() - 1));
        p.drawImage(r.topLeft(), picture_, r);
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
