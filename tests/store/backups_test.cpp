#include "backups.h"
#include "folder_test.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <fstream>
#include <iterator>

namespace {

/** Local noon of a day of December 2026 (day may run past the month's end). */
std::time_t noonOf(int day, int hour = 12, int minute = 0)
{
    struct tm t
    {
    };
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::string contents(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class BackupsTest : public FolderTest
{
protected:
    /** A new location.map in the old one's place, as a save puts it there: a copy that is a
     *  link to the old file keeps what that file held. */
    void write(const std::string &bytes)
    {
        const auto fresh = folder / "location.map.new";
        std::ofstream(fresh, std::ios::binary) << bytes;
        std::filesystem::rename(fresh, path);
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(folder / "backups"))
            for (const auto &e : std::filesystem::directory_iterator(folder / "backups"))
                names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BackupsTest, OneDailyCopyADayOfTheFileAsItWas)
{
    write("first");
    Backups b(path);
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(10, 9), path).ok());
    write("second");
    // Later the same day, by this object or by a new run: the morning's copy stays the day's.
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(10, 18), path).ok());
    ASSERT_TRUE(Backups(path).keep(Backups::Kind::Daily, noonOf(10, 23, 59), path).ok());
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(11, 0, 1), path).ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"location-20261210-090000-daily.map",
                                                 "location-20261211-000100-daily.map"}));
    EXPECT_EQ(contents(folder / "backups" / "location-20261210-090000-daily.map"), "first");
    EXPECT_EQ(contents(folder / "backups" / "location-20261211-000100-daily.map"), "second");
    EXPECT_EQ(b.copies(), files());
}

TEST_F(BackupsTest, EachKindKeepsItsOwnCount)
{
    write("records");
    Backups b(path);
    // Twelve days of use: the daily copies of the last seven stay, the month's end crossed.
    for (int day = 25; day <= 36; ++day)
        ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(day), path).ok());
    std::vector<std::string> names = files();
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), "location-20261230-120000-daily.map");
    EXPECT_EQ(names.back(), "location-20270105-120000-daily.map");
    // A run of deletes keeps its latest copies and never pushes out the days. Three in one
    // second keep their own names.
    for (int i = 0; i < 22; ++i)
        ASSERT_TRUE(b.keep(Backups::Kind::BeforeDelete, noonOf(36, 13, i), path).ok());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(b.keep(Backups::Kind::BeforeDelete, noonOf(36, 14), path).ok());
    names = files();
    ASSERT_EQ(names.size(), std::size_t(7 + Backups::beforeDeleteKept));
    EXPECT_EQ(names.front(), "location-20261230-120000-daily.map");
    const std::vector<std::string> all = b.copies();
    EXPECT_EQ(all[7], "location-20270105-131500-before-delete.map"); // the 16th of 22
    EXPECT_EQ(std::vector(all.end() - 3, all.end()),
              (std::vector<std::string>{"location-20270105-140000-before-delete.map",
                                        "location-20270105-140000-before-delete-2.map",
                                        "location-20270105-140000-before-delete-3.map"}));
    for (const std::string &n : names)
        EXPECT_EQ(contents(folder / "backups" / n), "records") << n;
}

TEST_F(BackupsTest, TheSpaceTheyTakeIsBounded)
{
    // Copies of a large map: past the space, the oldest go, copies before deletes first, and
    // the latest of each kind stays even when it alone is over. Copied, not linked, so that
    // each keeps the size it had.
    fileOps().link = [](const char *, const char *) {
        errno = EXDEV;
        return -1;
    };
    Backups b(path, 10);
    write("1234");
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(10), path).ok());
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(11), path).ok());
    EXPECT_EQ(files().size(), 2u);
    ASSERT_TRUE(b.keep(Backups::Kind::BeforeDelete, noonOf(11, 13), path).ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"location-20261211-120000-daily.map",
                                                 "location-20261211-130000-before-delete.map"}));
    ASSERT_TRUE(b.keep(Backups::Kind::BeforeDelete, noonOf(11, 14), path).ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"location-20261211-120000-daily.map",
                                                 "location-20261211-140000-before-delete.map"}));
    write("a large map");
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(12), path).ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"location-20261211-140000-before-delete.map",
                                                 "location-20261212-120000-daily.map"}));
}

