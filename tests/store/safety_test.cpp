// The data file against a careless or hostile neighbourhood: a second window, planted and
// leftover temporary files, permissions and owners, links, things that are not files, and files
// larger than memory.
#include "folder_lock.h"
#include "folder_test.h"
#include "location_file.h"
#include "safe_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The same number serves as user id and as group id, so it goes to chown and setgid as well as to
// setuid.
constexpr uid_t nobody = 65534;

std::string bytesOf(const fs::path &p)
{
    // A file that cannot be opened reads as an empty string, so an absent file and an empty one
    // look alike here.
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void writeBytes(const fs::path &p, const std::string &b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
}

TTabela records(int n, int seed)
{
    TTabela t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Filling every byte, padding included, makes a save that drops or shifts a byte show in
        // the comparison. With seed 1 the loop writes 3 * 7 + 1 = 22 to byte 3 of record 0 and 23
        // to byte 3 of record 1.
        auto *b = reinterpret_cast<unsigned char *>(&t[static_cast<std::size_t>(i)]);
        for (std::size_t k = 0; k < sizeof(TLokacja); ++k)
            b[k] = static_cast<unsigned char>((k * 7 + static_cast<std::size_t>(i + seed)) & 0xFF);
        // Set after the byte loop, which would overwrite it, so that each record carries its own
        // index.
        t[static_cast<std::size_t>(i)].numer = i;
    }
    return t;
}

// The raw memory of the table, with nothing before or between the records. Tests compare it with
// the bytes of a saved file, and write it out to make a file that is already there.
std::string image(const TTabela &t)
{
    return {reinterpret_cast<const char *>(t.data()), t.size() * sizeof(TLokacja)};
}

mode_t modeOf(const fs::path &p)
{
    struct stat st
    {
    };
    // lstat lets a link answer for itself and not for its target. The result still holds the file
    // type bits, which is why callers mask it with 07777.
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode;
}

/** Runs fn in a child process, as the user nobody when this process is root (CI runs as root,
 *  and root passes every permission check), as ourselves otherwise. Returns fn's result, or
 *  200 + the signal that ended the child. */
int unprivileged(const std::function<int()> &fn)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups or its gid. Exit code 199 marks a failure of this step.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            _exit(199);
        // The child is a copy of the whole test program. _exit keeps it from running the exit
        // handlers, flushing copied output buffers or going on with the remaining tests.
        _exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit status keeps only eight bits, so fn's result has to be small: 5 comes back as 5, but
    // 256 would come back as 0. A child ended by SIGKILL, signal 9, gives 209.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

class SafetyTest : public FolderTest
{
protected:
    /** Names in a folder, sorted. */
    static std::vector<std::string> names(const fs::path &in)
    {
        std::vector<std::string> r;
        for (const auto &e : fs::directory_iterator(in))
            r.push_back(e.path().filename());
        // directory_iterator promises no order. Sorted, the whole listing can be compared with a
        // fixed one, and a forgotten temporary file shows up as an extra name.
        std::sort(r.begin(), r.end());
        return r;
    }

    /** Lets the user nobody work in the folder, as its owner would. */
    void openToNobody(const fs::path &p)
    {
        // Replacing a file takes write permission on its folder, because the temporary file is
        // created there. Other files in the folder keep their owner; just p is handed over.
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        // Only root may give a file away. Without root, unprivileged() stays the current user, so
        // no change of owner is needed.
        if (::geteuid() == 0 && fs::exists(p))
            ASSERT_EQ(::chown(p.c_str(), nobody, nobody), 0);
    }
};

// --- one window per map
// ---------------------------------------------------------------------------

TEST_F(SafetyTest, SecondLockOnAHeldFolderIsBusyAndSaysWhere)
{
    // Kept in an optional so that reset() can end the lock in the middle of the test.
    std::optional<FolderLock> first(FolderLock::take(path));
    ASSERT_EQ(first->state(), FolderLock::State::Held);

    // Another open of the folder, as a second program makes it, even within one process.
    const FolderLock second = FolderLock::take(path);
    EXPECT_EQ(second.state(), FolderLock::State::Busy);
    EXPECT_EQ(second.folder(), fs::canonical(folder).string());

    first.reset();
    EXPECT_EQ(FolderLock::take(path).state(), FolderLock::State::Held);
}

