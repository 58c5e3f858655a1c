#pragma once

#include "marker.h"
#include "pictures.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

class QBrush;
class QPainter;

namespace pictures {

/** A coordinate for a widget: positions there are int, while coordinates from the file may be
 *  any 32-bit values and their sums leave that range. Limited to a quarter of the int range
 *  each way, where a label or marker is off the picture either way and sums of a few widget
 *  sizes still fit. */
int toWidget(std::int64_t v);

/** A point of the picture, in 64 bits as the file's coordinates and their sums need. */
struct PicturePoint
{
    std::int64_t x = 0;
    std::int64_t y = 0;
};

/** Where the picture lies in the widget that shows it: picture point p shows at widget point
 *  p * scale + origin. The default is the picture at its natural size with its top-left
 *  corner at the widget's, as the map is shown today. Every conversion between picture and
 *  widget goes through here. */
class MapTransform
{
public:
    MapTransform() = default;
    MapTransform(double scale, QPoint origin) : scale_(scale), origin_(origin) {}

    double scale() const { return scale_; }
    QPoint origin() const { return origin_; }

    /** The widget point of picture point (x, y), moved by shift widget pixels (a label beside
     *  a place keeps its distance at any scale), each coordinate limited as toWidget(). */
    QPoint toWidget(std::int64_t x, std::int64_t y, QPoint shift = {}) const;
    /** The widget point of picture point (x, y) in 64 bits, not limited: for arithmetic
     *  whose result comes back into range, such as a scroll target. */
    PicturePoint toWidget64(std::int64_t x, std::int64_t y) const;
    /** The picture point under a widget point: the picture pixel that covers it. */
    PicturePoint toPicture(std::int64_t x, std::int64_t y) const;
    /** The widget pixels that a part of the picture covers. */
    QRect toWidget(const QRect &pictureArea) const;
    /** The picture pixels that a part of the widget shows, whole pixels at its edges. */
    QRect toPicture(const QRect &widgetArea) const;

private:
    double scale_ = 1.0;
    QPoint origin_;
};

/** Paints a map onto any QPainter: the picture from the store, the markers of the model on
 *  top, and, for the minimap, the frame of the part of the map in view. It knows where markers
 *  lie and which one the pointer is on, for the painting, the tooltip, the click and the hover
 *  alike, all through one MapTransform. It holds no widget: the map widget and the window only
 *  hand it the markers and a painter. */
class MapRenderer
{
public:
    /** The picture to paint; keeps the handle, whose rule on the pixels holds here too. */
    void setPicture(const MapPicture &picture) { picture_ = picture; }
    const MapPicture &picture() const { return picture_; }

    /** Where the picture lies; a scale of its own besides 1 also sizes the markers
     *  (zoom::markerSide). */
    void setTransform(const MapTransform &transform) { transform_ = transform; }
    const MapTransform &transform() const { return transform_; }

    /** The widget pixels the whole picture covers, from the widget's origin: the size a map
     *  widget takes. */
    QSize size() const;

    /** Paints the part area (widget coordinates) of the map: the picture, background beside a
     *  picture smaller than the widget, and the visible markers that meet area, each later
     *  marker over the earlier ones. A marker without a picture paints nothing. */
    void paint(QPainter &painter, const QRect &area, const Markers &markers,
               const QBrush &background) const;

    /** The widget rectangle of a marker: its square (26 x 26 down to half size, smaller
     *  further out), centred on its place. */
    QRect markerRect(const Marker &marker) const;
    /** The widget rectangle of the marker of a place at picture point (x, y). */
    QRect markerRect(std::int32_t x, std::int32_t y) const;

    /** The visible marker on top at a widget point, or null: the later a marker, the higher it
     *  lies. What the tooltip and a click on the map answer to; a marker counts whether its
     *  picture loaded or not. */
    const Marker *markerAt(const Markers &markers, QPoint point) const;

    /** Whether the pointer at widget point (x, y) is on the place at picture point (px, py):
     *  inside its marker's square less the square's leftmost column and top row. */
    bool hovers(std::int32_t px, std::int32_t py, std::int64_t x, std::int64_t y) const;

    /** Paints onto the minimap the frame of the part of the map in view: left, top, right and
     *  bottom in the map widget's coordinates, mapSize the widget's size. */
    void paintMinimapFrame(QPainter &painter, std::int64_t left, std::int64_t top,
                           std::int64_t right, std::int64_t bottom, QSize mapSize) const;

    /** Paints onto a city's minimap the mark of where the city lies: a round mark in the
     *  10 x 10 square whose top-left corner is at. */
    static void paintCityMark(QPainter &painter, QPoint at);

    /** Far out the picture is painted from its reduced copies (MapPicture::reduced), which are
     *  made in the background on first need; until then from the picture itself. repaint is
     *  called from the event loop once they are there, while context lives. */
    void whenCopiesReady(QObject *context, std::function<void()> repaint);

private:
    /** The marker square centred on picture point (x, y). */
    QRect squareAt(std::int64_t x, std::int64_t y) const;

    MapPicture picture_;
    MapTransform transform_;
    /** A marker's picture at the side of the level, scaled once: painting each of thousands of
     *  markers scaled again on every frame costs more than the map beneath them. */
    const QImage &shrunkMarker(const QImage &picture, int side) const;
    /** The part from of the picture's reduced copy of factor 2 or 4, and a pixel round it, made
     *  now from the picture as the copy is made; at is its top-left corner in the copy. Null
     *  when the picture is gone. */
    QImage reducedPart(const QRectF &from, int factor, QPoint *at) const;

    QObject *copiesContext_ = nullptr;
    // What reducedPart() makes its parts in, kept from frame to frame until the copies come.
    struct StandInPixels
    {
        static constexpr std::size_t pageBytes = 4096;
        unsigned char *data = nullptr;
        std::size_t capacity = 0;
        StandInPixels() = default;
        StandInPixels(const StandInPixels &) = delete;
        StandInPixels &operator=(const StandInPixels &) = delete;
        ~StandInPixels() { release(); }
        /** At least bytes, the pages faulted in at once; the old pixels go. */
        void reserve(std::size_t bytes);
        void release();
    };
    mutable StandInPixels standIn_;
    mutable QHash<qint64, QImage> shrunk_; // by the picture's cacheKey, all of one side
    mutable int shrunkSide_ = 0;
    std::function<void()> copiesReady_;
};

} // namespace pictures
