// 100 scroll steps of the world map with 10,000 markers shown, beside the same steps with the
// markers hidden and with no locations at all.
//
//   bench_przewijanie [rounds]      (default 9; QT_QPA_PLATFORM=offscreen needs no display)
//
// A step moves both scroll bars of ScrollBox1 by 20 pixels and then paints, in two ways:
//   strips   QCoreApplication::processEvents(): Qt scrolls what it already has and paints the
//            two uncovered strips, as when the user drags a scroll bar
//   full     Image1->repaint(): the whole visible map painted again, at once
// Paint events of Image1 are counted, so a step that painted nothing would show. The cases run
// in turn within each round; the medians of the rounds are printed.

#include "TLokacja.h"
#include "Unit1.h"
#include "plik.h"
#include "wspolne.h"

#include <QApplication>
#include <QPaintEvent>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kroki = 100;
constexpr int krok = 20;

class LicznikMalowan : public QObject
{
public:
    int ile = 0;
    qint64 piksele = 0; // area of the painted rectangles

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++ile;
            const QRect r = static_cast<QPaintEvent *>(e)->rect();
            piksele += qint64(r.width()) * r.height();
        }
        return QObject::eventFilter(o, e);
    }
};

/** n world locations of category 0 spread evenly over the 3248 x 2633 picture. */
TTabela ruiny(int n)
{
    TTabela t;
    std::uint64_t s = 7;
    for (int i = 0; i < n; ++i) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        TLokacja l = nowaLokacja();
        l.x = std::int32_t((s >> 33) % 3248);
        l.y = std::int32_t((s >> 13) % 2633);
        l.rodzaj = 0;
        l.odwiedzona = std::uint8_t(i % 2);
        const std::string nazwa = "Ruin " + std::to_string(i);
        for (auto &slot : l.nazwa)
            slot.set(nazwa);
        l.numer = i;
        t.push_back(l);
    }
    return t;
}

bool przygotuj(const QTemporaryDir &folder, const TTabela &lokacje)
{
    return folder.isValid() &&
           Plik(folder.filePath("location.map").toStdString()).zapisz(lokacje).ok() &&
           bench::kopiujIkony(HALVENNA_DATA_DIR, folder.path());
}

struct Okno
{
    std::unique_ptr<TForm1> form;
    QScrollArea *obszar = nullptr;
    QWidget *obraz = nullptr;
    LicznikMalowan licznik;
};

void otworz(Okno &o, const QTemporaryDir &folder)
{
    // The window reads location.map from the working folder while it is made.
    if (chdir(folder.path().toLocal8Bit().constData()) != 0)
        std::exit(2);
    o.form = std::make_unique<TForm1>();
    o.form->show();
    o.obszar = o.form->findChild<QScrollArea *>("ScrollBox1");
    o.obraz = o.form->findChild<QWidget *>("Image1");
    if (!o.obszar || !o.obraz)
        std::exit(2);
    o.obraz->installEventFilter(&o.licznik);
}

/** Milliseconds of 100 steps, from the top-left corner; paints counted into o.licznik. */
double przewin(Okno &o, bool pelne)
{
    QScrollBar *poziomy = o.obszar->horizontalScrollBar();
    QScrollBar *pionowy = o.obszar->verticalScrollBar();
    poziomy->setValue(0);
    pionowy->setValue(0);
    QCoreApplication::processEvents();
    o.obraz->repaint();
    QCoreApplication::processEvents();
    o.licznik.ile = 0;
    o.licznik.piksele = 0;

    const auto t0 = bench::Zegar::now();
    for (int i = 1; i <= kroki; ++i) {
        poziomy->setValue(i * krok);
        pionowy->setValue(i * krok);
        if (pelne)
            o.obraz->repaint();
        else
            QCoreApplication::processEvents();
    }
    return bench::ms(bench::Zegar::now() - t0);
}

int widoczne(const TForm1 &f)
{
    int n = 0;
    for (const auto &z : f.znaczniki)
        n += z && z->widoczny;
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rund = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    QTemporaryDir pelny, pusty;
    if (!przygotuj(pelny, ruiny(10000)) || !przygotuj(pusty, TTabela())) {
        std::fprintf(stderr, "bench_przewijanie: cannot lay out the data folders\n");
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("DejaVu Sans", 8));
    Okno z, bez;
    otworz(z, pelny);
    otworz(bez, pusty);
    auto *ruinyPole = z.form->findChild<QCheckBox *>("CheckBox1");
    if (!ruinyPole)
        return 2;
    ruinyPole->setChecked(true);
    QCoreApplication::processEvents();
    std::printf("markers shown: %d of %zu; viewport %dx%d\n", widoczne(*z.form),
                z.form->lokacje.size(), z.obszar->viewport()->width(),
                z.obszar->viewport()->height());

    const char *nazwy[] = {"10,000 markers shown", "markers hidden", "empty location.map"};
    for (const bool pelne : {false, true}) {
        std::vector<double> czasy[3];
        int malowania[3] = {INT_MAX, INT_MAX, INT_MAX}; // the fewest of any round
        qint64 piksele = 0;                             // per paint, markers hidden
        for (int r = 0; r < rund; ++r) {
            ruinyPole->setChecked(true);
            czasy[0].push_back(przewin(z, pelne));
            malowania[0] = std::min(malowania[0], z.licznik.ile);
            ruinyPole->setChecked(false);
            czasy[1].push_back(przewin(z, pelne));
            piksele = z.licznik.piksele / std::max(1, z.licznik.ile);
            malowania[1] = std::min(malowania[1], z.licznik.ile);
            czasy[2].push_back(przewin(bez, pelne));
            malowania[2] = std::min(malowania[2], bez.licznik.ile);
        }
        std::printf("\n%s: %d steps of %d px, medians of %d rounds\n",
                    pelne ? "full (Image1->repaint())" : "strips (processEvents())", kroki, krok,
                    rund);
        std::printf("  pixels painted per paint event: %lld\n", static_cast<long long>(piksele));
        const double hidden = bench::mediana(czasy[1]);
        for (int c = 0; c < 3; ++c) {
            const double m = bench::mediana(czasy[c]);
            std::printf("  %-22s %8.2f ms  %6.3f ms/step  x%.2f of hidden  (fewest paints %d)\n",
                        nazwy[c], m, m / kroki, m / hidden, malowania[c]);
        }
        const double ratio = bench::mediana(czasy[0]) / hidden;
        std::printf("  shown / hidden = %.2f, target <= 1.20: %s\n", ratio,
                    ratio <= 1.2 ? "met" : "NOT met");
    }
    ruinyPole->setChecked(true);
    return 0;
}