// Two folders whose location.map links to one file are one map: saves replace the file in its
// own folder, so that folder is locked too, from whichever side a window opens it.
TEST_F(SafetyTest, FoldersLinkingToOneFileAreOneMap)
{
    const fs::path target = folder / "shared";
    const fs::path a = folder / "a", b = folder / "b";
    for (const fs::path &d : {target, a, b})
        fs::create_directory(d);
    writeBytes(target / "location.map", image(records(2, 1)));
    fs::create_symlink(target / "location.map", a / "location.map");
    // A relative link is read from the folder it lies in: from b, this one leads to
    // shared/location.map under folder.
    fs::create_symlink("../shared/location.map", b / "location.map");

    struct Case
    {
        const char *name;
        fs::path first, second;
    };
    // In each case both windows need the folder shared. With "two links" the first window holds a
    // and shared, so the second finds b free but shared taken.
    for (const Case &c : {Case{"two links", a, b}, Case{"link, then the target's folder", a, target},
                          Case{"the target's folder, then a link", target, b}}) {
        SCOPED_TRACE(c.name);
        std::optional<FolderLock> first(FolderLock::take(c.first / "location.map"));
        ASSERT_EQ(first->state(), FolderLock::State::Held);
        const FolderLock second = FolderLock::take(c.second / "location.map");
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
        // The message names the file that is open already, in the folder held.
        EXPECT_EQ(fs::path(second.mapFile()).parent_path(), fs::path(second.folder()));
        // canonical follows the links on both sides, so the reported name may lie in a or in
        // shared as long as it ends at the one file.
        EXPECT_EQ(fs::canonical(second.mapFile()), fs::canonical(target / "location.map"));
        first.reset();
        EXPECT_EQ(FolderLock::take(c.second / "location.map").state(), FolderLock::State::Held);
    }
    // A link within its own folder takes that one folder once.
    fs::create_symlink("location.map", target / "again.map");
    // Locking the link's folder and then the target's without comparing them would open this
    // folder twice, and the second open would find it held by the first and report Busy.
    EXPECT_EQ(FolderLock::take(target / "again.map").state(), FolderLock::State::Held);
}

