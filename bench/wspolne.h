// Small helpers shared by the window benchmarks: medians, resident memory and a working
// folder laid out as the program expects (location.map and the icon bitmaps side by side).
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

using Zegar = std::chrono::steady_clock;

inline double ms(Zegar::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/** A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1. */
inline long statusKb(const char *pole)
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char linia[256];
    long wynik = -1;
    const std::size_t n = std::strlen(pole);
    while (std::fgets(linia, sizeof linia, f))
        if (std::strncmp(linia, pole, n) == 0 && linia[n] == ':') {
            std::sscanf(linia + n + 1, "%ld", &wynik);
            break;
        }
    std::fclose(f);
    return wynik;
}

/** Copies the 26 icon bitmaps of the generated data into folder; false if one is missing. */
inline bool kopiujIkony(const QString &dane, const QString &folder)
{
    const QDir zrodlo(dane + "/icons");
    const QStringList pliki = zrodlo.entryList({"ikona-*.bmp"}, QDir::Files);
    for (const QString &p : pliki)
        QFile::copy(zrodlo.filePath(p), folder + "/" + p);
    return pliki.size() == 26;
}

} // namespace bench
