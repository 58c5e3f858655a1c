#include "terrain.h"

#include "common/rng.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace atlas {

namespace {

const int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
const int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
const float kDist[8] = {1, 1, 1, 1, 1.41421356f, 1.41421356f, 1.41421356f, 1.41421356f};

using Entry = std::pair<float, int>;
using MinQueue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

/** Priority-flood from the sea: cells in the order the water reaches them (downstream first), the
 *  receiver of each land cell and the surface with every hollow filled (rising by eps a cell). */
struct Routing
{
    std::vector<int> order;
    std::vector<int> down;
    std::vector<float> filled;
};

Routing route(const Terrain &t, float eps, const std::vector<float> *tilt = nullptr)
{
    const int n = t.gw * t.gh;
    Routing r;
    r.order.reserve(static_cast<std::size_t>(n));
    r.down.assign(static_cast<std::size_t>(n), -1);
    r.filled = t.height.v;
    std::vector<std::uint8_t> closed(static_cast<std::size_t>(n), 0);
    MinQueue q;
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i) {
            const int c = t.index(i, j);
            const bool border = i == 0 || j == 0 || i == t.gw - 1 || j == t.gh - 1;
            if (t.water[c] == Water::Sea) {
                closed[c] = 1;
                r.order.push_back(c);
                bool shore = false;
                for (int k = 0; k < 8 && !shore; ++k) {
                    const int a = i + kDx[k], b = j + kDy[k];
                    shore = t.inside(a, b) && t.water[t.index(a, b)] != Water::Sea;
                }
                if (shore)
                    q.push({r.filled[c], c});
            } else if (border) {
                closed[c] = 1;
                r.order.push_back(c);
                q.push({r.filled[c], c});
            }
        }
    while (!q.empty()) {
        const auto [hc, c] = q.top();
        q.pop();
        const int ci = c % t.gw, cj = c / t.gw;
        for (int k = 0; k < 8; ++k) {
            const int a = ci + kDx[k], b = cj + kDy[k];
            if (!t.inside(a, b))
                continue;
            const int nb = t.index(a, b);
            if (closed[nb])
                continue;
            closed[nb] = 1;
            r.down[nb] = c;
            const float rise = eps * kDist[k] * (tilt ? (*tilt)[nb] : 1.0f);
            r.filled[nb] = std::max(r.filled[nb], hc + rise);
            r.order.push_back(nb);
            q.push({r.filled[nb], nb});
        }
    }
    return r;
}

/** How steeply a filled flat rises, cell by cell: a slow noise between a fifth and twice the
 *  mean, so that the water finds a wandering way across instead of the shortest, which on a flat
 *  is a ruled line. */
std::vector<float> flatTilt(const Terrain &t, std::uint64_t seed)
{
    std::vector<float> w(static_cast<std::size_t>(t.gw) * t.gh);
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i)
            w[t.index(i, j)] =
                0.2f + 1.8f * smooth(-0.35f, 0.35f, float(fbm(i / 17.0, j / 17.0, seed, 3)));
    return w;
}

std::vector<float> accumulate(const Terrain &t, const Routing &r)
{
    std::vector<float> a(r.order.size(), 0.0f);
    for (std::size_t k = 0; k < r.order.size(); ++k)
        if (t.water[r.order[k]] != Water::Sea)
            a[r.order[k]] = 1.0f;
    for (std::size_t k = r.order.size(); k-- > 0;) {
        const int c = r.order[k];
        if (r.down[c] >= 0)
            a[r.down[c]] += a[c];
    }
    return a;
}

} // namespace

float Field::bilinear(double gx, double gy) const
{
    gx = std::clamp(gx, 0.0, w - 1.001);
    gy = std::clamp(gy, 0.0, h - 1.001);
    const int i = static_cast<int>(gx), j = static_cast<int>(gy);
    const float fx = static_cast<float>(gx - i), fy = static_cast<float>(gy - j);
    const float a = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
    const float b = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
    return a + (b - a) * fy;
}

