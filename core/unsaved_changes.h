#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

/** The changes of the records that the file does not hold yet, named for the player (the close
 *  lists what a failed save would lose). Every change gets a serial number; a save holds the
 *  changes up to the serial it was taken at, so that one that ends while the player types on
 *  forgets only what it wrote. */
class UnsavedChanges
{
public:
    /** Notes a change; the same text again (a note typed key by key) stays one line, with the
     *  later serial. */
    void note(const QString &what)
    {
        ++serial_;
        for (Line &l : lines_)
            if (l.what == what) {
                l.serial = serial_;
                return;
            }
        lines_.append({what, serial_});
    }

    /** The serial of the latest change: a save taken now holds every change up to it. */
    std::uint64_t serial() const { return serial_; }

    /** A save of the records as they stood at serial reached the file. */
    void savedUpTo(std::uint64_t serial)
    {
        lines_.removeIf([serial](const Line &l) { return l.serial <= serial; });
    }

    void clear() { lines_.clear(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    qsizetype size() const { return lines_.size(); }
    QString at(qsizetype i) const { return lines_[i].what; }

private:
    struct Line
    {
        QString what;
        std::uint64_t serial;
    };
    QList<Line> lines_;
    std::uint64_t serial_ = 0;
};
