/*
 * Checks Plik, which loads and saves a table of TLokacja records, against real files in a fresh
 * temporary folder. The expected bytes are built in memory by wzorzyste and obraz and compared
 * with what bajty reads straight from disk, so Plik is not used to check its own output. Failures
 * are injected by replacing single calls in the shared table returned by operacjePliku(). Such a
 * replacement stays in force until OperacjePliku::systemowe() is assigned back, so it must be
 * undone before the next case.
 */
#include "plik.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::string bajty(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void zapiszBajty(const fs::path &p, const std::string &b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
}

/** Records whose every byte, filler and text tails included, is some pattern of i. */
TTabela wzorzyste(int n)
{
    TTabela t;
    for (int i = 0; i < n; ++i) {
        TLokacja l;
        auto *b = reinterpret_cast<unsigned char *>(&l);
        // Byte k of record i is (31k + 7i + 3) mod 256: record 0 starts 3, 34, 65 and record 1
        // starts 10, 41. Neighbouring bytes and records differ, so a shifted or swapped one shows
        // up.
        for (std::size_t k = 0; k < sizeof l; ++k)
            b[k] =
                static_cast<unsigned char>((k * 31 + static_cast<std::size_t>(i) * 7 + 3) & 0xFF);
        // Loading renumbers records by position, so the pattern must not stay here or
        // byte-for-byte round trips would fail.
        l.numer = i;
        t.push_back(l);
    }
    return t;
}

// The explicit length keeps zero bytes, which would otherwise end the string early.
std::string obraz(const TTabela &t)
{
    return {reinterpret_cast<const char *>(t.data()), t.size() * sizeof(TLokacja)};
}

class PlikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array rather
        // than a pointer to a literal.
        char szablon[] = "/tmp/halvenna-plik-XXXXXX";
        ASSERT_NE(mkdtemp(szablon), nullptr);
        folder = szablon;
        sciezka = folder / "location.map";
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body early, possibly with a replacement still installed;
        // resetting here keeps it out of the next test.
        operacjePliku() = OperacjePliku::systemowe();
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path sciezka;
};

TEST_F(PlikTest, RoundTripKeepsEveryByte)
{
    const TTabela zapisane = wzorzyste(5);
    ASSERT_TRUE(Plik(sciezka).zapisz(zapisane).ok());
    EXPECT_EQ(bajty(sciezka), obraz(zapisane));

    TTabela wczytane;
    ASSERT_TRUE(Plik(sciezka).wczytaj(wczytane).ok());
    EXPECT_EQ(obraz(wczytane), obraz(zapisane));
    EXPECT_FALSE(fs::exists(sciezka.string() + ".tmp"));
}

TEST_F(PlikTest, TrailingPieceIsNotReadAndGoesAtNextSave)
{
    const TTabela trzy = wzorzyste(3);
    // The extra 100 bytes are less than one record, so the load must still give three.
    zapiszBajty(sciezka, obraz(trzy) + std::string(100, 'x'));
    TTabela l;
    Plik plik(sciezka);
    ASSERT_TRUE(plik.wczytaj(l).ok());
    ASSERT_EQ(l.size(), 3u);
    ASSERT_TRUE(plik.zapisz(l).ok());
    EXPECT_EQ(fs::file_size(sciezka), 3 * sizeof(TLokacja));
}

TEST_F(PlikTest, MissingAndEmptyFilesGiveNoRecords)
{
    TTabela l;
    EXPECT_TRUE(Plik(sciezka).wczytaj(l).ok());
    EXPECT_TRUE(l.empty());
    // Loading a missing file succeeds without creating it.
    EXPECT_FALSE(fs::exists(sciezka));

    zapiszBajty(sciezka, "");
    Plik plik(sciezka);
    EXPECT_TRUE(plik.wczytaj(l).ok());
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(plik.zapisujeSie());

    // Two records go in first, so the empty save has to shrink an existing file to zero bytes.
    ASSERT_TRUE(Plik(sciezka).zapisz(wzorzyste(2)).ok());
    ASSERT_TRUE(Plik(sciezka).zapisz({}).ok());
    EXPECT_EQ(fs::file_size(sciezka), 0u);
}

