#pragma once

#include <QByteArray>
#include <QImage>

namespace atlas {

/** The picture as an 8-bit, three-component JFIF; progressive or baseline. */
QByteArray encodeJpeg(const QImage &image, bool progressive, int quality);

/** The picture as an uncompressed 24-bit bottom-up Windows bitmap. */
QByteArray encodeBmp24(const QImage &image);

} // namespace atlas
