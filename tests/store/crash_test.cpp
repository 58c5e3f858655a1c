// Saves that are killed half-way and saves that run at the same moment: location.map must load
// whole every time, with either the old list or the new one.
#include "folder_lock.h"
#include "folder_test.h"
#include "location_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/** n records whose bytes all depend on seed, so that two lists never share a record. */
TTabela list(int n, int seed)
{
    TTabela t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto *b = reinterpret_cast<unsigned char *>(&t[static_cast<std::size_t>(i)]);
        for (std::size_t k = 0; k < sizeof(TLokacja); ++k)
            b[k] = static_cast<unsigned char>(
                (k * 13 + static_cast<std::size_t>(i) * 5 + static_cast<std::size_t>(seed) * 101) &
                0xFF);
        t[static_cast<std::size_t>(i)].numer = i;
    }
    return t;
}

std::string image(const TTabela &t)
{
    return {reinterpret_cast<const char *>(t.data()), t.size() * sizeof(TLokacja)};
}

std::string bytesOf(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

/** A child process that saves the given lists into path, one after the other, for ever. */
pid_t startSaver(const fs::path &path, const std::vector<const TTabela *> &lists)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // A fresh writer for every save, as programs that know nothing of each other: one that
        // read or wrote the file stops at another's version instead of replacing it.
        for (std::size_t k = 0;; ++k)
            if (!LocationFile(path).zapisz(*lists[k % lists.size()]).ok())
                _exit(3);
    }
    return pid;
}

void killAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

class CrashTest : public FolderTest
{
protected:
    /** Names in the folder other than location.map. */
    std::vector<std::string> otherFiles() const
    {
        std::vector<std::string> r;
        for (const auto &e : fs::directory_iterator(folder))
            if (e.path().filename() != "location.map")
                r.push_back(e.path().filename());
        return r;
    }
};

TEST_F(CrashTest, KilledSavesLeaveTheOldOrTheNewListWhole)
{
    // Large enough that a save takes a few milliseconds, so kills land in every phase of it.
    const TTabela oldList = list(3000, 1);
    const TTabela newList = list(2500, 2);
    const std::string oldImage = image(oldList), newImage = image(newList);
    ASSERT_TRUE(LocationFile(path).zapisz(oldList).ok());

    // How long a child takes to start and make one save, on this machine under its present
    // load; the kills then spread over the child's first two saves.
    const auto start = std::chrono::steady_clock::now();
    const pid_t once = ::fork();
    if (once == 0)
        _exit(LocationFile(path).zapisz(oldList).ok() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(once, &status, 0), once);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    std::mt19937 random(20261215);
    std::uniform_int_distribution<long> delay(0, 2 * saveTime.count() + 1000);
    constexpr int rounds = 40;
    int sawNew = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = startSaver(path, {&newList, &oldList});
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(delay(random)));
        killAndReap(pid);

        TTabela loaded;
        LocationFile file(path);
        ASSERT_TRUE(file.wczytaj(loaded).ok());
        const std::string got = image(loaded);
        ASSERT_TRUE(got == oldImage || got == newImage)
            << "a short or mixed file of " << loaded.size() << " records";
        sawNew += got == newImage;
    }
    // The kills must not all have landed before the first rename.
    EXPECT_GT(sawNew, 0);
    const std::size_t leftovers = otherFiles().size();
    std::cout << "[          ] " << rounds << " kill rounds over " << 2 * saveTime.count() / 1000
              << " ms, the new list in " << sawNew << ", temporary files left: " << leftovers
              << "\n";

    // The next start takes the folder and clears away what the killed saves left.
    EXPECT_EQ(FolderLock::take(path).state(), FolderLock::State::Held);
    EXPECT_TRUE(otherFiles().empty());
}

TEST_F(CrashTest, TwoSaversNeverMixTheirFiles)
{
    const TTabela a = list(3000, 3);
    const TTabela b = list(2000, 4);
    const std::string imageA = image(a), imageB = image(b);
    ASSERT_TRUE(LocationFile(path).zapisz(a).ok());

    const pid_t first = startSaver(path, {&a});
    const pid_t second = startSaver(path, {&b});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    int loads = 0, bad = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        const std::string got = bytesOf(path);
        ++loads;
        bad += !(got == imageA || got == imageB);
    }
    // A saver that stopped on an error would make the loads above prove nothing.
    int status = 0;
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0);
    EXPECT_EQ(::waitpid(second, &status, WNOHANG), 0);
    killAndReap(first);
    killAndReap(second);

    EXPECT_EQ(bad, 0) << "of " << loads << " loads";
    const std::string last = bytesOf(path);
    EXPECT_TRUE(last == imageA || last == imageB);
}

} // namespace
