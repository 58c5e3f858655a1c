#pragma once

#include "TLokacja.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

/** The outcome of a file operation: kod 0 is success; otherwise kod is the failure's code
 *  (2, 3, 4, 5, 100, 101 or the system's error number) and komunikat the text for the error box,
 *  full stop included. */
struct WynikPliku
{
    int kod = 0;
    std::string komunikat;

    bool ok() const { return kod == 0; }
};

/** The message for a failure code, as the error box shows it. */
WynikPliku bladPliku(int kod);

/** Maps an errno value to the failure it stands for. */
WynikPliku bladSystemu(int err);

/** The POSIX calls the location file goes through. Tests replace entries to inject failures;
 *  the program leaves them as they are. */
struct OperacjePliku
{
    std::function<int(const char *, int, mode_t)> open;
    std::function<ssize_t(int, void *, std::size_t)> read;
    std::function<ssize_t(int, const void *, std::size_t)> write;
    std::function<int(int)> fsync;
    std::function<int(int)> close;
    std::function<int(int, struct stat *)> fstat;
    std::function<int(const char *, const char *)> rename;
    std::function<int(const char *)> unlink;

    /** The real calls. */
    static OperacjePliku systemowe();
};

/** The calls in use by every Plik; systemowe() unless a test swapped some. */
OperacjePliku &operacjePliku();

/** The record file location.map (or another path, for tests and tools).
 *  Neither operation keeps a handle open between calls. */
class Plik
{
public:
    explicit Plik(std::string sciezka = "location.map");

    /** Appends the file's records to lokacje (which is normally empty). A missing file is no
     *  failure: nothing is added. A trailing piece shorter than a record is not read. Every
     *  record's numer is set to its position in lokacje.
     *  On failure the records read before it stay in lokacje and this Plik refuses to write the
     *  file for the rest of its life, so that no save can drop the records that were not read. */
    WynikPliku wczytaj(TTabela &lokacje);

    /** Replaces the file with lokacje, every record as its full 1552-byte image. The new contents
     *  are written to a temporary file beside it, flushed to disk and renamed over the old file,
     *  so that after any failure the previous file is still whole. lokacje is not changed.
     *  After a failed wczytaj it writes nothing and reports success: the load error box has
     *  already told the user that this run keeps the file as it was. */
    WynikPliku zapisz(const TTabela &lokacje) const;

    /** False after a failed wczytaj: zapisz then leaves the file alone. */
    bool zapisujeSie() const { return !zablokowany_; }

    const std::string &sciezka() const { return sciezka_; }

private:
    std::string sciezka_;
    bool zablokowany_ = false;
};
