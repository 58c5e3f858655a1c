#pragma once

#include "ImageControl.h"

#include "frame_cache.h"
#include "map_renderer.h"

class MapModel;

/** Image1: the map picture at its natural size or zoomed, with the markers of the model's map on top of
 *  it, stacked in the order of znaczniki. One widget paints them all, through its MapRenderer: a
 *  widget per marker costs far more on every scroll step. The control takes the size the
 *  renderer gives the picture. */
class MapImage : public ImageControl
{
    Q_OBJECT
public:
    explicit MapImage(QWidget *parent = nullptr);

    /** Shows the picture and takes its size at the current scale. */
    void setPicture(const pictures::MapPicture &picture);
    /** Shows the picture at scale (1 is its natural size) and takes the size that gives. */
    void setScale(double scale);
    double scale() const { return renderer_.transform().scale(); }
    /** Whether a press on the map has become a drag that is still going on. */
    bool isDragging() const { return dragging_; }
    /** The pixels shown, without a copy: valid while the picture is the store's current one. */
    QImage picture() const { return renderer_.picture().image(); }

    /** What paints the map, and where its markers lie for a hit test. */
    const pictures::MapRenderer &renderer() const { return renderer_; }

    /** The model whose markers are painted; it belongs to the main window and outlives this.
     *  Its news of changed markers repaints them. */
    void setModel(const MapModel *model);

    QSize sizeHint() const override { return renderer_.size(); }

signals:
    /** The pointer moved over the map (or a label on it), in the coordinates QCursor::pos()
     *  gives. Where the platform cannot tell the cursor's place to a poll (Wayland), this is
     *  the only news of it. */
    void pointerMoved(QPoint global);
    /** The player drags the map with the left or middle button held: the map should follow
     *  the pointer by delta screen pixels. A press that became a drag is no click. */
    void dragged(QPoint delta);
    /** The first paint of the map has been made: the window's first frame is on its way. */
    void firstPainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /** Repaints the widget's part area (all of it without one) with what it shows now: the
     *  composed frame kept there is out of date. */
    void redraw(const QRect &area = {});
    /** The part of the widget in view: the map area shows only some of a large map. */
    QRect shownPart() const;

    const MapModel *model_ = nullptr;
    pictures::MapRenderer renderer_;
    pictures::FrameCache frame_;
    // A press of the left or middle button, in screen pixels: the map moves under the pointer
    // while it drags, so its own coordinates would not hold still.
    Qt::MouseButton pressed_ = Qt::NoButton;
    QPoint pressedAt_;
    QPoint lastAt_;
    bool dragging_ = false;
    bool painted_ = false;
};
