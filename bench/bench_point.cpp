// Pointing and choosing with many locations: one hover tick while the cursor moves and while it
// rests, a selection from the list to the next painted frame, and a keystroke in the note box
// until the file is safely on disk.
//
//   bench_point [rounds]      (default 200; QT_QPA_PLATFORM=offscreen or a real X display)
//
// Every measure runs its cases in turn within each round (A/B interleaved), and prints medians
// with the 10th and 90th percentiles, or p50 and p99 for the keystrokes.
// The working folders lie beside the program, on the same disk as a player's data, so that
// fsync costs what it costs there.

#include "TLokacja.h"
#include "Unit1.h"
#include "common.h"
#include "location_file.h"
#include "startup.h"

#include "ListBox.h"
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
}

void print(const char *name, const std::vector<double> &v, const char *unit = "ms")
{
    std::printf("  %-44s median %8.3f %s  (p10 %.3f, p90 %.3f, p99 %.3f; n=%zu)\n", name,
                bench::median(v), unit, percentile(v, 0.1), percentile(v, 0.9), percentile(v, 0.99),
                v.size());
}

struct Window
{
    QString folder;
    std::unique_ptr<TForm1> form;
};

void open(Window &w, const QString &folder, const char *box)
{
    w.folder = folder;
    if (chdir(folder.toLocal8Bit().constData()) != 0)
        std::exit(2);
    w.form = std::make_unique<TForm1>();
    w.form->show();
    if (box)
        w.form->findChild<QCheckBox *>(box)->setChecked(true);
    QCoreApplication::processEvents();
}

QTimer *timer(const TForm1 &f)
{
    return f.findChild<QTimer *>("Timer1");
}

/** One hover tick, at once: Timer1's signal. */
void tick(TForm1 &f)
{
    QMetaObject::invokeMethod(timer(f), "timeout", Qt::DirectConnection);
}

