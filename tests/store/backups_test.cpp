#include "backups.h"
#include "folder_test.h"

#include <cerrno>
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
    void write(const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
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
    ASSERT_TRUE(b.take(Backups::Kind::Daily, noonOf(10, 9)).ok());
    write("second");
    // Later the same day, by this object or by a new run: the morning's copy stays the day's.
    ASSERT_TRUE(b.take(Backups::Kind::Daily, noonOf(10, 18)).ok());
    ASSERT_TRUE(Backups(path).take(Backups::Kind::Daily, noonOf(10, 23, 59)).ok());
    ASSERT_TRUE(b.take(Backups::Kind::Daily, noonOf(11, 0, 1)).ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"location-20261210-090000-daily.map",
                                                 "location-20261211-000100-daily.map"}));
    EXPECT_EQ(contents(folder / "backups" / "location-20261210-090000-daily.map"), "first");
    EXPECT_EQ(contents(folder / "backups" / "location-20261211-000100-daily.map"), "second");
    EXPECT_EQ(b.copies(), files());
}

TEST_F(BackupsTest, DailyCopiesOfTheLastSevenDaysAndTwentyInAll)
{
    write("records");
    Backups b(path);
    // Twelve days of use: the daily copies of the last seven stay, the month's end crossed.
    for (int day = 25; day <= 36; ++day)
        ASSERT_TRUE(b.take(Backups::Kind::Daily, noonOf(day)).ok());
    std::vector<std::string> names = files();
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), "location-20261230-120000-daily.map");
    EXPECT_EQ(names.back(), "location-20270105-120000-daily.map");
    // Copies before deletes come on top, up to twenty in all; then the oldest go first, whatever
    // their kind. Three in one second keep their own names.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(b.take(Backups::Kind::BeforeDelete, noonOf(36, 13, i)).ok());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(b.take(Backups::Kind::BeforeDelete, noonOf(36, 14)).ok());
    names = files();
    ASSERT_EQ(names.size(), std::size_t(Backups::total));
    EXPECT_EQ(names.front(), "location-20270101-120000-daily.map"); // 7 + 15, two gone
    const std::vector<std::string> all = b.copies();
    EXPECT_EQ(std::vector(all.end() - 3, all.end()),
              (std::vector<std::string>{"location-20270105-140000-before-delete.map",
                                        "location-20270105-140000-before-delete-2.map",
                                        "location-20270105-140000-before-delete-3.map"}));
    for (const std::string &n : names)
        EXPECT_EQ(contents(folder / "backups" / n), "records") << n;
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
        ASSERT_TRUE(b.take(Backups::Kind::BeforeDelete, noonOf(10, 10, i)).ok());
    std::vector<std::string> names = files();
    for (const std::string &n : foreign)
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_EQ(names.size(), foreign.size() + Backups::total);
}

TEST_F(BackupsTest, NothingToCopyOrNowhereToPutIt)
{
    // No file yet: nothing is kept, and nothing fails.
    EXPECT_TRUE(Backups(path).take(Backups::Kind::BeforeDelete, noonOf(10)).ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));

    write("records");
    // A file where the folder should be.
    std::ofstream(folder / "backups") << "in the way";
    EXPECT_FALSE(Backups(path).take(Backups::Kind::Daily, noonOf(10)).ok());
    EXPECT_EQ(contents(folder / "backups"), "in the way");
}

TEST_F(BackupsTest, AFailedCopyLeavesNoFileBehind)
{
    write("records");
    fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    Backups b(path);
    const FileResult r = b.take(Backups::Kind::Daily, noonOf(10));
    EXPECT_EQ(r.code, systemError(ENOSPC).code);
    EXPECT_TRUE(files().empty());
    // Not counted as the day's copy: the next try makes it.
    fileOps() = FileOps::real();
    ASSERT_TRUE(b.take(Backups::Kind::Daily, noonOf(10, 13)).ok());
    EXPECT_EQ(files(), std::vector<std::string>{"location-20261210-130000-daily.map"});
}

TEST_F(BackupsTest, ALinkedFileKeepsItsCopiesBesideTheFileItLeadsTo)
{
    std::filesystem::create_directory(folder / "real");
    std::ofstream(folder / "real" / "location.map") << "records";
    std::filesystem::create_symlink("real/location.map", path);
    Backups b(path);
    ASSERT_TRUE(b.take(Backups::Kind::BeforeDelete, noonOf(10)).ok());
    EXPECT_EQ(contents(folder / "real" / "backups" / "location-20261210-120000-before-delete.map"),
              "records");
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));
}

} // namespace
