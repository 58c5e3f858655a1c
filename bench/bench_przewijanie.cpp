// 100 scroll steps of the world map with 10,000 markers shown, beside the same steps with the
// markers hidden and with no locations at all.
//
//   bench_przewijanie [rounds]      (default 15; QT_QPA_PLATFORM=offscreen needs no display)
//
// A step moves both scroll bars of ScrollBox1 by 20 pixels and then paints, in two ways:
//   events   QCoreApplication::processEvents(): the update Qt itself posts for the move, as when
//            the user drags a scroll bar
//   full     Image1->repaint(): the whole visible map painted again, at once
// Paint events of Image1 and their area are counted, so a step that painted nothing would show.
// The cases run in turn within each round, so the ratio of each round compares neighbours; the
// medians over the rounds are printed.

#include "TLokacja.h"
#include "Unit1.h"
#include "plik.h"
#include "wspolne.h"

#include <QApplication>
#include <QCheckBox>
#include <QPaintEvent>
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
    const int rund = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir pelny, pusty;
    if (!przygotuj(pelny, ruiny(10000)) || !przygotuj(pusty, TTabela())) {
        std::fprintf(stderr, "bench_przewijanie: cannot lay out the data folders\n");
        return 2;
    }

    QApplication app(argc, argv);
    przygotujAplikacje();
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
    Okno *okna[] = {&z, &z, &bez};
    std::vector<double> czasy[2][3], ilorazy[2]; // [mode][case], shown / hidden
    int malowania[2][3] = {{INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}};
    qint64 piksele[2] = {}; // per paint event, markers hidden
    for (int r = 0; r < rund; ++r) {
        for (const int pelne : {0, 1}) {
            for (int c = 0; c < 3; ++c) {
                if (c < 2)
                    ruinyPole->setChecked(c == 0);
                czasy[pelne][c].push_back(przewin(*okna[c], pelne));
                malowania[pelne][c] = std::min(malowania[pelne][c], okna[c]->licznik.ile);
                if (c == 1)
                    piksele[pelne] = z.licznik.piksele / std::max(1, z.licznik.ile);
            }
            ilorazy[pelne].push_back(czasy[pelne][0].back() / czasy[pelne][1].back());
        }
    }
    for (const int pelne : {0, 1}) {
        std::printf("\n%s: %d steps of %d px, medians of %d rounds; %lld pixels per paint\n",
                    pelne ? "full (Image1->repaint())" : "events (processEvents())", kroki, krok,
                    rund, static_cast<long long>(piksele[pelne]));
        const double hidden = bench::mediana(czasy[pelne][1]);
        for (int c = 0; c < 3; ++c) {
            const double m = bench::mediana(czasy[pelne][c]);
            std::printf("  %-22s %8.2f ms  %6.3f ms/step  x%.2f of hidden  (fewest paints %d)\n",
                        nazwy[c], m, m / kroki, m / hidden, malowania[pelne][c]);
        }
        const double iloraz = bench::mediana(ilorazy[pelne]);
        std::printf("  shown / hidden = %.2f (median of the rounds' ratios), target <= 1.20: %s\n",
                    iloraz, iloraz <= 1.2 ? "met" : "NOT met");
    }
    ruinyPole->setChecked(true);
    return 0;
}
