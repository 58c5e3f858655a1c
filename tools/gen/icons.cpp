#include "atlas.h"

namespace atlas {

QImage makeIcon(int kind, bool visited)
{
    QImage img(26, 26, QImage::Format_RGB32);
    img.fill(visited ? QColor(40 + kind * 15, 90, 60) : QColor(200, 200, 200));
    return img;
}

} // namespace atlas
