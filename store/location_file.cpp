#include "location_file.h"

#include "safe_replace.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t recordSize = sizeof(TLokacja);

/** Whether the records of a file of this size fit in the machine's memory three times over, as
 *  the list and its two derived lists may hold them. Past that the program could only end
 *  without a word, by the allocator or by the system's out-of-memory killer. */
bool fitsInMemory(off_t size)
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return true; // unknown: the allocation itself still tells when there is no room
    const auto bytes = static_cast<std::uintmax_t>(size) / recordSize * recordSize;
    const auto memory = static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(pageSize);
    return bytes <= memory / 3;
}

FileResult outOfMemory()
{
    return {ENOMEM, "Out of memory."};
}

/** Makes room in lokacje for n records; false when there is no memory for them. */
bool reserveRoom(TTabela &lokacje, std::size_t n)
{
    try {
        lokacje.reserve(n);
        return true;
    } catch (const std::bad_alloc &) {
        return false; // the machine may have the memory, but not for this process
    } catch (const std::length_error &) {
        return false;
    }
}

/** Makes the pages of the n bytes at p present and writable in one call. Writing the records
 *  into fresh memory would otherwise take one page fault per 4 KiB page, which on these virtual
 *  machines costs more than the copying (a megabyte: 256 faults, 1.5-3 ms). Only a hint: a
 *  kernel without MADV_POPULATE_WRITE (before Linux 5.14) refuses it, and the pages then fault
 *  in as they are written. */
void prefault(void *p, std::size_t n)
{
    if (n == 0)
        return;
    constexpr std::uintptr_t page = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(p) + n;
    madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
}

} // namespace

FileResult fileError(int code)
{
    switch (code) {
    case 0:
        return {};
    case 2:
        return {code, "File not found."};
    case 3:
        return {code, "Invalid filename."};
    case 4:
        return {code, "Too many open files."};
    case 5:
        return {code, "File access denied."};
    case 100:
        return {code, "Read beyond end of file."};
    case 101:
        return {code, "Disk full."};
    default:
        return {code, "I/O error " + std::to_string(code) + "."};
    }
}

FileResult systemError(int err)
{
    switch (err) {
    case ENOENT:
        return fileError(2);
    case ENAMETOOLONG:
    case ENOTDIR:
        return fileError(3);
    case EMFILE:
    case ENFILE:
        return fileError(4);
    case EACCES:
    case EPERM:
    case EROFS:
        return fileError(5);
    case ENOSPC:
    case EDQUOT:
        return fileError(101);
    default:
        // An errno that happens to equal one of the codes above would show the wrong text.
        return {err, "I/O error " + std::to_string(err) + "."};
    }
}

