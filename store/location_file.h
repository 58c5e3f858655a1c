#pragma once

#include "TLokacja.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

/** The outcome of a file operation: code 0 is success; otherwise code is the failure's code
 *  (2, 3, 4, 5, 100, 101 or the system's error number) and message the text for the error box,
 *  full stop included. */
struct FileResult
{
    int code = 0;
    std::string message;

    bool ok() const { return code == 0; }
};

/** The code zapisz gives after a failed wczytaj: nothing was written, by the run's decision to
 *  keep the file as it was. */
inline constexpr int notWrittenThisRun = -1;

/** The code zapisz gives when location.map is no longer the file this object last read or wrote:
 *  another program replaced, rewrote or created it. Nothing was written; that program's version
 *  is kept aside (otherVersionCopy()). */
inline constexpr int changedElsewhere = -2;

/** The message for a failure code, as the error box shows it. */
FileResult fileError(int code);

/** Maps an errno value to the failure it stands for. */
FileResult systemError(int err);

/** Which file a path leads to and how it stood: enough to tell whether another program has
 *  replaced or rewritten it since. A rename over the file gives a new inode; a rewrite in place
 *  changes its change time, which, unlike the modification time, no program can set back. */
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity &) const = default;

    /** The same file with the same contents as far as its size and modification time tell,
     *  whatever its change time: a rename of the file itself changes that. */
    bool sameContentsAs(const FileIdentity &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs;
    }
};

/** The identity of a file from its stat. */
FileIdentity identityFrom(const struct stat &st);

/** The identity of the file at path, links followed; exists is false when there is none. */
FileIdentity identityOf(const std::string &path);

/** The POSIX calls the location file goes through. Tests replace entries to inject failures;
 *  the program leaves them as they are. */
struct FileOps
{
    std::function<int(const char *, int, mode_t)> open;
    std::function<ssize_t(int, void *, std::size_t)> read;
    std::function<ssize_t(int, const void *, std::size_t)> write;
    std::function<int(int)> fsync;
    std::function<int(int)> close;
    std::function<int(int, struct stat *)> fstat;
    std::function<int(int, mode_t)> fchmod;
    std::function<int(const char *, const char *)> rename;
    /** renameat2 on paths: RENAME_EXCHANGE swaps two files, RENAME_NOREPLACE never replaces. */
    std::function<int(const char *, const char *, unsigned)> rename2;
    std::function<int(const char *, const char *)> link;
    std::function<int(const char *)> unlink;

    /** The real calls. */
    static FileOps real();
};

/** Copies what is left of the open file in to the open file out, through fileOps(); a short
 *  write is a full disk. */
FileResult copyBytes(int in, int out);

/** Creates a new file beside target, through fileOps(), under a fresh temporary name
 *  (temporaryNameFor) and only where no file of that name exists (O_EXCL, which never follows a
 *  link either): two windows, a leftover or a planted file can never share, truncate or redirect
 *  it. path then names it. Returns its descriptor, or -1 with errno set; EEXIST once 100 fresh
 *  names were all taken. Every crash-safe write of the store starts here, then writes, fsyncs
 *  and renames the file into its place and flushes the folder. */
int createTemporary(const std::string &target, mode_t mode, std::string &path);

/** The calls in use by every LocationFile; real() unless a test swapped some. */
FileOps &fileOps();

/** The record file location.map (or another path, for tests and tools).
 *  Neither operation keeps a handle open between calls. */
class LocationFile
{
public:
    explicit LocationFile(std::string path = "location.map");

    /** Appends the file's records to lokacje (which is normally empty). A missing file is no
     *  failure: nothing is added. A trailing piece shorter than a record is not read, but counted
     *  (strayBytes): before the first save drops it, the whole file is kept aside
     *  (keepDamagedCopy). Every record's numer is set to its position in lokacje.
     *  A folder, FIFO or device in the file's place fails with code 5 without waiting for it; a
     *  file whose records could not all be held in memory fails with "Out of memory." before
     *  anything is allocated for them.
     *  On failure the records read before it stay in lokacje and this LocationFile refuses to
     *  write the file for the rest of its life, so that no save can drop the records that were
     *  not read. */
    FileResult wczytaj(TTabela &lokacje);

    /** What zapisz hands the file it replaced: the path that file lies under for a moment, out
     *  of location.map's place and not yet removed, so that a backup can keep it as a link, for
     *  no space and no copying. */
    using KeepReplaced = std::function<void(const std::string &replaced)>;

