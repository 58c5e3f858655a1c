#pragma once
// The bitmap reader of the minimaps and the icons.

#include <QByteArray>
#include <QImage>

namespace pictures {

/** A BMP picture as Format_RGB32: plain 24-bit bitmaps are read here, every other kind by Qt's
 *  reader. A null image for bytes that hold no bitmap. */
QImage readBmp(const QByteArray &bytes);

} // namespace pictures
