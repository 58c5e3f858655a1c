#pragma once

#include <QImage>
#include <QRect>

class QPainter;
#include <QString>

#include <cstddef>
#include <string_view>

/** The pictures of the program: the map pictures and minimaps it carries, and the icon bitmaps
 *  it reads from the working directory. */
namespace pictures {

/** Starts decoding the world picture on a worker thread, so that the decode overlaps the start
 *  of the application. Call it at most once, at the top of main; map("world") then waits for it
 *  the first time it is asked for. Calling it is optional. */
/** With before, the worker calls before first and then decodes, so that work the window waits
 *  for sooner can go ahead on the same thread without the two competing for a processor. False
 *  when no decode was started (nor before called). */
bool startWorldDecode(void (*before)() = nullptr);

/** Waits until the rows 0 .. row of the picture map() handed out last are decoded. Only the
 *  early decode of the world hands out a picture before all its rows are there; otherwise this
 *  returns at once. Call it before reading pixels of a map picture. */
void waitForRows(int row);

/** Stops the early decode of the world where it is, for a program that is ending: the rows it has
 *  not reached stay undecoded. Returns at once: the worker gives up within its next few rows, on
 *  its own time, while the program takes its window down, and is joined when the program ends
 *  (or a map picture is asked for again). */
void stopWorldDecode();

/** Paints the part area of the early world picture from the corner decoded first, when area lies
 *  within that corner and its whole rows are not decoded yet; waits for the corner if it is still
 *  being decoded. False, painting nothing, otherwise: then paint from the picture after
 *  waitForRows. */
bool drawEarlyCorner(QPainter &painter, const QRect &area);

/** Tells the early decode that the first frame has been painted: it decodes only the top of the
 *  world until then, and goes on with the rest from the event loop. Call it from a paint event;
 *  it does nothing once the decode goes on. */
void firstFramePainted();

/** How map pictures are held: three bytes a pixel. Every pixel of a map is opaque, and the
 *  fourth byte of Format_RGB32 would add a third to the largest block of memory the program
 *  holds, 8 MiB for the world; painting converts only the part shown. */
constexpr QImage::Format mapFormat = QImage::Format_RGB888;

/** The map picture of a picture holder ("world", "shiver", "anvil", ... as named by mapPictures()
 * in categories.h), decoded from the embedded JPEG into mapFormat. The pixels live in one buffer
 *  that every call reuses, so the image stays valid only until the next call. A null image when
 *  the picture is missing or cannot be decoded. After startWorldDecode, the first map("world")
 *  returns while the lower rows may still be decoding: see waitForRows. */
QImage mapPicture(std::string_view holder);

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

/** The world minimap (island false, the picture holder Image3) or the island one (minisi),
 *  200 x 162. */
QImage minimap(bool island);

/** Reads an icon bitmap (BMP) from a file. On failure returns a null image and puts into error
 *  the text for the error box: for a file that cannot be opened or read
 *  "Cannot open file "<full path>". <system reason>", for a file that holds no valid bitmap
 *  "Bitmap image is not valid". */
QImage readIcon(const QString &fileName, QString *error);

} // namespace pictures
