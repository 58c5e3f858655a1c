// Makes the program's world: the fourteen map pictures, the two minimaps, the 26 icons and the
// standard location.map, all from fixed seeds, the same bytes on every run.
//
//   halvenna-gen OUTDIR
//
// writes OUTDIR/pictures/<holder>.jpg, OUTDIR/pictures/Image3.bmp and minisi.bmp (the world and
// island minimaps, each also as @2x.bmp at twice the size), OUTDIR/icons/<base>-v.bmp and -uv.bmp,
// and OUTDIR/location.map.

#include "common/atlas.h"
#include "common/imageio.h"
#include "common/rng.h"

#include "categories.h"
#include "location_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int jpegQuality = 88;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "halvenna-gen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

/** The text in the given single-byte code page; fails when a character has no place in it. */
bool encodeExactly(const QString &text, const char *codePage, QByteArray &out)
{
    QStringEncoder enc(codePage);
    QStringDecoder dec(codePage);
    out = enc.encode(text);
    return !enc.hasError() && QString(dec.decode(out)) == text;
}

/** Runs the jobs on every core, biggest first as given. */
void runAll(std::vector<std::function<void()>> &jobs)
{
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();)
            jobs[i]();
    };
    const unsigned n = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 4));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t)
        threads.emplace_back(worker);
    worker();
    for (auto &t : threads)
        t.join();
}

/** Every map of the picture table (world, island, then the twelve cities in city-list order)
 *  and every icon (visited and unvisited of each base name in turn), drawn on every core. */
void drawEverything(std::vector<atlas::MapOut> &maps, std::vector<QImage> &icons)
{
    const auto &pictures = mapPictures();
    maps.assign(pictures.size(), {});
    icons.assign(2 * iconBaseNames().size(), {});
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] { maps[0] = atlas::makeWorld(); });
    jobs.push_back([&] { maps[1] = atlas::makeIsland(); });
    for (int c = 0; c < static_cast<int>(cities().size()); ++c) {
        jobs.push_back([&, c] {
            const auto &name = cities()[static_cast<std::size_t>(c)].picture;
            for (std::size_t p = 2; p < pictures.size(); ++p)
                if (pictures[p].holder == name)
                    maps[p] = atlas::makeCity(c);
        });
    }
    jobs.push_back([&] {
        for (std::size_t k = 0; k < iconBaseNames().size(); ++k) {
            icons[2 * k] = atlas::makeIcon(static_cast<int>(k), true);
            icons[2 * k + 1] = atlas::makeIcon(static_cast<int>(k), false);
        }
    });
    runAll(jobs);
}

/** The maps as JPEGs at the sizes of the picture table, encoded on every core. */
bool writePictures(const QString &outDir, const std::vector<atlas::MapOut> &maps)
{
    const auto &pictures = mapPictures();
    std::atomic<bool> ok{true};
    std::vector<std::function<void()>> encoders;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        encoders.push_back([&, p] {
            const auto &o = pictures[p];
            const QImage &img = maps[p].picture;
            if (img.width() != o.width || img.height() != o.height) {
                std::fprintf(stderr, "halvenna-gen: %s is %dx%d, not %dx%d\n", o.holder.data(),
                             img.width(), img.height(), o.width, o.height);
                ok = false;
                return;
            }
            const QString name = QString::fromLatin1(o.holder.data(), qsizetype(o.holder.size()));
            if (!writeFile(outDir + "/pictures/" + name + ".jpg",
                           atlas::encodeJpeg(img, o.progressive, jpegQuality)))
                ok = false;
        });
    }
    runAll(encoders);
    return ok;
}

/** The world's and the island's minimaps as bitmaps, each with its copy of twice the size. */
bool writeMinimaps(const QString &outDir, const std::vector<atlas::MapOut> &maps)
{
    const struct
    {
        std::size_t map;
        std::string_view holder;
    } minimaps[] = {{0, worldMinimapHolder}, {1, islandMinimapHolder}};
    const QString sharp =
        QString::fromLatin1(sharpMinimapSuffix.data(), qsizetype(sharpMinimapSuffix.size()));
    for (const auto &m : minimaps) {
        const QString holder = QString::fromLatin1(m.holder.data(), qsizetype(m.holder.size()));
        const QImage &mini = maps[m.map].minimap;
        const QImage &sharpMini = maps[m.map].sharpMinimap;
        if (mini.size() != QSize(minimapWidth, minimapHeight) ||
            sharpMini.size() != mini.size() * 2) {
            std::fprintf(stderr, "halvenna-gen: minimap %s has the wrong size\n",
                         qPrintable(holder));
            return false;
        }
        if (!writeFile(outDir + "/pictures/" + holder + ".bmp", atlas::encodeBmp24(mini)) ||
            !writeFile(outDir + "/pictures/" + holder + sharp + ".bmp",
                       atlas::encodeBmp24(sharpMini)))
            return false;
    }
    return true;
}

