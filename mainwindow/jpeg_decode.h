#pragma once
// The JPEG decoder behind the picture store, on libjpeg-turbo.

#include <QSize>

#include <atomic>
#include <cstddef>

namespace pictures {

/** Decodes JPEG bytes (baseline or progressive, 8-bit colour or grey) into dest as
 *  Format_RGB32 rows without padding, or only reads the size when dest is null. Puts the size
 *  into result. With progress, stores the number of rows finished every 16 rows and wakes its
 *  waiters. False for bytes this program cannot show, or data that ends before the picture. */
bool decodeJpeg(const unsigned char *jpeg, std::size_t size, unsigned char *dest, QSize *result,
                std::atomic<int> *progress = nullptr);

} // namespace pictures
