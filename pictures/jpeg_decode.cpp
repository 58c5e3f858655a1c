#include "jpeg_decode.h"

#include "pictures.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it

#include <jerror.h>
#include <jpeglib.h>

#include <sys/mman.h>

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

// Hands the pages of compressed bytes from *from up to to back to the system, in steps of at
// least 256 KiB, and moves *from on. Only for bytes mapped from the program file: their pages are
// read back from the file should anyone touch them again, so this never changes what is read.
void releaseRead(const unsigned char **from, const unsigned char *to)
{
    constexpr std::uintptr_t page = 4096, step = 64 * page;
    const auto start = (reinterpret_cast<std::uintptr_t>(*from) + page - 1) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(to) & ~(page - 1);
    if (end < start + step)
        return;
    madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
    *from = reinterpret_cast<const unsigned char *>(end);
}

// What a decode reads beyond the bytes: see decodeJpeg and decodeTopLeft.
struct Options
{
    QImage::Format format = QImage::Format_RGB32;
    RowProgress *progress = nullptr;
    bool releaseInput = false;
    int width = 0;      // the columns from the left to decode; 0 for all
    int rows = INT_MAX; // the rows from the top to decode
};

// Only trivially destructible objects live between setjmp and a possible longjmp here, so the
// jump skips no destructor.
bool decodeWith(jpeg_decompress_struct *cinfo, JpegError *error, const unsigned char *jpeg,
                std::size_t size, unsigned char *dest, QSize *result, Options options)
{
    RowProgress *const progress = options.progress;
    const bool releaseInput = options.releaseInput;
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
        // Both layouts are Qt's own in memory, so the rows need no conversion afterwards: RGB is
        // Format_RGB888, and BGRX is Format_RGB32 on a little-endian machine, with the X byte set
        // to 0xff as Qt expects.
        cinfo->out_color_space =
            options.format == QImage::Format_RGB888 ? JCS_EXT_RGB : JCS_EXT_BGRX;
        cinfo->dct_method = JDCT_ISLOW;
        jpeg_start_decompress(cinfo);
        if (options.width > 0 && JDIMENSION(options.width) < cinfo->output_width) {
            // Whole rows are read from the bytes either way; the columns right of the crop are
            // neither transformed nor converted. The left edge is a block boundary already, so
            // the width stays as asked when it is a multiple of the block width.
            JDIMENSION left = 0, width = JDIMENSION(options.width);
            jpeg_crop_scanline(cinfo, &left, &width);
            if (left != 0 || width != JDIMENSION(options.width)) {
                jpeg_destroy_decompress(cinfo);
                return false;
            }
        }
        const JDIMENSION lastRow = std::min(cinfo->output_height, JDIMENSION(options.rows));
        const unsigned char *released = jpeg; // compressed bytes before this are handed back
        // A progressive picture has read all its bytes by now; a baseline one reads them as
        // its rows come, and the bytes behind it are not read again.
        if (releaseInput)
            releaseRead(&released, cinfo->src->next_input_byte);
        const std::size_t row = bytesPerLine(int(cinfo->output_width), options.format);
        while (cinfo->output_scanline < lastRow) {
            if (progress && cinfo->output_scanline % 16 == 0) {
                int allowed;
                while ((allowed = progress->allowed.load(std::memory_order_acquire)) <=
                       int(cinfo->output_scanline))
                    progress->allowed.wait(allowed, std::memory_order_acquire);
                if (progress->stop.load(std::memory_order_acquire)) {
                    jpeg_destroy_decompress(cinfo);
                    return false;
                }
            }
            JSAMPROW w = dest + row * cinfo->output_scanline;
            jpeg_read_scanlines(cinfo, &w, 1);
            if (releaseInput && cinfo->output_scanline % 16 == 0)
                releaseRead(&released, cinfo->src->next_input_byte);
            if (progress && cinfo->output_scanline % 16 == 0) {
                progress->done.store(int(cinfo->output_scanline), std::memory_order_release);
                progress->done.notify_all();
                if (progress->passed)
                    progress->passed(int(cinfo->output_scanline));
            }
        }
        // Stopped above the last row: the rest of the bytes is never looked at.
        if (cinfo->output_scanline < cinfo->output_height)
            jpeg_abort_decompress(cinfo);
        else
            jpeg_finish_decompress(cinfo);
    }
    jpeg_destroy_decompress(cinfo);
    return !error->truncated;
}

} // namespace

bool decodeJpeg(const unsigned char *jpeg, std::size_t size, unsigned char *dest,
                QImage::Format format, QSize *result, RowProgress *progress, bool releaseInput)
{
    if (format != QImage::Format_RGB888 && format != QImage::Format_RGB32)
        return false;
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    Options options;
    options.format = format;
    options.progress = progress;
    options.releaseInput = releaseInput;
    return decodeWith(&cinfo, &error, jpeg, size, dest, result, options);
}

bool decodeTopLeft(const unsigned char *jpeg, std::size_t size, unsigned char *dest, int width,
                   int rows)
{
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    Options options;
    options.width = width;
    options.rows = rows;
    QSize whole;
    return decodeWith(&cinfo, &error, jpeg, size, dest, &whole, options) &&
           whole.width() >= width && whole.height() >= rows;
}

bool isProgressive(const unsigned char *jpeg, std::size_t size)
{
    // Marker segments up to the first frame header: FF, the marker, a two-byte big-endian length
    // that counts itself.
    std::size_t i = 2;
    while (i + 4 <= size && jpeg[i] == 0xFF) {
        const unsigned marker = jpeg[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        if (marker == 0xDA) // scan data before any frame header: not a picture we know
            return false;
        i += 2 + ((std::size_t(jpeg[i + 2]) << 8) | jpeg[i + 3]);
    }
    return false;
}

std::size_t bytesPerLine(int width, QImage::Format format)
{
    const std::size_t bytes = std::size_t(width) * (format == QImage::Format_RGB888 ? 3 : 4);
    return (bytes + 3) / 4 * 4;
}

QSize decode(const unsigned char *jpeg, std::size_t size, unsigned char *dest,
             QImage::Format format)
{
    if (!jpeg || size == 0)
        return {};
    QSize result;
    if (!decodeJpeg(jpeg, size, dest, format, &result))
        return {};
    return result;
}

} // namespace pictures