FileIdentity identityFrom(const struct stat &st)
{
    return {true,
            st.st_dev,
            st.st_ino,
            st.st_size,
            std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            std::int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

FileIdentity identityOf(const std::string &path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return identityFrom(st);
}

FileOps FileOps::real()
{
    FileOps o;
    o.open = [](const char *p, int f, mode_t m) { return ::open(p, f, m); };
    o.read = [](int fd, void *b, std::size_t n) { return ::read(fd, b, n); };
    o.write = [](int fd, const void *b, std::size_t n) { return ::write(fd, b, n); };
    o.fsync = [](int fd) { return ::fsync(fd); };
    o.close = [](int fd) { return ::close(fd); };
    o.fstat = [](int fd, struct stat *st) { return ::fstat(fd, st); };
    o.fchmod = [](int fd, mode_t m) { return ::fchmod(fd, m); };
    o.rename = [](const char *a, const char *b) { return ::rename(a, b); };
    o.rename2 = [](const char *a, const char *b, unsigned flags) {
        return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, flags);
    };
    o.link = [](const char *a, const char *b) {
        return ::linkat(AT_FDCWD, a, AT_FDCWD, b, AT_SYMLINK_FOLLOW);
    };
    o.unlink = [](const char *p) { return ::unlink(p); };
    return o;
}

FileOps &fileOps()
{
    static FileOps o = FileOps::real();
    return o;
}

LocationFile::LocationFile(std::string path) : path_(std::move(path)) {}

FileResult LocationFile::wczytaj(TTabela &lokacje)
{
    tracking_ = true; // a file, or its absence, as read here is the one saves expect
    auto &os = fileOps();
    // Non-blocking: a FIFO in the file's place would hold the program before it shows a window.
    // For a regular file the flag changes nothing.
    const int fd = os.open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT)
            return {}; // no file yet: no locations, and the first save creates it
        blocked_ = true;
        return systemError(errno);
    }

    FileResult result;
    struct stat st
    {
    };
    if (os.fstat(fd, &st) != 0) {
        result = systemError(errno);
    } else if (!S_ISREG(st.st_mode)) {
        // A folder, FIFO or device holds no records, and no save may put a file in its place.
        result = fileError(5);
    } else if (!fitsInMemory(st.st_size) ||
               !reserveRoom(lokacje,
                            lokacje.size() + static_cast<std::size_t>(st.st_size) / recordSize)) {
        result = outOfMemory();
    } else {
        const std::size_t count = static_cast<std::size_t>(st.st_size) / recordSize;
        strayBytes_ = static_cast<std::size_t>(st.st_size) % recordSize;
        lastSeen_ = identityFrom(st);
        prefault(lokacje.data() + lokacje.size(), count * recordSize);
        // Records arrive through a small buffer so that the list's memory is written once, not
        // zeroed first and then overwritten. The buffer stays under the allocator's 128 KiB
        // mapping threshold, so it comes from the heap: a larger one is a fresh mapping whose
        // page faults cost more than the reading.
        constexpr std::size_t perChunk = 80;
        std::vector<TLokacja> chunk(perChunk);
        auto *buffer = reinterpret_cast<char *>(chunk.data());
        std::size_t remaining = count * recordSize;
        std::size_t buffered = 0;
        while (remaining > 0) {
            const std::size_t wanted = std::min(remaining, perChunk * recordSize - buffered);
            const ssize_t n = os.read(fd, buffer + buffered, wanted);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                result = systemError(errno);
                break;
            }
            if (n == 0) { // the file got shorter while we read it
                result = fileError(100);
                break;
            }
            buffered += static_cast<std::size_t>(n);
            remaining -= static_cast<std::size_t>(n);
            const std::size_t whole = buffered / recordSize;
            lokacje.insert(lokacje.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(whole));
            buffered -= whole * recordSize;
            std::memmove(buffer, buffer + whole * recordSize, buffered);
        }
    }

    if (os.close(fd) != 0 && result.ok())
        result = systemError(errno);

    // Every later operation trusts numer to be the position; a damaged file does not decide it.
    for (std::size_t i = 0; i < lokacje.size(); ++i)
        lokacje[i].numer = static_cast<std::int32_t>(i);

    if (!result.ok())
        blocked_ = true;
    return result;
}