// SIGKILL lets no destructor run in the child, so the lock has to end with the process itself and
// cannot depend on FolderLock's own clean-up.
TEST_F(SafetyTest, AKilledWindowLeavesTheFolderFree)
{
    // The child writes one byte once it has tried the lock, and the parent's read waits for that
    // byte. Without it the parent could look before the lock is taken.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Has to live across pause(): if it were destroyed sooner, the parent would find the
        // folder free.
        const FolderLock lock = FolderLock::take(path);
        const char c = lock.state() == FolderLock::State::Held ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1)
            _exit(1);
        ::pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(FolderLock::take(path).state(), FolderLock::State::Busy);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The waitpid before this is needed: kill only sends the signal, and until the child has ended
    // the folder may still be locked.
    EXPECT_EQ(FolderLock::take(path).state(), FolderLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(SafetyTest, OnlyStaleTemporariesOfOursGoWhenTheLockIsTaken)
{
    writeBytes(folder / "victim", "keep");
    const std::vector<std::string> ours = {"location.map.saving-Ab3dE9", "location.map.tmp"};
    // Each name misses the pattern in one way: five characters after the dash, seven, a dot among
    // the six, another map's name, and the map file itself.
    const std::vector<std::string> notOurs = {
        "location.map.saving-Ab3dE",
        "location.map.saving-Ab3dE9x",
        "location.map.saving-Ab3d.9",
        "other.map.saving-Ab3dE9",
        "location.map",
    };
    for (const auto &n : ours)
        writeBytes(folder / n, "left over");
    for (const auto &n : notOurs)
        writeBytes(folder / n, "someone's");
    // A link with one of our names is not ours to follow, nor to remove.
    fs::create_directory(folder / "sub");
    // Read from sub, the link leads to victim in the folder above, so a clean-up or a write that
    // went through it would show as a change to "keep".
    fs::create_symlink("../victim", folder / "sub" / "location.map.tmp");
    writeBytes(folder / "sub" / "location.map", "");

    EXPECT_EQ(FolderLock::take(path).state(), FolderLock::State::Held);
    // The clean-up covers the folder being locked, so sub needs a take of its own before its link
    // is put to the test.
    EXPECT_EQ(FolderLock::take(folder / "sub" / "location.map").state(), FolderLock::State::Held);

    for (const auto &n : ours)
        EXPECT_FALSE(fs::exists(folder / n)) << n;
    for (const auto &n : notOurs)
        EXPECT_EQ(bytesOf(folder / n), "someone's") << n;
    EXPECT_TRUE(fs::is_symlink(folder / "sub" / "location.map.tmp"));
    EXPECT_EQ(bytesOf(folder / "victim"), "keep");

    if (::geteuid() == 0) { // another user's leftover stays
        writeBytes(folder / "location.map.saving-zzzzzz", "theirs");
        ASSERT_EQ(::chown((folder / "location.map.saving-zzzzzz").c_str(), nobody, nobody), 0);
        // The name fits the pattern and our own leftovers are gone by now, so the owner is the one
        // thing that can save this file.
        EXPECT_EQ(removeStaleTemporaries(path), 0);
        EXPECT_TRUE(fs::exists(folder / "location.map.saving-zzzzzz"));
    }
}

// --- temporary files ----------------------------------------------------------------------------

TEST_F(SafetyTest, APlantedTemporaryLinkIsNeverFollowed)
{
    writeBytes(folder / "victim", "keep");
    // A save that opened this fixed name for writing would go through the link and overwrite
    // victim.
    fs::create_symlink("victim", folder / "location.map.tmp");
    const TTabela list = records(3, 1);
    ASSERT_TRUE(LocationFile(path).zapisz(list).ok());
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw bytes of the records, as
    // EXPECT_EQ would.
    EXPECT_TRUE(bytesOf(path) == image(list));
    EXPECT_EQ(bytesOf(folder / "victim"), "keep");
    // The planted link is still listed, so the save neither used it up nor removed it, and it left
    // no temporary file of its own.
    EXPECT_EQ(names(folder),
              (std::vector<std::string>{"location.map", "location.map.tmp", "victim"}));
}

TEST_F(SafetyTest, AnotherUsersLeftoverTemporaryDoesNotStopSaving)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to leave a file of another user";
    writeBytes(path, image(records(2, 1)));
    // Written by root and not handed over by the call below, which changes the owner of path
    // alone.
    writeBytes(folder / "location.map.tmp", "root's");
    openToNobody(path);
    const TTabela list = records(4, 2);
    // The save's code travels back as the child's exit status. 0 means saved; 199 or anything
    // above 200 would mean that the child itself failed.
    EXPECT_EQ(unprivileged([&] { return LocationFile(path).zapisz(list).code; }), 0);
    EXPECT_TRUE(bytesOf(path) == image(list));
}

TEST_F(SafetyTest, TakenTemporaryNameTriesAnother)
{
    int collisions = 0;
    // The first three creating opens fail as if the name were taken, so the save has to get
    // through on its fourth name. Opens without O_CREAT go straight to the system and are not
    // counted.
    fileOps().open = [&collisions](const char *p, int flags, mode_t m) {
        if ((flags & O_CREAT) && collisions < 3) {
            ++collisions;
            errno = EEXIST;
            return -1;
        }
        return ::open(p, flags, m);
    };
    const TTabela list = records(2, 3);
    ASSERT_TRUE(LocationFile(path).zapisz(list).ok());
    EXPECT_EQ(collisions, 3);
    EXPECT_TRUE(bytesOf(path) == image(list));
}

TEST(TemporaryNames, AreFreshAndRecognised)
{
    const std::string a = temporaryNameFor("dir/location.map");
    const std::string b = temporaryNameFor("dir/location.map");
    EXPECT_NE(a, b);
    // rfind with position 0 is a test for a prefix. The folder part is kept, so the temporary file
    // lies beside the file it will replace.
    EXPECT_EQ(a.rfind("dir/location.map.saving-", 0), 0u);
    EXPECT_TRUE(isTemporaryOf(baseNameOf(a), "location.map"));
    // After "location.ma" comes "p.saving-", so sharing the first letters with a map's name is not
    // enough.
    EXPECT_FALSE(isTemporaryOf(baseNameOf(a), "location.ma"));
}

// --- permissions and owners
// -----------------------------------------------------------------------

class KeptModeTest : public SafetyTest, public ::testing::WithParamInterface<mode_t>
{
};

