#pragma once

#include <QWidget>

/** A frame drawn over the edge of a scroll area's visible part while the area has the keyboard
 *  focus, so that a player moving through the window with Tab sees where the arrow keys will
 *  act. It takes no room and no clicks: what lies under it stays exactly where it was. */
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    /** Watches area (its focus and size) and draws over its viewport. */
    explicit FocusRing(class QAbstractScrollArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QAbstractScrollArea *area_;
};
