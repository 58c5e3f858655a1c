#include "backups.h"

#include "safe_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <regex>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *dailyLabel = "daily";
constexpr const char *deleteLabel = "before-delete";

/** "location-YYYYMMDD-HHMMSS-<kind>[-N].map": the date (1), the time (2), the kind (3) and N
 *  (4) caught. */
const std::regex &copyName()
{
    static const std::regex name(R"(location-(\d{8})-(\d{6})-(daily|before-delete)(?:-(\d{1,6}))?\.map)");
    return name;
}

/** The order copies were made in: by their time, then by the number a later copy of the same
 *  second got (which a plain sort of the names would put first). */
bool madeBefore(const std::string &a, const std::string &b)
{
    const auto key = [](const std::string &name) {
        std::smatch m;
        std::regex_match(name, m, copyName());
        return std::tuple(m[1].str() + m[2].str(), m[4].matched ? std::stoi(m[4]) : 1, name);
    };
    return key(a) < key(b);
}

std::string stamp(std::time_t now, const char *format)
{
    struct tm local
    {
    };
    char text[32] = "";
    if (::localtime_r(&now, &local))
        std::strftime(text, sizeof text, format, &local);
    return text;
}

/** Local midnight of a day "YYYYMMDD", or -1. */
std::time_t midnightOf(const std::string &day)
{
    struct tm t
    {
    };
    if (std::sscanf(day.c_str(), "%4d%2d%2d", &t.tm_year, &t.tm_mon, &t.tm_mday) != 3)
        return -1;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

/** Whole days from day to the day of now, counted on the calendar (a summer-time change makes
 *  a day 23 or 25 hours long). */
long daysBefore(const std::string &day, std::time_t now)
{
    const std::time_t then = midnightOf(day);
    const std::time_t today = midnightOf(stamp(now, "%Y%m%d"));
    if (then < 0 || today < 0)
        return 0;
    return long(std::difftime(today, then) / 86400.0 + 0.5);
}

FileResult flushFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    FileResult r;
    if (fileOps().fsync(fd) != 0)
        r = systemError(errno);
    ::close(fd);
    return r;
}

/** Makes the folder when it is missing; a file or a link in its place fails. */
FileResult makeFolder(const std::string &folder)
{
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat st
        {
        };
        if (::lstat(folder.c_str(), &st) != 0)
            return systemError(errno);
        return S_ISDIR(st.st_mode) ? FileResult{} : systemError(ENOTDIR);
    }
    return systemError(errno);
}

/** Writes the open file in to a temporary file in folder, flushed, and renames it to name. */
FileResult copyInto(int in, const std::string &folder, const std::string &name)
{
    auto &os = fileOps();
    const std::string path = folder + "/" + name;
    std::string temporary;
    const int out = createTemporary(path, 0666, temporary);
    if (out < 0)
        return systemError(errno);
    FileResult r = copyBytes(in, out);
    if (r.ok() && os.fsync(out) != 0)
        r = systemError(errno);
    if (os.close(out) != 0 && r.ok())
        r = systemError(errno);
    if (r.ok() && os.rename(temporary.c_str(), path.c_str()) != 0)
        r = systemError(errno);
    if (!r.ok()) {
        os.unlink(temporary.c_str());
        return r;
    }
    return flushFolder(folder);
}

} // namespace

Backups::Backups(std::string mapPath, std::uintmax_t space)
    : mapPath_(std::move(mapPath)), space_(space)
{
}

std::string Backups::folder() const
{
    int err = 0;
    std::string target = resolveLinks(mapPath_, err);
    if (target.empty())
        target = mapPath_;
    return folderOf(target) + "/backups";
}

std::vector<std::string> Backups::copies() const
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder().c_str());
    if (!dir)
        return names;
    while (const dirent *e = ::readdir(dir))
        if (std::regex_match(e->d_name, copyName()))
            names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end(), madeBefore);
    return names;
}

