#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class QObject;
class QPainter;

/** The pictures of the program: the map pictures and minimaps it carries, and the icon bitmaps
 *  it reads from the working directory. */
namespace pictures {

/** How map pictures are held: three bytes a pixel. Every pixel of a map is opaque, and the
 *  fourth byte of Format_RGB32 would add a third to the largest block of memory the program
 *  holds, 8 MiB for the world; painting converts only the part shown. */
constexpr QImage::Format mapFormat = QImage::Format_RGB888;

class PictureStore;

/** The map picture a PictureStore handed out last, as its holder sees it. The pixels are the
 *  store's one buffer: they stay while this is the store's current picture, and the next
 *  PictureStore::mapPicture() replaces them, after which this handle shows nothing (a null
 *  image) instead of another map's pixels. Copies are cheap and share the same rule. A null
 *  handle (the default, or a picture that is missing or cannot be decoded) has an empty size. */
class MapPicture
{
public:
    MapPicture() = default;

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    /** Whether the store still holds these pixels: not null and not replaced since. */
    bool isCurrent() const;

    /** The pixels, without a copy; a null image once replaced. The world picture of the early
     *  decode may still be receiving its lower rows: waitForRows() first, or paint with draw().
     *  Keep the handle, not the image: the image does not know when it is replaced. */
    QImage image() const;

    /** Waits until rows 0 .. row are decoded. Only the early decode of the world hands out a
     *  picture before all its rows are there; otherwise this returns at once. */
    void waitForRows(int row) const;

    /** Paints the part area of the picture with its top-left corner at the painter's point to.
     *  Before the first frame of the early world decode, a part within the corner decoded first
     *  comes from that corner; anything else waits for its rows. The first call tells the early
     *  decode that a frame is out, so it goes on with the rest of the world. Paints nothing once
     *  replaced. */
    void draw(QPainter &painter, const QPoint &to, const QRect &area) const;

    /** Paints area from the corner the early world decode makes first, when area lies within
     *  it and its whole rows are not decoded yet (waiting for the corner if it is still being
     *  decoded). False, painting nothing, otherwise. draw() uses it; it is public to be checked
     *  alone. */
    bool drawEarlyCorner(QPainter &painter, const QPoint &to, const QRect &area) const;

    /** The picture reduced to a half (factor 2) or a quarter (factor 4) of its width and height,
     *  each pixel the mean of the picture pixels it covers: what a painter samples far out,
     *  where sampling the picture itself would make its hatching and lettering shimmer. Both
     *  are made together on a worker thread at the first call and kept until the picture is
     *  replaced; they hold 5/16 of the picture's bytes. Until they are there this returns a
     *  null image; once they are, the event loop of the store's thread calls ready, unless
     *  context is gone by then (the latest caller's ready is the one called), and from that
     *  moment on, not before, this returns them. A null image as well for a picture too small
     *  to halve twice, and once replaced. */
    QImage reduced(int factor, QObject *context, std::function<void()> ready) const;

private:
    friend class PictureStore;
    MapPicture(PictureStore *store, unsigned generation, QSize size)
        : store_(store), generation_(generation), size_(size)
    {
    }

    PictureStore *store_ = nullptr;
    unsigned generation_ = 0;
    QSize size_{0, 0};
};

/** The pictures of the program and the memory they live in: the map pictures embedded in the
 *  program, decoded one at a time into one buffer that is reused from map to map (never two
 *  large pictures at once), the early decode of the world picture on a worker thread, and the
 *  two minimaps. Made once, in main before the application object, by the owner of the window
 *  that shows its pictures, and outliving that window; destroying it stops and joins the worker.
 *  Its functions are called from the thread that made it. */
class PictureStore
{
public:
    PictureStore();
    ~PictureStore();
    PictureStore(const PictureStore &) = delete;
    PictureStore &operator=(const PictureStore &) = delete;

    /** Starts decoding the world picture on a worker thread, so that the decode overlaps the
     *  start of the application: call it before making the application object, at most once;
     *  mapPicture("world") then hands out the picture the worker fills. With before, the worker
     *  calls before first and then decodes, so that work the window waits for sooner can go
     *  ahead on the same thread without the two competing for a processor. False when no decode
     *  was started (nor before called). */
    bool startWorldDecode(void (*before)() = nullptr);

    /** Stops the early decode of the world where it is, for a program that is ending: the rows
     *  it has not reached stay undecoded. Returns at once: the worker gives up within its next
     *  few rows, on its own time, and is joined when the store goes (or a map picture is asked
     *  for again). The store calls it itself when the application is about to quit. */
    void stopWorldDecode();

    /** The map picture of a picture holder ("world", "shiver", "anvil", ... as named by
     *  mapPictures() in categories.h), decoded from the embedded JPEG into mapFormat, in the
     *  store's one buffer: every handle handed out before is replaced. A null handle when the
     *  picture is missing or cannot be decoded. After startWorldDecode, the first
     *  mapPicture("world") returns while the lower rows may still be decoding. */
    MapPicture mapPicture(std::string_view holder);

    /** The world minimap (island false, the picture holder Image3) or the island one (minisi),
     *  200 x 162, decoded once and kept. For a screen of more pixels than points (ratio above 1)
     *  its copy of twice the size, drawn from the same sheet and marked as 2 device pixels a
     *  point, so that it is still 200 x 162 to a painter and sharp on screen. */
    QImage minimap(bool island, qreal ratio = 1.0);

private:
    friend class MapPicture;
    struct State;
    std::unique_ptr<State> d_;
};

/** Writes into dest the picture src (width x height pixels of three bytes, rows of srcStride
 *  bytes) at half its width and height, rounded down, each pixel the rounded mean of the 2 x 2
 *  pixels it covers; dest rows are destStride bytes apart. Only rows fromRow .. toRow - 1 of
 *  dest are written, so that a worker can stop between batches of rows. */
void halveRgb888(const unsigned char *src, int width, std::size_t srcStride, unsigned char *dest,
                 std::size_t destStride, int fromRow, int toRow);

/** The bytes of one row of a picture width pixels wide in format, Format_RGB888 or Format_RGB32:
 *  rows end on a whole 32-bit word, as in the images Qt makes itself. */
std::size_t bytesPerLine(int width, QImage::Format format);

/** Decodes JPEG bytes (baseline or progressive, 8-bit colour) into dest, which must hold
 *  height * bytesPerLine(width, format) bytes, as rows of format (Format_RGB888 or
 *  Format_RGB32). Returns the size, or an empty size when the bytes are no JPEG this program can
 *  show. dest may be null to read only the size. */
QSize decode(const unsigned char *jpeg, std::size_t size, unsigned char *dest,
             QImage::Format format);

/** The embedded bytes of a picture holder's JPEG, or empty. */
QByteArray jpeg(std::string_view holder);

/** Reads an icon bitmap (BMP) from a file. On failure returns a null image and puts into error
 *  the text for the error box: for a file that cannot be opened or read
 *  "Cannot open file "<full path>". <system reason>", for a file that holds no valid bitmap
 *  "Bitmap image is not valid". */
QImage readIcon(const QString &fileName, QString *error);

} // namespace pictures
