/*
 * Stores a picture and requests a repaint; a left button released inside the control emits
 * clicked().
 */
#include "ImageControl.h"

#include <QMouseEvent>

void ImageControl::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
