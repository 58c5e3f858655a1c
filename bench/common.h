// Small helpers shared by the window benchmarks: medians and spreads, the load, resident memory,
// a working folder laid out as the program expects (location.map and the icon bitmaps side by
// side) and a count of a widget's paint events.
#pragma once

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPaintEvent>
#include <QString>
#include <QTemporaryDir>

#include "TLokacja.h"
#include "location_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

/** n world locations of category 0 spread evenly over the 3248 x 2633 picture, every other one
 *  visited; with notes, every third one carries a short note. */
/** n ruins scattered over the world picture (3248 x 2633), or over the part of it from (left,
 *  top), width x height pixels. */
inline TTabela ruins(int n, bool withNotes = false, int left = 0, int top = 0, int width = 3248,
                     int height = 2633)
{
    TTabela t;
    std::uint64_t s = 7;
    for (int i = 0; i < n; ++i) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        TLokacja l = blankLocation();
        l.x = left + std::int32_t((s >> 33) % std::uint64_t(width));
        l.y = top + std::int32_t((s >> 13) % std::uint64_t(height));
        l.rodzaj = 0;
        l.odwiedzona = std::uint8_t(i % 2);
        const std::string name = "Ruin " + std::to_string(i);
        for (auto &slot : l.nazwa)
            slot.set(name);
        if (withNotes)
            l.notatka.set(i % 3 ? "" : "a note of a few words");
        l.numer = i;
        t.push_back(l);
    }
    return t;
}

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/** The value below which a share q (0..1) of v lies, the nearest of v's own values. */
inline double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
}

/** The spread of v as "lowest..highest". */
inline std::string range(const std::vector<double> &v, int decimals = 2)
{
    if (v.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f..%.*f", decimals, *std::min_element(v.begin(), v.end()),
                  decimals, *std::max_element(v.begin(), v.end()));
    return text;
}

/** "load average 1.23 0.98 0.75", the machine's load over the last 1, 5 and 15 minutes. */
inline std::string loadAverage()
{
    double l[3] = {-1, -1, -1};
    getloadavg(l, 3);
    char text[64];
    std::snprintf(text, sizeof text, "load average %.2f %.2f %.2f", l[0], l[1], l[2]);
    return text;
}

/** A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1. */
inline long statusKb(const char *field)
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long result = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            std::sscanf(line + n + 1, "%ld", &result);
            break;
        }
    std::fclose(f);
    return result;
}

/** Copies the 26 icon bitmaps of the generated data into folder; false if one is missing. */
inline bool copyIcons(const QString &data, const QString &folder)
{
    const QDir source(data + "/icons");
    const QStringList files = source.entryList({"ikona-*.bmp"}, QDir::Files);
    for (const QString &p : files)
        QFile::copy(source.filePath(p), folder + "/" + p);
    return files.size() == 26;
}

/** A working folder with lokacje as its location.map and the icons beside it. */
inline bool prepare(const QTemporaryDir &folder, const TTabela &lokacje)
{
    return folder.isValid() &&
           LocationFile(folder.filePath("location.map").toStdString()).zapisz(lokacje).ok() &&
           copyIcons(HALVENNA_DATA_DIR, folder.path());
}

/** Counts the paint events of the widgets it filters and the area they asked to paint. Filters
 *  see an event before the widget does: once processEvents() has returned, a counted paint has
 *  also ended. */
class PaintCounter : public QObject
{
public:
    int count = 0;
    qint64 pixels = 0; // area of the painted rectangles

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++count;
            const QRect r = static_cast<QPaintEvent *>(e)->rect();
            pixels += qint64(r.width()) * r.height();
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace bench
