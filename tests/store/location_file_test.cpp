#include "folder_test.h"
#include "location_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string bytes(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void writeBytes(const fs::path &p, const std::string &b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
}

/** Records whose every byte, filler and text tails included, is some pattern of i. */
TTabela patterned(int n)
{
    TTabela t;
    for (int i = 0; i < n; ++i) {
        TLokacja l;
        auto *b = reinterpret_cast<unsigned char *>(&l);
        for (std::size_t k = 0; k < sizeof l; ++k)
            b[k] =
                static_cast<unsigned char>((k * 31 + static_cast<std::size_t>(i) * 7 + 3) & 0xFF);
        l.numer = i;
        t.push_back(l);
    }
    return t;
}

std::string picture(const TTabela &t)
{
    return {reinterpret_cast<const char *>(t.data()), t.size() * sizeof(TLokacja)};
}

/** The one name in a folder, or a list of them all when there are more. */
std::string onlyName(const fs::path &folder)
{
    std::string names;
    for (const auto &e : fs::directory_iterator(folder))
        names += (names.empty() ? "" : " ") + e.path().filename().string();
    return names;
}

class LocationFileTest : public FolderTest
{
};

TEST_F(LocationFileTest, RoundTripKeepsEveryByte)
{
    const TTabela written = patterned(5);
    ASSERT_TRUE(LocationFile(path).zapisz(written).ok());
    EXPECT_EQ(bytes(path), picture(written));

    TTabela loaded;
    ASSERT_TRUE(LocationFile(path).wczytaj(loaded).ok());
    EXPECT_EQ(picture(loaded), picture(written));
    EXPECT_EQ(onlyName(folder), "location.map"); // no temporary file stays behind
}

TEST_F(LocationFileTest, TrailingPieceIsNotReadAndGoesAtNextSave)
{
    const TTabela three = patterned(3);
    writeBytes(path, picture(three) + std::string(100, 'x'));
    TTabela l;
    LocationFile plik(path);
    ASSERT_TRUE(plik.wczytaj(l).ok());
    ASSERT_EQ(l.size(), 3u);
    ASSERT_TRUE(plik.zapisz(l).ok());
    EXPECT_EQ(fs::file_size(path), 3 * sizeof(TLokacja));
}

