#pragma once
// The JPEG decoder behind the picture store, on libjpeg-turbo.

#include <QImage>
#include <QSize>

#include <atomic>
#include <climits>
#include <cstddef>
#include <functional>

namespace pictures {

/** The rows of a decode on a worker thread, shared with the threads that wait for them. */
struct RowProgress
{
    /** Rows finished, stored every 16 rows; waiters are woken on each store. */
    std::atomic<int> done{0};
    /** The decoder pauses once done reaches this, until another thread raises it. */
    std::atomic<int> allowed{INT_MAX};
    /** Set (and allowed raised) to make the decoder give up at its next batch of rows. */
    std::atomic<bool> stop{false};
    /** Called on the decoding thread after each store to done, with the rows finished. */
    std::function<void(int rows)> passed;
};

/** Decodes JPEG bytes (baseline or progressive, 8-bit colour or grey) into dest as rows of
 *  format, Format_RGB888 or Format_RGB32, each bytesPerLine() long, or only reads the size when
 *  dest is null. Puts the size into result. With progress, reports the rows finished and pauses or
 * stops as it says. With releaseInput, which is only for bytes mapped read-only from the program
 * file, the pages of the bytes already read go back to the system as the decode goes on. False for
 * bytes this program cannot show, data that ends before the picture, or a stopped decode. */
bool decodeJpeg(const unsigned char *jpeg, std::size_t size, unsigned char *dest,
                QImage::Format format, QSize *result, RowProgress *progress = nullptr,
                bool releaseInput = false);

/** Whether JPEG bytes hold a progressive picture, whose decoder keeps all its coefficients in
 *  memory at once; false for a baseline picture and for bytes that are no JPEG. */
bool isProgressive(const unsigned char *jpeg, std::size_t size);

/** Decodes only the top-left width x rows pixels of a picture into dest, as Format_RGB32 rows of
 *  width pixels. width must be a multiple of 16. False when the picture is smaller or the bytes
 *  cannot be decoded. */
bool decodeTopLeft(const unsigned char *jpeg, std::size_t size, unsigned char *dest, int width,
                   int rows);

} // namespace pictures