/** A player's left click on a row of the list box. */
void clickRow(ListBox *list, int row)
{
    list->scrollToRow(row);
    const QPoint p = list->rowRect(row).center();
    const QPoint g = list->viewport()->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(list->viewport(), &press);
    QApplication::sendEvent(list->viewport(), &release);
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    QApplication app(argc, argv);
    setUpApplication();
    const QString base = QCoreApplication::applicationDirPath() + "/bench_point_data";
    QDir(base).removeRecursively();
    const QString many = base + "/many", standard = base + "/standard";
    QDir().mkpath(many);
    QDir().mkpath(standard);
    LocationFile manyFile((many + "/location.map").toStdString());
    if (!manyFile.zapisz(bench::ruins(10000, true)).ok() ||
        !bench::copyIcons(HALVENNA_DATA_DIR, many) ||
        !bench::copyIcons(HALVENNA_DATA_DIR, standard) ||
        !QFile::copy(QString(HALVENNA_DATA_DIR) + "/location.map", standard + "/location.map")) {
        std::fprintf(stderr, "bench_point: cannot lay out the data folders\n");
        return 2;
    }

    Window z, s;
    open(z, many, "CheckBox1"); // 10,000 ruins shown
    open(s, standard, nullptr); // the standard data, cities shown
    std::printf("platform %s; shown: %zu and %zu locations\n",
                qPrintable(QGuiApplication::platformName()), z.form->model().tabela.size(),
                s.form->model().tabela.size());
    timer(*z.form)->stop(); // ticks are called by hand below
    timer(*s.form)->stop();

    // 1. Hover ticks over the world map with 10,000 shown: moving (a new point every tick, over
    //    and beside locations) against resting (the same point again).
    {
        QWidget *map = z.form->findChild<QWidget *>("Image1");
        z.form->activateWindow();
        std::vector<double> moving, movingPainted, resting;
        QElapsedTimer t;
        for (int r = 0; r < rounds; ++r) {
            const MapModel &m = z.form->model();
            const TLokacja &l =
                *m.entry(m.tabela, std::int32_t(std::size_t(r * 37) % m.tabela.size()));
            // Near the top-left of the visible area, where the picture is scrolled to.
            const QPoint p(20 + (l.x % 600), 20 + (l.y % 500));
            QCursor::setPos(map->mapToGlobal(p));
            t.start();
            tick(*z.form);
            moving.push_back(t.nsecsElapsed() / 1e6);
            map->repaint(); // the visible part of the map, its markers and labels, painted now
            movingPainted.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            tick(*z.form);
            resting.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("\n1. hover tick, 10,000 shown (target: moving <= 1 ms)\n");
        print("moving cursor, the tick", moving);
        print("moving cursor, tick + repaint", movingPainted);
        print("resting cursor, the tick", resting);

        // Idle with the cursor resting: the window's whole process with the timer running,
        // against the same window with the timer stopped, in turn.
        QCursor::setPos(map->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::processEvents();
        std::vector<double> share[2];
        for (int k = 0; k < 6; ++k) {
            const bool running = k % 2 == 0;
            if (running)
                timer(*z.form)->start();
            else
                timer(*z.form)->stop();
            const double cpu0 = cpuSeconds();
            const auto w0 = bench::Clock::now();
            // A loop of its own: quitting the application would close its windows.
            QEventLoop loop;
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
            const double wall = bench::ms(bench::Clock::now() - w0) / 1000;
            share[running ? 0 : 1].push_back(100 * (cpuSeconds() - cpu0) / wall);
        }
        print("idle 2 s, timer running: % of one core", share[0], "%");
        print("idle 2 s, timer stopped: % of one core", share[1], "%");
        timer(*z.form)->stop();
    }

    // 2. Selection of a list entry by the player to the next painted frame: 10,000 shown against
    //    the standard data's cities.
    {
        std::vector<double> times[2];
        Window *windows[2] = {&z, &s};
        for (int r = 0; r < rounds; ++r)
            for (int c = 0; c < 2; ++c) {
                TForm1 &f = *windows[c]->form;
                auto *list = f.findChild<ListBox *>("ListBox1");
                const int row = int((std::size_t(r) * 7919) % std::size_t(list->count()));
                QCoreApplication::processEvents();
                const auto t0 = bench::Clock::now();
                clickRow(list, row);
                // Painted now: the map with its markers and labels, the minimap, the list.
                for (const char *name : {"Image1", "Image2"})
                    f.findChild<QWidget *>(name)->repaint();
                list->viewport()->repaint();
                times[c].push_back(bench::ms(bench::Clock::now() - t0));
            }
        std::printf("\n2. selection to the next painted frame (target <= 16 ms at 10,000)\n");
        print("10,000 shown", times[0]);
        print("standard data, cities shown", times[1]);
        std::printf("  (selected entry after the last click: %d of %zu)\n", z.form->model().wybrana,
                    z.form->model().tabela.size());
    }

    // 3. A keystroke in the note box: record stored, file written, fsynced and renamed, list
    //    rewritten and painted. Type a letter, then take it back, so the note stays short. Each
    //    round also types once with fsync left out, the reference that shows what the disk's
    //    flush costs on this machine.
    {
        std::vector<double> times[2], unsynced[2];
        Window *windows[2] = {&s, &z};
        for (Window *w : windows) {
            if (chdir(w->folder.toLocal8Bit().constData()) != 0)
                return 2;
            auto *list = w->form->findChild<ListBox *>("ListBox1");
            clickRow(list, 0);
        }
        const FileOps real = FileOps::real();
        for (int r = 0; r < rounds; ++r)
            for (int c = 0; c < 2; ++c)
                for (const bool sync : {true, false}) {
                    Window &w = *windows[c];
                    if (chdir(w.folder.toLocal8Bit().constData()) != 0)
                        return 2;
                    fileOps().fsync = sync ? real.fsync : [](int) { return 0; };
                    auto *edit = w.form->findChild<QLineEdit *>("Edit1");
                    const auto t0 = bench::Clock::now();
                    if (edit->text().size() < 2)
                        edit->insert("a");
                    else
                        edit->backspace();
                    w.form->findChild<ListBox *>("ListBox1")->viewport()->repaint();
                    (sync ? times : unsynced)[c].push_back(bench::ms(bench::Clock::now() - t0));
                }
        fileOps() = real;
        std::printf("\n3. note keystroke to the file on disk (target p99 <= 16 ms, standard data; "
                    "median <= 5 ms)\n");
        print("standard location.map (1.0 MB)", times[0]);
        print("standard, fsync left out", unsynced[0]);
        print("10,000 records (15.5 MB)", times[1]);
        print("10,000 records, fsync left out", unsynced[1]);
    }
    std::printf("\n");
    z.form.reset();
    s.form.reset();
    QDir(base).removeRecursively();
    return 0;
}
