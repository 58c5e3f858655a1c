#include "map_renderer.h"

#include "geometry.h"
#include "map_colours.h"
#include "zoom.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sys/mman.h>
#include <vector>

namespace pictures {

namespace {

constexpr int half = Marker::side / 2;

// One axis of the transform, in 64 bits; at scale 1 without floating point, so that any
// coordinate of the file comes out exact.
std::int64_t scaled(std::int64_t v, double scale)
{
    if (scale == 1.0)
        return v;
    return std::int64_t(std::floor(std::clamp(double(v) * scale, -0x1p53, 0x1p53)));
}

std::int64_t unscaled(std::int64_t v, double scale)
{
    if (scale == 1.0)
        return v;
    return std::int64_t(std::floor(std::clamp(double(v) / scale, -0x1p53, 0x1p53)));
}

} // namespace

int toWidget(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, INT_MIN / 4, INT_MAX / 4));
}

QPoint MapTransform::toWidget(std::int64_t x, std::int64_t y, QPoint shift) const
{
    return {pictures::toWidget(scaled(x, scale_) + origin_.x() + shift.x()),
            pictures::toWidget(scaled(y, scale_) + origin_.y() + shift.y())};
}

PicturePoint MapTransform::toWidget64(std::int64_t x, std::int64_t y) const
{
    return {scaled(x, scale_) + origin_.x(), scaled(y, scale_) + origin_.y()};
}

PicturePoint MapTransform::toPicture(std::int64_t x, std::int64_t y) const
{
    return {unscaled(x - origin_.x(), scale_), unscaled(y - origin_.y(), scale_)};
}

QRect MapTransform::toWidget(const QRect &pictureArea) const
{
    const QPoint from = toWidget(pictureArea.left(), pictureArea.top());
    const QPoint to = toWidget(std::int64_t(pictureArea.left()) + pictureArea.width(),
                               std::int64_t(pictureArea.top()) + pictureArea.height());
    return {from, QSize(to.x() - from.x(), to.y() - from.y())};
}

QRect MapTransform::toPicture(const QRect &widgetArea) const
{
    const PicturePoint from = toPicture(widgetArea.left(), widgetArea.top());
    const PicturePoint to = toPicture(widgetArea.right(), widgetArea.bottom());
    return {QPoint(pictures::toWidget(from.x), pictures::toWidget(from.y)),
            QPoint(pictures::toWidget(to.x), pictures::toWidget(to.y))};
}

QSize MapRenderer::size() const
{
    const QPoint end = transform_.toWidget(picture_.width(), picture_.height());
    return {std::max(0, end.x()), std::max(0, end.y())};
}

void MapRenderer::whenCopiesReady(QObject *context, std::function<void()> repaint)
{
    copiesContext_ = context;
    copiesReady_ = std::move(repaint);
}

