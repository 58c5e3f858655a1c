#include "folder_lock.h"

#include "safe_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

/** Opens folder and takes its lock without waiting: the descriptor, or -1 with err set and busy
 *  telling whether another program holds it. */
int lockFolder(const std::string &folder, int &err, bool &busy)
{
    // O_CLOEXEC: a child process must not inherit the lock and keep it after we end.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        err = errno;
        busy = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string absolutePath(const std::string &folder)
{
    char absolute[PATH_MAX];
    return ::realpath(folder.c_str(), absolute) ? std::string(absolute) : folder;
}

bool sameFolder(int fd, const std::string &folder)
{
    struct stat a
    {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(folder.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

FolderLock FolderLock::take(const std::string &dataFile)
{
    FolderLock lock;
    const std::string folder = folderOf(dataFile);
    lock.folder_ = absolutePath(folder);
    lock.mapFile_ = lock.folder_ + "/" + baseNameOf(dataFile);
    bool busy = false;
    lock.fd_ = lockFolder(folder, lock.error_, busy);
    if (lock.fd_ < 0) {
        lock.state_ = busy ? State::Busy : State::Unavailable;
        return lock;
    }
    // Saves replace a linked file in its own folder, so that folder is the map's as well.
    int linkError = 0;
    const std::string target = resolveLinks(dataFile, linkError);
    const std::string targetFolder = target.empty() ? folder : folderOf(target);
    if (!target.empty() && !sameFolder(lock.fd_, targetFolder)) {
        int err = 0;
        busy = false;
        lock.targetFd_ = lockFolder(targetFolder, err, busy);
        if (lock.targetFd_ < 0 && busy) {
            ::close(lock.fd_);
            lock.fd_ = -1;
            lock.state_ = State::Busy;
            lock.error_ = err;
            lock.folder_ = absolutePath(targetFolder);
            lock.mapFile_ = lock.folder_ + "/" + baseNameOf(target);
            return lock;
        }
        // A target folder that cannot be locked at all leaves the map as it always was: the
        // lock on the link's folder still keeps a second window of that folder out.
    }
    lock.state_ = State::Held;
    removeStaleTemporaries(dataFile);
    return lock;
}

FolderLock::FolderLock(FolderLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), targetFd_(std::exchange(other.targetFd_, -1)),
      state_(other.state_), folder_(std::move(other.folder_)),
      mapFile_(std::move(other.mapFile_)), error_(other.error_)
{
}

FolderLock &FolderLock::operator=(FolderLock &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        if (targetFd_ >= 0)
            ::close(targetFd_);
        fd_ = std::exchange(other.fd_, -1);
        targetFd_ = std::exchange(other.targetFd_, -1);
        state_ = other.state_;
        folder_ = std::move(other.folder_);
        mapFile_ = std::move(other.mapFile_);
        error_ = other.error_;
    }
    return *this;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor of the open folder releases the lock
    if (targetFd_ >= 0)
        ::close(targetFd_);
}
