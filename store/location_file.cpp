#include "location_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t recordSize = sizeof(TLokacja);

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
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

FileOps FileOps::real()
{
    FileOps o;
    o.open = [](const char *p, int f, mode_t m) { return ::open(p, f, m); };
    o.read = [](int fd, void *b, std::size_t n) { return ::read(fd, b, n); };
    o.write = [](int fd, const void *b, std::size_t n) { return ::write(fd, b, n); };
    o.fsync = [](int fd) { return ::fsync(fd); };
    o.close = [](int fd) { return ::close(fd); };
    o.fstat = [](int fd, struct stat *st) { return ::fstat(fd, st); };
    o.rename = [](const char *a, const char *b) { return ::rename(a, b); };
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
    auto &os = fileOps();
    const int fd = os.open(path_.c_str(), O_RDONLY | O_CLOEXEC, 0);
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
    } else {
        const std::size_t start = lokacje.size();
        const std::size_t count = static_cast<std::size_t>(st.st_size) / recordSize;
        lokacje.reserve(start + count);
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

FileResult LocationFile::zapisz(const TTabela &lokacje) const
{
    if (blocked_)
        return {};

    auto &os = fileOps();
    const std::string tempPath = path_ + ".tmp";
    const int fd = os.open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
    if (result.ok() && os.fsync(fd) != 0)
        result = systemError(errno);
    if (os.close(fd) != 0 && result.ok())
        result = systemError(errno);
    if (result.ok() && os.rename(tempPath.c_str(), path_.c_str()) != 0)
        result = systemError(errno);
    if (!result.ok()) {
        os.unlink(tempPath.c_str());
        return result;
    }

    // The rename is only durable once the folder itself is on disk.
    const std::string folder = folderOf(path_);
    const int dirFd = os.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0)
        return systemError(errno);
    if (os.fsync(dirFd) != 0)
        result = systemError(errno);
    if (os.close(dirFd) != 0 && result.ok())
        result = systemError(errno);
    return result;
}
