// Zooming and dragging the world map with 10,000 markers shown, all of them in view at 100 %, at
// the window's start size.
//
//   bench_zoom [rounds [part]]   (default 11 rounds, every part; QT_QPA_PLATFORM=offscreen needs
//                                 no display; part: memory, repaint, step or drag, alone, as for
//                                 a profiler)
//
// Everything goes through the window as a player reaches it: the levels are set with the
// ZoomNatural / ZoomOut / ZoomIn actions or one Ctrl+wheel notch sent to ScrollBox1's viewport,
// the map is dragged with mouse events sent to Image1, and the level is read back from the
// ZoomLevel label. Paint events of Image1 are counted, so a step that painted nothing would show.
//   memory   resident memory (VmRSS) at 100 %, then below 50 % and at the fitted level, each
//            once all background work has ended, against the world picture's own bytes, less
//            the frame of the view the map keeps below natural size (the window's, not the
//            picture's: its size is the viewport's); then
//            the same on the world shown anew with freed memory given back (malloc_trim), which
//            leaves only what is live
//   repaint  Image1->repaint() of its part inside the viewport, at every level; the levels run in
//            turn within each round, so each round's ratio to 100 % compares neighbours: from the
//            frame the map keeps, then each frame composed anew (as after the markers changed),
//            and composed anew with the markers hidden, the picture's own share
//   step     a Ctrl+wheel notch at the viewport's centre until Image1's next paint event has
//            ended: 100 % down to the fitted level and up to 200 %; and the same steps down from
//            67 % on a freshly shown world (another map and back), before any reduced copy of
//            the picture exists
//   drag     the left button pressed on Image1, 40 moves of 15 pixels, every one until its frame
//            is painted
// Background work counts as ended when neither a paint nor CPU time of any other thread has been
// seen for a while.

#include "Unit1.h"
#include "common.h"
#include "startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int fit = 0; // the level at which the whole map fits the map area
constexpr int repaints = 5;
constexpr int moves = 40;

template <class T> T *control(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(name);
    if (!c) {
        std::fprintf(stderr, "bench_zoom: the window has no %s\n", name);
        std::exit(2);
    }
    return c;
}

struct Window
{
    std::unique_ptr<TForm1> form;
    QScrollArea *area = nullptr;
    QWidget *viewport = nullptr;
    QWidget *picture = nullptr;
    QLabel *level = nullptr;
    QAction *in = nullptr, *out = nullptr, *natural = nullptr;
    QAbstractButton *ruins = nullptr, *island = nullptr;
    bench::PaintCounter counter;

    explicit Window(const QTemporaryDir &folder)
    {
        // The window reads location.map from the working folder while it is made.
        if (chdir(folder.path().toLocal8Bit().constData()) != 0)
            std::exit(2);
        form = std::make_unique<TForm1>();
        form->show();
        area = control<QScrollArea>(*form, "ScrollBox1");
        viewport = area->viewport();
        picture = control<QWidget>(*form, "Image1");
        level = control<QLabel>(*form, "ZoomLevel");
        in = control<QAction>(*form, "ZoomIn");
        out = control<QAction>(*form, "ZoomOut");
        natural = control<QAction>(*form, "ZoomNatural");
        ruins = control<QAbstractButton>(*form, "CheckBox1");
        island = control<QAbstractButton>(*form, "CheckBox17");
        picture->installEventFilter(&counter);
    }

    std::string shown() const { return level->text().toStdString(); }

    /** The part of Image1 inside the viewport: the whole visible map. */
    QRect visiblePart() const
    {
        return QRect(picture->mapFrom(viewport, QPoint(0, 0)), viewport->size()) &
               picture->rect();
    }
};

