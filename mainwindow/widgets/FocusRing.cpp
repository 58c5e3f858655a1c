/*
 * Lays a transparent child widget over a scroll area and drives it from the area's own events:
 * focus gained other than by mouse shows it, lost focus hides it, a resize moves it.
 */
#include "FocusRing.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QPainter>

FocusRing::FocusRing(QAbstractScrollArea *area) : QWidget(area), area_(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    area->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // As the style does for its own controls: a click shows where the player is already;
            // the keyboard's way in is what needs showing.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
                follow();
                show();
                raise();
            }
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::follow()
{
    // The ring and the viewport are both children of the area, so this geometry needs no mapping.
    setGeometry(area_->viewport()->geometry());
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // The 2 pixel pen reaches 1 pixel to each side: at width 100 the line runs from 1 to 99, the
    // ink from 0 to 100.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
