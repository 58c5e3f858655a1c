// The memory the program holds with the whole world picture, and once a player has looked at
// every map.
//
//   bench_memory world          start, then wait for the whole world picture and paint it
//   bench_memory maps [rounds]  start, then visit all fourteen maps (default: once)
//
// Run it where location.map and the icons lie. The program starts as Project1.cpp starts it.
// "world" waits until every row of the world picture is decoded, so that its peak holds the whole
// picture, which bench_start, quitting at the first frame, need not. "maps" goes to each of the
// fourteen maps in turn, as clicks would take it there (the island box, the twelve cities of
// RadioGroup1, the world box), and paints each one, `rounds` times over, and ends on a small city.
// Either prints VmHWM (the peak) and VmRSS (what is still held) in kB and quits. The
// whole-process peak (GNU time -v, wait4) is the figure to compare with an empty window
// (bench_start --empty) plus the world picture, which is also the largest.

#include "MapImage.h"
#include "RadioGroup.h"
#include "Unit1.h"
#include "categories.h"
#include "common.h"
#include "pictures.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool verbose = false; // "smaps" given: the memory after each step, and where it lies at the end

void paintNow(QWidget *map)
{
    QCoreApplication::processEvents();
    map->repaint();
    QCoreApplication::processEvents();
    if (verbose)
        std::printf("  VmRSS %ld kB, VmHWM %ld kB\n", bench::statusKb("VmRSS"),
                    bench::statusKb("VmHWM"));
}

} // namespace

int main(int argc, char *argv[])
{
    const bool maps = argc > 1 && std::strcmp(argv[1], "maps") == 0;
    if (!maps && !(argc > 1 && std::strcmp(argv[1], "world") == 0)) {
        std::fprintf(stderr, "usage: bench_memory world | maps [rounds]\n");
        return 2;
    }
    verbose = std::strcmp(argv[argc - 1], "smaps") == 0;
    const int rounds = !maps ? 0 : argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    pictures::PictureStore pictures;
    startEarlyWork(pictures);
    QApplication app(argc, argv);
    setUpApplication();
    TForm1 window(pictures);
    window.show();
    auto *map = window.findChild<MapImage *>("Image1");
    auto *cityChoice = window.findChild<RadioGroup *>("RadioGroup1");
    auto *world = window.findChild<QCheckBox *>("CheckBox2");
    auto *island = window.findChild<QCheckBox *>("CheckBox17");
    if (!map || !cityChoice || !world || !island) {
        std::fprintf(stderr, "bench_memory: a widget is missing from the window\n");
        return 2;
    }
    paintNow(map);
    map->renderer().picture().waitForRows(INT_MAX - 1);
    map->update();
    paintNow(map);
    for (int r = 0; r < rounds; ++r) {
        // The world box is ticked at start; from a city it is ticked anew.
        island->setChecked(true);
        paintNow(map);
        for (int i = 0; i < int(cities().size()); ++i) {
            cityChoice->setItemIndex(i);
            paintNow(map);
        }
        world->setChecked(true);
        paintNow(map);
    }
    // Last, a small city: what stays resident should then be near that picture, not the world.
    if (maps) {
        cityChoice->setItemIndex(9);
        paintNow(map);
    }
    std::printf("VmHWM %ld kB, VmRSS %ld kB\n", bench::statusKb("VmHWM"), bench::statusKb("VmRSS"));
    // HALVENNA_MEMORY_SMAPS names a file to copy /proc/self/smaps into, to compare with another
    // run.
    if (const char *copy = std::getenv("HALVENNA_MEMORY_SMAPS")) {
        QFile in("/proc/self/smaps"), out(QString::fromLocal8Bit(copy));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll());
    }
    // With an argument "smaps" last: the mappings that hold the most, to see where memory goes.
    if (verbose) {
        QFile smaps("/proc/self/smaps");
        if (smaps.open(QIODevice::ReadOnly)) {
            std::vector<std::pair<long, QByteArray>> held;
            QByteArray name;
            for (const QByteArray &line : smaps.readAll().split('\n')) {
                if (!line.isEmpty() && !line.contains(':'))
                    continue;
                if (line.startsWith("Rss:"))
                    held.emplace_back(line.mid(4).trimmed().split(' ')[0].toLong(), name);
                else if (!line.isEmpty() && std::isxdigit(line[0]) && line.contains('-'))
                    name = line;
            }
            std::sort(held.begin(), held.end(), std::greater<>());
            for (std::size_t i = 0; i < std::min<std::size_t>(12, held.size()); ++i)
                std::printf("%8ld kB  %s\n", held[i].first, held[i].second.constData());
        }
    }
    return 0;
}
