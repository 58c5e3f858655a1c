/*
 * Finds where a save really lands and names, recognises and deletes the temporary files beside it.
 * temporaryNameFor and isTemporaryOf build on the same constants, so changing the infix or the
 * letter count also stops the cleanup from recognising files left under the former pattern.
 * removeStaleTemporaries scans the folder of the given path and then, through resolveLinks, the
 * folder a link leads to.
 */
#include "safe_replace.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view temporaryInfix = ".saving-";
constexpr std::size_t randomLetters = 6;
constexpr std::string_view oldFixedSuffix = ".tmp";

bool isNameLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int removeStaleIn(const std::string &folder, const std::string &base)
{
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return 0;
    // On success dir owns dfd, and closedir closes both; only when fdopendir fails must dfd be
    // closed by hand.
    DIR *dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return 0;
    }
    int removed = 0;
    while (const dirent *e = ::readdir(dir)) {
        if (!isTemporaryOf(e->d_name, base))
            continue;
        struct stat st
        {
        };
        // Without AT_SYMLINK_NOFOLLOW a link would be judged by its target and could pass the
        // regular-file test below.
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string resolveLinks(const std::string &path, int &err)
{
    std::string current = path;
    // Forty links still resolve: the pass with hops at 40 examines what the fortieth points to,
    // and only another link there ends in ELOOP.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st
        {
        };
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return current; // the end of the chain does not exist yet: a save creates it
            err = errno;
            return {};
        }
        if (!S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0) {
            err = errno;
            return {};
        }
        // readlink cuts a long target silently and adds no terminator, so a full buffer may hold
        // only part of the path.
        if (static_cast<std::size_t>(n) >= sizeof target) {
            err = ENAMETOOLONG;
            return {};
        }
        const std::string next(target, static_cast<std::size_t>(n));
        if (next.empty()) {
            err = ENOENT;
            return {};
        }
        // A link /a/x to ../b/y becomes /a/../b/y; the dots are left for the system to resolve.
        current = next.front() == '/' ? next : folderOf(current) + "/" + next;
    }
    err = ELOOP;
    return {};
}

std::string temporaryNameFor(const std::string &target)
{
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[randomLetters];
    // getrandom rather than a seeded generator: a forked child would repeat its parent's names.
    std::size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted; whatever is still lacking
    // after another error comes from random_device.
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            break;
    }
    if (got < sizeof bytes) {
        std::random_device device;
        for (std::size_t i = got; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(device());
    }
    std::string name = target;
    name += temporaryInfix;
    // The minus one leaves out the terminating NUL, giving 62 characters: byte 200 picks index 14,
    // 'o'.
    for (unsigned char b : bytes)
        name += letters[b % (sizeof letters - 1)];
    return name;
}

bool isTemporaryOf(std::string_view fileName, std::string_view baseName)
{
    // A name equal to baseName is refused here, so the data file itself never counts as a
    // temporary.
    if (fileName.size() <= baseName.size() || fileName.substr(0, baseName.size()) != baseName)
        return false;
    const std::string_view rest = fileName.substr(baseName.size());
    if (rest == oldFixedSuffix)
        return true;
    // The rest must be exactly 14 characters, 8 of infix and 6 letters; a longer name that merely
    // starts alike is kept.
    if (rest.size() != temporaryInfix.size() + randomLetters ||
        rest.substr(0, temporaryInfix.size()) != temporaryInfix)
        return false;
    for (char c : rest.substr(temporaryInfix.size()))
        if (!isNameLetter(c))
            return false;
    return true;
}

int removeStaleTemporaries(const std::string &dataFile)
{
    const std::string folder = folderOf(dataFile);
    int removed = removeStaleIn(folder, baseNameOf(dataFile));
    int err = 0;
    const std::string target = resolveLinks(dataFile, err);
    if (!target.empty() && target != dataFile) {
        // A linked file is saved in its target's folder, so that is where a leftover would be.
        struct stat a
        {
        }, b{};
        const std::string targetFolder = folderOf(target);
        // Folders are compared by device and inode because one folder can be spelled in several
        // ways. The second scan is skipped only when folder and base name both match; a failed
        // stat leads to scanning.
        if (::stat(folder.c_str(), &a) != 0 || ::stat(targetFolder.c_str(), &b) != 0 ||
            a.st_dev != b.st_dev || a.st_ino != b.st_ino ||
            baseNameOf(target) != baseNameOf(dataFile))
            removed += removeStaleIn(targetFolder, baseNameOf(target));
    }
    return removed;
}
