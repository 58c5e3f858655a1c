#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;

namespace pictures {

/** The composed map in view (the picture and its markers), kept between paints. A map far out
 *  shows thousands of markers, and composing them again costs several times a frame at natural
 *  size; most repaints change nothing in view (a label moved over the map, the window uncovered,
 *  a drag that brings in a strip at one edge), so they copy what was composed and compose only
 *  what is new or was marked stale. Its pixels are those of the part in view, at most the map
 *  area's size. */
class FrameCache
{
public:
    /** Paints the part to (widget coordinates) onto painter from the kept frame, which covers
     *  shown, the part of the widget in view, at devicePixelRatio ratio. What is stale or newly in
     *  view within to is composed first: compose paints a part of the widget onto a painter whose
     *  coordinates are the widget's, clipped to that part. False, painting nothing, when to does
     *  not lie within shown or ratio is not whole: paint directly then. */
    bool paint(QPainter &painter, const QRect &to, const QRect &shown, qreal ratio,
               const std::function<void(QPainter &, const QRect &)> &compose);

    /** What was composed of the widget's part area no longer holds: the markers or the picture
     *  there changed. */
    void invalidate(const QRect &area) { stale_ += area & frameArea_; }
    /** Nothing composed holds any more: a new picture, level or set of markers. */
    void invalidate() { stale_ = frameArea_; }

    /** Lets the kept pixels go, for a widget that paints directly for a while. */
    void release()
    {
        frame_ = QImage();
        frameArea_ = QRect();
        stale_ = QRegion();
    }

private:
    QImage frame_;
    QRect frameArea_;
    QRegion stale_; // within frameArea_
};

} // namespace pictures