float Field::bicubic(double gx, double gy) const
{
    const double fx0 = std::floor(gx), fy0 = std::floor(gy);
    const int i = static_cast<int>(fx0), j = static_cast<int>(fy0);
    const float fx = static_cast<float>(gx - fx0), fy = static_cast<float>(gy - fy0);
    auto weights = [](float t, float *wt) {
        const float t2 = t * t, t3 = t2 * t;
        wt[0] = 0.5f * (-t3 + 2 * t2 - t);
        wt[1] = 0.5f * (3 * t3 - 5 * t2 + 2);
        wt[2] = 0.5f * (-3 * t3 + 4 * t2 + t);
        wt[3] = 0.5f * (t3 - t2);
    };
    float wx[4], wy[4];
    weights(fx, wx);
    weights(fy, wy);
    float sum = 0;
    for (int b = 0; b < 4; ++b) {
        float row = 0;
        for (int a = 0; a < 4; ++a)
            row += wx[a] * clamped(i - 1 + a, j - 1 + b);
        sum += wy[b] * row;
    }
    return sum;
}

int Terrain::cellAt(double x, double y) const
{
    const int i = std::clamp(static_cast<int>(std::lround(x / step)), 0, gw - 1);
    const int j = std::clamp(static_cast<int>(std::lround(y / step)), 0, gh - 1);
    return index(i, j);
}

void shapeTerrain(Terrain &t, int pictureWidth, int pictureHeight, int step,
                  const std::function<float(double, double)> &heightAt)
{
    t.pw = pictureWidth;
    t.ph = pictureHeight;
    t.step = step;
    t.gw = pictureWidth / step + 2;
    t.gh = pictureHeight / step + 2;
    t.height.resize(t.gw, t.gh);
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i)
            t.height.at(i, j) =
                heightAt(static_cast<double>(i) * step, static_cast<double>(j) * step);
    // The sea is the low ground joined to the border; inland ground below it is lifted a little,
    // and becomes a lake only if it is a hollow.
    const int n = t.gw * t.gh;
    t.water.assign(static_cast<std::size_t>(n), Water::Land);
    std::vector<int> stack;
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i)
            if ((i == 0 || j == 0 || i == t.gw - 1 || j == t.gh - 1) && t.height.at(i, j) < 0) {
                t.water[t.index(i, j)] = Water::Sea;
                stack.push_back(t.index(i, j));
            }
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int k = 0; k < 4; ++k) {
            const int a = c % t.gw + kDx[k], b = c / t.gw + kDy[k];
            if (!t.inside(a, b))
                continue;
            const int nb = t.index(a, b);
            if (t.water[nb] == Water::Land && t.height.v[nb] < 0) {
                t.water[nb] = Water::Sea;
                stack.push_back(nb);
            }
        }
    }
    for (int c = 0; c < n; ++c)
        if (t.water[c] == Water::Land && t.height.v[c] < 0.002f)
            t.height.v[c] = 0.002f;
}

void erode(Terrain &t, int iterations, double strength)
{
    for (int it = 0; it < iterations; ++it) {
        const Routing r = route(t, 0.0f);
        const std::vector<float> a = accumulate(t, r);
        auto &h = t.height.v;
        for (const int c : r.order) {
            const int d = r.down[c];
            if (d < 0 || t.water[c] != Water::Land || r.filled[c] > h[c] + 1e-5f)
                continue;
            const int dx = std::abs(c % t.gw - d % t.gw), dy = std::abs(c / t.gw - d / t.gw);
            const float dist = (dx + dy == 2) ? 1.41421356f : 1.0f;
            const float f = static_cast<float>(strength) * std::sqrt(a[c]) / dist;
            const float hn = (h[c] + f * h[d]) / (1 + f);
            if (hn < h[c])
                h[c] = std::max(hn, 0.002f);
        }
        // A little soil creep rounds the knife edges the water leaves.
        std::vector<float> soft = h;
        for (int j = 1; j < t.gh - 1; ++j)
            for (int i = 1; i < t.gw - 1; ++i) {
                const int c = t.index(i, j);
                if (t.water[c] != Water::Land)
                    continue;
                const float avg = 0.25f * (h[c - 1] + h[c + 1] + h[c - t.gw] + h[c + t.gw]);
                soft[c] = std::max(0.002f, h[c] + 0.12f * (avg - h[c]));
            }
        h.swap(soft);
    }
}

