#include "map_renderer.h"

#include "geometry.h"
#include "map_colours.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>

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

void MapRenderer::paint(QPainter &painter, const QRect &area, const Markers &markers,
                        const QBrush &background) const
{
    QRect covered;
    if (picture_.isCurrent()) {
        const QRect part = transform_.toPicture(area) & QRect(QPoint(0, 0), picture_.size());
        const QRect target = transform_.toWidget(part);
        if (target.size() == part.size()) {
            picture_.draw(painter, target.topLeft(), part);
        } else if (!part.isEmpty()) {
            picture_.waitForRows(part.bottom());
            painter.drawImage(target, picture_.image(), part);
        }
        covered = transform_.toWidget(QRect(QPoint(0, 0), picture_.size()));
    }
    // Beside a picture smaller than the map area.
    for (const QRect &outside : QRegion(area).subtracted(QRegion(covered)))
        painter.fillRect(outside, background);
    // Only markers that meet the repainted rectangle are drawn.
    for (const auto &z : markers) {
        if (!z || !z->visible || z->picture.isNull())
            continue;
        const QRect r = markerRect(*z);
        if (r.intersects(area))
            painter.drawImage(r.topLeft(), z->picture);
    }
}

QRect MapRenderer::markerRect(const Marker &marker) const
{
    return {transform_.toWidget(marker.left + half, marker.top + half, QPoint(-half, -half)),
            QSize(Marker::side, Marker::side)};
}

QRect MapRenderer::markerRect(std::int32_t x, std::int32_t y) const
{
    return {transform_.toWidget(x, y, QPoint(-half, -half)), QSize(Marker::side, Marker::side)};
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