TEST_F(LocationFileTest, MissingAndEmptyFilesGiveNoRecords)
{
    TTabela l;
    EXPECT_TRUE(LocationFile(path).wczytaj(l).ok());
    EXPECT_TRUE(l.empty());
    EXPECT_FALSE(fs::exists(path));

    writeBytes(path, "");
    LocationFile plik(path);
    EXPECT_TRUE(plik.wczytaj(l).ok());
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(plik.writesFile());

    ASSERT_TRUE(LocationFile(path).zapisz(patterned(2)).ok());
    ASSERT_TRUE(LocationFile(path).zapisz({}).ok());
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(LocationFileTest, TextsAreCutAt255AndTailsKept)
{
    TLokacja l = blankLocation();
    l.nazwa[0].set(std::string(255, 'a'));
    EXPECT_EQ(l.nazwa[0].view(), std::string(255, 'a'));
    l.notatka.set(std::string(255, 'z') + "!");
    EXPECT_EQ(l.notatka.view(), std::string(255, 'z'));

    // A shorter text leaves the rest of the old one behind, and a save keeps it.
    l.nazwa[0].set("abc");
    EXPECT_EQ(l.nazwa[0].view(), "abc");
    EXPECT_EQ(l.nazwa[0].text[3], 'a');
    ASSERT_TRUE(LocationFile(path).zapisz({l}).ok());
    TTabela loaded;
    ASSERT_TRUE(LocationFile(path).wczytaj(loaded).ok());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(std::string(loaded[0].nazwa[0].text, 255), "abc" + std::string(252, 'a'));
}

TEST_F(LocationFileTest, OddValuesSurviveAndNumersFollowPositions)
{
    TTabela t = patterned(3);
    t[0].rodzaj = 32;
    t[1].odwiedzona = 7;
    t[0].numer = 5;
    t[1].numer = 5;
    t[2].numer = -99;
    writeBytes(path, picture(t));

    TTabela l;
    ASSERT_TRUE(LocationFile(path).wczytaj(l).ok());
    ASSERT_EQ(l.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[static_cast<std::size_t>(i)].numer, i);
    ASSERT_TRUE(LocationFile(path).zapisz(l).ok());
    TTabela again;
    ASSERT_TRUE(LocationFile(path).wczytaj(again).ok());
    EXPECT_EQ(again[0].rodzaj, 32);
    EXPECT_EQ(again[1].odwiedzona, 7);
}

TEST(FileError, MessagesOfEveryCode)
{
    const std::pair<int, const char *> cases[] = {
        {2, "File not found."},     {3, "Invalid filename."},          {4, "Too many open files."},
        {5, "File access denied."}, {100, "Read beyond end of file."}, {101, "Disk full."},
        {21, "I/O error 21."},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(fileError(code).message, text) << code;
    EXPECT_EQ(systemError(EROFS).code, 5);
    EXPECT_EQ(systemError(EDQUOT).code, 101);
    EXPECT_EQ(systemError(ENFILE).code, 4);
    EXPECT_EQ(systemError(ENOTDIR).code, 3);
    EXPECT_EQ(systemError(EIO).message, "I/O error 5.");
}

/** One injected failure of a save: which call fails, how, and what the user must be told. */
struct SaveFailure
{
    const char *name;
    void (*inject)(FileOps &);
    const char *message;
};

void failOpen(FileOps &o, int err)
{
    o.open = [err](const char *, int, mode_t) {
        errno = err;
        return -1;
    };
}

const SaveFailure saveFailures[] = {
    {"open ENOENT", [](FileOps &o) { failOpen(o, ENOENT); }, "File not found."},
    {"open ENAMETOOLONG", [](FileOps &o) { failOpen(o, ENAMETOOLONG); }, "Invalid filename."},
    {"open EMFILE", [](FileOps &o) { failOpen(o, EMFILE); }, "Too many open files."},
    {"open EACCES", [](FileOps &o) { failOpen(o, EACCES); }, "File access denied."},
    {"write stops short",
     [](FileOps &o) {
         o.write = [](int fd, const void *b, std::size_t n) {
             return n > 2000 ? ::write(fd, b, 2000) : ssize_t{0};
         };
     },
     "Disk full."},
    {"write ENOSPC",
     [](FileOps &o) {
         o.write = [](int, const void *, std::size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         };
     },
     "Disk full."},
    {"fsync EIO",
     [](FileOps &o) {
         o.fsync = [](int) {
             errno = EIO;
             return -1;
         };
     },
     "I/O error 5."},
    {"close EIO",
     [](FileOps &o) {
         o.close = [](int fd) {
             ::close(fd);
             errno = EIO;
             return -1;
         };
     },
     "I/O error 5."},
    {"fchmod EPERM",
     [](FileOps &o) {
         o.fchmod = [](int, mode_t) {
             errno = EPERM;
             return -1;
         };
     },
     "File access denied."},
    {"exchange EXDEV",
     [](FileOps &o) {
         o.rename2 = [](const char *, const char *, unsigned) {
             errno = EXDEV;
             return -1;
         };
     },
     "I/O error 18."},
};

TEST_F(LocationFileTest, FailedSaveReportsAndLeavesPreviousFileWhole)
{
    const TTabela old = patterned(4);
    ASSERT_TRUE(LocationFile(path).zapisz(old).ok());
    const TTabela fresh = patterned(9);

    for (const auto &a : saveFailures) {
        SCOPED_TRACE(a.name);
        a.inject(fileOps());
        const FileResult w = LocationFile(path).zapisz(fresh);
        fileOps() = FileOps::real();
        EXPECT_FALSE(w.ok());
        EXPECT_EQ(w.message, a.message);
        EXPECT_EQ(bytes(path), picture(old));
        EXPECT_EQ(onlyName(folder), "location.map");
    }
}

TEST_F(LocationFileTest, RealFailuresOfTheFolder)
{
    EXPECT_EQ(LocationFile(folder / "nowhere" / "location.map").zapisz(patterned(1)).message,
              "File not found.");
    writeBytes(folder / "plain", "x");
    EXPECT_EQ(LocationFile(folder / "plain" / "location.map").zapisz(patterned(1)).message,
              "Invalid filename.");
}

TEST_F(LocationFileTest, FailedLoadKeepsWholeRecordsAndBlocksSaving)
{
    const TTabela old = patterned(6);
    writeBytes(path, picture(old));

    struct Case
    {
        const char *name;
        std::function<ssize_t(int, void *, std::size_t)> read;
        const char *message;
        std::size_t stays;
    };
    const Case cases[] = {
        // Two and a half records arrive, then the file turns out shorter than it said.
        {"short read",
         [n = 0](int fd, void *b, std::size_t) mutable -> ssize_t {
             return n++ == 0 ? ::read(fd, b, 2 * sizeof(TLokacja) + 700) : 0;
         },
         "Read beyond end of file.", 2},
        {"EIO",
         [](int, void *, std::size_t) -> ssize_t {
             errno = EIO;
             return -1;
         },
         "I/O error 5.", 0},
    };
    for (const auto &p : cases) {
        SCOPED_TRACE(p.name);
        fileOps().read = p.read;
        TTabela l;
        LocationFile plik(path);
        const FileResult w = plik.wczytaj(l);
        fileOps() = FileOps::real();
        EXPECT_EQ(w.message, p.message);
        EXPECT_EQ(l.size(), p.stays);
        EXPECT_FALSE(plik.writesFile());
        // The rest of the run may ask to save; the file keeps all six records, and the save
        // says that it wrote nothing.
        EXPECT_EQ(plik.zapisz(l).code, notWrittenThisRun);
        EXPECT_EQ(bytes(path), picture(old));
    }

    failOpen(fileOps(), EACCES);
    TTabela l;
    LocationFile plik(path);
    EXPECT_EQ(plik.wczytaj(l).message, "File access denied.");
    fileOps() = FileOps::real();
    EXPECT_FALSE(plik.writesFile());
}

// The close writes nothing when the file is still the one last read or written; any other
// program's hand on it, or its loss, makes the next close write again.
TEST_F(LocationFileTest, UnchangedOnDiskOnlyWhileTheFileIsTheOneLastSeen)
{
    const TTabela three = patterned(3);
    struct Case
    {
        const char *name;
        std::function<void(const fs::path &)> meanwhile;
        bool unchanged;
    };
    const std::vector<Case> cases = {
        {"left alone", [](const fs::path &) {}, true},
        {"removed", [](const fs::path &p) { fs::remove(p); }, false},
        {"replaced by a rename",
         [&](const fs::path &p) {
             writeBytes(p.string() + ".other", picture(three));
             fs::rename(p.string() + ".other", p);
         },
         false},
        {"grown in place", [&](const fs::path &p) { writeBytes(p, picture(patterned(4))); },
         false},
        {"rewritten later, same size",
         [](const fs::path &p) {
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LocationFile(path).zapisz(three).ok());
        LocationFile plik(path);
        TTabela l;
        ASSERT_TRUE(plik.wczytaj(l).ok());
        c.meanwhile(path);
        EXPECT_EQ(plik.unchangedOnDisk(), c.unchanged);
        // A save of its own makes the file the one last seen again: over another program's
        // version only once the player chose to keep this one.
        const bool another = !c.unchanged && fs::exists(path);
        FileResult w = plik.zapisz(l);
        if (another) {
            EXPECT_EQ(w.code, changedElsewhere);
            plik.acceptOtherVersion();
            w = plik.zapisz(l);
        }
        ASSERT_TRUE(w.ok()) << w.message;
        EXPECT_TRUE(plik.unchangedOnDisk());
    }

    fs::remove(path);
    LocationFile none(path);
    TTabela l;
    ASSERT_TRUE(none.wczytaj(l).ok());
    EXPECT_FALSE(none.unchangedOnDisk()) << "a missing file is created by the next save";
}

/** The copies of other programs' versions in a folder. */
std::vector<fs::path> otherVersions(const fs::path &folder)
{
    std::vector<fs::path> r;
    for (const auto &e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("location.map.other-program-"))
            r.push_back(e.path());
    return r;
}

struct MeanwhileCase
{
    const char *name;
    bool fileAtStart;
    std::function<void(const fs::path &)> meanwhile;
    bool otherVersion; // another program's version is there to keep
};

/** What another program may do, before a save or while it runs. A rewrite in place that sets
 *  the time back is told by the change time alone, which the save's own exchange sets: in the
 *  moment of the exchange it looks like any rewrite in place with its size and time. */
std::vector<MeanwhileCase> meanwhileCases(bool duringSave)
{
    std::vector<MeanwhileCase> cases = {
        {"left_alone", true, [](const fs::path &) {}, false},
        {"removed", true, [](const fs::path &p) { fs::remove(p); }, false},
        {"replaced_by_a_rename", true,
         [](const fs::path &p) {
             writeBytes(p.string() + ".sync", picture(patterned(4)));
             fs::rename(p.string() + ".sync", p);
         },
         true},
        {"rewritten_in_place", true,
         [](const fs::path &p) { writeBytes(p, picture(patterned(2))); }, true},
        {"touched_only", true,
         [](const fs::path &p) {
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
         },
         true},
        {"created_where_there_was_none", false,
         [](const fs::path &p) { writeBytes(p, picture(patterned(1))); }, true},
        {"still_none", false, [](const fs::path &) {}, false},
    };
    if (!duringSave)
        cases.push_back({"rewritten_in_place_times_set_back", true,
                         [](const fs::path &p) {
                             const auto when = fs::last_write_time(p);
                             writeBytes(p, picture(patterned(3)).replace(100, 3, "new"));
                             fs::last_write_time(p, when);
                         },
                         true});
    return cases;
}

class MeanwhileTest : public LocationFileTest, public ::testing::WithParamInterface<MeanwhileCase>
{
protected:
    /** location.map as the window reads it at the start: three records, or none. */
    LocationFile opened()
    {
        if (GetParam().fileAtStart)
            EXPECT_TRUE(LocationFile(path).zapisz(patterned(3)).ok());
        LocationFile plik(path);
        TTabela l;
        EXPECT_TRUE(plik.wczytaj(l).ok());
        return plik;
    }
};

class OtherWriterTest : public MeanwhileTest
{
};

// A sync tool, an editor or another copy of the program changes the file under an open window:
// its version is never overwritten unseen. It is kept aside once, the save says so every time
// until the player chose, and a file that simply went is written again.
TEST_P(OtherWriterTest, AnotherProgramsVersionIsKeptAsideAndNotOverwritten)
{
    const MeanwhileCase &c = GetParam();
    LocationFile plik = opened();
    c.meanwhile(path);
    const std::string other = bytes(path);
    const TTabela mine = patterned(5);

    FileResult w = plik.zapisz(mine);
    if (!c.otherVersion) {
        ASSERT_TRUE(w.ok()) << w.message;
        EXPECT_EQ(bytes(path), picture(mine));
        EXPECT_TRUE(otherVersions(folder).empty());
        return;
    }
    EXPECT_EQ(w.code, changedElsewhere);
    EXPECT_EQ(bytes(path), other);
    ASSERT_EQ(otherVersions(folder).size(), 1u);
    EXPECT_EQ(fs::path(plik.otherVersionCopy()), otherVersions(folder).front());
    EXPECT_EQ(bytes(plik.otherVersionCopy()), other);

    // Every key of a note saves: the version is kept aside once, and still not overwritten.
    EXPECT_EQ(plik.zapisz(mine).code, changedElsewhere);
    EXPECT_EQ(otherVersions(folder).size(), 1u);
    EXPECT_EQ(bytes(path), other);

    // The player keeps this window's records: they replace the file, the copy stays.
    plik.acceptOtherVersion();
    ASSERT_TRUE(plik.zapisz(mine).ok());
    EXPECT_EQ(bytes(path), picture(mine));
    EXPECT_EQ(bytes(otherVersions(folder).front()), other);
    EXPECT_TRUE(plik.zapisz(mine).ok());
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, OtherWriterTest, ::testing::ValuesIn(meanwhileCases(false)),
                         [](const auto &info) { return std::string(info.param.name); });

/** What another program does to location.map in the moment before a save puts its file in
 *  place, after every check the save makes beforehand. */
class DuringSaveTest : public MeanwhileTest
{
};

// A sync tool's replace that lands while a save of fifty thousand records is being written:
// the exchange takes it out of the file's place, and it is put back and kept aside, never lost.
TEST_P(DuringSaveTest, AnotherProgramsVersionLandingDuringTheSaveIsPutBack)
{
    const MeanwhileCase &c = GetParam();
    LocationFile plik = opened();
    std::string other;
    fileOps().rename2 = [&, done = false](const char *from, const char *to,
                                          unsigned flags) mutable {
        if (!std::exchange(done, true)) {
            c.meanwhile(path);
            other = bytes(path);
        }
        return FileOps::real().rename2(from, to, flags);
    };
    const TTabela mine = patterned(5);
    int replaced = 0;
    const FileResult w = plik.zapisz(mine, [&](const std::string &) { ++replaced; });
    fileOps() = FileOps::real();

    if (!c.otherVersion) {
        ASSERT_TRUE(w.ok()) << w.message;
        EXPECT_EQ(bytes(path), picture(mine));
        EXPECT_EQ(onlyName(folder), "location.map");
        return;
    }
    EXPECT_EQ(w.code, changedElsewhere) << w.message;
    EXPECT_EQ(replaced, 0) << "another program's version is no backup of this window's";
    EXPECT_EQ(bytes(path), other);
    ASSERT_EQ(otherVersions(folder).size(), 1u);
    EXPECT_EQ(bytes(plik.otherVersionCopy()), other);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "only the file and the copy of the other version: " << onlyName(folder);
    // Kept aside once, as a version found before a save.
    EXPECT_EQ(plik.zapisz(mine).code, changedElsewhere);
    EXPECT_EQ(otherVersions(folder).size(), 1u);
    plik.acceptOtherVersion();
    ASSERT_TRUE(plik.zapisz(mine).ok());
    EXPECT_EQ(bytes(path), picture(mine));
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, DuringSaveTest, ::testing::ValuesIn(meanwhileCases(true)),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocationFileTest, AFolderInTheFilesPlaceIsDeniedAtStartAndDuringARun)
{
    const FileResult atStart = [&] {
        fs::create_directory(path);
        TTabela l;
        const FileResult r = LocationFile(path).wczytaj(l);
        fs::remove(path);
        return r;
    }();
    EXPECT_EQ(atStart.message, "File access denied.");

    ASSERT_TRUE(LocationFile(path).zapisz(patterned(2)).ok());
    LocationFile plik(path);
    TTabela l;
    ASSERT_TRUE(plik.wczytaj(l).ok());
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_EQ(plik.zapisz(l).message, atStart.message);
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(LocationFileTest, AVersionChangedAgainIsKeptAsideAgain)
{
    ASSERT_TRUE(LocationFile(path).zapisz(patterned(3)).ok());
    LocationFile plik(path);
    TTabela l;
    ASSERT_TRUE(plik.wczytaj(l).ok());
    writeBytes(path, picture(patterned(4)));
    ASSERT_EQ(plik.zapisz(l).code, changedElsewhere);
    const std::string first = plik.otherVersionCopy();
    // Changed once more before the player chose: that version too is kept, and keeping this
    // window's records replaces only the version last kept aside.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    writeBytes(path, picture(patterned(6)));
    ASSERT_EQ(plik.zapisz(l).code, changedElsewhere);
    EXPECT_NE(plik.otherVersionCopy(), first);
    EXPECT_EQ(bytes(plik.otherVersionCopy()), picture(patterned(6)));
    EXPECT_EQ(bytes(first), picture(patterned(4)));
    plik.acceptOtherVersion();
    writeBytes(path, picture(patterned(7)));
    EXPECT_EQ(plik.zapisz(l).code, changedElsewhere);
    EXPECT_EQ(bytes(path), picture(patterned(7)));
}

TEST_F(LocationFileTest, ProbeWritableTellsWhetherASaveCouldReplaceTheFile)
{
    ASSERT_TRUE(LocationFile(path).zapisz(patterned(2)).ok());
    LocationFile plik(path);
    EXPECT_TRUE(plik.probeWritable().ok());
    EXPECT_EQ(onlyName(folder), "location.map") << "the probe leaves nothing behind";

    fileOps().open = [](const char *p, int flags, mode_t m) {
        if (flags & O_CREAT) {
            errno = EROFS;
            return -1;
        }
        return ::open(p, flags, m);
    };
    EXPECT_EQ(plik.probeWritable().message, "File access denied.");
    fileOps() = FileOps::real();

    // After a failed load nothing is ever written, so nothing can fail.
    failOpen(fileOps(), EACCES);
    TTabela l;
    LocationFile blocked(path);
    ASSERT_FALSE(blocked.wczytaj(l).ok());
    EXPECT_TRUE(blocked.probeWritable().ok());
}

// A file cut short in its last record: the piece is counted, the whole file kept aside before
// the first save, and never over an earlier copy.
TEST_F(LocationFileTest, StrayBytesAreKeptAsideBeforeTheSaveDropsThem)
{
    const std::string damaged = picture(patterned(2)) + std::string(700, '\x5A');
    writeBytes(path, damaged);
    LocationFile plik(path);
    TTabela l;
    ASSERT_TRUE(plik.wczytaj(l).ok());
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(plik.strayBytes(), 700u);
    EXPECT_TRUE(plik.damagedCopy().empty());

    ASSERT_TRUE(plik.zapisz(l).ok());
    const fs::path copy = plik.damagedCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.parent_path(), folder);
    EXPECT_EQ(copy.filename().string().rfind("location.map.damaged-", 0), 0u) << copy;
    EXPECT_EQ(bytes(copy), damaged);
    EXPECT_EQ(bytes(path), picture(patterned(2)));
    // One copy a run: later saves leave it as it is.
    ASSERT_TRUE(plik.zapisz(l).ok());
    EXPECT_EQ(plik.damagedCopy(), copy.string());

    EXPECT_FALSE(plik.damagedCopyFound());

    // A second damaged run in the same second, on other bytes, gets a name of its own.
    const std::string otherDamage = picture(patterned(2)) + std::string(700, '\x5B');
    writeBytes(path, otherDamage);
    LocationFile again(path);
    TTabela m;
    ASSERT_TRUE(again.wczytaj(m).ok());
    ASSERT_TRUE(again.keepDamagedCopy().ok());
    EXPECT_NE(again.damagedCopy(), copy.string());
    EXPECT_FALSE(again.damagedCopyFound());
    EXPECT_EQ(bytes(copy), damaged);
    EXPECT_EQ(bytes(again.damagedCopy()), otherDamage);
}

// Every start on a damaged file reads it again until a save replaces it: the bytes kept once are
// found again, whichever copy holds them, and no copy is added.
TEST_F(LocationFileTest, TheSameDamagedBytesAreKeptOnce)
{
    const std::string damaged = picture(patterned(2)) + std::string(700, '\x5A');
    // Copies of other bytes beside it, one of the same length, are not this one's.
    writeBytes(folder / "location.map.damaged-20261201-080000",
               picture(patterned(2)) + std::string(700, '\x5C'));
    writeBytes(folder / "location.map.damaged-20261201-090000", picture(patterned(1)) + "x");
    writeBytes(path, damaged);
    auto run = [&] {
        LocationFile plik(path);
        TTabela l;
        EXPECT_TRUE(plik.wczytaj(l).ok());
        EXPECT_TRUE(plik.keepDamagedCopy().ok());
        return std::pair{plik.damagedCopy(), plik.damagedCopyFound()};
    };
    const auto first = run();
    EXPECT_FALSE(first.second);
    EXPECT_EQ(bytes(first.first), damaged);
    const auto count = [&] {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    const auto files = count();
    for (int start = 2; start <= 3; ++start) {
        const auto later = run();
        EXPECT_EQ(later.first, first.first) << start;
        EXPECT_TRUE(later.second) << start;
        EXPECT_EQ(count(), files) << start;
    }
}

TEST_F(LocationFileTest, NoSaveDropsStrayBytesThatCouldNotBeKept)
{
    const std::string damaged = picture(patterned(1)) + "tail";
    writeBytes(path, damaged);
    LocationFile plik(path);
    TTabela l;
    ASSERT_TRUE(plik.wczytaj(l).ok());
    fileOps().open = [](const char *p, int flags, mode_t m) {
        if ((flags & O_CREAT) && std::string(p).find(".damaged-") != std::string::npos) {
            errno = ENOSPC;
            return -1;
        }
        return ::open(p, flags, m);
    };
    EXPECT_EQ(plik.zapisz(l).message, "Disk full.");
    EXPECT_EQ(bytes(path), damaged);
    fileOps() = FileOps::real();
    ASSERT_TRUE(plik.zapisz(l).ok());
    EXPECT_EQ(bytes(plik.damagedCopy()), damaged);
}

} // namespace
