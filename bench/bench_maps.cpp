// Switching to each of the fourteen maps, beside decoding that map's picture alone.
//
//   bench_maps [repetitions]         (default 11; QT_QPA_PLATFORM=offscreen needs no display)
//
// The switch is the handler a click runs: ticking a world box from another view, ticking
// CheckBox17 for the island, choosing a city in RadioGroup1. A switch is only a switch when it
// leaves another map, so before each timed one the window goes, untimed, to the smallest city
// picture (or the next smallest, when the smallest is the one measured). The decode is
// pictures::decode of the same embedded JPEG, in the layout the program holds its maps in, into a
// buffer that stays allocated, which is the least a switch has to do. Both run in turn within each
// repetition, so noise hits them alike. The switch is timed up to the end of the map's first
// repaint after it, which is when the player sees the new map; the repaint's own share is printed
// beside it.

#include "RadioGroup.h"
#include "Unit1.h"
#include "categories.h"
#include "common.h"
#include "pictures.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void quiet(QWidget *map)
{
    QCoreApplication::processEvents();
    map->repaint();
    QCoreApplication::processEvents();
}

struct MapCase
{
    std::string name;    // what the table shows
    std::string picture; // picture holder
    std::function<void()> switchTo;
};

} // namespace

int main(int argc, char *argv[])
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    QTemporaryDir folder;
    if (!folder.isValid() ||
        !QFile::copy(HALVENNA_DATA_DIR "/location.map", folder.filePath("location.map")) ||
        !bench::copyIcons(HALVENNA_DATA_DIR, folder.path())) {
        std::fprintf(stderr, "bench_maps: cannot lay out the data of " HALVENNA_DATA_DIR "\n");
        return 2;
    }
    if (chdir(folder.path().toLocal8Bit().constData()) != 0)
        return 2;

    pictures::PictureStore pictures;
    pictures.startWorldDecode();
    QApplication app(argc, argv);
    setUpApplication();
    TForm1 window(pictures);
    window.show();
    QWidget *picture = window.findChild<QWidget *>("Image1");
    auto *cityChoice = window.findChild<RadioGroup *>("RadioGroup1");
    auto *world = window.findChild<QCheckBox *>("CheckBox2");
    auto *island = window.findChild<QCheckBox *>("CheckBox17");
    if (!picture || !cityChoice || !world || !island) {
        std::fprintf(stderr, "bench_maps: a widget is missing from the window\n");
        return 2;
    }
    quiet(picture);

    // The two smallest city pictures: where the window waits between timed switches.
    std::vector<int> bySize;
    for (int i = 0; i < int(cities().size()); ++i)
        bySize.push_back(i);
    std::sort(bySize.begin(), bySize.end(), [](int a, int b) {
        const MapPicture &x = cityPicture(a), &y = cityPicture(b);
        return x.width * x.height < y.width * y.height;
    });
    const int smallest = bySize[0], secondSmallest = bySize[1];

    std::vector<MapCase> maps;
    maps.push_back({"world", std::string(worldPicture().holder), [&] { world->setChecked(true); }});
    maps.push_back(
        {"island", std::string(islandPicture().holder), [&] { island->setChecked(true); }});
    for (const City &m : cities())
        maps.push_back({std::string(m.caption), std::string(m.picture),
                        [&, i = m.index] { cityChoice->setItemIndex(i); }});

    std::size_t largest = 0;
    for (const MapPicture &o : mapPictures())
        largest = std::max(largest, std::size_t(o.height) *
                                        pictures::bytesPerLine(o.width, pictures::mapFormat));
    std::vector<unsigned char> buffer(largest, 1); // touched once, as a reused buffer is

    std::printf("%s\n", bench::loadAverage().c_str());
    std::printf("%-15s %9s %9s %9s %7s %12s %9s  %s\n", "map", "decode", "switch", "(repaint)",
                "ratio", "(spread)", "target", "met");
    int met = 0;
    for (std::size_t k = 0; k < maps.size(); ++k) {
        const MapCase &m = maps[k];
        const QByteArray jpeg = pictures::jpeg(m.picture);
        const int resting = (k >= 2 && int(k - 2) == smallest) ? secondSmallest : smallest;
        std::vector<double> decodes, switches, paints, ratios;
        for (int r = 0; r < repeats; ++r) {
            auto t0 = bench::Clock::now();
            const QSize s =
                pictures::decode(reinterpret_cast<const unsigned char *>(jpeg.data()),
                                 std::size_t(jpeg.size()), buffer.data(), pictures::mapFormat);
            decodes.push_back(bench::ms(bench::Clock::now() - t0));
            if (s.isEmpty()) {
                std::fprintf(stderr, "bench_maps: %s does not decode\n", m.picture.c_str());
                return 2;
            }

            cityChoice->setItemIndex(resting);
            quiet(picture);

            t0 = bench::Clock::now();
            m.switchTo();
            const auto t1 = bench::Clock::now();
            picture->repaint();
            const auto t2 = bench::Clock::now();
            switches.push_back(bench::ms(t2 - t0));
            paints.push_back(bench::ms(t2 - t1));
            ratios.push_back(switches.back() / decodes.back());
            QCoreApplication::processEvents();
        }
        const double d = bench::median(decodes), p = bench::median(switches);
        const double dest = 1.2 * d + 5;
        met += p <= dest;
        std::printf("%-15s %9.2f %9.2f %9.2f %7.2f %12s %9.2f  %s\n", m.name.c_str(), d, p,
                    bench::median(paints), bench::median(ratios), bench::range(ratios).c_str(),
                    dest, p <= dest ? "yes" : "NO");
    }
    std::printf("(milliseconds, medians of %d; switch: the handler and the first repaint after it, "
                "of which repaint; ratio: the median of each repetition's switch / decode, with "
                "its lowest..highest; target: switch <= 1.2 x decode + 5 ms)\n",
                repeats);
    std::printf("%s\n", bench::loadAverage().c_str());
    std::printf("maps within target: %d of %zu\n", met, maps.size());
    return 0;
}
