// The picture store: the map pictures embedded in the program, decoded into one buffer that the
// handles share, the early decode of the world picture on a worker thread, and the two minimaps.
#include "pictures.h"

#include "bmp_reader.h"
#include "jpeg_decode.h"

#include "categories.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QResource>
#include <QTimer>

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>

namespace pictures {

namespace {

constexpr std::size_t alignment = std::size_t(2) << 20;
constexpr std::size_t pageSize = 4096;
constexpr int tailReleaseDelayMs = 10000;

std::size_t bytesFor(QSize size)
{
    return std::size_t(size.height()) * bytesPerLine(size.width(), mapFormat);
}

// The corner of the world that the first frame shows: the map area of the first window is at
// most 693 x 629 pixels. Before the first frame the worker decodes only this corner, into a small
// buffer of its own: it touches one huge page instead of the three that whole rows would fill.
// The corner is embedded as a JPEG of its own, cut from the world's blocks (data/CMakeLists.txt
// makes it with this size): reading whole rows of the world's bytes would cost four times the
// rest of its decode. Its last column and row are smoothed without their neighbours to the right
// and below, so they are never painted from it. The whole picture follows after the first frame,
// from the top, into the shared buffer, and the corner is freed as soon as the rows it covers
// are there.
constexpr int cornerWidth = 704; // a multiple of the decoder's 16-pixel blocks
constexpr int rowsBeforeFirstFrame = 640;
// The corner is painted into the first frame as it stands: in the window's own layout the
// painter copies its rows instead of converting every pixel. It lives only until the whole rows
// are there.
constexpr QImage::Format cornerFormat = QImage::Format_RGB32;

struct EarlyCorner
{
    enum State { Decoding, Ready, None };
    std::mutex mutex;                // held while the corner is painted and while it is freed
    unsigned char *pixels = nullptr; // guarded by mutex
    std::atomic<int> state{None};
};

// The compressed bytes mapped from the program file are not needed again unless their map is
// chosen anew, when the system reads them back from the file; until then their pages need not
// stay in memory.
void releasePages(const void *bytes, std::size_t size)
{
    const auto start = (reinterpret_cast<std::uintptr_t>(bytes) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(pageSize - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
}

QString path(std::string_view holder, const char *extension)
{
    return QStringLiteral(":/pictures/") +
           QString::fromUtf8(holder.data(), qsizetype(holder.size())) + QLatin1String(extension);
}

// The embedded bytes of a resource, wrapped without a copy where they are stored uncompressed.
QByteArray resourceBytes(const QString &name)
{
    const QResource resource(name);
    if (resource.isValid() && resource.data() &&
        resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       qsizetype(resource.size()));
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Whether data, as resourceBytes() returned it for name, are the bytes mapped from the program
// file.
bool isEmbeddedResource(const QString &name, const QByteArray &data)
{
    return !data.isEmpty() &&
           QResource(name).data() == reinterpret_cast<const uchar *>(data.constData());
}

bool isEmbedded(std::string_view holder, const QByteArray &data)
{
    return isEmbeddedResource(path(holder, ".jpg"), data);
}

const QString cornerName = QStringLiteral(":/early/world.jpg");

} // namespace

struct PictureStore::State
{
    // The pixels of mapPicture(): one buffer, as large as the largest picture shown so far. The
    // allocation and its pages are kept while the player moves between maps: on this kind of
    // machine touching fresh pages costs more than decoding into them (7 MB of island: 8-25 ms
    // of page faults against 0.3 ms warm). Once a smaller picture has stayed in view for a
    // while, the pages beyond it go back to the system: after the world, a small city then holds
    // only its own pixels. Huge pages cut the cost of touching the pages afresh.
    unsigned char *buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t shownBytes = 0;  // of the picture the buffer holds now
    unsigned tailGeneration = 0; // counts the pictures put into the buffer
    unsigned handedOut = 0;      // counts the handles of mapPicture(): the last one is current
    std::mutex mutex;            // guards the buffer and the world decode against other threads

    // The rows of the buffer that the early decode has finished (INT_MAX while no early decode
    // runs), and how far it may go. The first frame needs only the top of the world picture:
    // the worker decodes that much, then waits until the first frame is out, so that on a busy
    // or a single core it does not compete with the window for the processor. The rest follows
    // at once after the first frame, or as soon as anyone waits for a row below.
    RowProgress worldRows{INT_MAX, INT_MAX, false, nullptr};
    EarlyCorner corner;

    // The early decode of the world picture. mapPicture() hands out the picture as soon as its
    // size is known; every other use of the buffer stops the decode, whose rows are then
    // overwritten, and joins the thread first. The store's end does the same when the program
    // ends before the decode has finished: no rows are decoded that nobody will see.
    std::thread worker;
    QSize worldSize;      // from the header, read before the thread starts
    bool pending = false; // the buffer holds (or is receiving) the world picture

    // The minimaps of the world [0] and of the island [1], and their sharp copies [2] and [3],
    // decoded when first asked for.
    std::array<QImage, 4> minimaps;

    // The half and the quarter of the picture in the buffer (MapPicture::reduced), made on a
    // worker of their own on first need. The worker reads the buffer, so whatever rewrites the
    // buffer stops it first. Their pixels are allocated on the store's thread, which also frees
    // them, so that the allocator gives their memory back when they go.
    struct Reductions
    {
        std::thread worker;
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false}; // half and quarter are whole; the worker writes no more
        bool starting = false;         // the worker starts from the event loop
        // Whether the news of this round's copies has gone out, on the store's thread: they are
        // handed out from then on, so that a painter that keeps what it painted never holds some
        // parts from the picture and others from copies it has not been told of.
        bool announced = false;
        unsigned round = 0; // counts the copies started, so that news of dropped ones is ignored
        QImage half;
        QImage quarter;
        QPointer<QObject> context; // who is told when they are done: the store's thread only
        std::function<void()> ready;
    } reductions;

    // What the store's timers, its end-of-application hook and the news of finished copies
    // belong to: they go with it.
    std::unique_ptr<QObject> events;

    ~State()
    {
        requestWorldStop();
        stopReducing();
        stopWorld();
        std::free(buffer);
        std::free(corner.pixels);
    }

    QObject *eventContext()
    {
        if (!events) {
            events = std::make_unique<QObject>();
            // A world still being decoded when the program ends would otherwise go on while the
            // window is taken down, for rows nobody will see.
            if (QCoreApplication *app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit, events.get(), [this] {
                    const std::lock_guard lock(mutex);
                    requestWorldStop();
                });
        }
        return events.get();
    }

    unsigned char *bufferFor(std::size_t needed)
    {
        ++tailGeneration;
        shownBytes = needed;
        if (needed <= capacity)
            return buffer;
        const std::size_t fresh = (needed + alignment - 1) / alignment * alignment;
        // The old pixels go first, so that the two buffers never lie in memory together.
        std::free(buffer);
        buffer = nullptr;
        capacity = 0;
        void *p = std::aligned_alloc(alignment, fresh);
        if (!p)
            return nullptr;
        // Only a hint, and only for whole huge pages of the picture: a huge page at the end
        // would hold up to 2 MiB beyond its last row.
        if (needed >= alignment)
            madvise(p, needed / alignment * alignment, MADV_HUGEPAGE);
        buffer = static_cast<unsigned char *>(p);
        capacity = fresh;
        return buffer;
    }

    // The pages beyond the picture shown, once it has stayed in view for tailReleaseDelayMs.
    // They read back as zeros if touched again, and nothing reads them before the next decode
    // writes them.
    void releaseTail()
    {
        const std::size_t keep = (shownBytes + pageSize - 1) / pageSize * pageSize;
        if (buffer && keep < capacity)
            madvise(buffer + keep, capacity - keep, MADV_DONTNEED);
    }

    void releaseTailLater()
    {
        if (!QCoreApplication::instance()) {
            releaseTail();
            return;
        }
        QTimer::singleShot(tailReleaseDelayMs, eventContext(), [this, generation = tailGeneration] {
            const std::lock_guard lock(mutex);
            if (generation == tailGeneration)
                releaseTail();
        });
    }

    // Decodes into the buffer; an empty size when it cannot. Bytes mapped from the program file
    // (embedded) are handed back page by page as they are read.
    QSize decodeIntoBuffer(const QByteArray &data, bool embedded)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
        const auto n = static_cast<std::size_t>(data.size());
        const QSize size = decode(p, n, nullptr, mapFormat);
        if (size.isEmpty())
            return {};
        unsigned char *dest = bufferFor(bytesFor(size));
        // A progressive picture's decoder holds every coefficient of the picture at once (14 MB
        // for the largest city): the pages beyond this picture go back first, so that the two
        // never add up to more than the largest picture alone.
        if (isProgressive(p, n))
            releaseTail();
        QSize decoded;
        if (!dest || !decodeJpeg(p, n, dest, mapFormat, &decoded, nullptr, embedded) ||
            decoded != size)
            return {};
        return size;
    }

    void releaseCorner()
    {
        const std::lock_guard lock(corner.mutex);
        std::free(corner.pixels);
        corner.pixels = nullptr;
    }

    void setCornerState(EarlyCorner::State state)
    {
        corner.state.store(state, std::memory_order_release);
        corner.state.notify_all();
    }

    void allowAllRows()
    {
        worldRows.allowed.store(INT_MAX, std::memory_order_release);
        worldRows.allowed.notify_all();
    }

    // Tells the worker to give up at its next batch of rows, without waiting for it.
    void requestWorldStop()
    {
        if (!worker.joinable())
            return;
        worldRows.stop.store(true, std::memory_order_release);
        allowAllRows();
    }

    void stopWorld()
    {
        requestWorldStop();
        if (worker.joinable())
            worker.join();
    }

    // Stops the worker of the reduced copies and drops them. A worker still waiting for rows
    // of the world gives up at the decoder's next batch of rows.
    void stopReducing()
    {
        Reductions &r = reductions;
        if (r.worker.joinable()) {
            r.stop.store(true, std::memory_order_release);
            worldRows.done.notify_all();
            r.worker.join();
        }
        r.stop.store(false);
        r.done.store(false);
        r.starting = false;
        r.announced = false;
        ++r.round;
        r.half = QImage();
        r.quarter = QImage();
        r.context = nullptr;
        r.ready = nullptr;
    }

    QImage reduced(int factor, QSize size, QObject *context, std::function<void()> ready)
    {
        Reductions &r = reductions;
        if (r.done.load(std::memory_order_acquire) && r.announced)
            return factor == 4 ? r.quarter : r.half;
        if (size.width() < 4 || size.height() < 4)
            return {};
        r.context = context;
        r.ready = std::move(ready);
        if (r.worker.joinable() || r.starting)
            return {};
        // From the event loop, once the frame that asked has gone out: that frame stands in for
        // the copies itself, and a worker starting beside it, faulting in fresh pages and
        // reading the whole picture, would only slow it down.
        if (QCoreApplication::instance()) {
            r.starting = true;
            QTimer::singleShot(0, eventContext(), [this, size, round = r.round] {
                if (round == reductions.round && reductions.starting) {
                    reductions.starting = false;
                    startReducing(size);
                }
            });
        } else {
            startReducing(size);
        }
        return {};
    }

    void startReducing(QSize size)
    {
        Reductions &r = reductions;
        r.half = QImage(size.width() / 2, size.height() / 2, mapFormat);
        r.quarter = QImage(size.width() / 4, size.height() / 4, mapFormat);
        if (r.half.isNull() || r.quarter.isNull()) {
            r.half = r.quarter = QImage(); // out of memory: the picture itself is painted
            return;
        }
        eventContext();
        r.worker = std::thread(&State::reduce, this, buffer, size, r.half.bits(),
                               std::size_t(r.half.bytesPerLine()), r.quarter.bits(),
                               std::size_t(r.quarter.bytesPerLine()), r.round);
    }

    // The worker of the reduced copies: the half from the picture, the quarter from the half,
    // in batches of rows between which it may be stopped.
    void reduce(const unsigned char *picture, QSize size, unsigned char *half,
                std::size_t halfStride, unsigned char *quarter, std::size_t quarterStride,
                unsigned round)
    {
        // Background work, as the rest of the world decode: the window answers the player first.
        sched_param normal{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
        Reductions &r = reductions;
        const auto stopped = [&r] { return r.stop.load(std::memory_order_acquire); };
        // The early decode of the world may still be filling the lower rows.
        allowAllRows();
        int rows;
        while ((rows = worldRows.done.load(std::memory_order_acquire)) < size.height()) {
            if (stopped())
                return;
            worldRows.done.wait(rows, std::memory_order_acquire);
        }
        constexpr int batch = 64;
        const auto halve = [&](const unsigned char *from, int width, std::size_t fromStride,
                               unsigned char *to, std::size_t toStride, int height) {
            for (int row = 0; row < height; row += batch) {
                if (stopped())
                    return false;
                halveRgb888(from, width, fromStride, to, toStride, row,
                            std::min(row + batch, height));
            }
            return true;
        };
        if (!halve(picture, size.width(), bytesPerLine(size.width(), mapFormat), half,
                   halfStride, size.height() / 2) ||
            !halve(half, size.width() / 2, halfStride, quarter, quarterStride, size.height() / 4))
            return;
        r.done.store(true, std::memory_order_release);
        QMetaObject::invokeMethod(
            events.get(),
            [this, round] {
                if (round != reductions.round)
                    return;
                reductions.announced = true;
                if (reductions.context && reductions.ready)
                    reductions.ready();
            },
            Qt::QueuedConnection);
    }

    void waitForRows(int row)
    {
        int ready = worldRows.done.load(std::memory_order_acquire);
        if (ready > row)
            return;
        allowAllRows();
        while ((ready = worldRows.done.load(std::memory_order_acquire)) <= row)
            worldRows.done.wait(ready, std::memory_order_acquire);
    }

    void firstFramePainted()
    {
        if (worldRows.allowed.load(std::memory_order_acquire) == INT_MAX)
            return;
        // From the event loop, once the frame has gone out.
        QTimer::singleShot(0, eventContext(), [this] { allowAllRows(); });
    }

    // The decode itself, on the worker. A picture that fails half-way gets its missing rows in
    // white, so that nothing undefined is ever shown.
    // The corner into its buffer: from its own JPEG when that has the corner's size, otherwise
    // from the whole picture's top-left.
    bool decodeCorner(const QByteArray &own, bool ownEmbedded, const QByteArray &whole)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(own.constData());
        const auto n = std::size_t(own.size());
        if (decode(p, n, nullptr, cornerFormat) == QSize(cornerWidth, rowsBeforeFirstFrame)) {
            QSize decoded;
            const bool ok =
                decodeJpeg(p, n, corner.pixels, cornerFormat, &decoded, nullptr, ownEmbedded);
            if (ownEmbedded)
                releasePages(p, n);
            return ok;
        }
        return decodeTopLeft(reinterpret_cast<const unsigned char *>(whole.constData()),
                             std::size_t(whole.size()), corner.pixels, cornerWidth,
                             rowsBeforeFirstFrame);
    }

    void decodeInBackground(QByteArray data, bool embedded, QByteArray cornerData,
                            bool cornerEmbedded, QSize size, unsigned char *dest, void (*before)())
    {
        if (before)
            before();
        const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
        // The corner first, unless it has no buffer (then the first frame waits for whole rows).
        if (corner.state.load(std::memory_order_acquire) == EarlyCorner::Decoding)
            setCornerState(decodeCorner(cornerData, cornerEmbedded, data) ? EarlyCorner::Ready
                                                                          : EarlyCorner::None);
        cornerData = QByteArray();
        // The rest is background work: it must not take the processor from the window as soon
        // as it wakes, while the window still answers the player. A batch thread gets its fair
        // share, never more nor less, so a window waiting for its rows is not starved either.
        sched_param normal{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
        // The whole picture once the first frame is out, or as soon as someone needs more.
        int allowed;
        while ((allowed = worldRows.allowed.load(std::memory_order_acquire)) <=
               rowsBeforeFirstFrame)
            worldRows.allowed.wait(allowed, std::memory_order_acquire);
        QSize result;
        if (!decodeJpeg(p, std::size_t(data.size()), dest, mapFormat, &result, &worldRows,
                        embedded) &&
            !worldRows.stop.load()) {
            const std::size_t row = bytesPerLine(size.width(), mapFormat);
            const int firstMissing = std::min(worldRows.done.load(), size.height());
            std::memset(dest + row * std::size_t(firstMissing), 0xff,
                        row * std::size_t(size.height() - firstMissing));
        }
        if (embedded)
            releasePages(p, std::size_t(data.size()));
        worldRows.done.store(INT_MAX, std::memory_order_release);
        worldRows.done.notify_all();
        setCornerState(EarlyCorner::None);
        releaseCorner();
        // The decoder's working memory lies in this thread's own arena, which the allocator
        // would otherwise keep for a thread that is about to end.
        malloc_trim(0);
    }
};

void halveRgb888(const unsigned char *src, int width, std::size_t srcStride, unsigned char *dest,
                 std::size_t destStride, int fromRow, int toRow)
{
    const int bytes = width / 2 * 3;
    for (int y = fromRow; y < toRow; ++y) {
        const unsigned char *above = src + std::size_t(2 * y) * srcStride;
        const unsigned char *below = above + srcStride;
        unsigned char *to = dest + std::size_t(y) * destStride;
        for (int i = 0; i < bytes; i += 3) {
            const int from = 2 * i;
            for (int c = 0; c < 3; ++c)
                to[i + c] = static_cast<unsigned char>(
                    (above[from + c] + above[from + 3 + c] + below[from + c] +
                     below[from + 3 + c] + 2) >>
                    2);
        }
    }
}

QByteArray jpeg(std::string_view holder)
{
    return resourceBytes(path(holder, ".jpg"));
}

PictureStore::PictureStore() : d_(std::make_unique<State>()) {}

PictureStore::~PictureStore() = default;

bool PictureStore::startWorldDecode(void (*before)())
{
    State &s = *d_;
    const std::lock_guard lock(s.mutex);
    if (s.worker.joinable() || s.pending)
        return false;
    s.stopReducing();
    // Looked up here, not on the worker: the worker then touches no Qt state.
    QByteArray data = jpeg("world");
    const QSize size = decode(reinterpret_cast<const unsigned char *>(data.constData()),
                              std::size_t(data.size()), nullptr, mapFormat);
    unsigned char *dest = size.isEmpty() ? nullptr : s.bufferFor(bytesFor(size));
    if (!dest)
        return false; // mapPicture("world") will decode it and report what it can
    s.worldSize = size;
    s.pending = true;
    s.worldRows.stop.store(false);
    s.worldRows.allowed.store(rowsBeforeFirstFrame);
    s.worldRows.done.store(0);
    // The corner's own buffer: one huge page where the system offers them (the advice must
    // cover the whole page).
    {
        const std::lock_guard cornerLock(s.corner.mutex);
        std::free(s.corner.pixels);
        s.corner.pixels =
            size.width() >= cornerWidth && size.height() >= rowsBeforeFirstFrame
                ? static_cast<unsigned char *>(std::aligned_alloc(alignment, alignment))
                : nullptr;
        static_assert(cornerWidth * rowsBeforeFirstFrame * 4 <= alignment); // in cornerFormat
        if (s.corner.pixels)
            madvise(s.corner.pixels, alignment, MADV_HUGEPAGE);
        s.corner.state.store(s.corner.pixels ? EarlyCorner::Decoding : EarlyCorner::None);
    }
    // The corner goes as soon as the whole rows it covers are decoded.
    s.worldRows.passed = [&s](int rows) {
        if (rows >= rowsBeforeFirstFrame && s.corner.state.load() != EarlyCorner::None) {
            s.setCornerState(EarlyCorner::None);
            s.releaseCorner();
        }
    };
    const bool embedded = isEmbedded("world", data);
    QByteArray cornerData = s.corner.pixels ? resourceBytes(cornerName) : QByteArray();
    const bool cornerEmbedded = isEmbeddedResource(cornerName, cornerData);
    s.worker = std::thread(&State::decodeInBackground, &s, std::move(data), embedded,
                           std::move(cornerData), cornerEmbedded, size, dest, before);
    return true;
}

void PictureStore::stopWorldDecode()
{
    const std::lock_guard lock(d_->mutex);
    d_->requestWorldStop();
}

MapPicture PictureStore::mapPicture(std::string_view holder)
{
    State &s = *d_;
    s.eventContext(); // the end of the application stops the early decode from here on
    const std::lock_guard lock(s.mutex);
    if (!(s.pending && holder == "world"))
        s.requestWorldStop(); // a worker of the copies waiting for world rows stops sooner
    s.stopReducing();
    QSize size;
    if (s.pending && holder == "world") {
        // Handed out while the worker may still fill the lower rows; the handle waits for them.
        size = s.worldSize;
    } else {
        s.stopWorld();
        const QByteArray data = jpeg(holder);
        const bool embedded = isEmbedded(holder, data);
        size = s.decodeIntoBuffer(data, embedded);
        if (embedded)
            releasePages(data.constData(), std::size_t(data.size()));
        // A progressive picture's decoder holds all its coefficients at once; once freed, they
        // would otherwise stay with the allocator, scattered between smaller blocks, and add to
        // every map shown after.
        malloc_trim(0);
        s.releaseTailLater();
    }
    s.pending = false; // from here on the buffer holds whatever this call put there
    ++s.handedOut;
    if (size.isEmpty())
        return {};
    return MapPicture(this, s.handedOut, size);
}

QImage PictureStore::minimap(bool island, qreal ratio)
{
    const std::lock_guard lock(d_->mutex);
    const bool sharp = ratio > 1.0;
    QImage &picture = d_->minimaps[(island ? 1 : 0) + (sharp ? 2 : 0)];
    if (picture.isNull()) {
        // The pixels are kept decoded; the bytes they came from need not stay in memory.
        const std::string_view holder = island ? islandMinimapHolder : worldMinimapHolder;
        const QString name = sharp ? path(holder, "") +
                                         QLatin1String(sharpMinimapSuffix.data(),
                                                       qsizetype(sharpMinimapSuffix.size())) +
                                         QLatin1String(".bmp")
                                   : path(holder, ".bmp");
        const QByteArray bytes = resourceBytes(name);
        picture = readBmp(bytes);
        if (isEmbeddedResource(name, bytes))
            releasePages(bytes.constData(), std::size_t(bytes.size()));
        if (sharp)
            picture.setDevicePixelRatio(2.0);
    }
    return picture;
}

bool MapPicture::isCurrent() const
{
    return store_ && !size_.isEmpty() && generation_ == store_->d_->handedOut;
}

QImage MapPicture::image() const
{
    if (!isCurrent())
        return {};
    return QImage(store_->d_->buffer, size_.width(), size_.height(),
                  qsizetype(bytesPerLine(size_.width(), mapFormat)), mapFormat);
}

void MapPicture::waitForRows(int row) const
{
    if (isCurrent())
        store_->d_->waitForRows(row);
}

QImage MapPicture::reduced(int factor, QObject *context, std::function<void()> ready) const
{
    if (!isCurrent() || (factor != 2 && factor != 4))
        return {};
    return store_->d_->reduced(factor, size_, context, std::move(ready));
}

bool MapPicture::drawEarlyCorner(QPainter &painter, const QPoint &to, const QRect &area) const
{
    if (!isCurrent())
        return false;
    PictureStore::State &s = *store_->d_;
    if (s.worldRows.done.load(std::memory_order_acquire) > area.bottom())
        return false; // its whole rows are there
    const std::lock_guard lock(s.corner.mutex);
    if (!s.corner.pixels || area.left() < 0 || area.top() < 0 || area.right() >= cornerWidth - 1 ||
        area.bottom() >= rowsBeforeFirstFrame - 1)
        return false;
    int state;
    while ((state = s.corner.state.load(std::memory_order_acquire)) == EarlyCorner::Decoding)
        s.corner.state.wait(state, std::memory_order_acquire);
    if (state != EarlyCorner::Ready)
        return false;
    const QImage pixels(s.corner.pixels, cornerWidth, rowsBeforeFirstFrame, cornerWidth * 4,
                        cornerFormat);
    painter.drawImage(to, pixels, area);
    return true;
}

void MapPicture::draw(QPainter &painter, const QPoint &to, const QRect &area) const
{
    if (!isCurrent())
        return;
    if (!area.isEmpty() && !drawEarlyCorner(painter, to, area)) {
        waitForRows(area.bottom());
        painter.drawImage(to, image(), area);
    }
    store_->d_->firstFramePainted();
}

} // namespace pictures
