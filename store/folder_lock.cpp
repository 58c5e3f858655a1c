#include "folder_lock.h"

#include "safe_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

FolderLock FolderLock::take(const std::string &dataFile)
{
    FolderLock lock;
    const std::string folder = folderOf(dataFile);
    char absolute[PATH_MAX];
    lock.folder_ = ::realpath(folder.c_str(), absolute) ? std::string(absolute) : folder;

    // O_CLOEXEC: a child process must not inherit the lock and keep it after we end.
    lock.fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd_ < 0) {
        lock.error_ = errno;
        return lock;
    }
    int r;
    do
        r = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        lock.error_ = errno;
        lock.state_ = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
        ::close(lock.fd_);
        lock.fd_ = -1;
        return lock;
    }
    lock.state_ = State::Held;
    removeStaleTemporaries(dataFile);
    return lock;
}

FolderLock::FolderLock(FolderLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), folder_(std::move(other.folder_)),
      error_(other.error_)
{
}

FolderLock &FolderLock::operator=(FolderLock &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        folder_ = std::move(other.folder_);
        error_ = other.error_;
    }
    return *this;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor of the open folder releases the lock
}
