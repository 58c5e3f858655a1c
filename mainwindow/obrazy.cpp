#include "obrazy.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <jerror.h>
#include <jpeglib.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grafika {

namespace {

// libjpeg reports fatal errors through error_exit, which by default calls exit(). The jump
// brings us back to dekoduj instead; it must be the first member so that the j_common_ptr
// libjpeg hands us can be cast back.
struct BladJpeg
{
    jpeg_error_mgr mgr;
    std::jmp_buf powrot;
    bool urwany; // the data ended before the picture did
};

[[noreturn]] void skocz(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<BladJpeg *>(cinfo->err)->powrot, 1);
}

// Corrupt but decodable data only warns; the pictures are ours, so nobody would read the
// warnings on stderr. A premature end is the exception: libjpeg pads it with grey, and half a
// map painted grey is worse than none.
void ostrzez(j_common_ptr cinfo, int poziom)
{
    if (poziom < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<BladJpeg *>(cinfo->err)->urwany = true;
}

// Only trivially destructible objects live between setjmp and a possible longjmp here, so the
// jump skips no destructor.
bool dekodujJpeg(jpeg_decompress_struct *cinfo, BladJpeg *blad, const unsigned char *jpeg,
                 std::size_t size, unsigned char *dest, QSize *wynik,
                 std::atomic<int> *postep = nullptr)
{
    cinfo->err = jpeg_std_error(&blad->mgr);
    blad->mgr.error_exit = skocz;
    blad->mgr.emit_message = ostrzez;
    blad->urwany = false;
    if (setjmp(blad->powrot)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, jpeg, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    const bool kolory = cinfo->num_components == 3 && (cinfo->jpeg_color_space == JCS_YCbCr ||
                                                       cinfo->jpeg_color_space == JCS_RGB);
    const bool szary = cinfo->num_components == 1 && cinfo->jpeg_color_space == JCS_GRAYSCALE;
    if (cinfo->data_precision != 8 || !(kolory || szary) || blad->urwany) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    *wynik = QSize(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height));
    if (dest) {
        // BGRX is QImage::Format_RGB32 in memory on a little-endian machine, with the X byte
        // set to 0xff as Qt expects, so the rows need no conversion afterwards.
        cinfo->out_color_space = JCS_EXT_BGRX;
        cinfo->dct_method = JDCT_ISLOW;
        jpeg_start_decompress(cinfo);
        const std::size_t wiersz = std::size_t(cinfo->output_width) * 4;
        while (cinfo->output_scanline < cinfo->output_height) {
            JSAMPROW w = dest + wiersz * cinfo->output_scanline;
            jpeg_read_scanlines(cinfo, &w, 1);
            if (postep && cinfo->output_scanline % 16 == 0) {
                postep->store(int(cinfo->output_scanline), std::memory_order_release);
                postep->notify_all();
            }
        }
        jpeg_finish_decompress(cinfo);
    }
    jpeg_destroy_decompress(cinfo);
    return !blad->urwany;
}

// The pixels of mapa(): one buffer for the whole process. It is never freed, because the first
// touch of fresh pages costs more than the decode itself; huge pages cut that cost and reusing
// the buffer pays it only once.
unsigned char *bufor = nullptr;
std::size_t pojemnosc = 0;

constexpr std::size_t wyrownanie = std::size_t(2) << 20;

unsigned char *miejsce(std::size_t potrzeba)
{
    if (potrzeba <= pojemnosc)
        return bufor;
    const std::size_t nowa = (potrzeba + wyrownanie - 1) / wyrownanie * wyrownanie;
    void *p = std::aligned_alloc(wyrownanie, nowa);
    if (!p)
        return nullptr;
    madvise(p, nowa, MADV_HUGEPAGE); // only a hint; the buffer works without it
    std::free(bufor);
    bufor = static_cast<unsigned char *>(p);
    pojemnosc = nowa;
    return bufor;
}

// Decodes into the shared buffer; an empty size when it cannot.
QSize wczytaj(const QByteArray &dane)
{
    const auto *p = reinterpret_cast<const unsigned char *>(dane.constData());
    const auto n = static_cast<std::size_t>(dane.size());
    const QSize rozmiar = dekoduj(p, n, nullptr);
    if (rozmiar.isEmpty())
        return {};
    unsigned char *cel = miejsce(std::size_t(rozmiar.width()) * std::size_t(rozmiar.height()) * 4);
    if (!cel || dekoduj(p, n, cel) != rozmiar)
        return {};
    return rozmiar;
}

// Rows of the shared buffer that the early decode has finished; INT_MAX while no early decode
// runs. The first frame needs only the top of the world picture, so the window shows it while
// the rest is still being decoded.
std::atomic<int> gotoweWiersze{INT_MAX};

// The early decode of the world picture. mapa() hands out the picture as soon as its size is
// known; every other use of the buffer joins the thread first. The destructor joins it when the
// program ends without ever asking for a map.
struct Swiat
{
    std::thread watek;
    QSize rozmiar;       // from the header, read before the thread starts
    bool gotowy = false; // the buffer holds (or is receiving) the world picture
    ~Swiat()
    {
        if (watek.joinable())
            watek.join();
    }
};

// The decode itself, on the worker. A picture that fails half-way gets its missing rows in
// white, so that nothing undefined is ever shown.
void dekodujWTle(QByteArray dane, bool wProgramie, QSize rozmiar, unsigned char *cel)
{
    const auto *p = reinterpret_cast<const unsigned char *>(dane.constData());
    jpeg_decompress_struct cinfo{};
    BladJpeg blad{};
    QSize wynik;
    if (!dekodujJpeg(&cinfo, &blad, p, std::size_t(dane.size()), cel, &wynik, &gotoweWiersze)) {
        const std::size_t wiersz = std::size_t(rozmiar.width()) * 4;
        const int od = std::min(gotoweWiersze.load(), rozmiar.height());
        std::memset(cel + wiersz * std::size_t(od), 0xff,
                    wiersz * std::size_t(rozmiar.height() - od));
    }
    // The compressed bytes mapped from the program file are not needed again unless the world is
    // chosen anew, when the system reads them back; until then their pages need not stay in
    // memory.
    const auto poczatek = (reinterpret_cast<std::uintptr_t>(p) + 4095) & ~std::uintptr_t(4095);
    const auto koniec =
        (reinterpret_cast<std::uintptr_t>(p) + std::size_t(dane.size())) & ~std::uintptr_t(4095);
    if (wProgramie && koniec > poczatek)
        madvise(reinterpret_cast<void *>(poczatek), koniec - poczatek, MADV_DONTNEED);
    gotoweWiersze.store(INT_MAX, std::memory_order_release);
    gotoweWiersze.notify_all();
}

std::mutex zamek; // guards swiat() and the buffer against callers on different threads

Swiat &swiat()
{
    static Swiat s;
    return s;
}

// The program's own bitmaps are plain 24-bit BMPs; reading them here spares the start-up the
// scan of Qt's image format plugins, which costs more than the window's whole first paint.
// Every other kind of BMP goes to Qt's reader.
QImage bmp24(const QByteArray &bajty)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bajty.constData());
    const std::size_t n = std::size_t(bajty.size());
    const auto u16 = [&](std::size_t i) { return std::uint32_t(b[i] | b[i + 1] << 8); };
    const auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (n < 54 || b[0] != 'B' || b[1] != 'M' || u32(14) < 40 || u16(26) != 1 || u16(28) != 24 ||
        u32(30) != 0)
        return {};
    const auto szer = std::int32_t(u32(18)), wys = std::int32_t(u32(22));
    const std::size_t poczatek = u32(10);
    if (szer <= 0 || szer > 65535 || wys == 0 || wys < -65535 || wys > 65535)
        return {};
    const int h = wys < 0 ? -wys : wys;
    const std::size_t krok = (std::size_t(szer) * 3 + 3) & ~std::size_t(3);
    if (poczatek > n || (n - poczatek) / krok < std::size_t(h))
        return {};
    QImage obraz(szer, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const unsigned char *z = b + poczatek + krok * std::size_t(wys < 0 ? y : h - 1 - y);
        auto *d = reinterpret_cast<QRgb *>(obraz.scanLine(y));
        for (int x = 0; x < szer; ++x, z += 3)
            d[x] = qRgb(z[2], z[1], z[0]);
    }
    return obraz;
}

