#pragma once

#include "ImageControl.h"

/** Image2: the 200 x 162 minimap bitmap shown at 198 pixels wide, the aspect ratio kept and the
 *  picture anchored at the top-left corner (so 198 x 160). */
class MinimapImage : public ImageControl
{
    Q_OBJECT
public:
    using ImageControl::ImageControl;

protected:
    void paintEvent(QPaintEvent *event) override;
};