bool writeIcons(const QString &outDir, const std::vector<QImage> &icons)
{
    for (std::size_t k = 0; k < iconBaseNames().size(); ++k) {
        const std::string_view base = iconBaseNames()[k];
        for (int v = 0; v < 2; ++v) {
            const QImage &icon = icons[2 * k + static_cast<std::size_t>(v)];
            if (icon.size() != QSize(26, 26)) {
                std::fprintf(stderr, "halvenna-gen: icon %.*s is not 26x26\n", int(base.size()),
                             base.data());
                return false;
            }
            const QString file = QString::fromStdString(iconFile(base, v == 0));
            if (!writeFile(outDir + "/icons/" + file, atlas::encodeBmp24(icon)))
                return false;
        }
    }
    return true;
}

/** Adds the places of one map to the table, each with its five names; false when a name does
 *  not fit its slot or the program's label of a place would lie on a word painted on the map. */
bool addPlaces(TTabela &lokacje, const atlas::MapOut &map, int widok, int cityIndex)
{
    // Two locations of one map with the same name would confuse the list and the search:
    // draw again with the next seed until the name is new on this map.
    std::set<QString> taken;
    bool clear = true;
    for (const auto &place : map.places) {
        TLokacja l = blankLocation();
        l.x = place.x;
        l.y = place.y;
        l.rodzaj = place.rodzaj;
        l.numer = static_cast<std::int32_t>(lokacje.size());
        auto names = place.names;
        if (names[0].isEmpty()) {
            names =
                atlas::locationNames(place, widok, cityIndex, atlas::nameSeed(lokacje.size(), 0));
            for (std::uint64_t attempt = 1; taken.count(names[0]) && attempt < 200; ++attempt)
                names = atlas::locationNames(place, widok, cityIndex,
                                             atlas::nameSeed(lokacje.size(), attempt));
        }
        taken.insert(names[0]);
        // The program shows a chosen place's name beside it: never over a word of the picture.
        const QRectF box = atlas::nameLabelBox(l.x, l.y, names);
        for (const QRectF &word : map.words)
            if (box.intersects(word)) {
                std::fprintf(stderr,
                             "halvenna-gen: the program's label of \"%s\" at %d,%d lies on the "
                             "painted word at %.0f,%.0f\n",
                             qPrintable(names[0]), l.x, l.y, word.x(), word.y());
                clear = false;
            }
        for (int s = 0; s < 5; ++s) {
            QByteArray bytes;
            const char *codePage = slotIsCp1250(s) ? "windows-1250" : "windows-1252";
            if (names[s].isEmpty() || !encodeExactly(names[s], codePage, bytes) ||
                bytes.size() > 255) {
                std::fprintf(stderr, "halvenna-gen: name \"%s\" does not fit slot %d\n",
                             qPrintable(names[s]), s);
                return false;
            }
            l.nazwa[s].set(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
        lokacje.push_back(l);
    }
    return clear;
}

/** The standard locations: world, island, then the cities in city-list order. */
bool standardLocations(const std::vector<atlas::MapOut> &maps, TTabela &lokacje)
{
    const auto &pictures = mapPictures();
    // Every map is named and checked before the answer, so that every fault is told at once.
    bool ok = addPlaces(lokacje, maps[0], WorldView, -1);
    ok = addPlaces(lokacje, maps[1], IslandView, -1) && ok;
    for (const auto &m : cities())
        for (std::size_t p = 2; p < pictures.size(); ++p)
            if (pictures[p].holder == m.picture)
                ok = addPlaces(lokacje, maps[p], CityView, m.index) && ok;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: halvenna-gen OUTDIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir + "/pictures");
    QDir().mkpath(outDir + "/icons");

    std::vector<atlas::MapOut> maps;
    std::vector<QImage> icons;
    drawEverything(maps, icons);
    if (!writePictures(outDir, maps) || !writeMinimaps(outDir, maps) || !writeIcons(outDir, icons))
        return 1;
    TTabela lokacje;
    if (!standardLocations(maps, lokacje))
        return 1;

    const std::string mapPath = (outDir + "/location.map").toStdString();
    const FileResult w = LocationFile(mapPath).zapisz(lokacje);
    if (!w.ok()) {
        std::fprintf(stderr, "halvenna-gen: %s: %s\n", mapPath.c_str(), w.message.c_str());
        return 1;
    }
    std::printf("halvenna-gen: %zu standard locations, 14 pictures, 2 minimaps, 26 icons in %s\n",
                lokacje.size(), qPrintable(outDir));
    return 0;
}