QImage bmp(const QByteArray &bajty)
{
    QImage obraz = bmp24(bajty);
    if (obraz.isNull() && obraz.loadFromData(bajty, "BMP"))
        obraz = obraz.convertToFormat(QImage::Format_RGB32);
    return obraz;
}

QString sciezka(std::string_view holder, const char *rozszerzenie)
{
    return QStringLiteral(":/pictures/") +
           QString::fromUtf8(holder.data(), qsizetype(holder.size())) + QLatin1String(rozszerzenie);
}

} // namespace

QSize dekoduj(const unsigned char *jpeg, std::size_t size, unsigned char *dest)
{
    if (!jpeg || size == 0)
        return {};
    jpeg_decompress_struct cinfo{};
    BladJpeg blad{};
    QSize wynik;
    if (!dekodujJpeg(&cinfo, &blad, jpeg, size, dest, &wynik))
        return {};
    return wynik;
}

QByteArray jpeg(std::string_view holder)
{
    const QString nazwa = sciezka(holder, ".jpg");
    const QResource zasob(nazwa);
    if (zasob.isValid() && zasob.data() &&
        zasob.compressionAlgorithm() == QResource::NoCompression) {
        // The bytes are mapped into the program already; wrap them instead of copying.
        return QByteArray::fromRawData(reinterpret_cast<const char *>(zasob.data()),
                                       qsizetype(zasob.size()));
    }
    QFile plik(nazwa);
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return plik.readAll();
}