TEST_F(PlikTest, TextsAreCutAt255AndTailsKept)
{
    TLokacja l = nowaLokacja();
    l.nazwa[0].set(std::string(255, 'a'));
    EXPECT_EQ(l.nazwa[0].view(), std::string(255, 'a'));
    l.notatka.set(std::string(255, 'z') + "!");
    EXPECT_EQ(l.notatka.view(), std::string(255, 'z'));

    // A shorter text leaves the rest of the old one behind, and a save keeps it.
    l.nazwa[0].set("abc");
    EXPECT_EQ(l.nazwa[0].view(), "abc");
    EXPECT_EQ(l.nazwa[0].text[3], 'a');
    ASSERT_TRUE(Plik(sciezka).zapisz({l}).ok());
    TTabela wczytane;
    ASSERT_TRUE(Plik(sciezka).wczytaj(wczytane).ok());
    ASSERT_EQ(wczytane.size(), 1u);
    // Reads the raw text field past its current length: 3 new characters plus 252 old ones make
    // 255.
    EXPECT_EQ(std::string(wczytane[0].nazwa[0].text, 255), "abc" + std::string(252, 'a'));
}

TEST_F(PlikTest, OddValuesSurviveAndNumersFollowPositions)
{
    TTabela t = wzorzyste(3);
    t[0].rodzaj = 32;
    t[1].odwiedzona = 7;
    t[0].numer = 5;
    t[1].numer = 5;
    t[2].numer = -99;
    // Written without Plik, so the duplicate and negative numers really reach the disk; loading
    // must turn 5, 5, -99 into 0, 1, 2.
    zapiszBajty(sciezka, obraz(t));

    TTabela l;
    ASSERT_TRUE(Plik(sciezka).wczytaj(l).ok());
    ASSERT_EQ(l.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[static_cast<std::size_t>(i)].numer, i);
    ASSERT_TRUE(Plik(sciezka).zapisz(l).ok());
    TTabela znowu;
    ASSERT_TRUE(Plik(sciezka).wczytaj(znowu).ok());
    EXPECT_EQ(znowu[0].rodzaj, 32);
    EXPECT_EQ(znowu[1].odwiedzona, 7);
}

TEST(BladPliku, MessagesOfEveryCode)
{
    const std::pair<int, const char *> przypadki[] = {
        {2, "File not found."},     {3, "Invalid filename."},          {4, "Too many open files."},
        {5, "File access denied."}, {100, "Read beyond end of file."}, {101, "Disk full."},
        {21, "I/O error 21."},
    };
    for (const auto &[kod, tekst] : przypadki)
        EXPECT_EQ(bladPliku(kod).komunikat, tekst) << kod;
    EXPECT_EQ(bladSystemu(EROFS).kod, 5);
    EXPECT_EQ(bladSystemu(EDQUOT).kod, 101);
    EXPECT_EQ(bladSystemu(ENFILE).kod, 4);
    EXPECT_EQ(bladSystemu(ENOTDIR).kod, 3);
    // EIO is 5 on Linux, the same number as the "File access denied." code above, so an errno
    // without a mapping needs its own message and can't simply be passed to bladPliku.
    EXPECT_EQ(bladSystemu(EIO).komunikat, "I/O error 5.");
}

/** One injected failure of a save: which call fails, how, and what the user must be told. */
struct AwariaZapisu
{
    const char *nazwa;
    void (*wstrzyknij)(OperacjePliku &);
    const char *komunikat;
};

void failOpen(OperacjePliku &o, int err)
{
    // err is captured by value because the lambda is called after failOpen has returned.
    o.open = [err](const char *, int, mode_t) {
        errno = err;
        return -1;
    };
}