void settleWater(Terrain &t, int minLakeCells)
{
    const int n = t.gw * t.gh;
    auto &h = t.height.v;
    const Routing flat = route(t, 0.0f);
    const std::vector<float> tilt = flatTilt(t, 0x71C7);
    // Filled hollows are tilted a little towards their way out, so that they drain.
    const std::vector<float> tilted = route(t, 2e-5f, &tilt).filled;
    t.lakeId.assign(static_cast<std::size_t>(n), -1);
    t.lakeLevel.clear();
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(n), 0);
    std::vector<int> comp, stack;
    for (int s = 0; s < n; ++s) {
        if (seen[s] || t.water[s] != Water::Land || flat.filled[s] <= h[s] + 1e-6f)
            continue;
        comp.clear();
        stack.assign(1, s);
        seen[s] = 1;
        float depth = 0, lvl = 0;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            comp.push_back(c);
            depth = std::max(depth, flat.filled[c] - h[c]);
            lvl = std::max(lvl, flat.filled[c]);
            for (int k = 0; k < 8; ++k) {
                const int a = c % t.gw + kDx[k], b = c / t.gw + kDy[k];
                if (!t.inside(a, b))
                    continue;
                const int nb = t.index(a, b);
                if (!seen[nb] && t.water[nb] == Water::Land && flat.filled[nb] > h[nb] + 1e-6f) {
                    seen[nb] = 1;
                    stack.push_back(nb);
                }
            }
        }
        if (static_cast<int>(comp.size()) >= minLakeCells && depth > 0.004f) {
            const int id = static_cast<int>(t.lakeLevel.size());
            t.lakeLevel.push_back(lvl);
            for (const int c : comp) {
                t.lakeId[c] = id;
                t.water[c] = Water::Lake;
            }
        } else {
            for (const int c : comp)
                h[c] = std::max(flat.filled[c], tilted[c]);
        }
    }
    // The water level: the sea's 0 everywhere, a lake's surface over the lake and its shore, so
    // that the shoreline can be found between grid points.
    t.level.resize(t.gw, t.gh, 0.0f);
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i) {
            const int c = t.index(i, j);
            if (t.water[c] != Water::Lake)
                continue;
            const float lv = t.lakeLevel[static_cast<std::size_t>(t.lakeId[c])];
            for (int b = -2; b <= 2; ++b)
                for (int a = -2; a <= 2; ++a)
                    if (t.inside(i + a, j + b) && t.water[t.index(i + a, j + b)] != Water::Sea)
                        t.level.at(i + a, j + b) = std::max(t.level.at(i + a, j + b), lv);
        }
    for (int c = 0; c < n; ++c)
        if (t.water[c] == Water::Lake)
            h[c] = std::min(h[c], t.level.v[c] - 0.003f);

    // The shore lies half-way between a wet and a dry grid point; the sea keeps its depths so
    // that gentle coasts stay gentle.
    t.wet.resize(t.gw, t.gh);
    for (int c = 0; c < n; ++c) {
        if (t.water[c] == Water::Sea)
            t.wet.v[c] = -h[c];
        else if (t.water[c] == Water::Lake)
            t.wet.v[c] = std::clamp(t.level.v[c] - h[c], 0.02f, 0.04f);
        else
            t.wet.v[c] =
                std::clamp(t.level.v[c] > 0 ? t.level.v[c] - h[c] : -h[c], -0.03f, -0.006f);
    }
    // Water is routed over the ground roughened by a faint noise of its own: on an even slope
    // the steepest of eight ways is the same from cell to cell and the rivers would run as ruled
    // lines; the roughness is far below what the picture shades or the sites read.
    Terrain rough = t;
    for (int j = 0; j < t.gh; ++j)
        for (int i = 0; i < t.gw; ++i) {
            const int c = t.index(i, j);
            if (t.water[c] == Water::Land)
                rough.height.v[c] += 0.005f * float(fbm(i / 14.0, j / 14.0, 0x5EED, 2)) +
                                     0.012f * float(fbm(i / 36.0, j / 36.0, 0x5EEE, 2));
        }
    const Routing wet = route(rough, 1e-5f, &tilt);
    t.down = wet.down;
    for (int c = 0; c < n; ++c)
        if (t.water[c] == Water::Sea)
            t.down[c] = -1;
    t.flow.resize(t.gw, t.gh);
    t.flow.v = accumulate(t, wet);
}

