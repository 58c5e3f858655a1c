#include "pictures.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <jerror.h>
#include <jpeglib.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

// libjpeg reports fatal errors through error_exit, which by default calls exit(). The jump
// brings us back to decode instead; it must be the first member so that the j_common_ptr
// libjpeg hands us can be cast back.
struct JpegError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool truncated; // the data ended before the picture did
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError *>(cinfo->err)->jump, 1);
}

// Corrupt but decodable data only warns; the pictures are ours, so nobody would read the
// warnings on stderr. A premature end is the exception: libjpeg pads it with grey, and half a
// map painted grey is worse than none.
void warn(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegError *>(cinfo->err)->truncated = true;
}

// Only trivially destructible objects live between setjmp and a possible longjmp here, so the
// jump skips no destructor.
bool decodeJpeg(jpeg_decompress_struct *cinfo, JpegError *error, const unsigned char *jpeg,
                std::size_t size, unsigned char *dest, QSize *result,
                std::atomic<int> *progress = nullptr)
{
    cinfo->err = jpeg_std_error(&error->mgr);
    error->mgr.error_exit = jumpBack;
    error->mgr.emit_message = warn;
    error->truncated = false;
    if (setjmp(error->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, jpeg, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    const bool colour = cinfo->num_components == 3 && (cinfo->jpeg_color_space == JCS_YCbCr ||
                                                       cinfo->jpeg_color_space == JCS_RGB);
    const bool grey = cinfo->num_components == 1 && cinfo->jpeg_color_space == JCS_GRAYSCALE;
    if (cinfo->data_precision != 8 || !(colour || grey) || error->truncated) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    *result = QSize(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height));
    if (dest) {
        // BGRX is QImage::Format_RGB32 in memory on a little-endian machine, with the X byte
        // set to 0xff as Qt expects, so the rows need no conversion afterwards.
        cinfo->out_color_space = JCS_EXT_BGRX;
        cinfo->dct_method = JDCT_ISLOW;
        jpeg_start_decompress(cinfo);
        const std::size_t row = std::size_t(cinfo->output_width) * 4;
        while (cinfo->output_scanline < cinfo->output_height) {
            JSAMPROW w = dest + row * cinfo->output_scanline;
            jpeg_read_scanlines(cinfo, &w, 1);
            if (progress && cinfo->output_scanline % 16 == 0) {
                progress->store(int(cinfo->output_scanline), std::memory_order_release);
                progress->notify_all();
            }
        }
        jpeg_finish_decompress(cinfo);
    }
    jpeg_destroy_decompress(cinfo);
    return !error->truncated;
}

// The pixels of map(): one buffer for the whole process. It is never freed, because the first
// touch of fresh pages costs more than the decode itself; huge pages cut that cost and reusing
// the buffer pays it only once.
unsigned char *buffer = nullptr;
std::size_t capacity = 0;

constexpr std::size_t alignment = std::size_t(2) << 20;

unsigned char *bufferFor(std::size_t needed)
{
    if (needed <= capacity)
        return buffer;
    const std::size_t fresh = (needed + alignment - 1) / alignment * alignment;
    void *p = std::aligned_alloc(alignment, fresh);
    if (!p)
        return nullptr;
    madvise(p, fresh, MADV_HUGEPAGE); // only a hint; the buffer works without it
    std::free(buffer);
    buffer = static_cast<unsigned char *>(p);
    capacity = fresh;
    return buffer;
}

// Decodes into the shared buffer; an empty size when it cannot.
QSize decodeIntoBuffer(const QByteArray &data)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const auto n = static_cast<std::size_t>(data.size());
    const QSize size = decode(p, n, nullptr);
    if (size.isEmpty())
        return {};
    unsigned char *dest = bufferFor(std::size_t(size.width()) * std::size_t(size.height()) * 4);
    if (!dest || decode(p, n, dest) != size)
        return {};
    return size;
}

// Rows of the shared buffer that the early decode has finished; INT_MAX while no early decode
// runs. The first frame needs only the top of the world picture, so the window shows it while
// the rest is still being decoded.
std::atomic<int> decodedRows{INT_MAX};

// The early decode of the world picture. map() hands out the picture as soon as its size is
// known; every other use of the buffer joins the thread first. The destructor joins it when the
// program ends without ever asking for a map.
struct WorldDecode
{
    std::thread thread;
    QSize size;           // from the header, read before the thread starts
    bool pending = false; // the buffer holds (or is receiving) the world picture
    ~WorldDecode()
    {
        if (thread.joinable())
            thread.join();
    }
};

// The decode itself, on the worker. A picture that fails half-way gets its missing rows in
// white, so that nothing undefined is ever shown.
void decodeInBackground(QByteArray data, bool embedded, QSize size, unsigned char *dest)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    QSize result;
    if (!decodeJpeg(&cinfo, &error, p, std::size_t(data.size()), dest, &result, &decodedRows)) {
        const std::size_t row = std::size_t(size.width()) * 4;
        const int od = std::min(decodedRows.load(), size.height());
        std::memset(dest + row * std::size_t(od), 0xff, row * std::size_t(size.height() - od));
    }
    // The compressed bytes mapped from the program file are not needed again unless the world is
    // chosen anew, when the system reads them back; until then their pages need not stay in
    // memory.
    const auto start = (reinterpret_cast<std::uintptr_t>(p) + 4095) & ~std::uintptr_t(4095);
    const auto end_ =
        (reinterpret_cast<std::uintptr_t>(p) + std::size_t(data.size())) & ~std::uintptr_t(4095);
    if (embedded && end_ > start)
        madvise(reinterpret_cast<void *>(start), end_ - start, MADV_DONTNEED);
    decodedRows.store(INT_MAX, std::memory_order_release);
    decodedRows.notify_all();
}