double otherThreadsCpuMs()
{
    timespec process{}, thread{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    return (double(process.tv_sec - thread.tv_sec) * 1e3 +
            double(process.tv_nsec - thread.tv_nsec) / 1e6);
}

/** Processes events until, for quietMs, nothing painted and no other thread ran (a picture
 *  decoded or scaled in the background), or atMostMs have passed. */
void settle(Window &w, int quietMs, int atMostMs = 3000)
{
    const auto start = bench::Clock::now();
    auto calm = start;
    int paints = w.counter.count;
    double cpu = otherThreadsCpuMs();
    while (bench::ms(bench::Clock::now() - start) < atMostMs) {
        QCoreApplication::processEvents();
        if (w.counter.count != paints || otherThreadsCpuMs() - cpu > 0.2) {
            calm = bench::Clock::now();
            paints = w.counter.count;
            cpu = otherThreadsCpuMs();
        } else if (bench::ms(bench::Clock::now() - calm) >= quietMs) {
            return;
        }
        QThread::usleep(500);
    }
}

/** Processes events until Image1 has painted again (at most passes times, or a second);
 *  whether it did. */
bool untilPainted(Window &w, int passes = 1 << 30)
{
    const int before = w.counter.count;
    const auto start = bench::Clock::now();
    for (int i = 0; i < passes && w.counter.count == before &&
                    bench::ms(bench::Clock::now() - start) < 1000;
         ++i)
        QCoreApplication::processEvents();
    return w.counter.count != before;
}

std::string caption(int percent)
{
    return percent == fit ? "fit" : std::to_string(percent) + " %";
}

/** Goes to a level as the keys do: Ctrl+0, then Ctrl+- or Ctrl++ until the control shows it
 *  (or, for the fitted level, until the level no longer moves). Nothing is painted on the way. */
void toLevel(Window &w, int percent)
{
    w.natural->trigger();
    if (percent == 100)
        return;
    QAction *step = percent > 100 ? w.in : w.out;
    for (int i = 0; i < 12 && (percent == fit || w.shown() != caption(percent)); ++i) {
        const std::string before = w.shown();
        step->trigger();
        if (w.shown() == before)
            break;
    }
    if (percent != fit && w.shown() != caption(percent)) {
        std::fprintf(stderr, "bench_zoom: level %s not reached, the control shows %s\n",
                     caption(percent).c_str(), w.shown().c_str());
        std::exit(2);
    }
}

void toMiddle(Window &w)
{
    w.area->horizontalScrollBar()->setValue(w.area->horizontalScrollBar()->maximum() / 2);
    w.area->verticalScrollBar()->setValue(w.area->verticalScrollBar()->maximum() / 2);
}

/** Goes to the k-th level of round r (each round starts one level further; round -1, the
 *  warm-up, as round 0 but waiting longer for background work), the view in the middle of the
 *  map; notes what the control shows there. Returns the level. */
int visit(Window &w, const std::vector<int> &levels, int r, int k,
          std::map<int, std::string> &shown)
{
    const int level = levels[(std::size_t(k) + std::size_t(std::max(r, 0))) % levels.size()];
    toLevel(w, level);
    toMiddle(w);
    settle(w, r < 0 ? 150 : 10);
    shown[level] = w.shown();
    return level;
}

/** One Ctrl+wheel notch at the viewport's centre, up (delta 120) or down. */
void wheel(Window &w, int delta)
{
    const QPoint at = w.viewport->rect().center();
    QWheelEvent e(at, w.viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.viewport, &e);
}

/** Reaches the world map anew: the island, then the world with its ruins. The picture is
 *  decoded again and the map's level kept. */
void showWorldAgain(Window &w)
{
    w.island->click();
    settle(w, 30);
    w.ruins->click();
}

long rssKb() { return bench::statusKb("VmRSS"); }

void printSpread(const char *name, const std::vector<double> &v)
{
    std::printf("%s %7.2f (%5.2f..%5.2f)", name, bench::median(v), bench::percentile(v, 0.25),
                bench::percentile(v, 0.75));
}

// ---- memory -------------------------------------------------------------------------------

/** The resident memory from 100 % down to 33 % (the half copy, today) and to the fitted level
 *  (the quarter); each growth over the figure at 100 % as a share of the picture's own bytes. */
std::vector<long> residentOnTheWayDown(Window &w, bool trimmed)
{
    // glibc keeps freed blocks for later; malloc_trim(0) gives them back, leaving what is live.
    const auto resident = [&] {
        if (trimmed)
            malloc_trim(0);
        return rssKb();
    };
    std::vector<long> kb{resident()};
    for (const int percent : {33, fit}) {
        toLevel(w, percent);
        toMiddle(w);
        settle(w, 150);
        kb.push_back(resident());
    }
    return kb;
}

void memory(Window &w, QSize world)
{
    const double pictureKb = double(world.width()) * world.height() * 3 / 1024;
    // Below natural size the map keeps the frame it composed of the view, 4 bytes a pixel of the
    // part of the map in the viewport: the window's own, whatever the picture, told apart here.
    std::vector<double> frameKb{0};
    for (const int percent : {33, fit}) {
        toLevel(w, percent);
        toMiddle(w);
        const QRect part = w.visiblePart();
        frameKb.push_back(double(part.width()) * part.height() * 4 / 1024);
    }
    toLevel(w, 100);
    settle(w, 150);
    std::printf("\nmemory of the reduced copies, once background work has ended, against the world "
                "picture %dx%d x 3 B = %.0f KiB; target <= 0.333; the growth includes the kept "
                "frame of the view, %.0f KiB at 33 %% (%.3f x picture) and %.0f KiB fitted, which "
                "the copies' share leaves out\n",
                world.width(), world.height(), pictureKb, frameKb[1], frameKb[1] / pictureKb,
                frameKb[2]);
    const long peakBefore = bench::statusKb("VmHWM");
    const std::vector<long> rss = residentOnTheWayDown(w, false);
    const long peak = bench::statusKb("VmHWM");
    // Again on the world shown anew, which drops its copies, with freed memory given back.
    toLevel(w, 100);
    showWorldAgain(w);
    toMiddle(w);
    settle(w, 150);
    const std::vector<long> live = residentOnTheWayDown(w, true);
    toLevel(w, 100);
    const char *levels[] = {"100 %", "33 %", "fitted"};
    std::printf("  %-8s %32s %40s\n", "level", "VmRSS KiB (+, copies x picture)",
                "live: after malloc_trim (+, copies x)");
    for (std::size_t i = 0; i < rss.size(); ++i) {
        std::printf("  %-8s %9ld", levels[i], rss[i]);
        if (i == 0) {
            std::printf(" %22s %17ld\n", "", live[i]);
            continue;
        }
        const double x = (double(rss[i] - rss[0]) - frameKb[i]) / pictureKb;
        const double y = (double(live[i] - live[0]) - frameKb[i]) / pictureKb;
        std::printf(" (+%6ld, %5.3f) %17ld (+%6ld, %5.3f)   VmRSS %s, live %s\n", rss[i] - rss[0],
                    x, live[i], live[i] - live[0], y, x <= 1.0 / 3 ? "met" : "NOT met",
                    y <= 1.0 / 3 ? "met" : "NOT met");
    }
    std::printf("  peak (VmHWM) %ld KiB on the first way down, +%ld KiB over the peak before it "
                "(%.3f x picture with the frame; start-up's own peak may hide part of it)\n",
                peak, peak - peakBefore, double(peak - peakBefore) / pictureKb);
}

// ---- repaint at each level ----------------------------------------------------------------

/** Marks the frame Image1 keeps of the map in view as out of date, as a change of the markers
 *  or the picture does, without the model's own work: its next paint composes everything anew. */
void staleFrame(Window &w)
{
    QEvent changed(QEvent::PaletteChange);
    QApplication::sendEvent(w.picture, &changed);
}

void repaintAtLevels(Window &w, const std::vector<int> &levels, int rounds)
{
    const int n = int(levels.size());
    // Each kind of repaint: a repaint of what is kept (a label moved off the map, the window
    // uncovered), a frame composed anew with the markers (as after they changed), and one
    // composed anew with the markers hidden, the picture's own share.
    enum Kind { kept, composed, hidden, kinds };
    std::map<int, std::vector<double>> times[kinds], ratios[kinds];
    std::map<int, std::string> shown;
    std::map<int, qint64> pixels;
    int fewestPaints = repaints;
    for (int r = -1; r < rounds; ++r) { // round -1 warms up, letting reduced copies be made
        std::map<int, double> round[kinds];
        for (const int kind : {kept, composed, hidden}) {
            w.ruins->setChecked(kind != hidden);
            for (int k = 0; k < n; ++k) {
                const int level = visit(w, levels, r, k, shown);
                const QRect part = w.visiblePart();
                w.counter.count = 0;
                w.counter.pixels = 0;
                std::vector<double> each;
                for (int i = 0; i < repaints; ++i) {
                    if (kind != kept)
                        staleFrame(w);
                    const auto t0 = bench::Clock::now();
                    w.picture->repaint(part);
                    each.push_back(bench::ms(bench::Clock::now() - t0));
                }
                fewestPaints = std::min(fewestPaints, w.counter.count);
                pixels[level] = w.counter.pixels / std::max(1, w.counter.count);
                round[kind][level] = bench::median(each);
            }
        }
        if (r < 0)
            continue;
        for (const int level : levels)
            for (const int kind : {kept, composed, hidden}) {
                times[kind][level].push_back(round[kind][level]);
                ratios[kind][level].push_back(round[kind][level] / round[kind][100]);
            }
    }
    w.ruins->setChecked(true);
    std::printf("\nrepaint of the visible map (Image1->repaint() of its part in the viewport); "
                "medians of %d rounds, each the median of %d repaints; fewest paint events per %d "
                "repaints: %d\n",
                rounds, repaints, repaints, fewestPaints);
    const char *names[] = {"kept frame, 10,000 markers", "composed anew, 10,000 markers",
                           "composed anew, markers hidden"};
    for (const int kind : {kept, composed, hidden}) {
        std::printf("  %s\n  %-6s %-7s %8s %22s %20s   %s\n", names[kind], "level", "control",
                    "pixels", "ms (p25..p75)", "x of 100 % (p25..p75)",
                    kind == hidden ? "" : "targets <= 1.20 x and <= 8 ms");
        for (const int level : levels) {
            const double t = bench::median(times[kind][level]);
            const double x = bench::median(ratios[kind][level]);
            std::printf("  %-6s %-7s %8lld       ", caption(level).c_str(), shown[level].c_str(),
                        static_cast<long long>(pixels[level]));
            printSpread("", times[kind][level]);
            std::printf(" %5.2f (%5.2f..%5.2f)   ", x, bench::percentile(ratios[kind][level], 0.25),
                        bench::percentile(ratios[kind][level], 0.75));
            std::printf("%s\n", kind == hidden       ? ""
                                : x <= 1.2 && t <= 8 ? "met"
                                : x <= 1.2           ? "NOT met (ms)"
                                : t <= 8             ? "NOT met (x)"
                                                     : "NOT met");
        }
    }
}

// ---- zoom steps ---------------------------------------------------------------------------

struct Step
{
    std::string from, to;
    std::vector<double> frame, handler; // ms to the end of the first paint, ms in the wheel event
    int unpainted = 0, unchanged = 0;
};

/** Takes the notches in turn, each timed from the wheel event to the end of Image1's paint. */
void takeSteps(Window &w, const std::vector<int> &deltas, std::vector<Step> &steps)
{
    steps.resize(deltas.size());
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        Step &s = steps[i];
        s.from = w.shown();
        const auto t0 = bench::Clock::now();
        wheel(w, deltas[i]);
        const auto t1 = bench::Clock::now();
        const bool painted = untilPainted(w);
        const auto t2 = bench::Clock::now();
        s.frame.push_back(bench::ms(t2 - t0));
        s.handler.push_back(bench::ms(t1 - t0));
        s.unpainted += !painted;
        s.unchanged += w.shown() == s.from;
        s.to = w.shown();
    }
}