void zacznijSwiat()
{
    const std::lock_guard blokada(zamek);
    Swiat &s = swiat();
    if (s.watek.joinable() || s.gotowy)
        return;
    // Looked up here, not on the worker: the worker then touches no Qt state, which may be
    // destroyed before the static Swiat that joins it at exit.
    QByteArray dane = jpeg("world");
    const QSize rozmiar = dekoduj(reinterpret_cast<const unsigned char *>(dane.constData()),
                                  std::size_t(dane.size()), nullptr);
    unsigned char *cel =
        rozmiar.isEmpty()
            ? nullptr
            : miejsce(std::size_t(rozmiar.width()) * std::size_t(rozmiar.height()) * 4);
    if (!cel)
        return; // mapa("world") will decode it and report what it can
    s.rozmiar = rozmiar;
    s.gotowy = true;
    gotoweWiersze.store(0);
    const bool wProgramie = QResource(sciezka("world", ".jpg")).data() ==
                            reinterpret_cast<const uchar *>(dane.constData());
    s.watek = std::thread(dekodujWTle, std::move(dane), wProgramie, rozmiar, cel);
}

void czekajNaWiersze(int wiersz)
{
    int gotowe;
    while ((gotowe = gotoweWiersze.load(std::memory_order_acquire)) <= wiersz)
        gotoweWiersze.wait(gotowe, std::memory_order_acquire);
}

QImage mapa(std::string_view holder)
{
    const std::lock_guard blokada(zamek);
    Swiat &s = swiat();
    QSize rozmiar;
    if (s.gotowy && holder == "world") {
        // Handed out while the worker may still fill the lower rows; czekajNaWiersze guards them.
        rozmiar = s.rozmiar;
    } else {
        if (s.watek.joinable())
            s.watek.join();
        rozmiar = wczytaj(jpeg(holder));
    }
    s.gotowy = false; // from here on the buffer holds whatever this call put there
    if (rozmiar.isEmpty())
        return {};
    return QImage(bufor, rozmiar.width(), rozmiar.height(), qsizetype(rozmiar.width()) * 4,
                  QImage::Format_RGB32);
}

QImage minimapa(bool wyspa)
{
    static std::array<QImage, 2> zapas;
    const std::lock_guard blokada(zamek);
    QImage &obraz = zapas[wyspa ? 1 : 0];
    if (obraz.isNull()) {
        QFile plik(sciezka(wyspa ? "minisi" : "Image3", ".bmp"));
        if (plik.open(QIODevice::ReadOnly))
            obraz = bmp(plik.readAll());
    }
    return obraz;
}

QImage ikona(const QString &plik, QString *blad)
{
    const QString pelna = QFileInfo(plik).absoluteFilePath();
    const auto nieOtwarty = [&](int numer) {
        if (blad)
            *blad = QStringLiteral("Cannot open file \"") + pelna + QStringLiteral("\". ") +
                    QString::fromLocal8Bit(std::strerror(numer));
        return QImage();
    };

    const int fd = ::open(QFile::encodeName(pelna).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nieOtwarty(errno);
    QByteArray bajty;
    std::array<char, 16384> kawalek;
    for (;;) {
        const ssize_t n = ::read(fd, kawalek.data(), kawalek.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int numer = errno;
            ::close(fd);
            return nieOtwarty(numer);
        }
        if (n == 0)
            break;
        bajty.append(kawalek.data(), n);
    }
    ::close(fd);

    // The magic keeps a picture of another format named .bmp from passing as an icon, whatever
    // Qt's reader would guess from the content.
    const QImage obraz = bajty.startsWith("BM") ? bmp(bajty) : QImage();
    if (obraz.isNull() && blad)
        *blad = QStringLiteral("Bitmap image is not valid");
    return obraz;
}

} // namespace grafika