StraightRun longestStraightRun(const std::vector<QPointF> &line, double tolerance)
{
    constexpr double spacing = 2.0;
    std::vector<QPointF> pts;
    StraightRun best;
    if (line.empty())
        return best;
    pts.push_back(line.front());
    double carry = 0; // way walked since the last point taken
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k], b = line[k + 1];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        double at = spacing - carry;
        for (; at <= len; at += spacing)
            pts.push_back(a + (b - a) * (at / len));
        carry = len - (at - spacing);
    }
    if (carry > 0)
        pts.push_back(line.back());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        for (std::size_t j = i + 2; j < pts.size(); ++j) {
            const QPointF d = pts[j] - pts[i];
            const double len = std::hypot(d.x(), d.y());
            bool straight = len > 1e-9;
            for (std::size_t k = i + 1; k < j && straight; ++k) {
                const QPointF e = pts[k] - pts[i];
                straight = std::abs(e.x() * d.y() - e.y() * d.x()) / len <= tolerance;
            }
            if (!straight)
                break;
            if (spacing * double(j - i) > best.length)
                best = {spacing * double(j - i), spacing * double(i), pts[i]};
        }
    }
    return best;
}

std::vector<QPointF> chaikin(const std::vector<QPointF> &pts, int rounds)
{
    std::vector<QPointF> cur = pts;
    for (int r = 0; r < rounds && cur.size() > 2; ++r) {
        std::vector<QPointF> next;
        next.reserve(cur.size() * 2);
        next.push_back(cur.front());
        for (std::size_t k = 0; k + 1 < cur.size(); ++k) {
            const QPointF a = cur[k], b = cur[k + 1];
            next.push_back(a * 0.75 + b * 0.25);
            next.push_back(a * 0.25 + b * 0.75);
        }
        next.push_back(cur.back());
        cur.swap(next);
    }
    return cur;
}