void MapRenderer::paint(QPainter &painter, const QRect &area, const Markers &markers,
                        const QBrush &background) const
{
    QRect covered;
    const double scale = transform_.scale();
    if (picture_.isCurrent()) {
        covered = transform_.toWidget(QRect(QPoint(0, 0), picture_.size()));
        // Scaled down, the picture pixels under the last column and row of area may end short
        // of the centres the painter fills by: the picture up to the pixel under their far edge,
        // clipped to area, leaves no pixel of area unpainted.
        const int more = scale == 1.0 ? 0 : 1;
        const QRect part = transform_.toPicture(area.adjusted(0, 0, more, more)) &
                           QRect(QPoint(0, 0), picture_.size());
        if (scale == 1.0) {
            picture_.draw(painter, transform_.toWidget(part).topLeft(), part);
        } else if (!part.isEmpty()) {
            // The source each level samples: the picture from half size up, the half copy down
            // to a quarter, the quarter below, so that the filter never skips a pixel. Past
            // natural size each picture pixel stays a crisp square, as the art was drawn.
            // Until the reduced copy is made, in the background, the picture itself stands in.
            int factor = scale > 0.5 ? 1 : scale > 0.25 ? 2 : 4;
            QRectF from(QPointF(part.topLeft()) / factor, QSizeF(part.size()) / factor);
            QImage source;
            if (factor != 1)
                source = picture_.reduced(factor, copiesContext_, copiesReady_);
            if (!source.isNull())
                standIn_.release(); // the copies are here: what stood in for them goes
            if (source.isNull() && factor != 1) {
                // Until the copy is made, this frame reduces the part it shows by the same means:
                // the same pixels the copy will give, at a fraction of filtering the picture.
                QPoint at;
                source = reducedPart(from, factor, &at);
                from.translate(-QPointF(at));
            }
            if (source.isNull()) {
                factor = 1;
                from = QRectF(part);
                picture_.waitForRows(part.bottom());
                source = picture_.image();
            }
            const QPointF origin = transform_.origin();
            const QRectF target(origin + QPointF(part.topLeft()) * scale,
                                QSizeF(part.size()) * scale);
            painter.save();
            painter.setClipRect(area);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
            const double relative = scale * factor;
            if (relative == 1.0 || relative <= 0.5) {
                // A reduced copy at its own size is copied as it stands. The picture standing in
                // for a copy not made yet is drawn as it stands too: converted first, Qt would
                // shrink the large converted part with its slow averaging filter.
                painter.drawImage(target, source, from);
            } else {
                // Qt scales 32-bit pixels along its fast paths but fetches pixels of three
                // bytes one by one: the part this frame samples is converted first, with a pixel
                // of border for the smooth filter. In bands of rows, so that the converted pixels
                // stay few whatever the size of the window and the level.
                constexpr int band = 64;
                const QRect rows = area & target.toAlignedRect();
                for (int top = rows.top(); top <= rows.bottom(); top += band) {
                    const int end = std::min(top + band, rows.bottom() + 1);
                    // Within the target: its first and last rows may be covered in part.
                    const double bandTop = std::max<double>(top, target.top());
                    const double bandBottom = std::min<double>(end, target.bottom());
                    const QRectF bandTarget(target.left(), bandTop, target.width(),
                                            bandBottom - bandTop);
                    const QRectF bandFrom(from.left(),
                                          from.top() + (bandTop - target.top()) / relative,
                                          from.width(), bandTarget.height() / relative);
                    const QRect sampled =
                        bandFrom.toAlignedRect().adjusted(-1, -1, 1, 1) & source.rect();
                    if (sampled.isEmpty())
                        continue;
                    const QImage pixels =
                        QImage(source.constScanLine(sampled.top()) +
                                   std::ptrdiff_t(sampled.left()) * (source.depth() / 8),
                               sampled.width(), sampled.height(), source.bytesPerLine(),
                               source.format())
                            .convertToFormat(QImage::Format_RGB32);
                    painter.drawImage(bandTarget, pixels,
                                      bandFrom.translated(-QPointF(sampled.topLeft())));
                }
            }
            painter.restore();
        }
    }
    // Beside a picture smaller than the map area.
    for (const QRect &outside : QRegion(area).subtracted(QRegion(covered)))
        painter.fillRect(outside, background);
    // Only markers that meet the repainted rectangle are drawn; below half size they shrink.
    // A part of a frame (a strip a drag brings into view, a marker's square) meets few of
    // thousands of markers: those whose points lie far from it are passed over first, by their
    // picture coordinates alone, with a margin of a whole marker and a pixel either way.
    const int side = zoom::markerSide(scale);
    const QPoint o = transform_.origin();
    const double fromX = (double(area.left()) - o.x() - side) / scale - 1;
    const double toX = (double(area.right()) - o.x() + side) / scale + 1;
    const double fromY = (double(area.top()) - o.y() - side) / scale - 1;
    const double toY = (double(area.bottom()) - o.y() + side) / scale + 1;
    for (const auto &z : markers) {
        if (!z || !z->visible || z->picture.isNull())
            continue;
        const double x = double(z->left + half), y = double(z->top + half);
        if (x < fromX || x > toX || y < fromY || y > toY)
            continue;
        const QRect r = markerRect(*z);
        if (!r.intersects(area))
            continue;
        painter.drawImage(r.topLeft(),
                          side == Marker::side ? z->picture : shrunkMarker(z->picture, side));
    }
}

void MapRenderer::StandInPixels::reserve(std::size_t bytes)
{
    if (bytes <= capacity)
        return;
    release();
    const std::size_t rounded = (bytes + pageBytes - 1) / pageBytes * pageBytes;
    data = static_cast<unsigned char *>(std::aligned_alloc(pageBytes, rounded));
    if (!data)
        return;
    capacity = rounded;
    // All pages at once: one by one, as the first frame writes them, each is a fault of its own,
    // and on a virtual machine those cost more than the reducing itself.
    madvise(data, rounded, MADV_POPULATE_WRITE);
}

void MapRenderer::StandInPixels::release()
{
    std::free(data);
    data = nullptr;
    capacity = 0;
}