namespace {

/** Whether a failed renameat2 says only that the file system cannot do what was asked. */
bool cannotRename2(int err)
{
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP;
}

std::string stampedName(const std::string &target, const std::string &label);

/** Gives the file at source a second name "<target>.<label>-YYYYMMDD-HHMMSS" (or with "-2",
 *  "-3" ...), replacing no file; false when no link can be made. */
bool linkStamped(const std::string &target, const std::string &label, const std::string &source,
                 std::string &copy)
{
    const std::string base = stampedName(target, label);
    for (int n = 1; n <= 1000; ++n) {
        copy = n == 1 ? base : base + "-" + std::to_string(n);
        if (fileOps().link(source.c_str(), copy.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

std::string changedMessage(const std::string &copy)
{
    return "location.map was changed by another program; its version is kept as " + copy + ".";
}

} // namespace

FileResult LocationFile::otherVersionFound(const FileIdentity &now)
{
    if (otherCopy_.empty() || now != otherSeen_) {
        std::string copy;
        if (const FileResult kept = copyAside("other-program", copy); !kept.ok())
            return kept;
        otherCopy_ = copy;
        otherSeen_ = now;
    }
    return {changedElsewhere, changedMessage(otherCopy_)};
}

FileResult LocationFile::zapisz(const TTabela &lokacje, const KeepReplaced &keepReplaced)
{
    lastSaveInPlace_ = false;
    if (blocked_)
        return {notWrittenThisRun, "location.map was not read whole; it is not written in this run."};
    // The stray bytes at the end of a damaged file go with this save: never before they are
    // kept somewhere.
    if (const FileResult kept = keepDamagedCopy(); !kept.ok())
        return kept;

    auto &os = fileOps();
    // A linked location.map stays a link: the file it leads to is replaced, in its own folder.
    int linkError = 0;
    const std::string target = resolveLinks(path_, linkError);
    if (target.empty())
        return systemError(linkError);

    struct stat old
    {
    };
    const bool hasOld = ::lstat(target.c_str(), &old) == 0;
    // A folder, a FIFO or a device holds no records and takes no file's place: the same answer
    // as when one stands there at the start.
    if (hasOld && !S_ISREG(old.st_mode))
        return fileError(5);

    // Another program's version is never written over unseen: a sync tool's rename, an editor's
    // rewrite, a second copy of the program through another link. Kept aside once, it waits
    // for the player's choice; a file that is simply gone is written again. Checked here for
    // what happened before this save, and once more below for what lands while it runs.
    if (const FileIdentity now = hasOld ? identityFrom(old) : FileIdentity{};
        tracking_ && now.exists && now != lastSeen_)
        return otherVersionFound(now);

    // A file its owner made read-only is not replaced behind the owner's back, as it could not
    // be opened for writing either.
    if (hasOld && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return systemError(errno);

    // A fresh file for every save. Over an old file it stays private until it has the old
    // file's mode.
    std::string tempPath;
    const int fd = createTemporary(target, hasOld ? 0600 : 0666, tempPath);
    if (fd < 0)
        return systemError(errno);

    FileResult result;
    const auto *data = reinterpret_cast<const char *>(lokacje.data());
    const std::size_t total = lokacje.size() * recordSize;
    std::size_t written = 0;
    while (written < total) {
        const ssize_t n = os.write(fd, data + written, total - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result = systemError(errno);
            break;
        }
        if (n == 0) { // nothing more fits
            result = fileError(101);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (result.ok() && hasOld) {
        // The owner where the process may set it (root saving a player's file); anyone else
        // keeps the file as their own. Then the mode, after chown, which clears set-id bits.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        if (os.fchmod(fd, old.st_mode & 07777) != 0)
            result = systemError(errno);
    }
    if (result.ok() && os.fsync(fd) != 0)
        result = systemError(errno);
    // Which file this save wrote, to know it again once it is in place.
    struct stat mine
    {
    };
    if (result.ok() && os.fstat(fd, &mine) != 0)
        result = systemError(errno);
    if (os.close(fd) != 0 && result.ok())
        result = systemError(errno);
    const auto fail = [&](FileResult r) {
        os.unlink(tempPath.c_str());
        return r;
    };
    if (!result.ok())
        return fail(result);
    const auto isMine = [&mine](const struct stat &st) {
        return st.st_dev == mine.st_dev && st.st_ino == mine.st_ino;
    };

    // In place in one step. Over an old file, the two are exchanged, so that whatever stood in
    // the file's place at that moment is out of it, whole, and can be told apart from the file
    // last seen: nothing another program put there between the check above and this step is
    // lost. Where no file was, the new one goes in only if none came meanwhile.
    bool exchanged = false;
    bool placed = false;
    if (hasOld) {
        if (os.rename2(tempPath.c_str(), target.c_str(), RENAME_EXCHANGE) == 0)
            exchanged = placed = true;
        else if (errno != ENOENT && !cannotRename2(errno))
            return fail(systemError(errno));
    }
    if (!placed) {
        if (os.rename2(tempPath.c_str(), target.c_str(), RENAME_NOREPLACE) == 0) {
            placed = true;
        } else if (errno == EEXIST && tracking_) {
            // Created while this save ran: that version is kept, as one found before it.
            os.unlink(tempPath.c_str());
            return otherVersionFound(identityOf(target));
        } else if (errno != EEXIST && !cannotRename2(errno)) {
            return fail(systemError(errno));
        }
    }
    if (!placed) {
        // A file system that can neither exchange nor refuse to replace (some network and FUSE
        // ones): a plain rename, right after one more look at what it replaces.
        if (const FileIdentity now = identityOf(target);
            tracking_ && now.exists && now != lastSeen_) {
            os.unlink(tempPath.c_str());
            return otherVersionFound(now);
        }
        if (keepReplaced && hasOld)
            keepReplaced(target);
        if (os.rename(tempPath.c_str(), target.c_str()) != 0)
            return fail(systemError(errno));
    }

    if (exchanged) {
        // What came out of the file's place now lies under the temporary name.
        struct stat out
        {
        };
        const bool outThere = ::lstat(tempPath.c_str(), &out) == 0;
        if (tracking_ &&
            (!outThere || !S_ISREG(out.st_mode) || !identityFrom(out).sameContentsAs(lastSeen_))) {
            // Another program's version landed while this save ran: it goes back where it
            // was, and this save's file, whose records the window still holds, goes. It is kept
            // aside first, under its own name: a kill in the next moments must not leave it
            // under the temporary name, which the next start removes.
            std::string keptAs;
            const bool linked = outThere && S_ISREG(out.st_mode) &&
                                linkStamped(target, "other-program", tempPath, keptAs);
            const bool putBack =
                os.rename2(tempPath.c_str(), target.c_str(), RENAME_EXCHANGE) == 0 ||
                os.rename(tempPath.c_str(), target.c_str()) == 0;
            const int err = errno;
            struct stat left
            {
            };
            if (putBack && ::lstat(tempPath.c_str(), &left) == 0) {
                if (isMine(left)) {
                    os.unlink(tempPath.c_str());
                } else {
                    // Yet another version came in that moment: kept too, never removed.
                    std::string kept = tempPath;
                    kept.replace(kept.rfind(".saving-"), 8, ".other-program-");
                    os.rename(tempPath.c_str(), kept.c_str());
                }
            }
            if (!putBack)
                return systemError(err);
            if (linked) {
                otherCopy_ = keptAs;
                otherSeen_ = identityOf(target);
                return {changedElsewhere, changedMessage(otherCopy_)};
            }
            return otherVersionFound(identityOf(target));
        }
        if (keepReplaced)
            keepReplaced(tempPath);
        os.unlink(tempPath.c_str());
    }
    lastSaveInPlace_ = true;

    // The file in place is this save's own: its identity as it stands there, its change time
    // set by the rename. Should another program have replaced it already, the change time
    // stays unknown, and the next save finds that program's version.
    struct stat st
    {
    };
    if (::lstat(target.c_str(), &st) == 0 && isMine(st)) {
        lastSeen_ = identityFrom(st);
    } else {
        lastSeen_ = identityFrom(mine);
        lastSeen_.changedNs = -1;
    }
    tracking_ = true;

    // The rename is only durable once the folder itself is on disk.
    const std::string folder = folderOf(target);
    const int dirFd = os.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0)
        return systemError(errno);
    if (os.fsync(dirFd) != 0 && result.ok())
        result = systemError(errno);
    if (os.close(dirFd) != 0 && result.ok())
        result = systemError(errno);
    // The records are in the file even when the folder could not be flushed: what is there now
    // is this program's own.
    return result;
}

FileResult LocationFile::probeWritable() const
{
    if (blocked_)
        return {};
    int linkError = 0;
    const std::string target = resolveLinks(path_, linkError);
    if (target.empty())
        return systemError(linkError);
    struct stat old
    {
    };
    if (::lstat(target.c_str(), &old) == 0 &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return systemError(errno);
    // The folder's permissions alone do not tell: a read-only mount, a full disk's inode table
    // or an ACL all show only when a file is made.
    auto &os = fileOps();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string probe = temporaryNameFor(target);
        const int fd =
            os.open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            os.close(fd);
            os.unlink(probe.c_str());
            return {};
        }
        if (errno != EEXIST)
            return systemError(errno);
    }
    return systemError(EEXIST);
}

bool LocationFile::unchangedOnDisk() const
{
    return lastSeen_.exists && identityOf(path_) == lastSeen_;
}

std::string LocationFile::targetPath() const
{
    int linkError = 0;
    const std::string target = resolveLinks(path_, linkError);
    return target.empty() ? path_ : target;
}

namespace {

/** Creates "<target>.<label>-YYYYMMDD-HHMMSS" (or with "-2", "-3" ...) without replacing any
 *  file: the descriptor, or -1 with the failure. */
/** "<target>.<label>-YYYYMMDD-HHMMSS" in local time. */
std::string stampedName(const std::string &target, const std::string &label)
{
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    struct tm local
    {
    };
    if (::localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return target + "." + label + "-" + stamp;
}

/** Creates "<target>.<label>-YYYYMMDD-HHMMSS" (or with "-2", "-3" ...) without replacing any
 *  file: the descriptor, or -1 with the failure. */
int createStamped(const std::string &target, const std::string &label, std::string &copy,
                  FileResult &failure)
{
    const std::string base = stampedName(target, label);
    auto &os = fileOps();
    for (int n = 1; n <= 1000; ++n) {
        copy = n == 1 ? base : base + "-" + std::to_string(n);
        const int out =
            os.open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (out >= 0)
            return out;
        if (errno != EEXIST) {
            failure = systemError(errno);
            return -1;
        }
    }
    failure = systemError(EEXIST);
    return -1;
}

/** Writes n bytes at data to out; a short write is a full disk. */
FileResult writeAll(int out, const char *data, std::size_t n)
{
    auto &os = fileOps();
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = os.write(out, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? systemError(errno) : fileError(101);
        done += std::size_t(w);
    }
    return {};
}

} // namespace

int createTemporary(const std::string &target, mode_t mode, std::string &path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = temporaryNameFor(target);
        const int fd = fileOps().open(path.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

FileResult copyBytes(int in, int out)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = fileOps().read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno);
        }
        if (n == 0)
            return {};
        if (FileResult r = writeAll(out, buffer.data(), std::size_t(n)); !r.ok())
            return r;
    }
}

namespace {

/** Flushes and closes a stamped copy; removes it when anything failed. */
FileResult finishCopy(int out, const std::string &copy, FileResult result)
{
    auto &os = fileOps();
    if (result.ok() && os.fsync(out) != 0)
        result = systemError(errno);
    if (os.close(out) != 0 && result.ok())
        result = systemError(errno);
    if (!result.ok())
        os.unlink(copy.c_str());
    return result;
}

} // namespace

FileResult LocationFile::copyAside(const std::string &label, std::string &copy) const
{
    auto &os = fileOps();
    const int in = os.open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (in < 0)
        return systemError(errno);
    // The copy lies beside the file the save replaces, so a linked location.map keeps its copy
    // with its records.
    FileResult result;
    const int out = createStamped(targetPath(), label, copy, result);
    if (out < 0) {
        os.close(in);
        return result;
    }
    result = copyBytes(in, out);
    os.close(in);
    return finishCopy(out, copy, result);
}

FileResult LocationFile::keepCopy(const TTabela &records, const std::string &label,
                                  std::string &copy) const
{
    FileResult result;
    const int out = createStamped(targetPath(), label, copy, result);
    if (out < 0)
        return result;
    result = writeAll(out, reinterpret_cast<const char *>(records.data()),
                      records.size() * recordSize);
    return finishCopy(out, copy, result);
}

namespace {

std::string contents(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/** The earlier damaged copy beside target whose bytes are those of the file at path, or empty
 *  when there is none (or the folder cannot be read: a copy is then made). */
std::string sameDamagedCopy(const std::string &path, const std::string &target)
{
    namespace fs = std::filesystem;
    std::error_code e;
    const auto size = fs::file_size(path, e);
    if (e)
        return {};
    const fs::path t(target);
    const std::string prefix = t.filename().string() + ".damaged-";
    std::string bytes;
    bool read = false;
    for (fs::directory_iterator it(t.parent_path().empty() ? fs::path(".") : t.parent_path(), e),
         end;
         !e && it != end; it.increment(e)) {
        const fs::directory_entry &c = *it;
        if (c.path().filename().string().rfind(prefix, 0) != 0 || !c.is_regular_file(e) ||
            c.file_size(e) != size)
            continue;
        if (!read) {
            bytes = contents(path);
            read = true;
            if (bytes.size() != size)
                return {};
        }
        if (contents(c.path()) == bytes)
            return c.path().string();
    }
    return {};
}

} // namespace

FileResult LocationFile::keepDamagedCopy()
{
    if (strayBytes_ == 0 || !damagedCopy_.empty())
        return {};
    if (std::string same = sameDamagedCopy(path_, targetPath()); !same.empty()) {
        damagedCopy_ = std::move(same);
        damagedCopyFound_ = true;
        return {};
    }
    std::string copy;
    if (const FileResult kept = copyAside("damaged", copy); !kept.ok())
        return kept;
    damagedCopy_ = copy;
    return {};
}
