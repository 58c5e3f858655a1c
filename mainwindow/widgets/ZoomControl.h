#pragma once

#include <QFrame>

class QAbstractScrollArea;
class QLabel;
class QToolButton;

/** The zoom control in the top-right corner of the map area: zoom out, the level, zoom in. It
 *  lies over the area's viewport, not on the map, so that it stays put while the map scrolls
 *  and is no part of the picture control. */
class ZoomControl : public QFrame
{
    Q_OBJECT
public:
    explicit ZoomControl(QAbstractScrollArea *area);

    /** Shows the level in whole percent. */
    void setLevel(int percent);
    /** The buttons' tooltips and the names screen readers give the three parts. */
    void setCaptions(const QString &zoomIn, const QString &zoomOut, const QString &level);

signals:
    void zoomInRequested();
    void zoomOutRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *viewport_; // of the area the control lies on
    int barExtent_;     // the width of the area's vertical scroll bar
    QToolButton *out_;
    QLabel *level_;
    QToolButton *in_;
};