QImage MapRenderer::reducedPart(const QRectF &from, int factor, QPoint *at) const
{
    // The copies' pixels: each the mean of the 2 x 2 pixels of the level above, the quarter made
    // from the half. A pixel of border round the part, for the smooth filter.
    const QRect whole(0, 0, picture_.width() / factor, picture_.height() / factor);
    const QRect wanted = from.toAlignedRect().adjusted(-1, -1, 1, 1) & whole;
    if (wanted.isEmpty() || (factor != 2 && factor != 4))
        return {};
    picture_.waitForRows((wanted.bottom() + 1) * factor - 1);
    const QImage picture = picture_.image();
    if (picture.isNull())
        return {};
    const std::size_t row = bytesPerLine(wanted.width(), mapFormat);
    standIn_.reserve(row * std::size_t(wanted.height()));
    if (!standIn_.data)
        return {};
    QImage part(standIn_.data, wanted.width(), wanted.height(), qsizetype(row), mapFormat);
    const unsigned char *corner = picture.constScanLine(wanted.top() * factor) +
                                  std::ptrdiff_t(wanted.left()) * factor * 3;
    const auto stride = std::size_t(picture.bytesPerLine());
    if (factor == 2) {
        halveRgb888(corner, wanted.width() * 2, stride, part.bits(), row, 0, part.height());
    } else {
        // The half on the way, a band of rows at a time: small enough to stay in the cache.
        constexpr int band = 16; // rows of the quarter
        const std::size_t halfRow = bytesPerLine(wanted.width() * 2, mapFormat);
        std::vector<unsigned char> half(halfRow * 2 * band);
        for (int top = 0; top < part.height(); top += band) {
            const int rows = std::min(band, part.height() - top);
            halveRgb888(corner + std::size_t(top) * 4 * stride, wanted.width() * 4, stride,
                        half.data(), halfRow, 0, rows * 2);
            halveRgb888(half.data(), wanted.width() * 2, halfRow, part.scanLine(top), row, 0,
                        rows);
        }
    }
    *at = wanted.topLeft();
    return part;
}

const QImage &MapRenderer::shrunkMarker(const QImage &picture, int side) const
{
    // The markers share a few dozen pictures; a cache that outgrows them holds pictures no
    // marker shows any more.
    if (side != shrunkSide_ || shrunk_.size() > 256) {
        shrunk_.clear();
        shrunkSide_ = side;
    }
    auto it = shrunk_.find(picture.cacheKey());
    if (it == shrunk_.end())
        it = shrunk_.insert(picture.cacheKey(), picture.scaled(side, side, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
    return *it;
}

QRect MapRenderer::markerRect(const Marker &marker) const
{
    return squareAt(marker.left + half, marker.top + half);
}

QRect MapRenderer::markerRect(std::int32_t x, std::int32_t y) const
{
    return squareAt(x, y);
}

QRect MapRenderer::squareAt(std::int64_t x, std::int64_t y) const
{
    // Centred on the scaled point: at 26 pixels 13 to its left and above, as at natural size.
    const int side = zoom::markerSide(transform_.scale());
    return {transform_.toWidget(x, y, QPoint(-side / 2, -side / 2)), QSize(side, side)};
}

const Marker *MapRenderer::markerAt(const Markers &markers, QPoint point) const
{
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        const Marker *z = it->get();
        if (z && z->visible && markerRect(*z).contains(point))
            return z;
    }
    return nullptr;
}

bool MapRenderer::hovers(std::int32_t px, std::int32_t py, std::int64_t x, std::int64_t y) const
{
    const QRect r = markerRect(px, py);
    return r.left() < x && x <= r.right() && r.top() < y && y <= r.bottom();
}

void MapRenderer::paintMinimapFrame(QPainter &painter, std::int64_t left, std::int64_t top,
                                    std::int64_t right, std::int64_t bottom, QSize mapSize) const
{
    const PicturePoint from = transform_.toPicture(left, top);
    const PicturePoint to = transform_.toPicture(right, bottom);
    const PicturePoint size = transform_.toPicture(mapSize.width(), mapSize.height());
    const geometry::Frame f =
        geometry::minimapFrame(from.x, from.y, to.x, to.y, toWidget(size.x), toWidget(size.y));
    painter.setPen(QPen(Qt::black, 1));
    const QPoint lt(toWidget(f.l), toWidget(f.t)), lb(toWidget(f.l), toWidget(f.b));
    const QPoint rb(toWidget(f.r), toWidget(f.b)), rt(toWidget(f.r), toWidget(f.t));
    painter.drawLine(lt, lb);
    painter.drawLine(lb, rb);
    painter.drawLine(rb, rt);
    painter.drawLine(rt, lt);
}

void MapRenderer::paintCityMark(QPainter &painter, QPoint at)
{
    painter.setPen(mapColours::cream);
    painter.setBrush(mapColours::brown);
    // The ellipse inscribed in the 10 x 10 square at the mark, its right and bottom edges
    // outside: with Qt's pen the outline covers left .. left + width, hence 9.
    painter.drawEllipse(QRect(at, QSize(9, 9)));
}

} // namespace pictures
