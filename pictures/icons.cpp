// The icon bitmaps of the markers, read from the working directory.
#include "pictures.h"

#include "bmp_reader.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace pictures {

QImage readIcon(const QString &fileName, QString *error)
{
    const QString fullPath = QFileInfo(fileName).absoluteFilePath();
    const auto cannotOpen = [&](int errorNumber) {
        if (error)
            *error = QStringLiteral("Cannot open file \"") + fullPath + QStringLiteral("\". ") +
                     QString::fromLocal8Bit(std::strerror(errorNumber));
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
            const int errorNumber = errno;
            ::close(fd);
            return cannotOpen(errorNumber);
        }
        if (n == 0)
            break;
        bytes.append(chunk.data(), n);
    }
    ::close(fd);

    // The magic keeps a picture of another format named .bmp from passing as an icon, whatever
    // Qt's reader would guess from the content.
    const QImage picture = bytes.startsWith("BM") ? readBmp(bytes) : QImage();
    if (picture.isNull() && error)
        *error = QStringLiteral("Bitmap image is not valid");
    return picture;
}

} // namespace pictures