    /** Replaces the file with lokacje, every record as its full 1552-byte image. The new contents
     *  are written to a temporary file of a fresh name beside it, flushed to disk and exchanged
     *  with the old file in one step, so that after any failure, or a kill, the previous file is
     *  still whole. The new file keeps the old one's mode, and its owner where the process may
     *  set it; a file the process may not write fails with code 5, and so does a folder or any
     *  other thing that is not a regular file. When the path is a symbolic link, the link stays
     *  and the file it leads to is replaced in its own folder. lokacje is not changed.
     *  The replaced file goes to keepReplaced, when given, before it is removed.
     *  A file read with stray bytes at its end is first kept aside whole (keepDamagedCopy); when
     *  that fails, so does the save, and the file stays as it is.
     *  After a failed wczytaj it writes nothing and fails with notWrittenThisRun: the records
     *  are not in the file, and whoever keeps count of unsaved changes must know.
     *  Once this object has read or written the file, a file that is no longer the one last
     *  read or written (another program replaced, rewrote or created it, before the save or
     *  while it ran) is not overwritten: what the exchange took out of the file's place is put
     *  back, it is copied aside once as "location.map.other-program-YYYYMMDD-HHMMSS" and the
     *  save fails with changedElsewhere until acceptOtherVersion(). A file that has simply
     *  vanished is written again. */
    FileResult zapisz(const TTabela &lokacje, const KeepReplaced &keepReplaced = {});

    /** Whether a save could replace the file now: the file, when there is one, may be written,
     *  and a temporary file can be made beside it (made and removed again at once). Success
     *  after a failed wczytaj, as zapisz then writes nothing. */
    FileResult probeWritable() const;

    /** True when location.map is still exactly the file this object last read or wrote (same
     *  file, size and modification time), so that writing the same records again would change
     *  nothing. False when there was no file, or it has vanished, been replaced or changed. */
    bool unchangedOnDisk() const;

    /** The copy of another program's version that a save kept aside, empty before. */
    const std::string &otherVersionCopy() const { return otherCopy_; }

    /** The player chose to keep this window's records: the next zapisz may replace the version
     *  kept aside (only that one: a file changed once more is kept aside again). */
    void acceptOtherVersion() { lastSeen_ = otherSeen_; }

    /** Writes records, flushed to disk, beside the file as
     *  "location.map.<label>-YYYYMMDD-HHMMSS" ("-2", "-3" ... rather than replacing a copy);
     *  copy then names it. For this window's records before another version replaces them. */
    FileResult keepCopy(const TTabela &records, const std::string &label, std::string &copy) const;

    /** The bytes after the last whole record of the file wczytaj read: 0 for a sound file. */
    std::size_t strayBytes() const { return strayBytes_; }

    /** Keeps the whole file, stray bytes included, as it was read, beside it under the name
     *  "location.map.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3" ... added rather than
     *  replacing an earlier copy), written and flushed to disk. Does nothing when there are no
     *  stray bytes or the copy is made already; damagedCopy() then names it. A copy of the same
     *  bytes that an earlier run left beside the file is taken as this one's: one copy for every
     *  damaged content, however often the file is read before a save replaces it. */
    FileResult keepDamagedCopy();

    /** The path of the copy keepDamagedCopy made or found, empty before. */
    const std::string &damagedCopy() const { return damagedCopy_; }

    /** True when damagedCopy() is the copy of an earlier run, found rather than made. */
    bool damagedCopyFound() const { return damagedCopyFound_; }

    /** True when the last zapisz put its records in the file's place, even if it then failed
     *  to flush the folder: the file holds them, so whoever undoes a change after a failed save
     *  must not undo this one. */
    bool lastSaveInPlace() const { return lastSaveInPlace_; }

    /** False after a failed wczytaj: zapisz then leaves the file alone. */
    bool writesFile() const { return !blocked_; }

    const std::string &path() const { return path_; }

private:
    std::string path_;
    bool blocked_ = false;
    bool lastSaveInPlace_ = false;
    bool tracking_ = false; // read or written by this object: another version is told apart
    FileIdentity lastSeen_;      // the file as last read or written
    std::size_t strayBytes_ = 0; // after the last whole record, as read
    std::string damagedCopy_;
    bool damagedCopyFound_ = false;
    std::string otherCopy_;   // another program's version, kept aside
    FileIdentity otherSeen_;  // the file as it was when it was kept aside

    /** The folder of the file a save replaces (a link's target) joined with the base name. */
    std::string targetPath() const;
    /** Copies the file as it is now beside it under a stamped name with label. */
    FileResult copyAside(const std::string &label, std::string &copy) const;
    /** Another program's version stands in the file's place: kept aside unless it is the one
     *  kept already, and the save fails with changedElsewhere. */
    FileResult otherVersionFound(const FileIdentity &now);
};
