/*
 * Serves an icon from memory while a fresh stat matches the one stored with it, and otherwise goes
 * through pictures::readIcon.
 */
#include "icon_cache.h"

#include "pictures.h"

#include <QFile>

#include <sys/stat.h>

QImage IconCache::read(const QString &fileName, QString *error)
{
    struct stat s
    {
    };
    if (::stat(QFile::encodeName(fileName).constData(), &s) == 0) {
        // A hit leaves error untouched.
        const auto it = entries_.constFind(fileName);
        if (it != entries_.constEnd() && it->device == s.st_dev && it->inode == s.st_ino &&
            it->size == s.st_size && it->modifiedSeconds == s.st_mtim.tv_sec &&
            it->modifiedNanoseconds == s.st_mtim.tv_nsec)
            return it->picture;
    }
    // Missing, changed or never read: the reader gives the error text for the first two.
    QImage picture = pictures::readIcon(fileName, error);
    if (picture.isNull()) {
        entries_.remove(fileName);
        return picture;
    }
    // These stat values were taken before the read, so a file replaced in between no longer
    // matches them at the next call and is read again.
    Entry e;
    e.picture = picture;
    e.device = s.st_dev;
    e.inode = s.st_ino;
    e.size = s.st_size;
    e.modifiedSeconds = s.st_mtim.tv_sec;
    e.modifiedNanoseconds = s.st_mtim.tv_nsec;
    entries_.insert(fileName, e);
    return picture;
}