TEST_F(BackupsTest, ACopyIsALinkToTheFileWhereLinksCanBeMade)
{
    write("records");
    ASSERT_TRUE(Backups(path).keep(Backups::Kind::Daily, noonOf(10), path).ok());
    const auto copy = folder / "backups" / "location-20261210-120000-daily.map";
    EXPECT_TRUE(std::filesystem::equivalent(copy, path));

    // Another file system, or one without links: a copy of its own.
    fileOps().link = [](const char *, const char *) {
        errno = EXDEV;
        return -1;
    };
    ASSERT_TRUE(Backups(path).keep(Backups::Kind::BeforeDelete, noonOf(10), path).ok());
    const auto second = folder / "backups" / "location-20261210-120000-before-delete.map";
    EXPECT_FALSE(std::filesystem::equivalent(second, path));
    EXPECT_EQ(contents(second), "records");
}

TEST_F(BackupsTest, OnlyItsOwnCopiesAreEverRemoved)
{
    write("records");
    std::filesystem::create_directory(folder / "backups");
    const std::vector<std::string> foreign = {"notes.txt", "location-old.map",
                                              "location-20200101-120000-daily.map.bak"};
    for (const std::string &n : foreign)
        std::ofstream(folder / "backups" / n) << "mine";
    // A copy killed half-way left its temporary file: it goes.
    std::ofstream(folder / "backups" / "location-20200101-120000-daily.map.saving-abc123") << "x";
    Backups b(path);
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(b.keep(Backups::Kind::BeforeDelete, noonOf(10, 10, i), path).ok());
    std::vector<std::string> names = files();
    for (const std::string &n : foreign)
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_EQ(names.size(), foreign.size() + Backups::beforeDeleteKept);
}

TEST_F(BackupsTest, NothingToCopyOrNowhereToPutIt)
{
    // No file yet: nothing is kept, and nothing fails.
    EXPECT_TRUE(Backups(path).keep(Backups::Kind::BeforeDelete, noonOf(10), path).ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));

    write("records");
    // A file where the folder should be.
    std::ofstream(folder / "backups") << "in the way";
    EXPECT_FALSE(Backups(path).keep(Backups::Kind::Daily, noonOf(10), path).ok());
    EXPECT_EQ(contents(folder / "backups"), "in the way");
}

TEST_F(BackupsTest, AFailedCopyLeavesNoFileBehind)
{
    write("records");
    fileOps().link = [](const char *, const char *) {
        errno = EXDEV;
        return -1;
    };
    fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    Backups b(path);
    const FileResult r = b.keep(Backups::Kind::Daily, noonOf(10), path);
    EXPECT_EQ(r.code, systemError(ENOSPC).code);
    EXPECT_TRUE(files().empty());
    // Not counted as the day's copy: the next try makes it.
    fileOps() = FileOps::real();
    ASSERT_TRUE(b.keep(Backups::Kind::Daily, noonOf(10, 13), path).ok());
    EXPECT_EQ(files(), std::vector<std::string>{"location-20261210-130000-daily.map"});
}

TEST_F(BackupsTest, ALinkedFileKeepsItsCopiesBesideTheFileItLeadsTo)
{
    std::filesystem::create_directory(folder / "real");
    std::ofstream(folder / "real" / "location.map") << "records";
    std::filesystem::create_symlink("real/location.map", path);
    Backups b(path);
    ASSERT_TRUE(b.keep(Backups::Kind::BeforeDelete, noonOf(10), path).ok());
    EXPECT_EQ(contents(folder / "real" / "backups" / "location-20261210-120000-before-delete.map"),
              "records");
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));
}

TEST_F(BackupsTest, ANearlyFullDiskStillSavesAndKeepsTheDaysCopy)
{
    // A disk with room for the file and the one a save writes, not for a third: the day's copy
    // must not take the room the save needs.
    const TTabela old(40, blankLocation());
    const std::size_t size = old.size() * sizeof(TLokacja);
    const auto disk = folder / "disk";
    std::filesystem::create_directory(disk);
    const std::string options = "size=" + std::to_string(size * 5 / 2);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) != 0)
        GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    struct Unmount
    {
        std::filesystem::path at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{disk};

    const auto file = disk / "location.map";
    ASSERT_TRUE(LocationFile(file).zapisz(old).ok());
    LocationFile plik(file);
    TTabela records;
    ASSERT_TRUE(plik.wczytaj(records).ok());
    records[3].odwiedzona = 1;
    Backups b(file);
    FileResult copyFailure;
    const FileResult w = saveKeepingCopies(plik, b, records, false, noonOf(10), copyFailure);
    EXPECT_TRUE(w.ok()) << w.message;
    EXPECT_TRUE(copyFailure.ok()) << copyFailure.message;
    const auto bytesOf = [](const TTabela &t) {
        return std::string(reinterpret_cast<const char *>(t.data()), t.size() * sizeof(TLokacja));
    };
    EXPECT_EQ(contents(file), bytesOf(records));
    EXPECT_EQ(contents(disk / "backups" / "location-20261210-120000-daily.map"), bytesOf(old));
}

} // namespace
