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

Routing route(const Terrain &t, float eps)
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
            r.filled[nb] = std::max(r.filled[nb], hc + eps * kDist[k]);
            r.order.push_back(nb);
            q.push({r.filled[nb], nb});
        }
    }
    return r;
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
                h[c] = flat.filled[c];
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
    const Routing wet = route(t, 1e-5f);
    t.down = wet.down;
    for (int c = 0; c < n; ++c)
        if (t.water[c] == Water::Sea)
            t.down[c] = -1;
    t.flow.resize(t.gw, t.gh);
    t.flow.v = accumulate(t, wet);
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

void traceRivers(Terrain &t, float minFlow, std::uint64_t seed)
{
    const int n = t.gw * t.gh;
    auto isRiver = [&](int c) { return t.water[c] == Water::Land && t.flow.v[c] >= minFlow; };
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
    t.rivers.clear();
    for (const auto &[negLen, s] : lengths) {
        std::vector<int> cells;
        bool lake = false;
        int c = s;
        while (c >= 0) {
            cells.push_back(c);
            if (t.water[c] != Water::Land) {
                lake = t.water[c] == Water::Lake;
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
            pts.push_back(QPointF(x, y));
            flows.push_back(t.water[cc] == Water::Land ? t.flow.v[cc]
                            : flows.empty()            ? minFlow
                                                       : flows.back());
        }
        const auto smooth = chaikin(pts, 3);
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