namespace {

double unitOf(std::uint64_t h)
{
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

/** A river's head: from where the flow reaches a river's, upstream along the largest feeder
 *  while it still carries headShare of that, so that rivers rise up in the high ground as
 *  brooks rather than springing full-grown from a slope. */
std::vector<int> headwaters(const Terrain &t, int source, float minFlow,
                            const std::vector<std::uint8_t> &taken)
{
    constexpr float headShare = 0.25f;
    std::vector<int> up;
    for (int c = source;;) {
        int best = -1;
        const int ci = c % t.gw, cj = c / t.gw;
        for (int k = 0; k < 8; ++k) {
            const int a = ci + kDx[k], b = cj + kDy[k];
            if (!t.inside(a, b))
                continue;
            const int u = t.index(a, b);
            if (t.down[u] == c && t.water[u] == Water::Land &&
                (best < 0 || t.flow.v[u] > t.flow.v[best]))
                best = u;
        }
        if (best < 0 || taken[best] || t.flow.v[best] < minFlow * headShare)
            break;
        up.push_back(best);
        c = best;
    }
    std::reverse(up.begin(), up.end());
    return up;
}

/** Moves river points by a slow displacement field, so that the ruled lines of grid steps and
 *  of even slopes bend into meanders. A field, not a per-river wobble: where a tributary meets
 *  its river both move alike and stay joined. It fades out at the water's edge, where rivers
 *  keep their mouths, and never moves a point by more than half its distance to water. */
class Meander
{
public:
    Meander(const Terrain &t, std::uint64_t seed) : t_(t), seed_(seed)
    {
        std::vector<std::uint8_t> wet(static_cast<std::size_t>(t.gw) * t.gh);
        for (std::size_t c = 0; c < wet.size(); ++c)
            wet[c] = t.water[c] != Water::Land;
        dry_.resize(t.gw, t.gh);
        dry_.v = distanceTo(wet, t.gw, t.gh);
    }
    QPointF operator()(QPointF p) const
    {
        constexpr double reach = 34, wavelength = 80;
        const double d = dry_.bilinear(p.x() / t_.step, p.y() / t_.step) * t_.step;
        const double fade = smooth(2.0f, 40.0f, float(d));
        QPointF m(fbm(p.x() / wavelength, p.y() / wavelength, seed_, 3, 0.7),
                  fbm(p.x() / wavelength + 17.3, p.y() / wavelength, seed_ + 1, 3, 0.7));
        m *= reach * fade;
        const double len = std::hypot(m.x(), m.y());
        if (len > 0.5 * d)
            m *= 0.5 * d / len;
        return p + m;
    }

private:
    const Terrain &t_;
    std::uint64_t seed_;
    Field dry_; // grid cells to the nearest water
};

/** Bends every stretch that still runs ruler-straight (where the meander fades by the water, or
 *  where it happens to lie along the line) with one gentle bow to a side of its own, its ends
 *  kept, until none is longer than a little under what a river may run straight. */
void bendStraightRuns(std::vector<QPointF> &line, std::uint64_t seed)
{
    constexpr double aim = longestStraightRiver * 0.75;
    for (int round = 0; round < 12; ++round) {
        const StraightRun run = longestStraightRun(line, riverStraightness);
        if (run.length <= aim)
            return;
        // A bow a tenth as deep as it is long spans the stretch and a little more.
        const double from = std::max(0.0, run.along - 6), to = run.along + run.length + 6;
        const double depth = (0.08 + 0.04 * unitOf(hash64(seed, round))) * (to - from);
        const double side = (hash64(seed, round, 1) & 1) ? 1.0 : -1.0;
        std::vector<QPointF> out = line;
        double along = 0;
        for (std::size_t k = 1; k + 1 < line.size(); ++k) {
            along += std::hypot(line[k].x() - line[k - 1].x(), line[k].y() - line[k - 1].y());
            if (along <= from || along >= to)
                continue;
            const QPointF d = line[k + 1] - line[k - 1];
            const double len = std::hypot(d.x(), d.y());
            if (len < 1e-9)
                continue;
            const double u = (along - from) / (to - from);
            out[k] += QPointF(-d.y() / len, d.x() / len) * (side * depth * std::sin(M_PI * u));
        }
        line.swap(out);
    }
}

} // namespace

void traceRivers(Terrain &t, float minFlow, std::uint64_t seed)
{
    const int n = t.gw * t.gh;
    // In the high ground, where the rain is heavier and runs off the rock, a smaller catchment
    // already feeds a stream: rivers rise in the ranges rather than at their feet.
    auto isRiver = [&](int c) {
        return t.water[c] == Water::Land &&
               t.flow.v[c] >= minFlow * (1.0f - 0.65f * smooth(0.25f, 0.55f, t.height.v[c]));
    };
    std::vector<std::uint8_t> hasUp(static_cast<std::size_t>(n), 0),
        taken(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c)
        if (isRiver(c) && t.down[c] >= 0 && isRiver(t.down[c]))
            hasUp[t.down[c]] = 1;
    std::vector<int> sources;
    for (int c = 0; c < n; ++c)
        if (isRiver(c) && !hasUp[c])
            sources.push_back(c);
    // Longest rivers first, so that a main stream is drawn as one line.
    std::vector<std::pair<int, int>> lengths;
    for (const int s : sources) {
        int len = 0;
        for (int c = s; c >= 0 && t.water[c] == Water::Land && len < 100000; c = t.down[c])
            ++len;
        lengths.push_back({-len, s});
    }
    std::sort(lengths.begin(), lengths.end());
    const Meander meander(t, seed + 11);
    t.rivers.clear();
    std::vector<bool> joins; // per river: it ends in another, not in the water
    for (const auto &[negLen, s] : lengths) {
        // A stream from a high source may dip under the threshold of the lower ground and rise
        // over it again further down: that stretch is already drawn.
        if (taken[s])
            continue;
        std::vector<int> cells = headwaters(t, s, minFlow, taken);
        for (const int c : cells)
            taken[c] = 1;
        bool lake = false, mouth = false;
        int c = s;
        while (c >= 0) {
            cells.push_back(c);
            if (t.water[c] != Water::Land) {
                lake = t.water[c] == Water::Lake;
                mouth = true;
                break;
            }
            if (taken[c] && cells.size() > 1)
                break;
            taken[c] = 1;
            c = t.down[c];
        }
        if (cells.size() < 6)
            continue;
        std::vector<QPointF> pts;
        std::vector<float> flows;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int cc = cells[k];
            double x = (cc % t.gw) * t.step, y = (cc / t.gw) * t.step;
            if (k > 0 && k + 1 < cells.size()) {
                const auto hsh = hash64(static_cast<std::uint64_t>(cc), seed);
                x += ((hsh & 255) / 255.0 - 0.5) * t.step * 0.9;
                y += (((hsh >> 8) & 255) / 255.0 - 0.5) * t.step * 0.9;
            }
            pts.push_back(meander(QPointF(x, y)));
            flows.push_back(t.water[cc] == Water::Land ? t.flow.v[cc]
                            : flows.empty()            ? minFlow
                                                       : flows.back());
        }
        auto smooth = chaikin(pts, 3);
        bendStraightRuns(smooth, hash64(static_cast<std::uint64_t>(s), seed, 3));
        // Into the water a little, so that the mouth opens on it rather than short of the shore.
        if (mouth && smooth.size() >= 2) {
            const QPointF d = smooth.back() - smooth[smooth.size() - 2];
            const double len = std::hypot(d.x(), d.y());
            if (len > 1e-6)
                smooth.back() += d * (2.0 / len);
        }
        River r;
        r.endsInLake = lake;
        // Flow follows the smoothed line by its share of the way along the raw cells.
        for (std::size_t k = 0; k < smooth.size(); ++k) {
            const double pos = static_cast<double>(k) /
                               std::max<std::size_t>(1, smooth.size() - 1) * (flows.size() - 1);
            const std::size_t a = static_cast<std::size_t>(pos);
            const std::size_t b = std::min(flows.size() - 1, a + 1);
            const float f = flows[a] + (flows[b] - flows[a]) * static_cast<float>(pos - a);
            r.points.push_back({smooth[k], f});
        }
        t.rivers.push_back(std::move(r));
        joins.push_back(!mouth);
    }
    // A river bent after its tributaries were traced may have left their ends beside it: each
    // tributary's last stretch is drawn over to the nearest point of the rivers.
    for (std::size_t k = 0; k < t.rivers.size(); ++k) {
        auto &pts = t.rivers[k].points;
        if (!joins[k] || pts.size() < 2)
            continue;
        const QPointF end = pts.back().p;
        QPointF best = end;
        double bestD = 1e18;
        for (std::size_t o = 0; o < t.rivers.size(); ++o) {
            const auto &op = t.rivers[o].points;
            for (std::size_t q = 0; o != k && q + 1 < op.size(); ++q) {
                const QPointF a = op[q].p, d = op[q + 1].p - a;
                const double len2 = d.x() * d.x() + d.y() * d.y();
                const double u =
                    len2 > 0
                        ? std::clamp(((end.x() - a.x()) * d.x() + (end.y() - a.y()) * d.y()) / len2,
                                     0.0, 1.0)
                        : 0.0;
                const QPointF on = a + d * u;
                const double dist = std::hypot(on.x() - end.x(), on.y() - end.y());
                if (dist < bestD) {
                    bestD = dist;
                    best = on;
                }
            }
        }
        if (bestD > 20)
            continue;
        constexpr double blend = 16;
        double back = 0;
        const QPointF shift = best - end;
        for (std::size_t q = pts.size() - 1;; --q) {
            pts[q].p += shift * (1.0 - back / blend);
            if (q == 0)
                break;
            back += std::hypot(pts[q].p.x() - pts[q - 1].p.x(), pts[q].p.y() - pts[q - 1].p.y());
            if (back >= blend)
                break;
        }
    }
}

