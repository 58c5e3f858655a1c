#pragma once

#include "ImageControl.h"

/** Image2: the 200 x 162 minimap bitmap shown at 198 pixels wide, the aspect ratio kept and the
 *  picture anchored at the top-left corner (so 198 x 160). A stop of the Tab chain: the arrow
 *  keys ask to move the view by a page, Home for its top-left corner, Enter for the middle of
 *  the map. */
class MinimapImage : public ImageControl
{
    Q_OBJECT
public:
    explicit MinimapImage(QWidget *parent = nullptr);

signals:
    /** An arrow key: move the view one page that way (dx, dy each -1, 0 or 1). */
    void stepRequested(int dx, int dy);
    /** Home: the view to the map's top-left corner; Enter: the view to the middle of the map. */
    void cornerRequested();
    void middleRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