TEST_P(KeptModeTest, SaveKeepsTheMode)
{
    writeBytes(path, image(records(1, 1)));
    // Set by chmod because the umask would cut bits such as those of 0666 from the mode of a newly
    // created file.
    ASSERT_EQ(::chmod(path.c_str(), GetParam()), 0);
    const TTabela list = records(3, 4);
    ASSERT_TRUE(LocationFile(path).zapisz(list).ok());
    EXPECT_TRUE(bytesOf(path) == image(list));
    EXPECT_EQ(modeOf(path) & 07777, GetParam());
}

// None of these is 0644, the mode a new file gets under the common umask 022, so a save that
// forgot to carry the mode over would fail there in each case.
INSTANTIATE_TEST_SUITE_P(Modes, KeptModeTest, ::testing::Values(0600, 0640, 0666, 0604),
                         [](const auto &info) {
                             // Spells the mode in octal: 0640 is 416, and 416 / 64 = 6, 416 / 8 %
                             // 8 = 4, 416 % 8 = 0 give "mode0640".
                             return "mode0" + std::to_string(info.param / 64) +
                                    std::to_string(info.param / 8 % 8) +
                                    std::to_string(info.param % 8);
                         });

TEST_F(SafetyTest, ANewFileGetsTheUsualMode)
{
    // umask can be read only by setting it, so the next line puts the old value back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(LocationFile(path).zapisz(records(1, 1)).ok());
    // With a mask of 022 this is 0644.
    EXPECT_EQ(modeOf(path) & 07777, 0666 & ~mask);
}

TEST_F(SafetyTest, AReadOnlyFileIsNotReplaced)
{
    const TTabela old = records(2, 1);
    writeBytes(path, image(old));
    openToNobody(path);
    // The folder stays writable, so the system alone would let the file be replaced. The refusal
    // has to come from the save looking at the permissions of the file itself.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const TTabela list = records(5, 2);
    EXPECT_EQ(unprivileged([&] { return LocationFile(path).zapisz(list).code; }), 5);
    EXPECT_TRUE(bytesOf(path) == image(old));
    EXPECT_EQ(names(folder), std::vector<std::string>{"location.map"});
}

TEST_F(SafetyTest, SaveKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    writeBytes(path, image(records(1, 1)));
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // This save runs as root, and a file that root creates belongs to root, so owner and group
    // have to be put back on the replacement.
    ASSERT_TRUE(LocationFile(path).zapisz(records(2, 5)).ok());
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nobody);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // nobody can still write it, as before the save.
    openToNobody(path);
    EXPECT_EQ(unprivileged([&] { return LocationFile(path).zapisz(records(1, 6)).code; }), 0);
}

// --- links
// -------------------------------------------------------------------------------------------

struct LinkCase
{
    const char *name;
    // Made in this order, with link names relative to the test folder. A destination that starts
    // with ABS/ becomes a full path; others are stored as written and read from the link's own
    // folder.
    std::vector<std::pair<std::string, std::string>> links; // link name -> what it points to
    std::string target;                                     // the file that must hold the list
    // When false, the save has to create the target at the far end of the link.
    bool targetExists;
};

class LinkTest : public SafetyTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkTest, TheLinkStaysAndItsTargetIsReplaced)
{
    const LinkCase &c = GetParam();
    fs::create_directories(folder / "real" / "deeper");
    for (const auto &[link, to] : c.links) {
        // "ABS/real/data.map" loses its first four characters and gets the test folder in front.
        std::string dest = to;
        if (dest.rfind("ABS/", 0) == 0)
            dest = (folder / dest.substr(4)).string();
        fs::create_symlink(dest, folder / link);
    }
    if (c.targetExists) {
        writeBytes(folder / c.target, image(records(1, 1)));
        ASSERT_EQ(::chmod((folder / c.target).c_str(), 0600), 0);
    }

    const TTabela list = records(3, 7);
    ASSERT_TRUE(LocationFile(path).zapisz(list).ok());
    // Renaming onto a link puts a plain file in its place. The loop below checks the whole chain,
    // because a save that followed just one step would spare location.map but destroy real/hop.
    EXPECT_TRUE(fs::is_symlink(path));
    for (const auto &[link, to] : c.links)
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_TRUE(bytesOf(folder / c.target) == image(list));
    if (c.targetExists)
        EXPECT_EQ(modeOf(folder / c.target) & 07777, 0600u);

