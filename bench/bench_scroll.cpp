// 100 scroll steps of the world map with 10,000 markers shown, beside the same steps with the
// markers hidden and with no locations at all.
//
//   bench_scroll [rounds]      (default 15; QT_QPA_PLATFORM=offscreen needs no display)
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
#include "common.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int steps = 100;
constexpr int stride = 20;

struct Window
{
    std::unique_ptr<TForm1> form;
    QScrollArea *area = nullptr;
    QWidget *picture = nullptr;
    bench::PaintCounter counter;
};

void openWindow(Window &o, const QTemporaryDir &folder)
{
    // The window reads location.map from the working folder while it is made.
    if (chdir(folder.path().toLocal8Bit().constData()) != 0)
        std::exit(2);
    o.form = std::make_unique<TForm1>();
    o.form->show();
    o.area = o.form->findChild<QScrollArea *>("ScrollBox1");
    o.picture = o.form->findChild<QWidget *>("Image1");
    if (!o.area || !o.picture)
        std::exit(2);
    o.picture->installEventFilter(&o.counter);
}

/** Milliseconds of 100 steps, from the top-left corner; paints counted into o.counter. */
double scroll(Window &o, bool full)
{
    QScrollBar *horizontal = o.area->horizontalScrollBar();
    QScrollBar *vertical = o.area->verticalScrollBar();
    horizontal->setValue(0);
    vertical->setValue(0);
    QCoreApplication::processEvents();
    o.picture->repaint();
    QCoreApplication::processEvents();
    o.counter.count = 0;
    o.counter.pixels = 0;

    const auto t0 = bench::Clock::now();
    for (int i = 1; i <= steps; ++i) {
        horizontal->setValue(i * stride);
        vertical->setValue(i * stride);
        if (full)
            o.picture->repaint();
        else
            QCoreApplication::processEvents();
    }
    return bench::ms(bench::Clock::now() - t0);
}

int shownMarkers(const TForm1 &f)
{
    int n = 0;
    for (const auto &z : f.model().znaczniki)
        n += z && z->visible;
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir full, empty;
    if (!bench::prepare(full, bench::ruins(10000)) || !bench::prepare(empty, TTabela())) {
        std::fprintf(stderr, "bench_scroll: cannot lay out the data folders\n");
        return 2;
    }

    QApplication app(argc, argv);
    setUpApplication();
    Window z, bare;
    openWindow(z, full);
    openWindow(bare, empty);
    auto *ruinsBox = z.form->findChild<QCheckBox *>("CheckBox1");
    if (!ruinsBox)
        return 2;
    ruinsBox->setChecked(true);
    QCoreApplication::processEvents();
    std::printf("markers shown: %d of %zu; viewport %dx%d\n", shownMarkers(*z.form),
                z.form->model().lokacje.size(), z.area->viewport()->width(),
                z.area->viewport()->height());

    const char *names[] = {"10,000 markers shown", "markers hidden", "empty location.map"};
    Window *windows[] = {&z, &z, &bare};
    std::vector<double> times[2][3], ratios[2]; // [mode][case], shown / hidden
    int paints[2][3] = {{INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}};
    qint64 pixels[2] = {}; // per paint event, markers hidden
    for (int r = 0; r < rounds; ++r) {
        for (const int full : {0, 1}) {
            for (int c = 0; c < 3; ++c) {
                if (c < 2)
                    ruinsBox->setChecked(c == 0);
                times[full][c].push_back(scroll(*windows[c], full));
                paints[full][c] = std::min(paints[full][c], windows[c]->counter.count);
                if (c == 1)
                    pixels[full] = z.counter.pixels / std::max(1, z.counter.count);
            }
            ratios[full].push_back(times[full][0].back() / times[full][1].back());
        }
    }
    for (const int full : {0, 1}) {
        std::printf("\n%s: %d steps of %d px, medians of %d rounds; %lld pixels per paint\n",
                    full ? "full (Image1->repaint())" : "events (processEvents())", steps, stride,
                    rounds, static_cast<long long>(pixels[full]));
        const double hidden = bench::median(times[full][1]);
        for (int c = 0; c < 3; ++c) {
            const double m = bench::median(times[full][c]);
            std::printf("  %-22s %8.2f ms (%s)  %6.3f ms/step  x%.2f of hidden  (fewest paints "
                        "%d)\n",
                        names[c], m, bench::range(times[full][c], 1).c_str(), m / steps, m / hidden,
                        paints[full][c]);
        }
        const double ratio = bench::median(ratios[full]);
        std::printf("  spread of the rounds' ratios: %s; %s\n", bench::range(ratios[full]).c_str(),
                    bench::loadAverage().c_str());
        std::printf("  shown / hidden = %.2f (median of the rounds' ratios), target <= 1.20: %s\n",
                    ratio, ratio <= 1.2 ? "met" : "NOT met");
    }
    ruinsBox->setChecked(true);
    return 0;
}
