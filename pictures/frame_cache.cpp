#include "frame_cache.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pictures {

namespace {

// Moves the pixels of a 32-bit image by delta within it, in place: what moves out is lost, what
// moves in keeps old pixels, to be composed anew.
void shiftPixels(QImage &image, QPoint delta)
{
    const int w = image.width(), h = image.height();
    if (std::abs(delta.x()) >= w || std::abs(delta.y()) >= h)
        return;
    const int bytes = (w - std::abs(delta.x())) * 4;
    const int toX = std::max(0, delta.x()) * 4, fromX = std::max(0, -delta.x()) * 4;
    // Rows move apart from their sources in the order that never overwrites a row still to be
    // read; within a row memmove takes care of the overlap.
    const bool down = delta.y() > 0;
    for (int i = 0; i < h - std::abs(delta.y()); ++i) {
        const int to = down ? h - 1 - i : i;
        const int from = to - delta.y();
        std::memmove(image.scanLine(to) + toX, image.constScanLine(from) + fromX, bytes);
    }
}

} // namespace

bool FrameCache::paint(QPainter &painter, const QRect &to, const QRect &shown, qreal ratio,
                       const std::function<void(QPainter &, const QRect &)> &compose)
{
    if (to.isEmpty())
        return true;
    if (!shown.contains(to) || ratio < 1 || ratio != std::floor(ratio))
        return false;
    const int r = int(ratio);
    if (frame_.isNull() || frameArea_.size() != shown.size() ||
        frame_.devicePixelRatio() != ratio) {
        frame_ = QImage(); // the old pixels go first: never two frames at once
        frame_ = QImage(shown.size() * r, QImage::Format_RGB32);
        if (frame_.isNull()) { // no memory for it: the widget paints directly, as it can
            frameArea_ = QRect();
            stale_ = QRegion();
            return false;
        }
        frame_.setDevicePixelRatio(ratio);
        stale_ = shown;
    } else if (shown.topLeft() != frameArea_.topLeft()) {
        // The view moved over the widget: what stays in view moves within the frame, and what
        // comes into view is composed.
        const QRect kept = shown & frameArea_;
        shiftPixels(frame_, (frameArea_.topLeft() - shown.topLeft()) * r);
        stale_ = (stale_ & kept) + (QRegion(shown) - kept);
    }
    frameArea_ = shown;

    QRegion todo = stale_ & to;
    if (!todo.isEmpty()) {
        // A handful of rectangles each, or their bounding one when the region is ragged: every
        // compose walks the markers.
        if (todo.rectCount() > 4)
            todo = todo.boundingRect();
        QPainter p(&frame_);
        p.translate(-shown.topLeft());
        p.setRenderHints(painter.renderHints());
        for (const QRect &part : todo) {
            p.save();
            p.setClipRect(part);
            compose(p, part);
            p.restore();
        }
        stale_ -= todo;
    }
    painter.drawImage(to.topLeft(), frame_,
                      QRect((to.topLeft() - shown.topLeft()) * r, to.size() * r));
    return true;
}

} // namespace pictures
