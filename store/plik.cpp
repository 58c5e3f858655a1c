#include "plik.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t rozmiarRekordu = sizeof(TLokacja);

std::string folderPliku(const std::string &sciezka)
{
    const auto ukosnik = sciezka.rfind('/');
    if (ukosnik == std::string::npos)
        return ".";
    if (ukosnik == 0)
        return "/";
    return sciezka.substr(0, ukosnik);
}

} // namespace

void *przydzielDuzyBlok(std::size_t n)
{
    constexpr std::size_t strona = 2u << 20;
    if (n < (1u << 20)) {
        if (void *p = std::malloc(n ? n : 1))
            return p;
        throw std::bad_alloc();
    }
    const std::size_t rozmiar = (n + strona - 1) / strona * strona;
    void *p = std::aligned_alloc(strona, rozmiar);
    if (!p)
        throw std::bad_alloc();
    madvise(p, rozmiar, MADV_HUGEPAGE); // only advice: without huge pages it is merely slower
    return p;
}

WynikPliku bladPliku(int kod)
{
    switch (kod) {
    case 0:
        return {};
    case 2:
        return {kod, "File not found."};
    case 3:
        return {kod, "Invalid filename."};
    case 4:
        return {kod, "Too many open files."};
    case 5:
        return {kod, "File access denied."};
    case 100:
        return {kod, "Read beyond end of file."};
    case 101:
        return {kod, "Disk full."};
    default:
        return {kod, "I/O error " + std::to_string(kod) + "."};
    }
}

WynikPliku bladSystemu(int err)
{
    switch (err) {
    case ENOENT:
        return bladPliku(2);
    case ENAMETOOLONG:
    case ENOTDIR:
        return bladPliku(3);
    case EMFILE:
    case ENFILE:
        return bladPliku(4);
    case EACCES:
    case EPERM:
    case EROFS:
        return bladPliku(5);
    case ENOSPC:
    case EDQUOT:
        return bladPliku(101);
    default:
        // An errno that happens to equal one of the codes above would show the wrong text.
        return {err, "I/O error " + std::to_string(err) + "."};
    }
}

OperacjePliku OperacjePliku::systemowe()
{
    OperacjePliku o;
    o.open = [](const char *p, int f, mode_t m) { return ::open(p, f, m); };
    o.read = [](int fd, void *b, std::size_t n) { return ::read(fd, b, n); };
    o.write = [](int fd, const void *b, std::size_t n) { return ::write(fd, b, n); };
    o.fsync = [](int fd) { return ::fsync(fd); };
    o.close = [](int fd) { return ::close(fd); };
    o.fstat = [](int fd, struct stat *st) { return ::fstat(fd, st); };
    o.rename = [](const char *a, const char *b) { return ::rename(a, b); };
    o.unlink = [](const char *p) { return ::unlink(p); };
    return o;
}

OperacjePliku &operacjePliku()
{
    static OperacjePliku o = OperacjePliku::systemowe();
    return o;
}

Plik::Plik(std::string sciezka) : sciezka_(std::move(sciezka)) {}

WynikPliku Plik::wczytaj(TTabela &lokacje)
{
    auto &os = operacjePliku();
    const int fd = os.open(sciezka_.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT)
            return {}; // no file yet: no locations, and the first save creates it
        zablokowany_ = true;
        return bladSystemu(errno);
    }

    WynikPliku wynik;
    struct stat st
    {
    };
    if (os.fstat(fd, &st) != 0) {
        wynik = bladSystemu(errno);
    } else {
        const std::size_t poczatek = lokacje.size();
        const std::size_t ile = static_cast<std::size_t>(st.st_size) / rozmiarRekordu;
        lokacje.reserve(poczatek + ile);
        // Records arrive through a small buffer so that the list's memory is written once, not
        // zeroed first and then overwritten. The buffer stays under the allocator's 128 KiB
        // mapping threshold, so it comes from the heap: a larger one is a fresh mapping whose
        // page faults cost more than the reading.
        constexpr std::size_t wKawalku = 80;
        std::vector<TLokacja> kawalek(wKawalku);
        auto *bufor = reinterpret_cast<char *>(kawalek.data());
        std::size_t zostalo = ile * rozmiarRekordu;
        std::size_t wBuforze = 0;
        while (zostalo > 0) {
            const std::size_t chce = std::min(zostalo, wKawalku * rozmiarRekordu - wBuforze);
            const ssize_t n = os.read(fd, bufor + wBuforze, chce);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                wynik = bladSystemu(errno);
                break;
            }
            if (n == 0) { // the file got shorter while we read it
                wynik = bladPliku(100);
                break;
            }
            wBuforze += static_cast<std::size_t>(n);
            zostalo -= static_cast<std::size_t>(n);
            const std::size_t cale = wBuforze / rozmiarRekordu;
            lokacje.insert(lokacje.end(), kawalek.begin(),
                           kawalek.begin() + static_cast<std::ptrdiff_t>(cale));
            wBuforze -= cale * rozmiarRekordu;
            std::memmove(bufor, bufor + cale * rozmiarRekordu, wBuforze);
        }
    }

    if (os.close(fd) != 0 && wynik.ok())
        wynik = bladSystemu(errno);

    // Every later operation trusts numer to be the position; a damaged file does not decide it.
    for (std::size_t i = 0; i < lokacje.size(); ++i)
        lokacje[i].numer = static_cast<std::int32_t>(i);

    if (!wynik.ok())
        zablokowany_ = true;
    return wynik;
}

WynikPliku Plik::zapisz(const TTabela &lokacje) const
{
    if (zablokowany_)
        return {};

    auto &os = operacjePliku();
    const std::string tymczasowy = sciezka_ + ".tmp";
    const int fd = os.open(tymczasowy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return bladSystemu(errno);

    WynikPliku wynik;
    const auto *dane = reinterpret_cast<const char *>(lokacje.data());
    const std::size_t wszystko = lokacje.size() * rozmiarRekordu;
    std::size_t zapisane = 0;
    while (zapisane < wszystko) {
        const ssize_t n = os.write(fd, dane + zapisane, wszystko - zapisane);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            wynik = bladSystemu(errno);
            break;
        }
        if (n == 0) { // nothing more fits
            wynik = bladPliku(101);
            break;
        }
        zapisane += static_cast<std::size_t>(n);
    }
    if (wynik.ok() && os.fsync(fd) != 0)
        wynik = bladSystemu(errno);
    if (os.close(fd) != 0 && wynik.ok())
        wynik = bladSystemu(errno);
    if (wynik.ok() && os.rename(tymczasowy.c_str(), sciezka_.c_str()) != 0)
        wynik = bladSystemu(errno);
    if (!wynik.ok()) {
        os.unlink(tymczasowy.c_str());
        return wynik;
    }

    // The rename is only durable once the folder itself is on disk.
    const std::string folder = folderPliku(sciezka_);
    const int dfd = os.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0)
        return bladSystemu(errno);
    if (os.fsync(dfd) != 0)
        wynik = bladSystemu(errno);
    if (os.close(dfd) != 0 && wynik.ok())
        wynik = bladSystemu(errno);
    return wynik;
}