void printSteps(const std::vector<Step> &steps)
{
    std::printf("  %-16s %20s %8s %16s   %s\n", "step", "ms (p25..p75)", "max", "(in the event)",
                "target <= 16 ms");
    for (const Step &s : steps) {
        const double t = bench::median(s.frame);
        std::printf("  %-16s", (s.from + " -> " + s.to).c_str());
        printSpread("", s.frame);
        std::printf(" %8.2f %16.2f   %s", *std::max_element(s.frame.begin(), s.frame.end()),
                    bench::median(s.handler), t <= 16 ? "met" : "NOT met");
        if (s.unpainted || s.unchanged)
            std::printf("  (%d without a paint, %d without a new level)", s.unpainted,
                        s.unchanged);
        std::printf("\n");
    }
}

void zoomSteps(Window &w, int rounds)
{
    // 100 % down to the fitted level, then up to 200 %.
    std::vector<int> deltas;
    toLevel(w, 100);
    toLevel(w, fit);
    const std::string fitted = w.shown();
    toLevel(w, 100);
    for (int i = 0; i < 10 && w.shown() != fitted; ++i) {
        w.out->trigger();
        deltas.push_back(-120);
    }
    for (int i = 0; i < 10 && w.shown() != caption(200); ++i) {
        w.in->trigger();
        deltas.push_back(120);
    }
    std::vector<Step> steps;
    for (int r = -1; r < rounds; ++r) {
        toLevel(w, 100);
        toMiddle(w);
        settle(w, r < 0 ? 150 : 10);
        takeSteps(w, deltas, steps);
        if (r < 0)
            steps.clear();
    }
    std::printf("\nzoom step: one Ctrl+wheel notch at the viewport's centre until the end of "
                "Image1's paint; medians of %d rounds from 100 %%\n",
                rounds);
    printSteps(steps);

    // On a freshly shown world no reduced copy exists: the first step that needs one makes it.
    std::vector<Step> fresh;
    for (int r = 0; r < rounds; ++r) {
        toLevel(w, 67);
        showWorldAgain(w);
        if (w.shown() != caption(67)) {
            std::fprintf(stderr, "bench_zoom: the world came back at %s\n", w.shown().c_str());
            std::exit(2);
        }
        toMiddle(w);
        settle(w, 100);
        takeSteps(w, std::vector<int>(4, -120), fresh);
    }
    std::printf("\nzoom step on a freshly shown world (the island, then the world again, settled), "
                "from 67 %% down; medians of %d rounds\n",
                rounds);
    printSteps(fresh);
}