    // The list comes back through the link, and no temporary file stays anywhere.
    TTabela loaded;
    ASSERT_TRUE(LocationFile(path).wczytaj(loaded).ok());
    EXPECT_TRUE(image(loaded) == image(list));
    for (const auto &e : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".saving-"), std::string::npos) << e.path();
}

// In "chain", location.map leads to real/hop, whose "deeper/data.map" is read from real, so the
// list must land in real/deeper/data.map. In "dangling" the folder real exists but new.map does
// not.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(
        LinkCase{"relative", {{"location.map", "real/data.map"}}, "real/data.map", true},
        LinkCase{"absolute", {{"location.map", "ABS/real/data.map"}}, "real/data.map", true},
        LinkCase{"chain",
                 {{"real/hop", "deeper/data.map"}, {"location.map", "real/hop"}},
                 "real/deeper/data.map",
                 true},
        LinkCase{"dangling", {{"location.map", "real/new.map"}}, "real/new.map", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SafetyTest, ALinkLoopIsAFailureThatWritesNothing)
{
    // The link names itself, so following it never reaches a file and the system reports ELOOP.
    fs::create_symlink("location.map", path);
    const FileResult w = LocationFile(path).zapisz(records(1, 1));
    // The message carries the number of the error: ELOOP is 40 on Linux, which gives "I/O error
    // 40."
    EXPECT_EQ(w.message, "I/O error " + std::to_string(ELOOP) + ".");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(names(folder), std::vector<std::string>{"location.map"});
}

// --- loading what is not a plain file ---------------------------------------------------------

struct OddFile
{
    const char *name;
    void (*make)(const fs::path &);
    // The type as seen through links: the device case is a link to /dev/zero and expects a
    // character device.
    mode_t type;
};

class OddFileTest : public SafetyTest, public ::testing::WithParamInterface<OddFile>
{
};

TEST_P(OddFileTest, LoadFailsWithoutWaitingAndNothingIsWritten)
{
    GetParam().make(path);
    // Opening a FIFO with no writer waits for ever; a test that hangs is ended as a failure.
    ::alarm(20);
    TTabela loaded;
    // One object does both the load and the later save, since the save has to know that the load
    // was refused.
    LocationFile file(path);
    const FileResult w = file.wczytaj(loaded);
    ::alarm(0);
    EXPECT_EQ(w.message, "File access denied.");
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(file.writesFile());
    // The run goes on; the save writes nothing and says so.
    EXPECT_EQ(file.zapisz(records(2, 1)).code, notWrittenThisRun);
    struct stat st
    {
    };
    // stat follows the link of the device case; lstat would report a link there and the comparison
    // would fail.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, GetParam().type);
    EXPECT_EQ(names(folder), std::vector<std::string>{"location.map"});
}

// /dev/zero has no end, so a load that read until the end of the file would not finish.
INSTANTIATE_TEST_SUITE_P(
    Types, OddFileTest,
    ::testing::Values(
        OddFile{"fifo", [](const fs::path &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                S_IFIFO},
        OddFile{"folder", [](const fs::path &p) { fs::create_directory(p); }, S_IFDIR},
        OddFile{"device", [](const fs::path &p) { fs::create_symlink("/dev/zero", p); }, S_IFCHR}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SafetyTest, AFileLargerThanMemoryIsRefusedWithAMessage)
{
    // Widened before multiplying. With 1048576 pages of 4096 bytes, memory is 4294967296 and the
    // file below claims 8589934692 bytes.
    const std::uintmax_t memory = static_cast<std::uintmax_t>(::sysconf(_SC_PHYS_PAGES)) *
                                  static_cast<std::uintmax_t>(::sysconf(_SC_PAGE_SIZE));
    // A sparse file: it takes no room on the disk, but claims twice the machine's memory.
    writeBytes(path, image(records(2, 1)));
    fs::resize_file(path, 2 * memory + 100);
    const auto size = fs::file_size(path);

    TTabela loaded;
    LocationFile file(path);
    const FileResult w = file.wczytaj(loaded);
    EXPECT_EQ(w.message, "Out of memory.");
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(file.writesFile());
    // loaded is empty, so a save that went ahead would throw away the contents of the large file.
    // The size check after this shows that it was left alone.
    EXPECT_EQ(file.zapisz(loaded).code, notWrittenThisRun);
    EXPECT_EQ(fs::file_size(path), size);
}

} // namespace