FileResult Backups::keep(Kind kind, std::time_t now, const std::string &source)
{
    const std::string today = stamp(now, "%Y%m%d");
    if (kind == Kind::Daily && takenDay_ == today)
        return {};
    const std::string dir = folder();
    if (kind == Kind::Daily) {
        for (const std::string &name : copies()) {
            std::smatch m;
            if (std::regex_match(name, m, copyName()) && m[1] == today && m[3] == dailyLabel) {
                takenDay_ = today;
                return {};
            }
        }
    }

    auto &os = fileOps();
    const int in = os.open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (in < 0)
        return errno == ENOENT ? FileResult{} : systemError(errno);
    struct stat st
    {
    };
    FileResult r;
    if (os.fstat(in, &st) != 0)
        r = systemError(errno);
    else if (!S_ISREG(st.st_mode))
        r = fileError(5); // a FIFO or a device is nothing to keep, and could hang the copy
    if (r.ok())
        r = makeFolder(dir);
    if (r.ok()) {
        const std::string base = "location-" + stamp(now, "%Y%m%d-%H%M%S");
        const std::string label = kind == Kind::Daily ? dailyLabel : deleteLabel;
        const auto nameOf = [&](int n) {
            return base + "-" + label + (n == 1 ? "" : "-" + std::to_string(n)) + ".map";
        };
        // A second name for the file: no byte to write, so a full disk cannot stop it, and
        // nobody writes the file again, as a save puts a new file in location.map's place.
        int n = 1;
        int linked = -1;
        for (; n <= 1000; ++n) {
            linked = os.link(source.c_str(), (dir + "/" + nameOf(n)).c_str());
            if (linked == 0 || errno != EEXIST)
                break;
        }
        if (linked == 0) {
            r = flushFolder(dir);
        } else {
            // No links here (another file system for the backups, or one without links): a
            // copy, under a name no copy has.
            struct stat taken
            {
            };
            while (::lstat((dir + "/" + nameOf(n)).c_str(), &taken) == 0)
                ++n;
            r = copyInto(in, dir, nameOf(n));
        }
    }
    os.close(in);
    if (!r.ok())
        return r;
    if (kind == Kind::Daily)
        takenDay_ = today;
    removeOld(now);
    return {};
}

void Backups::removeOld(std::time_t now) const
{
    const std::string dir = folder();
    // What a copy killed half-way left behind: a temporary file of a copy's name.
    if (DIR *d = ::opendir(dir.c_str())) {
        std::vector<std::string> stale;
        while (const dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            const std::size_t cut = name.find(".saving-");
            if (cut != std::string::npos &&
                std::regex_match(name.substr(0, cut), copyName()) &&
                isTemporaryOf(name, name.substr(0, cut)))
                stale.push_back(name);
        }
        ::closedir(d);
        for (const std::string &name : stale)
            ::unlink((dir + "/" + name).c_str());
    }
    struct Copy
    {
        std::string name;
        bool daily;
        std::uintmax_t size;
    };
    std::vector<Copy> kept; // in the order they were made
    std::vector<std::string> gone;
    int beforeDeletes = 0;
    for (const std::string &name : copies()) {
        std::smatch m;
        std::regex_match(name, m, copyName());
        const bool daily = m[3] == dailyLabel;
        if (daily && daysBefore(m[1], now) >= dailyDays) {
            gone.push_back(name);
            continue;
        }
        struct stat st
        {
        };
        const std::uintmax_t size =
            ::lstat((dir + "/" + name).c_str(), &st) == 0 ? std::uintmax_t(st.st_size) : 0;
        kept.push_back({name, daily, size});
        beforeDeletes += daily ? 0 : 1;
    }
    // Each kind has its own count: deletes never push out the days.
    for (auto it = kept.begin(); beforeDeletes > beforeDeleteKept && it != kept.end();) {
        if (!it->daily) {
            gone.push_back(it->name);
            it = kept.erase(it);
            --beforeDeletes;
        } else {
            ++it;
        }
    }
    // Then the space: oldest first, copies before deletes before daily ones, never the latest
    // of a kind.
    std::uintmax_t space = 0;
    for (const Copy &c : kept)
        space += c.size;
    for (const bool daily : {false, true}) {
        const auto latest = std::find_if(kept.rbegin(), kept.rend(),
                                         [daily](const Copy &c) { return c.daily == daily; });
        const std::string keepName = latest == kept.rend() ? std::string() : latest->name;
        for (auto it = kept.begin(); space > space_ && it != kept.end();) {
            if (it->daily == daily && it->name != keepName) {
                space -= it->size;
                gone.push_back(it->name);
                it = kept.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::string &name : gone)
        ::unlink((dir + "/" + name).c_str());
}

FileResult saveKeepingCopies(LocationFile &file, Backups &backups, const TTabela &records,
                             bool beforeDelete, std::time_t now, FileResult &copyFailure)
{
    // The copies are of the file the save replaces, taken as it leaves location.map's place: a
    // copy taken before the save could fill the disk the save needs.
    return file.zapisz(records, [&](const std::string &replaced) {
        for (const auto &[due, kind] : {std::pair{true, Backups::Kind::Daily},
                                        std::pair{beforeDelete, Backups::Kind::BeforeDelete}})
            if (due)
                if (const FileResult r = backups.keep(kind, now, replaced); !r.ok())
                    copyFailure = r;
    });
}