const AwariaZapisu awarieZapisu[] = {
    {"open ENOENT", [](OperacjePliku &o) { failOpen(o, ENOENT); }, "File not found."},
    {"open ENAMETOOLONG", [](OperacjePliku &o) { failOpen(o, ENAMETOOLONG); }, "Invalid filename."},
    {"open EMFILE", [](OperacjePliku &o) { failOpen(o, EMFILE); }, "Too many open files."},
    {"open EACCES", [](OperacjePliku &o) { failOpen(o, EACCES); }, "File access denied."},
    {"write stops short",
     [](OperacjePliku &o) {
         // Really writes 2000 bytes at a time, then returns 0 once 2000 or fewer remain: 5000
         // bytes would go 2000, 2000, 0. No errno is set, so the message must come from the lack
         // of progress.
         o.write = [](int fd, const void *b, std::size_t n) {
             return n > 2000 ? ::write(fd, b, 2000) : ssize_t{0};
         };
     },
     "Disk full."},
    {"write ENOSPC",
     [](OperacjePliku &o) {
         o.write = [](int, const void *, std::size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         };
     },
     "Disk full."},
    {"fsync EIO",
     [](OperacjePliku &o) {
         o.fsync = [](int) {
             errno = EIO;
             return -1;
         };
     },
     "I/O error 5."},
    {"close EIO",
     [](OperacjePliku &o) {
         o.close = [](int fd) {
             ::close(fd);
             // Set after the real close, which releases the descriptor but could itself change
             // errno.
             errno = EIO;
             return -1;
         };
     },
     "I/O error 5."},
    {"rename EXDEV",
     [](OperacjePliku &o) {
         o.rename = [](const char *, const char *) {
             errno = EXDEV;
             return -1;
         };
     },
     "I/O error 18."},
};

TEST_F(PlikTest, FailedSaveReportsAndLeavesPreviousFileWhole)
{
    const TTabela stare = wzorzyste(4);
    ASSERT_TRUE(Plik(sciezka).zapisz(stare).ok());
    // Nine records against four, so both length and content would betray a partly replaced file.
    const TTabela nowe = wzorzyste(9);

    for (const auto &a : awarieZapisu) {
        SCOPED_TRACE(a.nazwa);
        a.wstrzyknij(operacjePliku());
        const WynikPliku w = Plik(sciezka).zapisz(nowe);
        // Each entry replaces just one call, so the table is reset before the next; the checks
        // below also run on real calls.
        operacjePliku() = OperacjePliku::systemowe();
        EXPECT_FALSE(w.ok());
        EXPECT_EQ(w.komunikat, a.komunikat);
        EXPECT_EQ(bajty(sciezka), obraz(stare));
        EXPECT_FALSE(fs::exists(sciezka.string() + ".tmp"));
    }
}

TEST_F(PlikTest, RealFailuresOfTheFolder)
{
    EXPECT_EQ(Plik(folder / "nowhere" / "location.map").zapisz(wzorzyste(1)).komunikat,
              "File not found.");
    zapiszBajty(folder / "plain", "x");
    // The parent is a regular file, which gives ENOTDIR instead of the ENOENT of a missing folder.
    EXPECT_EQ(Plik(folder / "plain" / "location.map").zapisz(wzorzyste(1)).komunikat,
              "Invalid filename.");
}

TEST_F(PlikTest, FailedLoadKeepsWholeRecordsAndBlocksSaving)
{
    const TTabela stare = wzorzyste(6);
    zapiszBajty(sciezka, obraz(stare));

    struct Przypadek
    {
        const char *nazwa;
        // A std::function, not a plain pointer, because the short read keeps a call counter.
        std::function<ssize_t(int, void *, std::size_t)> read;
        const char *komunikat;
        std::size_t zostaje;
    };
    const Przypadek przypadki[] = {
        // Two and a half records arrive, then the file turns out shorter than it said.
        {"short read",
         [n = 0](int fd, void *b, std::size_t) mutable -> ssize_t {
             // The first call delivers two whole records and 700 bytes of the third, the next
             // reports end of file; only the two whole ones may stay in the table.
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
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        operacjePliku().read = p.read;
        TTabela l;
        Plik plik(sciezka);
        const WynikPliku w = plik.wczytaj(l);
        operacjePliku() = OperacjePliku::systemowe();
        EXPECT_EQ(w.komunikat, p.komunikat);
        EXPECT_EQ(l.size(), p.zostaje);
        // After a failed load the table may be incomplete, so this Plik stops writing: zapisz
        // below reports success yet leaves the file alone.
        EXPECT_FALSE(plik.zapisujeSie());
        // The rest of the run may ask to save; the file keeps all six records.
        EXPECT_TRUE(plik.zapisz(l).ok());
        EXPECT_EQ(bajty(sciezka), obraz(stare));
    }

    // Unlike a missing file, one that exists but can't be opened is a failed load and also turns
    // saving off.
    failOpen(operacjePliku(), EACCES);
    TTabela l;
    Plik plik(sciezka);
    EXPECT_EQ(plik.wczytaj(l).komunikat, "File access denied.");
    operacjePliku() = OperacjePliku::systemowe();
    EXPECT_FALSE(plik.zapisujeSie());
}

} // namespace