std::vector<int> cheapestPath(const Terrain &t, int from, int to,
                              const std::function<double(int, int)> &cost, double minStepCost)
{
    const int n = t.gw * t.gh;
    std::vector<double> g(static_cast<std::size_t>(n), 1e300);
    std::vector<int> prev(static_cast<std::size_t>(n), -1);
    using E = std::pair<double, int>;
    std::priority_queue<E, std::vector<E>, std::greater<E>> q;
    const int ti = to % t.gw, tj = to / t.gw;
    auto heur = [&](int c) {
        const double dx = std::abs(c % t.gw - ti), dy = std::abs(c / t.gw - tj);
        return minStepCost * std::sqrt(dx * dx + dy * dy);
    };
    // Sixteen ways out of a cell: the eight neighbours and the eight knight's moves, so that a
    // path can head off at about 27 and 63 degrees without a staircase of grid steps.
    static const int mx[16] = {1, -1, 0, 0, 1, 1, -1, -1, 2, 2, -2, -2, 1, -1, 1, -1};
    static const int my[16] = {0, 0, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 2, 2, -2, -2};
    static const double md[16] = {1,          1,          1,          1,
                                  1.41421356, 1.41421356, 1.41421356, 1.41421356,
                                  2.23606798, 2.23606798, 2.23606798, 2.23606798,
                                  2.23606798, 2.23606798, 2.23606798, 2.23606798};
    g[from] = 0;
    q.push({heur(from), from});
    while (!q.empty()) {
        const auto [f, c] = q.top();
        q.pop();
        if (c == to)
            break;
        if (f > g[c] + heur(c) + 1e-9)
            continue;
        const int ci = c % t.gw, cj = c / t.gw;
        for (int k = 0; k < 16; ++k) {
            const int a = ci + mx[k], b = cj + my[k];
            if (!t.inside(a, b))
                continue;
            const int nb = t.index(a, b);
            double step = cost(c, nb);
            if (step < 0)
                continue;
            if (k >= 8) {
                // A knight's move crosses the two cells between; it may not jump what they forbid.
                const int sa = ci + (std::abs(mx[k]) == 2 ? mx[k] / 2 : 0),
                          sb = cj + (std::abs(my[k]) == 2 ? my[k] / 2 : 0);
                const double via1 = cost(c, t.index(sa, sb));
                const double via2 = cost(
                    c, t.index(ci + (mx[k] > 0) - (mx[k] < 0), cj + (my[k] > 0) - (my[k] < 0)));
                if (via1 < 0 || via2 < 0)
                    continue;
                step = (2 * step + via1 + via2) / 4;
            }
            const double ng = g[c] + step * md[k];
            if (ng < g[nb]) {
                g[nb] = ng;
                prev[nb] = c;
                q.push({ng + heur(nb), nb});
            }
        }
    }
    if (prev[to] < 0 && from != to)
        return {};
    std::vector<int> path;
    for (int c = to; c >= 0; c = prev[c])
        path.push_back(c);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<float> distanceTo(const std::vector<std::uint8_t> &mask, int width, int height)
{
    const float inf = 1e20f;
    std::vector<float> d(static_cast<std::size_t>(width) * height);
    for (std::size_t k = 0; k < d.size(); ++k)
        d[k] = mask[k] ? 0.0f : inf;
    const int m = std::max(width, height);
    std::vector<float> f(static_cast<std::size_t>(m)), out(static_cast<std::size_t>(m)),
        z(static_cast<std::size_t>(m) + 1);
    std::vector<int> v(static_cast<std::size_t>(m));
    auto pass = [&](int len) {
        int k = 0;
        v[0] = 0;
        z[0] = -inf;
        z[1] = inf;
        auto cross = [&](int q, int p) {
            return ((double(f[q]) + double(q) * q) - (double(f[p]) + double(p) * p)) /
                   (2.0 * q - 2.0 * p);
        };
        for (int q = 1; q < len; ++q) {
            double s = cross(q, v[k]);
            while (s <= z[k]) {
                --k;
                s = cross(q, v[k]);
            }
            ++k;
            v[k] = q;
            z[k] = static_cast<float>(s);
            z[k + 1] = inf;
        }
        k = 0;
        for (int q = 0; q < len; ++q) {
            while (z[k + 1] < q)
                ++k;
            const float dq = float(q - v[k]);
            out[q] = dq * dq + f[v[k]];
        }
    };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            f[y] = d[static_cast<std::size_t>(y) * width + x];
        pass(height);
        for (int y = 0; y < height; ++y)
            d[static_cast<std::size_t>(y) * width + x] = out[y];
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            f[x] = d[static_cast<std::size_t>(y) * width + x];
        pass(width);
        for (int x = 0; x < width; ++x)
            d[static_cast<std::size_t>(y) * width + x] = std::sqrt(std::min(out[x], 1e12f));
    }
    return d;
}

} // namespace atlas
