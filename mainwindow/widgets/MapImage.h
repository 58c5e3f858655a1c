#pragma once

#include "ImageControl.h"

class MapModel;

/** Image1: the map picture at its natural size, with the markers of the model's map on top of
 *  it, stacked in the order of znaczniki. One widget paints them all: a widget per marker costs far
 *  more on every scroll step. The control takes the picture's size; the image's pixels must
 *  outlive their use here. */
class MapImage : public ImageControl
{
    Q_OBJECT
public:
    explicit MapImage(QWidget *parent = nullptr);

    /** Shows the picture and takes its size. */
    void setPicture(const QImage &picture) override;

    /** The model whose markers are painted; it belongs to the main window and outlives this. */
    void setModel(const MapModel *model) { model_ = model; }

    QSize sizeHint() const override { return picture_.size(); }

signals:
    /** The pointer moved over the map (or a label on it), in the coordinates QCursor::pos()
     *  gives. Where the platform cannot tell the cursor's place to a poll (Wayland), this is
     *  the only news of it. */
    void pointerMoved(QPoint global);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    const MapModel *model_ = nullptr;
};
