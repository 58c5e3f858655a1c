// Switching to each of the fourteen maps, beside decoding that map's picture alone.
//
//   bench_mapy [repetitions]         (default 11; QT_QPA_PLATFORM=offscreen needs no display)
//
// The switch is the handler a click runs: ticking a world box from another view, ticking
// CheckBox17 for the island, choosing a city in RadioGroup1. A switch is only a switch when it
// leaves another map, so before each timed one the window goes, untimed, to the smallest city
// picture (or the next smallest, when the smallest is the one measured). The decode is
// grafika::dekoduj of the same embedded JPEG into a buffer that stays allocated, which is the
// least a switch has to do. Both run in turn within each repetition, so noise hits them alike.
// The repaint of the map that follows the switch is timed apart and printed for information.

#include "Unit1.h"
#include "kategorie.h"
#include "obrazy.h"
#include "wspolne.h"

#include <QApplication>
#include <QCheckBox>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void spokoj(QWidget *mapa)
{
    QCoreApplication::processEvents();
    mapa->repaint();
    QCoreApplication::processEvents();
}

struct Mapa
{
    std::string nazwa; // what the table shows
    std::string obraz; // picture holder
    std::function<void()> przelacz;
};

} // namespace

int main(int argc, char *argv[])
{
    const int powtorzen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    QTemporaryDir folder;
    if (!folder.isValid() ||
        !QFile::copy(HALVENNA_DATA_DIR "/location.map", folder.filePath("location.map")) ||
        !bench::kopiujIkony(HALVENNA_DATA_DIR, folder.path())) {
        std::fprintf(stderr, "bench_mapy: cannot lay out the data of " HALVENNA_DATA_DIR "\n");
        return 2;
    }
    if (chdir(folder.path().toLocal8Bit().constData()) != 0)
        return 2;

    grafika::zacznijSwiat();
    QApplication app(argc, argv);
    przygotujAplikacje();
    TForm1 okno;
    okno.show();
    QWidget *obraz = okno.findChild<QWidget *>("Image1");
    auto *miastaWybor = okno.findChild<RadioGroup *>("RadioGroup1");
    auto *swiat = okno.findChild<QCheckBox *>("CheckBox2");
    auto *wyspa = okno.findChild<QCheckBox *>("CheckBox17");
    if (!obraz || !miastaWybor || !swiat || !wyspa) {
        std::fprintf(stderr, "bench_mapy: a widget is missing from the window\n");
        return 2;
    }
    spokoj(obraz);

    // The two smallest city pictures: where the window waits between timed switches.
    std::vector<int> wgRozmiaru;
    for (int i = 0; i < int(miasta().size()); ++i)
        wgRozmiaru.push_back(i);
    std::sort(wgRozmiaru.begin(), wgRozmiaru.end(), [](int a, int b) {
        const Obraz &x = obrazMiasta(a), &y = obrazMiasta(b);
        return x.szerokosc * x.wysokosc < y.szerokosc * y.wysokosc;
    });
    const int najmniejsze = wgRozmiaru[0], drugie = wgRozmiaru[1];

    std::vector<Mapa> mapy;
    mapy.push_back({"world", std::string(obrazSwiata().nazwa), [&] { swiat->setChecked(true); }});
    mapy.push_back({"island", std::string(obrazWyspy().nazwa), [&] { wyspa->setChecked(true); }});
    for (const Miasto &m : miasta())
        mapy.push_back({std::string(m.nazwa), std::string(m.obraz),
                        [&, i = m.indeks] { miastaWybor->setItemIndex(i); }});

    std::size_t najwiekszy = 0;
    for (const Obraz &o : obrazy())
        najwiekszy = std::max(najwiekszy, std::size_t(o.szerokosc) * std::size_t(o.wysokosc) * 4);
    std::vector<unsigned char> bufor(najwiekszy, 1); // touched once, as a reused buffer is

    std::printf("%-15s %9s %9s %9s %7s %9s  %s\n", "map", "decode", "switch", "repaint", "ratio",
                "target", "met");
    int spelnione = 0;
    for (std::size_t k = 0; k < mapy.size(); ++k) {
        const Mapa &m = mapy[k];
        const QByteArray jpeg = grafika::jpeg(m.obraz);
        const int postoj = (k >= 2 && int(k - 2) == najmniejsze) ? drugie : najmniejsze;
        std::vector<double> dekody, przelaczenia, malowania;
        for (int r = 0; r < powtorzen; ++r) {
            auto t0 = bench::Zegar::now();
            const QSize s = grafika::dekoduj(reinterpret_cast<const unsigned char *>(jpeg.data()),
                                             std::size_t(jpeg.size()), bufor.data());
            dekody.push_back(bench::ms(bench::Zegar::now() - t0));
            if (s.isEmpty()) {
                std::fprintf(stderr, "bench_mapy: %s does not decode\n", m.obraz.c_str());
                return 2;
            }

            miastaWybor->setItemIndex(postoj);
            spokoj(obraz);

            t0 = bench::Zegar::now();
            m.przelacz();
            przelaczenia.push_back(bench::ms(bench::Zegar::now() - t0));
            t0 = bench::Zegar::now();
            obraz->repaint();
            malowania.push_back(bench::ms(bench::Zegar::now() - t0));
            QCoreApplication::processEvents();
        }
        const double d = bench::mediana(dekody), p = bench::mediana(przelaczenia);
        const double cel = 1.2 * d + 10;
        spelnione += p <= cel;
        std::printf("%-15s %9.2f %9.2f %9.2f %7.2f %9.2f  %s\n", m.nazwa.c_str(), d, p,
                    bench::mediana(malowania), p / d, cel, p <= cel ? "yes" : "NO");
    }
    std::printf("(milliseconds, medians of %d; target: switch <= 1.2 x decode + 10 ms)\n",
                powtorzen);
    std::printf("maps within target: %d of %zu\n", spelnione, mapy.size());
    return 0;
}
