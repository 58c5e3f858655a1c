// How the shown list grows with the number of locations: ticking a category of n locations, one
// keystroke in the search box, the backspace that clears it again (the shown list sorted again
// and rewritten), and closing the window (its final save), with the process's peak resident
// memory.
//
//   bench_list_growth [--rounds R] n [n ...]      (QT_QPA_PLATFORM=offscreen needs no display)
//   bench_list_growth --lay-out DIR n              only writes that data folder, for start-up runs
//
// Every n gets its own window and folder, with a location.map of n locations of category 0
// (CheckBox1) named like the standard data: three words of twelve, so names repeat and the
// sort meets many equal keys. Within each round the windows take their turn, in an order that
// changes from round to round, so that the sizes are compared as neighbours in time; the growth
// exponent between two sizes is taken in each round and its median printed with its spread.
// The peak resident memory is the whole process's, so run one size per process to read it.
// Each step is timed up to the end of the paints it causes.

#include "TLokacja.h"
#include "Unit1.h"
#include "common.h"
#include "location_file.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

/** n world locations of category 0 with repeating three-word names; every third has a note. */
TTabela locations(int n)
{
    static const char *words[] = {"Greywater", "Ashen",  "Fort", "Cave",   "Mine", "Old",
                                  "Inn",       "Shrine", "Ruin", "Barrow", "Tor",  "Mill"};
    TTabela t;
    t.reserve(std::size_t(n));
    std::uint64_t s = 7;
    for (int i = 0; i < n; ++i) {
        TLokacja l = blankLocation();
        std::string name;
        for (int k = 0; k < 3; ++k) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            if (k)
                name += ' ';
            name += words[(s >> 33) % std::size(words)];
        }
        l.x = std::int32_t((s >> 20) % 3248);
        l.y = std::int32_t((s >> 40) % 2633);
        l.rodzaj = 0;
        l.odwiedzona = std::uint8_t(i % 2);
        for (auto &slot : l.nazwa)
            slot.set(name);
        if (i % 3 == 0)
            l.notatka.set("seen " + std::to_string(i % 97));
        l.numer = i;
        t.push_back(l);
    }
    return t;
}

double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Sample
{
    std::vector<double> wall, cpu;
};

/** Runs step, then the events (paints) it posted; wall and CPU milliseconds into s. */
template <class F> void timed(Sample &s, F step)
{
    const double c0 = cpuMs();
    const auto t0 = bench::Clock::now();
    step();
    QCoreApplication::processEvents();
    s.wall.push_back(bench::ms(bench::Clock::now() - t0));
    s.cpu.push_back(cpuMs() - c0);
}

struct Window
{
    int n = 0;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TForm1> form;
    QCheckBox *box = nullptr;
    QLineEdit *search = nullptr;
    Sample tick, untick, key, backspace, close;
    std::size_t shown = 0, found = 0;
};

void enter(const Window &w)
{
    // The window reads and writes location.map in the working folder.
    if (chdir(w.folder->path().toLocal8Bit().constData()) != 0)
        std::exit(2);
}

