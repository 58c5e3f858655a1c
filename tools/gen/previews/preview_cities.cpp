// Writes the city plans as PNG into the folder given; a second argument picks one city item.
// Beside each plan, city-NN-marks.png shows its standard locations, to check where they fall.
// With "threads" as the second argument, it checks instead that plans made on several threads
// at once come out as those made one by one.
#include "common/atlas.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

const char *siteName(atlas::Site s)
{
    static const char *names[] = {
        "Plain",  "Forest", "Hill",   "Mountain",   "Pass",  "River",  "Lake",
        "Coast",  "Marsh",  "Road",   "Crossroads", "Wild",  "Gate",   "Square",
        "Market", "Temple", "Castle", "Tower",      "Guild", "Tavern", "Shop",
        "House",  "Quay",   "Garden", "Barracks",   "Cells", "Hall"};
    return names[static_cast<int>(s)];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    if (argc > 2 && QByteArray(argv[2]) == "threads") {
        // The generator makes several maps at once: the plans must not depend on it.
        std::vector<atlas::MapOut> alone(12), together(12);
        for (int c = 0; c < 12; ++c)
            alone[static_cast<std::size_t>(c)] = atlas::makeCity(c);
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&] {
                for (int c; (c = next++) < 12;)
                    together[static_cast<std::size_t>(c)] = atlas::makeCity(c);
            });
        for (auto &w : workers)
            w.join();
        int differ = 0;
        for (std::size_t c = 0; c < 12; ++c)
            if (alone[c].picture != together[c].picture ||
                alone[c].places.size() != together[c].places.size()) {
                std::printf("city %zu differs when made on threads\n", c);
                ++differ;
            }
        std::printf("%s\n", differ ? "threads change the plans" : "threads change nothing");
        return differ ? 1 : 0;
    }
    const int only = argc > 2 ? QByteArray(argv[2]).toInt() : -1;
    qint64 total = 0;
    for (int c = 0; c < 12; ++c) {
        if (only >= 0 && only != c)
            continue;
        QElapsedTimer clock;
        clock.start();
        const atlas::MapOut out = atlas::makeCity(c);
        const qint64 ms = clock.elapsed();
        total += ms;
        const QString base = dir + QString("/city-%1").arg(c, 2, 10, QChar('0'));
        out.picture.save(base + ".png", "PNG", 90);
        QImage marks = out.picture.copy();
        QPainter g(&marks);
        g.setRenderHint(QPainter::Antialiasing);
        QFont f("DejaVu Sans");
        f.setPixelSize(11);
        g.setFont(f);
        for (const atlas::Place &p : out.places) {
            g.setPen(QPen(Qt::red, 2));
            g.setBrush(Qt::NoBrush);
            g.drawEllipse(QPointF(p.x, p.y), 6, 6);
            g.drawText(QPointF(p.x + 8, p.y + 4),
                       QString("%1 %2").arg(siteName(p.site)).arg(p.region));
        }
        marks.save(base + "-marks.png", "PNG", 90);
        std::map<std::string, int> kinds;
        for (const atlas::Place &p : out.places)
            ++kinds[siteName(p.site)];
        std::string list;
        for (const auto &[k, n] : kinds)
            list += " " + k + "x" + std::to_string(n);
        std::printf("city %d: %zu locations, %lld ms:%s\n", c, out.places.size(),
                    static_cast<long long>(ms), list.c_str());
    }
    std::printf("plans made in %lld ms\n", static_cast<long long>(total));
    return 0;
}