// ---- dragging -----------------------------------------------------------------------------

void drag(Window &w, const std::vector<int> &levels, int rounds)
{
    std::map<int, std::vector<double>> frames, unpainted;
    std::map<int, std::string> shown;
    std::map<int, qint64> pixels;
    const int n = int(levels.size());
    for (int r = -1; r < rounds; ++r) {
        for (int k = 0; k < n; ++k) {
            const int level = visit(w, levels, r, k, shown);
            // Off the middle, as a hand takes the map; the map moves by the global positions.
            const QPoint inView = w.viewport->rect().center() + QPoint(37, 23);
            QPoint global = w.viewport->mapToGlobal(inView);
            const auto send = [&](QEvent::Type type, Qt::MouseButtons held, Qt::MouseButton which) {
                QMouseEvent e(type, w.picture->mapFromGlobal(global), global, which, held, {});
                QApplication::sendEvent(w.picture, &e);
            };
            QCursor::setPos(global);
            send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            for (int i = 0; i < moves; ++i) {
                // 15 pixels down and to the right (12, 9), then back.
                global += i < moves / 2 ? QPoint(12, 9) : QPoint(-12, -9);
                const auto t0 = bench::Clock::now();
                QCursor::setPos(global);
                send(QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
                const qint64 area = w.counter.pixels;
                const bool frame = untilPainted(w, 3);
                const double t = bench::ms(bench::Clock::now() - t0);
                if (r < 0)
                    continue;
                (frame ? frames : unpainted)[level].push_back(t);
                pixels[level] += w.counter.pixels - area;
            }
            send(QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    }
    std::printf("\ndrag: %d moves of 15 px with the left button held, each until its frame is "
                "painted; %d rounds\n",
                moves, rounds);
    std::printf("  %-6s %-7s %7s %9s %20s %8s %8s   %s\n", "level", "control", "frames",
                "px/frame", "ms (p25..p75)", "p90", "max", "target: every frame <= 8 ms");
    for (const int level : levels) {
        const std::vector<double> &v = frames[level];
        std::printf("  %-6s %-7s %7zu %9lld", caption(level).c_str(), shown[level].c_str(),
                    v.size(), static_cast<long long>(pixels[level] / std::max<qsizetype>(1, v.size())));
        if (v.empty()) {
            std::printf("   no frame painted: the map does not move (moves take %.3f ms)\n",
                        bench::median(unpainted[level]));
            continue;
        }
        const double most = *std::max_element(v.begin(), v.end());
        printSpread("", v);
        std::printf(" %8.2f %8.2f   %s", bench::percentile(v, 0.9), most,
                    most <= 8 ? "met" : "NOT met");
        const auto over = std::count_if(v.begin(), v.end(), [](double t) { return t > 8; });
        if (over)
            std::printf(" (%td over 8 ms)", over);
        if (!unpainted[level].empty())
            std::printf(" (%zu moves painted nothing)", unpainted[level].size());
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::string only = argc > 2 ? argv[2] : "";
    const auto runs = [&](const char *part) { return only.empty() || only == part; };

    QTemporaryDir folder;
    // All of them in view at 100 %: the middle of the world, where the view stands, in a part a
    // little smaller than the viewport of the window's start size. Far out they stay in view.
    constexpr int partWidth = 600, partHeight = 520;
    if (!bench::prepare(folder, bench::ruins(10000, false, (3248 - partWidth) / 2,
                                             (2633 - partHeight) / 2, partWidth, partHeight))) {
        std::fprintf(stderr, "bench_zoom: cannot lay out the data folder\n");
        return 2;
    }

    QApplication app(argc, argv);
    setUpApplication();
    std::printf("%s\n", bench::loadAverage().c_str());
    Window w(folder);
    w.ruins->click();
    toMiddle(w);
    settle(w, 300); // the world's early decode ends
    int markers = 0, inView = 0;
    const QRect view = w.visiblePart();
    for (const auto &z : w.form->model().znaczniki) {
        markers += z && z->visible;
        inView += z && z->visible && view.contains(QPoint(int(z->left), int(z->top)));
    }
    const QSize world = w.picture->size(); // at 100 %
    std::printf("markers shown: %d, in view at 100 %%: %d; viewport %dx%d; world %dx%d; level %s\n",
                markers, inView, w.viewport->width(), w.viewport->height(), world.width(),
                world.height(), w.shown().c_str());
    if (w.shown() != caption(100) || markers != 10000)
        return 2;

    // First, while no reduced copy of the world exists yet.
    if (runs("memory"))
        memory(w, world);
    if (runs("repaint"))
        repaintAtLevels(w, {fit, 25, 33, 50, 67, 100, 150, 200}, rounds);
    if (runs("step"))
        zoomSteps(w, rounds);
    if (runs("drag"))
        drag(w, {fit, 50, 100, 200}, rounds);
    std::printf("\n%s\n", bench::loadAverage().c_str());
    return 0;
}
