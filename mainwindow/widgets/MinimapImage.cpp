#include "MinimapImage.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

MinimapImage::MinimapImage(QWidget *parent) : ImageControl(parent)
{
    // The keyboard's way in; a click acts at once and leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
}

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
    if (hasFocus()) {
        QStyleOptionFocusRect f;
        f.initFrom(this);
        f.rect = QRect(0, 0, w, h).adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
    }
}

void MinimapImage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit stepRequested(-1, 0);
        break;
    case Qt::Key_Right:
        emit stepRequested(1, 0);
        break;
    case Qt::Key_Up:
        emit stepRequested(0, -1);
        break;
    case Qt::Key_Down:
        emit stepRequested(0, 1);
        break;
    case Qt::Key_Home:
        emit cornerRequested();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit middleRequested();
        break;
    default:
        ImageControl::keyPressEvent(event);
        return;
    }
    event->accept();
}
