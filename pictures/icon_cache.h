#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>

/** The icon bitmaps as last read from the working directory. A file is read again only when it
 *  changed since (size, modification time or the file itself), so a changed icon still shows
 *  and an unchanged one costs a stat instead of a read. */
class IconCache
{
public:
    /** The picture of an icon file. On failure a null image, error set to the text of the error
     *  box (as pictures::readIcon), and the file is forgotten. */
    QImage read(const QString &fileName, QString *error);

private:
    struct Entry
    {
        QImage picture;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
    };
    QHash<QString, Entry> entries_;
};
