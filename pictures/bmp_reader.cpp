#include "bmp_reader.h"

#include <cstddef>
#include <cstdint>

namespace pictures {

namespace {

// The program's own bitmaps are plain 24-bit BMPs; reading them here spares the start-up the
// scan of Qt's image format plugins, which costs more than the window's whole first paint.
// Every other kind of BMP goes to Qt's reader.
QImage bmp24(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const std::size_t n = std::size_t(bytes.size());
    const auto u16 = [&](std::size_t i) { return std::uint32_t(b[i] | b[i + 1] << 8); };
    const auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (n < 54 || b[0] != 'B' || b[1] != 'M' || u32(14) < 40 || u16(26) != 1 || u16(28) != 24 ||
        u32(30) != 0)
        return {};
    const auto width = std::int32_t(u32(18)), rawHeight = std::int32_t(u32(22));
    const std::size_t start = u32(10);
    if (width <= 0 || width > 65535 || rawHeight == 0 || rawHeight < -65535 || rawHeight > 65535)
        return {};
    const int h = rawHeight < 0 ? -rawHeight : rawHeight;
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    if (start > n || (n - start) / stride < std::size_t(h))
        return {};
    QImage picture(width, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const unsigned char *z = b + start + stride * std::size_t(rawHeight < 0 ? y : h - 1 - y);
        auto *d = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x, z += 3)
            d[x] = qRgb(z[2], z[1], z[0]);
    }
    return picture;
}

} // namespace

QImage readBmp(const QByteArray &bytes)
{
    QImage picture = bmp24(bytes);
    if (picture.isNull() && picture.loadFromData(bytes, "BMP"))
        picture = picture.convertToFormat(QImage::Format_RGB32);
    return picture;
}

} // namespace pictures
