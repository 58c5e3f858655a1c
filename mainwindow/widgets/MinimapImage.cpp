#include "MinimapImage.h"

#include <QPainter>

void MinimapImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled to the control's width with the aspect ratio kept: 200 x 162 shows as 198 x 160.
    const int w = width();
    const int h = picture_.height() * w / picture_.width();
    p.drawImage(QRect(0, 0, w, h), picture_);
}
