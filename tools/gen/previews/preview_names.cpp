// Prints sample names of every category, one location a line, five slots separated by " | ",
// then proper names of every flavour. A line is marked "!!" when a name does not fit its slot
// (code page or length); the last line counts names that repeat within a simulated map.
// Usage: preview-names [samples per category]
#include "common/atlas.h"

#include "categories.h"
#include "common/kinds.h"
#include "common/rng.h"

#include <QCoreApplication>
#include <QStringEncoder>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

bool fits(const QString &s, int slot)
{
    // Slots 1 and 3 are Polish and Czech, which need the Central European page; the other three
    // use the Western one.
    QStringEncoder enc(slot == 1 || slot == 3 ? "windows-1250" : "windows-1252");
    const QByteArray bytes = enc.encode(s);
    // hasError() tells about this name only because storing the result in bytes has already run
    // the encoder.
    return !s.isEmpty() && !enc.hasError() && s.size() <= 40 && bytes.size() <= 255;
}

// Counts lines, not names: a line with three misfits adds one.
int bad = 0;

void print(const char *tag, const std::array<QString, 5> &n)
{
    bool ok = true;
    for (int s = 0; s < 5; ++s)
        ok = ok && fits(n[static_cast<std::size_t>(s)], s);
    if (!ok)
        ++bad;
    std::printf("%s%s %s | %s | %s | %s | %s\n", ok ? "" : "!! ", tag, qPrintable(n[0]),
                qPrintable(n[1]), qPrintable(n[2]), qPrintable(n[3]), qPrintable(n[4]));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int samples = argc > 1 ? std::atoi(argv[1]) : 6;
    std::map<QString, int> seenWorld, seenIsland;
    // Runs on through both loops without a reset, so every sample hashes a different number into
    // its name seed. With 6 samples, the second category printed starts at 6, so changing the
    // sample count changes the later names.
    std::uint64_t index = 0;
    for (const auto &k : categories()) {
        if (isOwn(k.code))
            continue;
        for (int i = 0; i < samples; ++i, ++index) {
            // Region and site depend on the code and sample number alone, so they stay the same
            // whatever the sample count.
            atlas::Rng r(atlas::hash64(k.code, i));
            atlas::Place p;
            p.rodzaj = k.code;
            p.region = r.between(0, 7);
            p.site = static_cast<atlas::Site>(r.between(0, 11));
            const auto n = atlas::locationNames(p, k.view, -1, atlas::hash64(0x4e414d45, index));
            // Repeats are judged by the English name alone, and every view but WorldView counts as
            // the island.
            ++(k.view == WorldView ? seenWorld : seenIsland)[n[0]];
            char tag[16];
            std::snprintf(tag, sizeof tag, "%2d", k.code);
            print(tag, n);
        }
    }
    int repeatsCity = 0;
    for (int c = 0; c < 12; ++c) {
        std::map<QString, int> seen;
        for (int i = 0; i < 24; ++i, ++index) {
            atlas::Rng r(atlas::hash64(100 + c, i));
            atlas::Place p;
            p.rodzaj = cities()[static_cast<std::size_t>(c)].code;
            // Both ends can be drawn, so this gives sites 12 to 26, the ones inside a city.
            p.site = static_cast<atlas::Site>(12 + r.between(0, 14));
            const auto n = atlas::locationNames(p, CityView, c, atlas::hash64(0x4e414d45, index));
            // The old count is tested before it rises: the first use of a name passes, and three
            // uses add two repeats.
            if (seen[n[0]]++)
                ++repeatsCity;
            char tag[16];
            std::snprintf(tag, sizeof tag, "c%-2d", c);
            print(tag, n);
        }
    }
    atlas::Place fixedCity;
    fixedCity.rodzaj = static_cast<std::uint8_t>(atlas::categoryCode(WorldView, atlas::Kind::City));
    fixedCity.fixedName = "Imperial City";
    char tag[16];
    std::snprintf(tag, sizeof tag, "%2d", fixedCity.rodzaj);
    // A fixed name goes through the same fit check and can raise the misfit count, but it is left
    // out of the repeats.
    print(tag, atlas::locationNames(fixedCity, WorldView, -1, 1));
    for (int f = 0; f < 24; ++f) {
        std::printf("flavour %2d:", f);
        for (int i = 0; i < 8; ++i)
            std::printf(" %s", qPrintable(atlas::properName(f, static_cast<std::uint64_t>(i))));
        std::printf("\n");
    }
    // Gives the same measure as the city loop: each name adds its uses beyond the first, so counts
    // of 3 and 1 give 2.
    auto repeats = [](const std::map<QString, int> &m) {
        int r = 0;
        for (const auto &[name, count] : m)
            r += count - 1;
        return r;
    };
    std::printf("misfits %d; repeats: world %d, island %d, cities %d\n", bad, repeats(seenWorld),
                repeats(seenIsland), repeatsCity);
    return 0;
}
