// Any bytes as location.map: loading must not crash, and what a load gives back must survive a
// save and a second load unchanged. The oracle: the saved file is the input cut to whole
// records with each numer set to its position, and reloading it gives the same records.
#include "location_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string folder;

std::string readAll(const std::string &path)
{
    std::string r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return r;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        r.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return r;
}

void writeAll(const std::string &path, const std::uint8_t *data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size))
        std::abort();
    ::close(fd);
}

int namesInFolder()
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        std::abort();
    int n = 0;
    while (const dirent *e = ::readdir(dir))
        n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
    ::closedir(dir);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Memory-backed where there is such a folder: on a disk file system, replacing a file by a
    // rename starts its write-back, and the runs would wait for the disk.
    char inMemory[] = "/dev/shm/halvenna-fuzz-XXXXXX";
    char onDisk[] = "/tmp/halvenna-fuzz-XXXXXX";
    char *pattern = ::mkdtemp(inMemory) ? inMemory : onDisk;
    if (pattern == onDisk && !::mkdtemp(onDisk))
        std::abort();
    folder = pattern;
    std::atexit([] {
        ::unlink((folder + "/location.map").c_str());
        ::rmdir(folder.c_str());
    });
    // Durability is not what is tested here, and syncing every run would take most of the time.
    fileOps().fsync = [](int) { return 0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = folder + "/location.map";
    writeAll(path, data, size);

    LocationFile file(path);
    TTabela loaded;
    if (!file.wczytaj(loaded).ok())
        std::abort(); // a regular file that can be read always loads

    const std::size_t records = size / sizeof(TLokacja);
    if (loaded.size() != records)
        std::abort();
    std::string expected(reinterpret_cast<const char *>(data), records * sizeof(TLokacja));
    for (std::size_t i = 0; i < records; ++i) {
        const auto numer = static_cast<std::int32_t>(i);
        std::memcpy(expected.data() + i * sizeof(TLokacja) + offsetof(TLokacja, numer), &numer,
                    sizeof numer);
    }
    if (records > 0 && std::memcmp(loaded.data(), expected.data(), expected.size()) != 0)
        std::abort();

    if (!file.zapisz(loaded).ok())
        std::abort();
    if (readAll(path) != expected)
        std::abort();

    TTabela again;
    if (!LocationFile(path).wczytaj(again).ok() || again.size() != loaded.size() ||
        (records > 0 && std::memcmp(again.data(), loaded.data(), expected.size()) != 0))
        std::abort();

    // A file with stray bytes after its last record is kept whole beside it before the save
    // drops them; nothing else may stay behind: no temporary file of the save.
    const bool damaged = size % sizeof(TLokacja) != 0;
    if (damaged != !file.damagedCopy().empty())
        std::abort();
    if (damaged) {
        if (readAll(file.damagedCopy()) != std::string(reinterpret_cast<const char *>(data), size))
            std::abort();
        ::unlink(file.damagedCopy().c_str());
    }
    if (namesInFolder() != 1)
        std::abort();
    return 0;
}