/** Median and the spread as lowest..highest. */
std::string figure(const std::vector<double> &v)
{
    if (v.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%8.2f (%.2f..%.2f)", bench::median(v),
                  *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    return text;
}

double loadAverage()
{
    double l[3] = {0, 0, 0};
    return getloadavg(l, 3) > 0 ? l[0] : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 7;
    std::vector<int> sizes;
    const char *layOut = nullptr;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--rounds") == 0 && a + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++a]));
        else if (std::strcmp(argv[a], "--lay-out") == 0 && a + 1 < argc)
            layOut = argv[++a];
        else if (std::atoi(argv[a]) > 0)
            sizes.push_back(std::atoi(argv[a]));
    }
    if (sizes.empty())
        sizes = {10000, 50000};
    if (layOut) {
        const QString folder = QString::fromLocal8Bit(layOut);
        const bool ok = LocationFile((folder + "/location.map").toStdString())
                            .zapisz(locations(sizes[0]))
                            .ok() &&
                        bench::copyIcons(HALVENNA_DATA_DIR, folder);
        return ok ? 0 : 2;
    }

    QApplication app(argc, argv);
    setUpApplication();
    const long rssBefore = bench::statusKb("VmRSS");
    std::vector<Window> windows(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Window &w = windows[i];
        w.n = sizes[i];
        w.folder = std::make_unique<QTemporaryDir>();
        if (!w.folder->isValid() ||
            !LocationFile(w.folder->filePath("location.map").toStdString())
                 .zapisz(locations(w.n))
                 .ok() ||
            !bench::copyIcons(HALVENNA_DATA_DIR, w.folder->path())) {
            std::fprintf(stderr, "bench_list_growth: cannot lay out the data folder\n");
            return 2;
        }
        enter(w);
        w.form = std::make_unique<TForm1>();
        w.form->show();
        w.box = w.form->findChild<QCheckBox *>("CheckBox1");
        w.search = w.form->findChild<QLineEdit *>("Edit2");
        if (!w.box || !w.search)
            return 2;
        QCoreApplication::processEvents();
    }
    const long rssStarted = bench::statusKb("VmRSS");
    const double loadStart = loadAverage();

    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = 0; k < windows.size(); ++k) {
            Window &w = windows[(k + std::size_t(r)) % windows.size()];
            enter(w);
            timed(w.tick, [&] { w.box->setChecked(true); });
            w.shown = w.form->model().tabela.size();
            // One letter typed into the empty search box, then taken away again.
            timed(w.key, [&] { w.search->setText("o"); });
            w.found = w.form->model().wyniki.size();
            timed(w.backspace, [&] { w.search->setText(""); });
            timed(w.untick, [&] { w.box->setChecked(false); });
        }
    // The list as a user leaves it, then the final save.
    for (Window &w : windows) {
        enter(w);
        w.box->setChecked(true);
        QCoreApplication::processEvents();
        timed(w.close, [&] { w.form->close(); });
    }
    const double loadEnd = loadAverage();

    std::printf("list growth: %d rounds, load average %.2f at the start, %.2f at the end\n", rounds,
                loadStart, loadEnd);
    std::printf("milliseconds, median (lowest..highest); the step and its paints\n");
    for (const Window &w : windows) {
        std::printf("n = %d: %zu shown, %zu found by the keystroke\n", w.n, w.shown, w.found);
        std::printf("  tick       wall %s  cpu %s\n", figure(w.tick.wall).c_str(),
                    figure(w.tick.cpu).c_str());
        std::printf("  keystroke  wall %s  cpu %s\n", figure(w.key.wall).c_str(),
                    figure(w.key.cpu).c_str());
        std::printf("  backspace  wall %s  cpu %s\n", figure(w.backspace.wall).c_str(),
                    figure(w.backspace.cpu).c_str());
        std::printf("  untick     wall %s  cpu %s\n", figure(w.untick.wall).c_str(),
                    figure(w.untick.cpu).c_str());
        std::printf("  close      wall %s  cpu %s\n", figure(w.close.wall).c_str(),
                    figure(w.close.cpu).c_str());
    }
    // Growth between neighbouring sizes, one exponent per round: log(t2 / t1) / log(n2 / n1).
    for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
        const Window &a = windows[i], &b = windows[i + 1];
        const double span = std::log(double(b.n) / a.n);
        auto exponents = [&](const std::vector<double> &x, const std::vector<double> &y) {
            std::vector<double> e;
            for (std::size_t r = 0; r < x.size() && r < y.size(); ++r)
                e.push_back(std::log(y[r] / x[r]) / span);
            return figure(e);
        };
        std::printf("exponent %d -> %d, per round, median (lowest..highest):\n", a.n, b.n);
        std::printf("  tick       wall %s  cpu %s\n", exponents(a.tick.wall, b.tick.wall).c_str(),
                    exponents(a.tick.cpu, b.tick.cpu).c_str());
        std::printf("  keystroke  wall %s  cpu %s\n", exponents(a.key.wall, b.key.wall).c_str(),
                    exponents(a.key.cpu, b.key.cpu).c_str());
        std::printf("  backspace  wall %s  cpu %s\n",
                    exponents(a.backspace.wall, b.backspace.wall).c_str(),
                    exponents(a.backspace.cpu, b.backspace.cpu).c_str());
    }
    std::printf("resident memory: %.1f MiB with the application only, %.1f MiB with the "
                "windows open, peak %.1f MiB\n",
                rssBefore / 1024.0, rssStarted / 1024.0, bench::statusKb("VmHWM") / 1024.0);
    return 0;
}
