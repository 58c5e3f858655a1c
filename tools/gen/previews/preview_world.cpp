// Writes the world and island pictures and minimaps as PNG into the folder given, with the
// locations listed in places-*.txt and drawn as rings on *-marked.png for checking by eye.
#include "common/atlas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

// Writes the pictures first and draws the marks on a copy afterwards. The totals per code are
// printed only if the text file could be opened.
void save(const atlas::MapOut &m, const QString &dir, const QString &name)
{
    m.picture.save(dir + "/" + name + ".png");
    m.minimap.save(dir + "/" + name + "-mini.png");
    QFile f(dir + "/places-" + name + ".txt");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&f);
        std::map<int, int> counts;
        for (const auto &p : m.places) {
            // The fixed name comes last because it may hold spaces, so the five numbers before it
            // can still be split off by position.
            out << int(p.rodzaj) << ' ' << p.x << ' ' << p.y << ' ' << int(p.site) << ' '
                << p.region << ' ' << p.fixedName << '\n';
            ++counts[p.rodzaj];
        }
        for (const auto &[k, n] : counts)
            std::printf("%s code %d: %d\n", qPrintable(name), k, n);
    }
    // A deep copy, so that the marks stay out of the caller's picture.
    QImage marked = m.picture.copy();
    QPainter p(&marked);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto &pl : m.places) {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        // Centres the mark on the place: x = 100 gives a square from 87 to 113.
        p.drawRect(QRectF(pl.x - 13, pl.y - 13, 26, 26));
    }
    marked.save(dir + "/" + name + "-marked.png");
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen lets this run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool islandOnly = argc > 2 && QByteArray(argv[2]) == "island";
    QElapsedTimer clock;
    if (!islandOnly) {
        clock.start();
        const auto w = atlas::makeWorld();
        std::printf("world: %lld ms\n", static_cast<long long>(clock.elapsed()));
        save(w, dir, QStringLiteral("world"));
    }
    // Restarted so that the island's time leaves out making and saving the world.
    clock.start();
    const auto i = atlas::makeIsland();
    std::printf("island: %lld ms\n", static_cast<long long>(clock.elapsed()));
    save(i, dir, QStringLiteral("island"));
    return 0;
}