std::mutex bufferMutex; // guards world() and the buffer against callers on different threads

WorldDecode &world()
{
    static WorldDecode s;
    return s;
}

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

QImage bmp(const QByteArray &bytes)
{
    QImage picture = bmp24(bytes);
    if (picture.isNull() && picture.loadFromData(bytes, "BMP"))
        picture = picture.convertToFormat(QImage::Format_RGB32);
    return picture;
}

QString path(std::string_view holder, const char *extension)
{
    return QStringLiteral(":/pictures/") +
           QString::fromUtf8(holder.data(), qsizetype(holder.size())) + QLatin1String(extension);
}

} // namespace

QSize decode(const unsigned char *jpeg, std::size_t size, unsigned char *dest)
{
    if (!jpeg || size == 0)
        return {};
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    QSize result;
    if (!decodeJpeg(&cinfo, &error, jpeg, size, dest, &result))
        return {};
    return result;
}

QByteArray jpeg(std::string_view holder)
{
    const QString name = path(holder, ".jpg");
    const QResource resource(name);
    if (resource.isValid() && resource.data() &&
        resource.compressionAlgorithm() == QResource::NoCompression) {
        // The bytes are mapped into the program already; wrap them instead of copying.
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       qsizetype(resource.size()));
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void startWorldDecode()
{
    const std::lock_guard lock(bufferMutex);
    WorldDecode &s = world();
    if (s.thread.joinable() || s.pending)
        return;
    // Looked up here, not on the worker: the worker then touches no Qt state, which may be
    // destroyed before the static WorldDecode that joins it at exit.
    QByteArray data = jpeg("world");
    const QSize size = decode(reinterpret_cast<const unsigned char *>(data.constData()),
                              std::size_t(data.size()), nullptr);
    unsigned char *dest =
        size.isEmpty() ? nullptr
                       : bufferFor(std::size_t(size.width()) * std::size_t(size.height()) * 4);
    if (!dest)
        return; // map("world") will decode it and report what it can
    s.size = size;
    s.pending = true;
    decodedRows.store(0);
    const bool embedded = QResource(path("world", ".jpg")).data() ==
                          reinterpret_cast<const uchar *>(data.constData());
    s.thread = std::thread(decodeInBackground, std::move(data), embedded, size, dest);
}

void waitForRows(int row)
{
    int ready;
    while ((ready = decodedRows.load(std::memory_order_acquire)) <= row)
        decodedRows.wait(ready, std::memory_order_acquire);
}

QImage mapPicture(std::string_view holder)
{
    const std::lock_guard lock(bufferMutex);
    WorldDecode &s = world();
    QSize size;
    if (s.pending && holder == "world") {
        // Handed out while the worker may still fill the lower rows; waitForRows guards them.
        size = s.size;
    } else {
        if (s.thread.joinable())
            s.thread.join();
        size = decodeIntoBuffer(jpeg(holder));
    }
    s.pending = false; // from here on the buffer holds whatever this call put there
    if (size.isEmpty())
        return {};
    return QImage(buffer, size.width(), size.height(), qsizetype(size.width()) * 4,
                  QImage::Format_RGB32);
}

QImage minimap(bool island)
{
    static std::array<QImage, 2> cache;
    const std::lock_guard lock(bufferMutex);
    QImage &picture = cache[island ? 1 : 0];
    if (picture.isNull()) {
        QFile file(path(island ? "minisi" : "Image3", ".bmp"));
        if (file.open(QIODevice::ReadOnly))
            picture = bmp(file.readAll());
    }
    return picture;
}

QImage readIcon(const QString &fileName, QString *error)
{
    const QString fullPath = QFileInfo(fileName).absoluteFilePath();
    const auto cannotOpen = [&](int numer) {
        if (error)
            *error = QStringLiteral("Cannot open file \"") + fullPath + QStringLiteral("\". ") +
                     QString::fromLocal8Bit(std::strerror(numer));
        return QImage();
    };

    const int fd = ::open(QFile::encodeName(fullPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(errno);
    QByteArray bytes;
    std::array<char, 16384> chunk;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int numer = errno;
            ::close(fd);
            return cannotOpen(numer);
        }
        if (n == 0)
            break;
        bytes.append(chunk.data(), n);
    }
    ::close(fd);

    // The magic keeps a picture of another format named .bmp from passing as an icon, whatever
    // Qt's reader would guess from the content.
    const QImage picture = bytes.startsWith("BM") ? bmp(bytes) : QImage();
    if (picture.isNull() && error)
        *error = QStringLiteral("Bitmap image is not valid");
    return picture;
}

} // namespace pictures
