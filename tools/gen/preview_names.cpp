// Prints sample names of every category, one location a line, five slots separated by " | ".
#include "atlas.h"

#include "kategorie.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    for (const auto &k : kategorie())
        for (int i = 0; i < 3; ++i) {
            atlas::Place p;
            p.rodzaj = k.kod;
            p.region = i;
            // Steps of three spread the samples over sites 0, 3 and 6; the modulo keeps a larger i
            // below 12.
            p.site = static_cast<atlas::Site>(i * 3 % 12);
            // As i stays below 1000, two different codes never share a seed: code 7 uses 7000 to
            // 7002.
            const auto n = atlas::locationNames(p, k.mapa, -1, 1000u * k.kod + i);
            std::printf("%2d %s | %s | %s | %s | %s\n", k.kod, qPrintable(n[0]), qPrintable(n[1]),
                        qPrintable(n[2]), qPrintable(n[3]), qPrintable(n[4]));
        }
    for (int c = 0; c < 12; ++c)
        for (int i = 0; i < 3; ++i) {
            atlas::Place p;
            p.rodzaj = miasta()[c].kod;
            // Keeps the site within 12 to 26: for city 11 and sample 2, 21 % 15 is 6, which gives
            // site 18.
            p.site = static_cast<atlas::Site>(12 + (i * 5 + c) % 15);
            const auto n = atlas::locationNames(p, 2, c, 77u * c + i);
            std::printf("c%-2d %s | %s | %s | %s | %s\n", c, qPrintable(n[0]), qPrintable(n[1]),
                        qPrintable(n[2]), qPrintable(n[3]), qPrintable(n[4]));
        }
    return 0;
}
