#include "world_draw.h"

#include "common/paper.h"
#include "common/rng.h"

#include <QFont>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace atlas {

namespace {

/** The k-th uniform number in [0, 1] drawn from one hash; past the sixth, from a fresh hash. */
double unit(std::uint64_t h, int k)
{
    const std::uint64_t v = k < 6 ? h >> (k * 10) : hash64(h, static_cast<std::uint64_t>(k));
    return static_cast<double>(v & 1023) / 1023.0;
}

QColor scaled(QColor c, double k)
{
    return QColor(std::clamp(int(c.red() * k), 0, 255), std::clamp(int(c.green() * k), 0, 255),
                  std::clamp(int(c.blue() * k), 0, 255));
}

QColor mixed(QColor a, QColor b, double t)
{
    return QColor(int(a.red() + (b.red() - a.red()) * t),
                  int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

/** Shade of the ground lit from the north-west, 0 on the flat. */
Field hillShade(const Terrain &t, float exaggeration)
{
    Field s;
    s.resize(t.gw, t.gh, 0.0f);
    const float lx = -0.62f, ly = -0.62f, lz = 0.48f;
    for (int j = 1; j < t.gh - 1; ++j)
        for (int i = 1; i < t.gw - 1; ++i) {
            const int c = t.index(i, j);
            if (t.water[c] == Water::Sea)
                continue;
            const float dx = (t.height.at(i + 1, j) - t.height.at(i - 1, j)) * 0.5f * exaggeration;
            const float dy = (t.height.at(i, j + 1) - t.height.at(i, j - 1)) * 0.5f * exaggeration;
            const float len = std::sqrt(dx * dx + dy * dy + 1.0f);
            const float lit = (-dx * lx - dy * ly + lz) / len;
            s.at(i, j) = lit - lz;
        }
    return s;
}

} // namespace

void seaTint(const Look &look, float depth, float coastDistance, float *out)
{
    // Shallows belong to a coast: a bank far out at sea is drawn as sea, or a ridge just under
    // the water would show as a pale band of paper with no shore to explain it.
    const float shallow = (1.0f - std::pow(clamp01(depth / 0.25f), 0.7f)) *
                          std::exp(-coastDistance / 70.0f);
    for (int c = 0; c < 3; ++c)
        out[c] = look.seaDeep[c] + (look.seaShallow[c] - look.seaDeep[c]) * shallow;
}

bool Board::free(const QRectF &r) const
{
    for (const auto &o : rects_)
        if (o.intersects(r))
            return false;
    return true;
}

QImage renderRelief(const Terrain &t, const Look &look, std::vector<std::uint8_t> &waterMask)
{
    QImage img = paper(t.pw, t.ph, look.paperBase, look.paperSeed);
    const int W = t.pw, H = t.ph;
    const Field shade = hillShade(t, 34.0f);
    const Field &wet = t.wet;
    std::vector<float> s(static_cast<std::size_t>(W) * H);
    waterMask.assign(s.size(), 0);
    const double inv = 1.0 / t.step;
    for (int y = 0; y < H; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const double gy = y * inv;
        for (int x = 0; x < W; ++x) {
            const double gx = x * inv;
            float sw = wet.bicubic(gx, gy);
            if (std::abs(sw) < 0.05f) {
                // The shore moves by up to a dozen pixels, in coves and points at three lengths
                // finer than the grid can hold, so that no coast is drawn as smooth strokes. The
                // shift is in pixels (the wetness's slope turns it into wetness), so steep and
                // gentle shores are alike ragged.
                const float gxv = wet.bilinear(gx + 0.25, gy) - wet.bilinear(gx - 0.25, gy);
                const float gyv = wet.bilinear(gx, gy + 0.25) - wet.bilinear(gx, gy - 0.25);
                const float grad =
                    std::sqrt(gxv * gxv + gyv * gyv) * 2.0f * static_cast<float>(inv);
                if (std::abs(sw) < 16.0f * grad) {
                    const double shift = 9.0 * fbm(x / 46.0, y / 46.0, look.paperSeed + 78, 2) +
                                         3.5 * fbm(x / 15.0, y / 15.0, look.paperSeed + 79, 2) +
                                         1.6 * fbm(x / 6.0, y / 6.0, look.paperSeed + 77, 1);
                    sw += static_cast<float>(shift) * grad;
                }
            }
            const std::size_t k = static_cast<std::size_t>(y) * W + x;
            s[k] = sw;
            float tint[3];
            if (sw > 0) {
                waterMask[k] = 1;
                const bool lake = t.level.bilinear(gx, gy) > 0.0005f;
                if (!lake)
                    continue; // the sea is tinted below, once its distance from land is known
                for (int c = 0; c < 3; ++c)
                    tint[c] = look.lakeTint[c];
            } else {
                look.landTint(t.height.bilinear(gx, gy), t.moisture.bilinear(gx, gy),
                              t.mood.bilinear(gx, gy), t.forest.bilinear(gx, gy),
                              t.marsh.bilinear(gx, gy), tint);
                const float k2 = std::clamp(1.0f + 0.45f * shade.bilinear(gx, gy), look.shadeFloor,
                                            look.shadeCeiling);
                for (float &c : tint)
                    c *= k2;
            }
            const QRgb p = line[x];
            line[x] =
                qRgb(std::min(255, int(qRed(p) * tint[0])), std::min(255, int(qGreen(p) * tint[1])),
                     std::min(255, int(qBlue(p) * tint[2])));
        }
    }
    // Sea lines: the coast in ink, then contour lines fading out to sea.
    std::vector<std::uint8_t> land(s.size());
    for (std::size_t k = 0; k < s.size(); ++k)
        land[k] = waterMask[k] ? 0 : 1;
    const std::vector<float> dist = distanceTo(land, W, H);
    for (int y = 0; y < H; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * W + x;
            if (!waterMask[k] || t.level.bilinear(x * inv, y * inv) > 0.0005f)
                continue;
            float tint[3];
            seaTint(look, s[k], dist[k], tint);
            const QRgb p = line[x];
            line[x] = qRgb(int(qRed(p) * tint[0]), int(qGreen(p) * tint[1]),
                           int(qBlue(p) * tint[2]));
        }
    }
    const QColor ci = look.coastInk, cc = look.contourInk;
    const float lines[4] = {7.0f, 14.0f, 23.0f, 34.0f};
    const float strength[4] = {0.50f, 0.36f, 0.24f, 0.14f};
    for (int y = 1; y < H - 1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 1; x < W - 1; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * W + x;
            const float sv = s[k];
            float coast = 0;
            const bool edge =
                waterMask[k] != waterMask[k - 1] || waterMask[k] != waterMask[k + 1] ||
                waterMask[k] != waterMask[k - W] || waterMask[k] != waterMask[k + W] ||
                (x > 1 && waterMask[k] != waterMask[k - 2]) ||
                (x < W - 2 && waterMask[k] != waterMask[k + 2]) ||
                (y > 1 && waterMask[k] != waterMask[k - 2 * W]) ||
                (y < H - 2 && waterMask[k] != waterMask[k + 2 * W]);
            if (edge && std::abs(sv) < 0.05f) {
                const float gx = (s[k + 1] - s[k - 1]) * 0.5f, gy = (s[k + W] - s[k - W]) * 0.5f;
                const float g = std::sqrt(gx * gx + gy * gy);
                if (g > 1e-7f) {
                    const float d = sv / g;
                    coast = clamp01(1.35f - std::abs(d + 0.2f));
                }
            }
            float contour = 0, band = 0;
            const bool lake = waterMask[k] && t.level.bilinear(x * inv, y * inv) > 0.0005f;
            if (waterMask[k]) {
                const float dv = dist[k];
                const int n = lake ? 1 : 4;
                for (int l = 0; l < n; ++l)
                    contour = std::max(
                        contour,
                        clamp01(1.0f - std::abs(dv - lines[l] * (lake ? 0.7f : 1.0f)) / 0.85f) *
                            strength[l]);
                band = 0.07f * std::exp(-dv / 5.0f);
            }
            if (coast <= 0 && contour <= 0 && band <= 0)
                continue;
            QRgb p = line[x];
            auto apply = [&](QColor ink, float a) {
                p = qRgb(int(qRed(p) + (ink.red() - qRed(p)) * a),
                         int(qGreen(p) + (ink.green() - qGreen(p)) * a),
                         int(qBlue(p) + (ink.blue() - qBlue(p)) * a));
            };
            if (band > 0)
                apply(cc, band);
            if (contour > 0)
                apply(cc, contour);
            if (coast > 0)
                apply(ci, coast * 0.92f);
            line[x] = p;
        }
    }
    return img;
}

double riverWidth(float flow)
{
    return std::min(5.0, 0.75 + 0.017 * std::sqrt(static_cast<double>(flow)));
}

void drawRivers(QImage &img, const Terrain &t, const Look &look)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto &r : t.rivers) {
        for (std::size_t k = 0; k + 1 < r.points.size(); ++k) {
            const float f = r.points[k].flow;
            // Rivers are born thin: the first stretch tapers in.
            const double taper = std::min(1.0, 0.45 + 0.08 * static_cast<double>(k));
            QPen pen(look.riverInk, riverWidth(f) * taper, Qt::SolidLine, Qt::RoundCap,
                     Qt::RoundJoin);
            p.setPen(pen);
            p.drawLine(r.points[k].p, r.points[k + 1].p);
        }
    }
}

std::vector<std::uint8_t> lineMask(const Terrain &t, const std::vector<Road> &roads, double pad)
{
    QImage m(t.pw, t.ph, QImage::Format_Grayscale8);
    m.fill(0);
    {
        QPainter p(&m);
        for (const auto &r : t.rivers)
            for (std::size_t k = 0; k + 1 < r.points.size(); ++k) {
                p.setPen(QPen(Qt::white, riverWidth(r.points[k].flow) + 2 * pad, Qt::SolidLine,
                              Qt::RoundCap));
                p.drawLine(r.points[k].p, r.points[k + 1].p);
            }
        p.setPen(QPen(Qt::white, 2.0 + 2 * pad, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto &r : roads)
            for (std::size_t k = 0; k + 1 < r.points.size(); ++k)
                p.drawLine(r.points[k], r.points[k + 1]);
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(t.pw) * t.ph);
    for (int y = 0; y < t.ph; ++y) {
        const uchar *row = m.constScanLine(y);
        for (int x = 0; x < t.pw; ++x)
            out[static_cast<std::size_t>(y) * t.pw + x] = row[x] > 40 ? 1 : 0;
    }
    return out;
}

namespace {

enum class Sym { Mountain, Hill, Tree, Conifer, Mushroom, Tuft, Grass, Field };

struct Symbol
{
    Sym kind;
    double x, y, w, h;
    std::uint64_t seed;
    float mood;
    float elev;
    float turn = 0; // fields: the way their furrows run, radians
};

/** A hand-drawn stroke between points: a few points nudged sideways, then rounded. */
std::vector<QPointF> wobbly(const std::vector<QPointF> &pts, double amount, std::uint64_t seed)
{
    std::vector<QPointF> out;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        QPointF q = pts[k];
        if (k > 0 && k + 1 < pts.size()) {
            const auto h = hash64(seed, k);
            q += QPointF((unit(h, 0) - 0.5) * amount, (unit(h, 1) - 0.5) * amount);
        }
        out.push_back(q);
    }
    return chaikin(out, 2);
}

QPainterPath pathOf(const std::vector<QPointF> &pts)
{
    QPainterPath path(pts.front());
    for (std::size_t k = 1; k < pts.size(); ++k)
        path.lineTo(pts[k]);
    return path;
}

/** Twelve builds of mountain: where the main summit stands (a share of the width), how many
 *  lesser summits its ridge carries and how high they rise, and how tall it stands for its
 *  width: a plateau or a needle. */
struct PeakBuild
{
    double mainAt;
    int extras;
    double lesser;
    double tall;
};

const PeakBuild &peakBuild(std::uint64_t seed)
{
    static const PeakBuild builds[12] = {
        {0.30, 1, 0.55, 0.50}, {0.50, 1, 0.70, 0.62}, {0.40, 2, 0.60, 0.55},
        {0.60, 2, 0.50, 0.70}, {0.45, 3, 0.72, 0.45}, {0.68, 1, 0.45, 0.80},
        {0.35, 2, 0.80, 0.58}, {0.50, 3, 0.58, 0.66}, {0.56, 1, 0.66, 0.52},
        {0.42, 2, 0.88, 0.74}, {0.62, 2, 0.52, 0.60}, {0.38, 3, 0.62, 0.86},
    };
    return builds[hash64(seed, 91) % 12];
}

struct Summit
{
    double x, h;
};

/** The summits of a mountain's ridge from west to east: the main one, h high, and its lesser
 *  ones. */
std::vector<Summit> peakSummits(double x, double w, double h, std::uint64_t seed)
{
    std::vector<Summit> tops;
    const PeakBuild &build = peakBuild(seed);
    const double main = build.mainAt + 0.1 * (unit(seed, 0) - 0.5);
    tops.push_back({x - w / 2 + w * main, h});
    // Never a lone cone: every mountain carries at least one lesser summit on its ridge.
    const int extra = w > 30 ? build.extras : 1;
    for (int k = 0; k < extra; ++k) {
        const bool right = (k % 2 == 0) == (unit(seed, 2) < 0.6);
        const double dx = w * (0.17 + 0.07 * unit(seed, 3 + k)) * (1 + k / 2);
        const double side = tops[0].x + (right ? dx : -dx);
        if (side < x - w * 0.42 || side > x + w * 0.42)
            continue;
        tops.push_back(
            {side, h * (build.lesser + 0.18 * unit(seed, 4 + k)) / (1 + 0.25 * (k / 2))});
    }
    std::sort(tops.begin(), tops.end(), [](const Summit &a, const Summit &b) { return a.x < b.x; });
    return tops;
}

/** The skyline of a mountain from its west foot over the summits and the saddles between them
 *  to its east foot; mainIndex receives the point of the main summit. */
std::vector<QPointF> peakOutline(const std::vector<Summit> &tops, double x, double y, double w,
                                 double h, std::uint64_t seed, std::size_t &mainIndex)
{
    std::vector<QPointF> outline;
    outline.push_back(QPointF(x - w / 2, y));
    const Summit &first = tops.front(), &last = tops.back();
    outline.push_back(QPointF(x - w / 2 + (first.x - (x - w / 2)) * 0.45,
                              y - first.h * (0.34 + 0.12 * unit(seed, 5))));
    mainIndex = 0;
    for (std::size_t k = 0; k < tops.size(); ++k) {
        if (k > 0) {
            const double sx = (tops[k - 1].x + tops[k].x) / 2 + (unit(seed, 6) - 0.5) * w * 0.05;
            outline.push_back(QPointF(sx, y - std::min(tops[k - 1].h, tops[k].h) * 0.62));
        }
        outline.push_back(QPointF(tops[k].x, y - tops[k].h));
        if (tops[k].h >= h)
            mainIndex = outline.size() - 1;
    }
    outline.push_back(
        QPointF(last.x + (x + w / 2 - last.x) * 0.5, y - last.h * (0.30 + 0.12 * unit(seed, 7))));
    outline.push_back(QPointF(x + w / 2, y));
    // Wobble the in-between points only, so summits stay sharp.
    for (std::size_t k = 1; k + 1 < outline.size(); ++k) {
        const bool summit = std::abs(outline[k].y() - y) > 0.9 * h - 0.01 && k == mainIndex;
        if (!summit)
            outline[k] += QPointF((unit(hash64(seed, k), 0) - 0.5) * w * 0.05,
                                  (unit(hash64(seed, k), 1) - 0.5) * h * 0.08);
    }
    return outline;
}

/** The outline with each flank bowed a little: concave below, like scree. */
std::vector<QPointF> bowedFlanks(const std::vector<QPointF> &outline)
{
    std::vector<QPointF> edge;
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
        const QPointF a = outline[k], b = outline[k + 1];
        const QPointF m = (a + b) * 0.5 + QPointF(0, std::abs(b.x() - a.x()) * 0.10);
        edge.push_back(a);
        edge.push_back(m);
    }
    edge.push_back(outline.back());
    return edge;
}

/** The colour of the ground a mountain rises from: the reddest of a few samples, so that a stray
 *  line of river or road ink does not tint it. */
QColor groundUnderPeak(const QImage &under, const Look &look, double x, double y, double w,
                       double h)
{
    QColor ground = look.paperBase;
    int best = -1000;
    for (const QPointF q : {QPointF(x, y - h * 0.3), QPointF(x - w * 0.25, y - 2),
                            QPointF(x + w * 0.25, y - 2), QPointF(x, y - h * 0.6)}) {
        const QColor c = under.pixelColor(std::clamp(int(q.x()), 0, under.width() - 1),
                                          std::clamp(int(q.y()), 0, under.height() - 1));
        if (c.red() - c.blue() > best) {
            best = c.red() - c.blue();
            ground = c;
        }
    }
    return ground;
}

/** The body, its foot sagging a little below the ground line. */
void fillPeakBody(QPainter &p, const std::vector<QPointF> &edge, double x, double y, double w,
                  double h)
{
    QPolygonF poly;
    for (const auto &q : edge)
        poly << q;
    for (int k = 1; k < 6; ++k) {
        const double f = k / 6.0;
        poly << QPointF(x + w / 2 - w * f, y + h * 0.10 * std::sin(f * M_PI));
    }
    p.drawPolygon(poly);
}

/** From each summit a spur runs down; the ground east of it, to the next saddle, is shaded and
 *  hatched. Gives the spurs, for inking. */
std::vector<std::vector<QPointF>> shadeEastFlanks(QPainter &p, const Look &look,
                                                  const std::vector<Summit> &tops,
                                                  const std::vector<QPointF> &outline,
                                                  const QPainterPath &body, double y,
                                                  std::uint64_t seed)
{
    QColor shadeCol = look.mountainShade;
    shadeCol.setAlpha(105);
    p.setBrush(shadeCol);
    std::vector<std::vector<QPointF>> spurs;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const bool isTop = std::any_of(tops.begin(), tops.end(), [&](const Summit &s) {
            return std::abs(s.x - outline[k].x()) < 1e-9;
        });
        if (!isTop)
            continue;
        const QPointF top = outline[k];
        const double th = y - top.y();
        const QPointF foot(top.x() + th * (0.18 + 0.1 * unit(seed, 8)), y);
        std::vector<QPointF> spur = {top, QPointF(top.x() + th * 0.05, top.y() + th * 0.45), foot};
        spur = wobbly(spur, th * 0.06, seed + k);
        spurs.push_back(spur);
        // East flank: outline from the summit to the next saddle (or the foot), then down to base.
        std::size_t stop = k + 1;
        while (stop + 1 < outline.size() && outline[stop + 1].y() > outline[stop].y())
            ++stop;
        QPainterPath east = pathOf(spur);
        const QPointF endPt = outline[std::min(stop, outline.size() - 1)];
        east.lineTo(QPointF(endPt.x(), y));
        for (std::size_t q = std::min(stop, outline.size() - 1); q > k; --q)
            east.lineTo(outline[q]);
        east.closeSubpath();
        p.drawPath(east);
        // Hatching along the shaded flank.
        QPen hatch(look.ink, 0.65);
        hatch.setCapStyle(Qt::RoundCap);
        p.setPen(hatch);
        const int n = std::max(1, int(th / 7));
        for (int i = 1; i <= n; ++i) {
            const double f = 0.3 + 0.55 * i / (n + 1.0);
            const QPointF a = top + (foot - top) * f;
            const QPointF b = a + QPointF(th * 0.22, th * 0.10);
            if (body.contains(b))
                p.drawLine(a + QPointF(th * 0.03, 0), b);
        }
        p.setPen(Qt::NoPen);
    }
    return spurs;
}

void drawSnowCap(QPainter &p, QPointF top, double h)
{
    QPainterPath cap(top);
    cap.lineTo(top + QPointF(-h * 0.22, h * 0.26));
    cap.lineTo(top + QPointF(-h * 0.08, h * 0.20));
    cap.lineTo(top + QPointF(h * 0.02, h * 0.30));
    cap.lineTo(top + QPointF(h * 0.05, h * 0.12));
    cap.closeSubpath();
    p.setBrush(QColor(252, 250, 246, 230));
    p.drawPath(cap);
}

/** The outline, the spurs and a stroke of ground at either foot, in ink. */
void inkPeak(QPainter &p, const Look &look, const std::vector<QPointF> &edge,
             const std::vector<std::vector<QPointF>> &spurs, double x, double y, double w)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(look.ink, std::clamp(w / 26.0, 1.1, 1.8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pathOf(edge));
    p.setPen(QPen(look.ink, 0.85, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto &spur : spurs)
        p.drawPath(pathOf(spur));
    p.setPen(QPen(look.ink, 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - w / 2 - w * 0.08, y + 0.5), QPointF(x - w / 2 + w * 0.06, y));
    p.drawLine(QPointF(x + w / 2 - w * 0.04, y), QPointF(x + w / 2 + w * 0.10, y + 0.5));
}

/** A mountain drawn as a short ridge of one to three summits: paper-filled body, east flanks in
 *  shade with a few hatch strokes, ink outline, spurs running down from the summits. */
void drawPeak(QPainter &p, const Look &look, const QImage &under, double x, double y, double w,
              double h, std::uint64_t seed, bool snow)
{
    const std::vector<Summit> tops = peakSummits(x, w, h, seed);
    std::size_t mainIndex = 0;
    const std::vector<QPointF> outline = peakOutline(tops, x, y, w, h, seed, mainIndex);
    const std::vector<QPointF> edge = bowedFlanks(outline);
    const QColor fill = mixed(groundUnderPeak(under, look, x, y, w, h), look.paperBase, 0.25);
    QPainterPath body = pathOf(edge);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    fillPeakBody(p, edge, x, y, w, h);
    const auto spurs = shadeEastFlanks(p, look, tops, outline, body, y, seed);
    if (snow)
        drawSnowCap(p, outline[mainIndex], h);
    inkPeak(p, look, edge, spurs, x, y, w);
}

/** The island's mountains: a cluster of rock needles, the tallest in the middle, each lit on its
 *  west face and shaded on its east, banded by strata, drawn back to front. They rise from a
 *  heap of scree at staggered feet, the back ones higher up the heap, so that no row of them
 *  stands on a ruled line. */
void drawSpires(QPainter &p, const Look &look, double x, double y, double w, double h,
                std::uint64_t seed)
{
    const int n = 2 + int(unit(seed, 4) * 2.99);
    struct Needle
    {
        double x, base, height, foot;
    };
    std::vector<Needle> needles;
    for (int k = 0; k < n; ++k) {
        const auto hk = hash64(seed, k);
        const double f = n == 1 ? 0.5 : (k + 0.25 + 0.5 * unit(hk, 3)) / n;
        const double middle = 1.0 - std::abs(f - 0.5) * 1.2;
        const double height =
            h * 1.25 * (0.55 + 0.45 * middle) * (0.8 + 0.4 * unit(hk, 2));
        needles.push_back({x - w * 0.42 + w * 0.84 * f, w * (0.18 + 0.1 * unit(hk, 1)), height,
                           y - h * 0.22 * middle * unit(hk, 4) - h * 0.05 * unit(hk, 5)});
    }
    // The scree the needles stand in: a low, lumpy heap.
    {
        QPainterPath heap(QPointF(x - w * 0.55, y + 1));
        const int bumps = 4;
        for (int k = 0; k < bumps; ++k) {
            const double a = x - w * 0.55 + w * 1.1 * (k + 0.5) / bumps;
            const double b = x - w * 0.55 + w * 1.1 * (k + 1.0) / bumps;
            const double lift = h * (0.12 + 0.14 * unit(seed, 20 + k)) *
                                (1.0 - std::abs((k + 0.5) / bumps - 0.5));
            heap.quadTo(QPointF(a, y - lift), QPointF(b, y + (k + 1 == bumps ? 1 : -lift * 0.4)));
        }
        QColor scree = look.mountainShade;
        scree.setAlpha(60);
        p.setPen(QPen(look.ink, 0.7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(scree);
        p.drawPath(heap);
    }
    // Back to front: the higher a needle's foot on the heap, the farther back it stands.
    std::sort(needles.begin(), needles.end(),
              [](const Needle &a, const Needle &b) { return a.foot < b.foot; });
    for (const auto &nd : needles) {
        const double y = nd.foot;
        const double lean = (unit(hash64(seed, std::uint64_t(nd.x)), 0) - 0.5) * nd.base * 0.6;
        const QPointF tip(nd.x + lean, y - nd.height);
        const QPointF left(nd.x - nd.base / 2, y), right(nd.x + nd.base / 2, y);
        const QPointF mid(nd.x + lean * 0.3, y);
        QPainterPath body(left);
        body.quadTo(QPointF(nd.x - nd.base * 0.42, y - nd.height * 0.55), tip);
        body.quadTo(QPointF(nd.x + nd.base * 0.46, y - nd.height * 0.5), right);
        body.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(look.paperBase);
        p.drawPath(body);
        QPainterPath east(tip);
        east.quadTo(QPointF(nd.x + nd.base * 0.46, y - nd.height * 0.5), right);
        east.lineTo(mid);
        east.closeSubpath();
        QColor shade = look.mountainShade;
        shade.setAlpha(150);
        p.setBrush(shade);
        p.drawPath(east);
        // Strata across the needle.
        QColor strata = look.ink;
        strata.setAlpha(120);
        p.setPen(QPen(strata, 0.6));
        for (double f = 0.22; f < 0.8; f += 0.19) {
            const double yy = y - nd.height * f;
            const double half = nd.base * 0.5 * (1.0 - f) * 0.9;
            p.drawLine(QPointF(nd.x + lean * f - half, yy + 1), QPointF(nd.x + lean * f + half, yy - 1));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look.ink, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(body);
    }
}

/** The island's hills: an outcrop of two or three crystals leaning out of the ground, a pale face
 *  to the light and a deep one away from it. */
void drawCrystals(QPainter &p, const Look &look, double x, double y, double w, std::uint64_t seed)
{
    const int n = 2 + int(unit(seed, 4) * 1.99);
    for (int k = 0; k < n; ++k) {
        const auto h = hash64(seed, std::uint64_t(k) + 11);
        const double tilt = (k - (n - 1) / 2.0) * 0.45 + (unit(h, 0) - 0.5) * 0.3;
        const double len = w * (0.55 + 0.45 * unit(h, 1)) * (k == n / 2 ? 1.0 : 0.75);
        const double half = w * 0.11;
        const QPointF foot(x + (k - (n - 1) / 2.0) * w * 0.22, y);
        const QPointF up(std::sin(tilt), -std::cos(tilt)), side(std::cos(tilt), std::sin(tilt));
        const QPointF shoulder = foot + up * (len * 0.78);
        const QPointF tip = foot + up * len;
        QPolygonF lit, dark;
        lit << foot - side * half << shoulder - side * half << tip << shoulder << foot;
        dark << foot << shoulder << tip << shoulder + side * half << foot + side * half;
        p.setPen(Qt::NoPen);
        p.setBrush(look.crystalLight);
        p.drawPolygon(lit);
        p.setBrush(look.crystalDark);
        p.drawPolygon(dark);
        QPolygonF outline;
        outline << foot - side * half << shoulder - side * half << tip << shoulder + side * half
                << foot + side * half;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look.ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(outline);
        p.setPen(QPen(look.ink, 0.5));
        p.drawLine(foot, shoulder);
    }
}

/** One rounded rise from x0 to x1 on the base line y, its top at (top, y - h): its shaded east
 *  flank first, then its outline. */
void inkHill(QPainter &p, const Look &look, double x0, double x1, double y, double top, double h)
{
    const double wl = top - x0, wr = x1 - top;
    QPainterPath arc(QPointF(x0, y));
    arc.cubicTo(QPointF(x0 + wl * 0.35, y - h * 0.9), QPointF(top - wl * 0.35, y - h),
                QPointF(top, y - h));
    arc.cubicTo(QPointF(top + wr * 0.4, y - h), QPointF(x1 - wr * 0.3, y - h * 0.85),
                QPointF(x1, y));
    QColor shadeCol = look.mountainShade;
    shadeCol.setAlpha(70);
    QPainterPath east(QPointF(top + wr * 0.1, y - h * 0.98));
    east.cubicTo(QPointF(top + wr * 0.45, y - h * 0.85), QPointF(x1 - wr * 0.15, y - h * 0.35),
                 QPointF(x1, y));
    east.lineTo(QPointF(top + wr * 0.2, y));
    east.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(shadeCol);
    p.drawPath(east);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.ink, 1.05, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
}

/** A hill in one of four forms (a dome, a saddle of two tops, a long ridge with a shoulder, a
 *  hill with a knoll before it), its top leaning up the slope it stands on (lean -1 west .. 1
 *  east) so that the long side falls the way the ground does. */
void drawHill(QPainter &p, const Look &look, const Symbol &s)
{
    const double w = s.w, h = s.h, x = s.x, y = s.y;
    const double lean = std::clamp(double(s.turn), -1.0, 1.0);
    const int form = int(unit(s.seed, 7) * 4);
    const double top = x + lean * w * 0.2 + (unit(s.seed, 8) - 0.5) * w * 0.1;
    switch (form) {
    case 0:
        inkHill(p, look, x - w / 2, x + w / 2, y, top, h);
        break;
    case 1: {
        // Two tops, the lower on the downhill hand, behind.
        const double side = lean >= 0 ? -1 : 1;
        inkHill(p, look, x - w * 0.5 + side * w * 0.3, x + w * 0.5 + side * w * 0.3, y - h * 0.15,
                x + side * w * 0.32, h * 0.7);
        inkHill(p, look, x - w / 2, x + w / 2, y, top, h);
        break;
    }
    case 2: {
        // A long ridge: low, wide, with a shoulder stepping down from its top.
        const double x0 = x - w * 0.75, x1 = x + w * 0.75, t2 = x + lean * w * 0.35;
        inkHill(p, look, x0, x1, y, t2, h * 0.75);
        QPainterPath shoulder(QPointF(t2 - lean * w * 0.35, y - h * 0.5));
        shoulder.quadTo(QPointF(t2 - lean * w * 0.5, y - h * 0.52),
                        QPointF(t2 - lean * w * 0.6, y - h * 0.2));
        p.setPen(QPen(look.ink, 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shoulder);
        break;
    }
    default: {
        // A hill with a knoll before it, down the slope.
        inkHill(p, look, x - w / 2, x + w / 2, y - h * 0.2, top, h);
        const double kx = x - lean * w * 0.35 + (lean == 0 ? w * 0.3 : 0);
        inkHill(p, look, kx - w * 0.28, kx + w * 0.28, y + h * 0.15, kx, h * 0.45);
        break;
    }
    }
}

void drawSymbol(QPainter &p, const Look &look, const QImage &under, const Symbol &s)
{
    switch (s.kind) {
    case Sym::Mountain: {
        if (look.spires)
            drawSpires(p, look, s.x, s.y, s.w, s.h, s.seed);
        else
            drawPeak(p, look, under, s.x, s.y, s.w, s.h, s.seed, s.elev > look.snowLevel);
        break;
    }
    case Sym::Hill: {
        if (look.spires) {
            drawCrystals(p, look, s.x, s.y, s.w, s.seed);
            break;
        }
        drawHill(p, look, s);
        break;
    }
    case Sym::Tree:
    case Sym::Conifer:
    case Sym::Mushroom: {
        const int m = s.mood > 0.5f ? 1 : 0;
        QColor light = look.treeLight[m], dark = look.treeDark[m];
        const double v = 0.9 + 0.2 * unit(s.seed, 2);
        light = scaled(light, v);
        dark = scaled(dark, v);
        const QColor outline = scaled(dark, 0.55);
        const double r = s.w / 2;
        if (s.kind == Sym::Tree) {
            p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s.x, s.y), QPointF(s.x, s.y - r * 0.8));
            const QPointF c(s.x, s.y - r * 1.35);
            p.setPen(QPen(outline, 0.75));
            p.setBrush(dark);
            p.drawEllipse(c, r, r * 0.92);
            p.setPen(Qt::NoPen);
            p.setBrush(light);
            p.drawEllipse(c + QPointF(-r * 0.28, -r * 0.25), r * 0.62, r * 0.55);
        } else if (s.kind == Sym::Conifer) {
            const double h = s.h;
            QPainterPath tree(QPointF(s.x, s.y - h));
            tree.quadTo(QPointF(s.x - r * 0.5, s.y - h * 0.5), QPointF(s.x - r, s.y - h * 0.12));
            tree.lineTo(QPointF(s.x + r, s.y - h * 0.12));
            tree.quadTo(QPointF(s.x + r * 0.5, s.y - h * 0.5), QPointF(s.x, s.y - h));
            p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s.x, s.y), QPointF(s.x, s.y - h * 0.15));
            p.setPen(QPen(outline, 0.7));
            p.setBrush(dark);
            p.drawPath(tree);
            QPainterPath lit(QPointF(s.x, s.y - h));
            lit.quadTo(QPointF(s.x - r * 0.5, s.y - h * 0.5),
                       QPointF(s.x - r * 0.9, s.y - h * 0.14));
            lit.lineTo(QPointF(s.x - r * 0.1, s.y - h * 0.14));
            lit.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(light);
            p.drawPath(lit);
        } else {
            // A toadstool: pale stalk, domed cap, a bright rim of light on the west.
            const double h = s.h;
            p.setPen(QPen(scaled(look.paperBase, 0.55), 0.6));
            p.setBrush(scaled(look.paperBase, 0.95));
            p.drawRect(QRectF(s.x - r * 0.22, s.y - h * 0.6, r * 0.44, h * 0.6));
            QPainterPath cap(QPointF(s.x - r, s.y - h * 0.55));
            cap.cubicTo(QPointF(s.x - r, s.y - h * 1.15), QPointF(s.x + r, s.y - h * 1.15),
                        QPointF(s.x + r, s.y - h * 0.55));
            cap.quadTo(QPointF(s.x, s.y - h * 0.68), QPointF(s.x - r, s.y - h * 0.55));
            p.setPen(QPen(outline, 0.75));
            p.setBrush(dark);
            p.drawPath(cap);
            p.setPen(Qt::NoPen);
            p.setBrush(light);
            p.drawEllipse(QPointF(s.x - r * 0.3, s.y - h * 0.82), r * 0.45, h * 0.13);
        }
        break;
    }
    case Sym::Grass: {
        QColor ink = look.grassInk;
        ink.setAlpha(170);
        p.setPen(QPen(ink, 0.8, Qt::SolidLine, Qt::RoundCap));
        const double h = s.h;
        p.drawLine(QPointF(s.x, s.y), QPointF(s.x - h * 0.45, s.y - h * 0.8));
        p.drawLine(QPointF(s.x, s.y), QPointF(s.x, s.y - h));
        p.drawLine(QPointF(s.x, s.y), QPointF(s.x + h * 0.45, s.y - h * 0.8));
        break;
    }
    case Sym::Field: {
        // A ploughed parcel: a tinted quadrilateral with its furrows, turned as its farm lies.
        const double ca = std::cos(s.turn), sa = std::sin(s.turn);
        auto at = [&](double u, double v) {
            return QPointF(s.x + u * ca - v * sa, s.y + u * sa + v * ca);
        };
        const double hw = s.w / 2, hh = s.h / 2;
        QPolygonF quad;
        quad << at(-hw, -hh) << at(hw + 1.5 * (unit(s.seed, 5) - 0.5), -hh)
             << at(hw, hh) << at(-hw + 1.5 * (unit(s.seed, 6) - 0.5), hh);
        static const QColor crops[3] = {QColor(196, 186, 112), QColor(150, 168, 96),
                                        QColor(208, 176, 122)};
        QColor fill = crops[s.seed % 3];
        fill.setAlpha(100);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(quad);
        QColor furrow = look.grassInk;
        furrow.setAlpha(125);
        p.setPen(QPen(furrow, 0.6));
        for (double v = -hh + 2.2; v < hh - 1; v += 2.6)
            p.drawLine(at(-hw + 1, v), at(hw - 1, v));
        p.setBrush(Qt::NoBrush);
        break;
    }
    case Sym::Tuft: {
        const double w = s.w;
        p.setPen(QPen(look.marshInk, 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s.x - w / 2, s.y), QPointF(s.x + w / 2, s.y));
        for (int k = -1; k <= 1; ++k)
            p.drawLine(QPointF(s.x + k * w * 0.18, s.y - 0.8),
                       QPointF(s.x + k * w * 0.28, s.y - 3.2 - (k == 0 ? 1.2 : 0)));
        break;
    }
    }
}

/** Where the symbols of a sheet go: each kind is set out by a step of its own, in the order that
 *  lets the heights take their room first and the small marks fill in what is left. */
class SymbolLayout
{
public:
    SymbolLayout(const Terrain &t, const Look &look, const std::vector<QRectF> &clear,
                 const std::vector<std::uint8_t> &blocked,
                 const std::vector<std::uint8_t> &waterMask)
        : t(t), look(look), clear(clear), blocked(blocked), waterMask(waterMask),
          bw(t.pw / bucket + 1), bh(t.ph / bucket + 1),
          buckets(static_cast<std::size_t>(bw) * bh)
    {
    }

    void placeHeights();
    void plantWoods();
    void plantFarmland(const std::vector<Farmland> &farms);
    void plantCopses();
    void plantFens();
    void plantWetMeadows();
    void plantGrass();
    void drawHachures(QPainter &p) const;
    /** The symbols, the farthest back (highest on the sheet) first. */
    std::vector<Symbol> inDrawingOrder();

private:
    /** Open ground: on the sheet, off the water, the rivers and the roads. */
    bool dry(double x, double y) const
    {
        const int xi = int(x), yi = int(y);
        if (xi < 30 || yi < 30 || xi >= t.pw - 30 || yi >= t.ph - 30)
            return false;
        const std::size_t k = static_cast<std::size_t>(yi) * t.pw + xi;
        return !waterMask[k] && !blocked[k];
    }
    bool clearOf(const QRectF &r) const
    {
        for (const auto &c : clear)
            if (c.intersects(r))
                return false;
        return true;
    }
    /** How far a point stands above the ring of ground around it: high on crests, peaks and
     *  knolls, nothing on an even slope or a plain. */
    float riseAt(double x, double y, double r) const
    {
        float around = 0;
        for (int k = 0; k < 8; ++k)
            around += t.elevation(x + r * std::cos(k * M_PI / 4), y + r * std::sin(k * M_PI / 4));
        return t.elevation(x, y) - around / 8;
    }
    /** Where the island's crystals and fungi gather, 0..1: they grow in clumps, thick in one
     *  place and absent from the next, not sprinkled evenly over the ground. */
    float clumpAt(double x, double y, std::uint64_t salt) const
    {
        return smooth(-0.12f, 0.28f, float(fbm(x / 130.0, y / 130.0, look.paperSeed + salt, 3)));
    }
    /** Whether no kept rectangle meets r; a spatial bucket index keeps the test cheap. */
    bool fits(const QRectF &r) const
    {
        const int x0 = std::max(0, int(r.left()) / bucket - 1),
                  x1 = std::min(bw - 1, int(r.right()) / bucket + 1);
        const int y0 = std::max(0, int(r.top()) / bucket - 1),
                  y1 = std::min(bh - 1, int(r.bottom()) / bucket + 1);
        for (int by = y0; by <= y1; ++by)
            for (int bx = x0; bx <= x1; ++bx)
                for (const auto &o : buckets[static_cast<std::size_t>(by) * bw + bx])
                    if (o.intersects(r))
                        return false;
        return true;
    }
    void keep(const QRectF &r)
    {
        const int bx = std::clamp(int(r.center().x()) / bucket, 0, bw - 1),
                  by = std::clamp(int(r.center().y()) / bucket, 0, bh - 1);
        buckets[static_cast<std::size_t>(by) * bw + bx].push_back(r);
    }
    /** Calls visit(x, y, h) once for each cell of a grid of the given spacing over the sheet,
     *  row by row, at a point moved within jitter pixels by the cell's own hash h. */
    template <class Visit>
    void onGrid(int spacing, std::uint64_t salt, int jitter, Visit &&visit) const
    {
        for (int gy = 0; gy * spacing < t.ph; ++gy)
            for (int gx = 0; gx * spacing < t.pw; ++gx) {
                const auto h = hash64(std::uint64_t(gx), std::uint64_t(gy), look.paperSeed + salt);
                visit(gx * spacing + unit(h, 0) * jitter, gy * spacing + unit(h, 1) * jitter, h);
            }
    }
    /** A grid point where a height may stand. */
    struct HeightCandidate
    {
        float e;
        double x, y;
        std::uint64_t h;
        float rise;
    };
    std::vector<HeightCandidate> heightCandidates() const;
    /** The symbol of a candidate and the room it claims; false for a hill that thins out. */
    bool sizeHeight(const HeightCandidate &c, Symbol &s, QRectF &claim) const;
    /** A tree of the kind the ground grows at (x, y), if it has room. */
    void plantTree(double x, double y, std::uint64_t h);
    /** A tuft of rushes, if it has room. */
    void plantTuft(double x, double y, double w, std::uint64_t h);

    static constexpr int bucket = 64;
    const Terrain &t;
    const Look &look;
    const std::vector<QRectF> &clear;
    const std::vector<std::uint8_t> &blocked;
    const std::vector<std::uint8_t> &waterMask;
    const int bw, bh;
    std::vector<std::vector<QRectF>> buckets;
    std::vector<Symbol> out;
};

std::vector<SymbolLayout::HeightCandidate> SymbolLayout::heightCandidates() const
{
    std::vector<HeightCandidate> cands;
    onGrid(9, 501, 9, [&](double x, double y, std::uint64_t h) {
        const float e = t.elevation(x, y);
        if (e < look.hillLevel * 0.8f || !dry(x, y))
            return;
        const float rise = riseAt(x, y, 30);
        if (e >= look.mountainLevel) {
            // Mountains stand on the crests, so that they run in chains along them: the point
            // must top its ground across at least one way (west-east, north-south or a
            // diagonal) and stand clear above its ring. High ground off the crests steps down
            // as foothills; the slopes get hatching.
            const double d = 26;
            bool crest = false;
            for (const auto &[ax, ay] : {std::pair{1.0, 0.0}, {0.0, 1.0}, {0.7, 0.7}, {0.7, -0.7}})
                crest = crest || (e >= t.elevation(x + ax * d, y + ay * d) - 0.001f &&
                                  e >= t.elevation(x - ax * d, y - ay * d) - 0.001f);
            if ((!crest || rise < 0.004f) && rise < 0.006f)
                return;
            if (!crest || rise < 0.004f) {
                cands.push_back({std::min(e, look.mountainLevel - 0.001f), x, y, h, rise});
                return;
            }
        } else if (rise < 0.006f) {
            return; // hills only where the ground rises
        }
        cands.push_back({e, x, y, h, rise});
    });
    // Tallest first: the summits take their room, the foothills fill in what is left.
    std::stable_sort(cands.begin(), cands.end(),
                     [](const HeightCandidate &a, const HeightCandidate &b) { return a.e > b.e; });
    return cands;
}

bool SymbolLayout::sizeHeight(const HeightCandidate &c, Symbol &s, QRectF &claim) const
{
    s.seed = c.h;
    s.x = c.x;
    s.y = c.y;
    s.elev = c.e;
    s.mood = t.mood.bilinear(c.x / t.step, c.y / t.step);
    if (c.e >= look.mountainLevel) {
        // Sized by height: the high summits broad and tall, the foothills of a range small.
        const float k = clamp01((c.e - look.mountainLevel) / (1.0f - look.mountainLevel));
        s.kind = Sym::Mountain;
        s.w = 20 + 64 * std::pow(double(k), 0.7) + 6 * unit(c.h, 2);
        s.h = s.w * (peakBuild(c.h).tall + 0.08 * unit(c.h, 3));
        // Each keeps its foot and the lower half of its body to itself, with air at the
        // sides, so that a range reads as separate mountains one behind another rather than
        // a packed column; only the summits may rise behind the one in front.
        claim = QRectF(s.x - s.w * 0.3, s.y - s.h * 0.42, s.w * 0.6, s.h * 0.42 + 5);
        return true;
    }
    // Hills on the rises, sized by how much the ground rises, thinning out into the
    // lowland; none on an even slope.
    const double lift = std::clamp((c.rise - 0.006) / 0.02, 0.0, 1.0);
    if (look.spires) {
        // Crystals break out in clumps on the rises, the more the higher the ground lifts.
        const double clump = clumpAt(c.x, c.y, 811);
        if (unit(c.h, 4) > (0.2 + 0.8 * lift) * clump * 1.4)
            return false;
    } else if (unit(c.h, 4) > 0.35 + 0.5 * lift) {
        return false;
    }
    s.kind = Sym::Hill;
    // Foothills: larger the higher they stand, stepping down from the ranges; each leans up
    // its slope.
    const double foot = smooth(look.hillLevel, look.mountainLevel, c.e);
    s.w = 13 + 16 * lift + 10 * foot + 6 * unit(c.h, 2);
    const double ex = t.elevation(c.x + 14, c.y) - t.elevation(c.x - 14, c.y);
    s.turn = float(std::clamp(ex / 0.025, -1.0, 1.0));
    s.h = s.w * (0.30 + 0.08 * unit(c.h, 3));
    claim = QRectF(s.x - s.w * 0.8, s.y - s.h - 8, s.w * 1.6, s.h + 16);
    return true;
}

void SymbolLayout::placeHeights()
{
    // Heights, tallest first, each keeping its own ground.
    for (const auto &c : heightCandidates()) {
        Symbol s;
        QRectF claim;
        if (!sizeHeight(c, s, claim))
            continue;
        const QRectF r(s.x - s.w * 0.58, s.y - s.h - 2, s.w * 1.16, s.h + 5);
        if (!fits(claim) || !clearOf(r))
            continue;
        bool ok = true;
        for (int k = 0; k <= 8 && ok; ++k)
            for (const double f : {0.0, 0.25, 0.5, 0.75})
                ok = ok && dry(s.x - s.w * 0.5 + s.w * k / 8.0, s.y - s.h * f);
        if (!ok)
            continue;
        keep(claim);
        out.push_back(s);
    }
}

void SymbolLayout::plantTree(double x, double y, std::uint64_t h)
{
    const float e = t.elevation(x, y);
    if (e >= look.mountainLevel || !dry(x, y))
        return;
    Symbol s;
    s.seed = h;
    s.x = x;
    s.y = y;
    s.elev = e;
    s.mood = t.mood.bilinear(x / t.step, y / t.step);
    if (look.mushrooms) {
        s.kind = Sym::Mushroom;
        s.w = 7 + 4 * unit(h, 3);
        s.h = s.w * (1.0 + 0.4 * unit(h, 4));
    } else if (unit(h, 3) < clamp01((e - 0.16f) / 0.16f)) {
        s.kind = Sym::Conifer;
        s.w = 5.5 + 2 * unit(h, 4);
        s.h = s.w * 1.9;
    } else {
        s.kind = Sym::Tree;
        s.w = 6.5 + 2.5 * unit(h, 4);
        s.h = s.w * 1.6;
    }
    const QRectF r(s.x - s.w * 0.5, s.y - s.h, s.w, s.h);
    if (!fits(r.adjusted(2, 2, -2, -2)) || !clearOf(r) || !dry(x, y - s.h * 0.6))
        return;
    out.push_back(s);
}

void SymbolLayout::plantWoods()
{
    const int ts = look.mushrooms ? 9 : 7;
    onGrid(ts, 733, ts, [&](double x, double y, std::uint64_t h) {
        float f = t.forest.bilinear(x / t.step, y / t.step);
        // The island's fungi stand in rings and thickets on the damp ground, with clearings
        // between.
        if (look.mushrooms)
            f *= 0.35f + 0.9f * clumpAt(x, y, 823) *
                             (0.6f + 0.6f * t.moisture.bilinear(x / t.step, y / t.step));
        if (f < 0.3f || unit(h, 2) > smooth(0.3f, 0.6f, f))
            return;
        plantTree(x, y, h);
    });
}

void SymbolLayout::plantFarmland(const std::vector<Farmland> &farms)
{
    // Parcels of ploughed strips round the towns, thick by the walls and thinning out, each
    // farm's fields turned its own way.
    onGrid(17, 1103, 5, [&](double x, double y, std::uint64_t h) {
        double near = 1e9;
        std::size_t which = 0;
        for (std::size_t k = 0; k < farms.size(); ++k) {
            const double d =
                std::hypot(farms[k].centre.x() - x, farms[k].centre.y() - y) / farms[k].reach;
            if (d < near) {
                near = d;
                which = k;
            }
        }
        if (near > 1 || unit(h, 2) > 0.85 - 0.75 * near || !dry(x, y) || !dry(x + 8, y + 6))
            return;
        const double gxg = x / t.step, gyg = y / t.step;
        if (t.forest.bilinear(gxg, gyg) > 0.35f || t.marsh.bilinear(gxg, gyg) > 0.3f ||
            t.height.bilinear(gxg, gyg) > look.hillLevel)
            return;
        const double turn = unit(hash64(which, 77), 0) * M_PI + (unit(h, 3) - 0.5) * 0.5;
        Symbol s{Sym::Field, x, y, 11 + 5 * unit(h, 4), 8 + 4 * unit(h, 5), h, 0, 0, float(turn)};
        const QRectF r(s.x - 9, s.y - 9, 18, 18);
        if (!fits(r) || !clearOf(r))
            return;
        keep(r.adjusted(3, 3, -3, -3));
        out.push_back(s);
    });
}

void SymbolLayout::plantCopses()
{
    // Scattered over the open country, thicker where the ground is moist; a few stand on the
    // dry plains too, by the streams and the farms, so that no plain lies empty.
    onGrid(46, 1151, 46, [&](double x, double y, std::uint64_t h) {
        const double gxg = x / t.step, gyg = y / t.step;
        const float f = t.forest.bilinear(gxg, gyg), m = t.moisture.bilinear(gxg, gyg);
        if (f >= 0.3f || unit(h, 2) > 0.14 + 0.46 * smooth(0.3f, 0.6f, m) ||
            t.height.bilinear(gxg, gyg) > look.mountainLevel * 0.9f)
            return;
        const int n = 3 + int(unit(h, 3) * 5);
        for (int k = 0; k < n; ++k) {
            const auto hk = hash64(h, std::uint64_t(k) + 1);
            plantTree(x + (unit(hk, 0) - 0.5) * 22, y + (unit(hk, 1) - 0.5) * 14, hk);
        }
    });
}

void SymbolLayout::plantTuft(double x, double y, double w, std::uint64_t h)
{
    Symbol s{Sym::Tuft, x, y, w, 4, h, 0, 0};
    const QRectF r(s.x - s.w * 0.5, s.y - s.h, s.w, s.h);
    if (!fits(r) || !clearOf(r))
        return;
    out.push_back(s);
}

void SymbolLayout::plantFens()
{
    onGrid(13, 977, 13, [&](double x, double y, std::uint64_t h) {
        const float m = t.marsh.bilinear(x / t.step, y / t.step);
        if (m < 0.4f || unit(h, 2) > smooth(0.4f, 0.75f, m) || !dry(x, y) || !dry(x - 6, y) ||
            !dry(x + 6, y))
            return;
        plantTuft(x, y, 8 + 4 * unit(h, 3), h);
    });
}

void SymbolLayout::plantWetMeadows()
{
    // A scatter of rushes on low ground that holds water, beyond the fens.
    onGrid(23, 1187, 23, [&](double x, double y, std::uint64_t h) {
        const double gxg = x / t.step, gyg = y / t.step;
        const float m = t.moisture.bilinear(gxg, gyg);
        if (m < 0.68f || unit(h, 2) > 0.5 * smooth(0.68f, 0.9f, m) ||
            t.marsh.bilinear(gxg, gyg) >= 0.4f || t.forest.bilinear(gxg, gyg) > 0.3f ||
            t.height.bilinear(gxg, gyg) > look.hillLevel * 0.6f || !dry(x, y) || !dry(x - 6, y) ||
            !dry(x + 6, y))
            return;
        plantTuft(x, y, 7 + 3 * unit(h, 3), h);
    });
}

void SymbolLayout::plantGrass()
{
    // Thinly, on the open plains.
    onGrid(24, 1201, 24, [&](double x, double y, std::uint64_t h) {
        if (unit(h, 2) > 0.38 || !dry(x, y) || !dry(x, y - 6))
            return;
        const double gxg = x / t.step, gyg = y / t.step;
        if (t.forest.bilinear(gxg, gyg) > 0.15f || t.marsh.bilinear(gxg, gyg) > 0.2f ||
            t.height.bilinear(gxg, gyg) > look.hillLevel * 0.9f)
            return;
        Symbol s{Sym::Grass, x, y, 6, 3.5 + 1.5 * unit(h, 3), h, 0, 0};
        const QRectF r(s.x - 4, s.y - 6, 8, 7);
        if (!fits(r) || !clearOf(r))
            return;
        out.push_back(s);
    });
}

void SymbolLayout::drawHachures(QPainter &p) const
{
    // Short strokes down the slopes turned from the light, closer and darker where the ground is
    // steep, in place of a heavy grey shade.
    const Field shade = hillShade(t, 34.0f);
    onGrid(8, 1301, 8, [&](double x, double y, std::uint64_t h) {
        const float e = t.elevation(x, y);
        if (e < look.hillLevel * 0.85f || !dry(x, y))
            return;
        const float sh = shade.bilinear(x / t.step, y / t.step);
        const double ex = t.elevation(x + 3, y) - t.elevation(x - 3, y);
        const double ey = t.elevation(x, y + 3) - t.elevation(x, y - 3);
        const double g = std::hypot(ex, ey);
        const double steep = std::clamp((g - 0.004) / 0.03, 0.0, 1.0);
        const double dark = std::clamp(-sh * 2.5, 0.0, 1.0);
        if (dark < 0.1 || steep * dark < 0.08 + 0.5 * unit(h, 2))
            return;
        const QPointF a(x, y), down(-ex / g, -ey / g);
        const double len = 3 + 4 * steep;
        const QPointF b = a + down * len;
        if (!dry(b.x(), b.y()) || !clearOf(QRectF(a, b).normalized().adjusted(-1, -1, 1, 1)))
            return;
        QColor c = look.ink;
        c.setAlpha(int(50 + 90 * dark * steep));
        p.setPen(QPen(c, 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    });
}

std::vector<Symbol> SymbolLayout::inDrawingOrder()
{
    std::stable_sort(out.begin(), out.end(),
                     [](const Symbol &a, const Symbol &b) { return a.y < b.y; });
    return std::move(out);
}

} // namespace

void drawSymbols(QImage &img, const Terrain &t, const Look &look, const std::vector<QRectF> &clear,
                 const std::vector<std::uint8_t> &blocked,
                 const std::vector<std::uint8_t> &waterMask, const std::vector<Farmland> &farms)
{
    SymbolLayout layout(t, look, clear, blocked, waterMask);
    layout.placeHeights();
    layout.plantWoods();
    layout.plantFarmland(farms);
    layout.plantCopses();
    layout.plantFens();
    layout.plantWetMeadows();
    layout.plantGrass();
    const std::vector<Symbol> symbols = layout.inDrawingOrder();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!look.spires)
        layout.drawHachures(p);
    const QImage under = img.copy();
    for (const auto &s : symbols)
        drawSymbol(p, look, under, s);
}

void drawRoads(QImage &img, const std::vector<Road> &roads, const Look &look)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor halo = look.paperBase;
    halo.setAlpha(120);
    for (const auto &r : roads) {
        if (r.points.size() < 2)
            continue;
        p.setPen(QPen(halo, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(r.points.data(), int(r.points.size()));
    }
    for (const auto &r : roads) {
        // Bridges in solid double line; the rest dashed.
        for (std::size_t k = 0; k + 1 < r.points.size(); ++k) {
            if (!r.overWater[k])
                continue;
            const QPointF a = r.points[k], b = r.points[k + 1];
            QPointF d = b - a;
            const double len = std::hypot(d.x(), d.y());
            if (len < 1e-6)
                continue;
            const QPointF nrm(-d.y() / len * 2.8, d.x() / len * 2.8);
            p.setPen(QPen(scaled(look.paperBase, 0.93), 5.6, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            p.setPen(QPen(look.ink, 1.3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a + nrm, b + nrm);
            p.drawLine(a - nrm, b - nrm);
        }
        QPen dash(look.roadInk, 1.7, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        dash.setDashPattern({3.2, 2.0});
        p.setPen(dash);
        std::vector<QPointF> run;
        auto flush = [&] {
            if (run.size() >= 2)
                p.drawPolyline(run.data(), int(run.size()));
            run.clear();
        };
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            run.push_back(r.points[k]);
            if (k + 1 < r.points.size() && r.overWater[k]) {
                flush();
            }
        }
        flush();
    }
}

QRectF textRect(const QString &text, const QFont &font, QPointF centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    QRectF r = path.boundingRect();
    r.moveCenter(centre);
    return r.adjusted(-3, -3, 3, 3);
}

void drawLabel(QPainter &p, const QString &text, const QFont &font, QPointF centre, QColor ink,
               QColor halo, int haloAlpha)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF r = path.boundingRect();
    path.translate(centre - r.center());
    p.setRenderHint(QPainter::Antialiasing);
    if (haloAlpha > 0) {
        halo.setAlpha(haloAlpha);
        p.setPen(QPen(halo, std::max(3.0, font.pixelSize() * 0.22), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(path);
}

void drawFrame(QPainter &p, int width, int height, const Look &look)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor margin = scaled(look.paperBase, 0.97);
    p.setPen(Qt::NoPen);
    p.setBrush(margin);
    const double m = 22;
    p.drawRect(QRectF(0, 0, width, m));
    p.drawRect(QRectF(0, height - m, width, m));
    p.drawRect(QRectF(0, 0, m, height));
    p.drawRect(QRectF(width - m, 0, m, height));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.ink, 2.6));
    p.drawRect(QRectF(8, 8, width - 16, height - 16));
    p.setPen(QPen(look.ink, 0.9));
    p.drawRect(QRectF(14, 14, width - 28, height - 28));
    p.drawRect(QRectF(20, 20, width - 40, height - 40));
    // A graduated band between the neat lines, as on a surveyed sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(look.ink);
    const double seg = 60;
    for (int k = 0; k * seg < width - 40; k += 2) {
        const double x0 = 20 + k * seg, x1 = std::min<double>(x0 + seg, width - 20);
        p.drawRect(QRectF(x0, 14, x1 - x0, 6));
        p.drawRect(QRectF(x0, height - 20, x1 - x0, 6));
    }
    for (int k = 0; k * seg < height - 40; k += 2) {
        const double y0 = 20 + k * seg, y1 = std::min<double>(y0 + seg, height - 20);
        p.drawRect(QRectF(14, y0, 6, y1 - y0));
        p.drawRect(QRectF(width - 20, y0, 6, y1 - y0));
    }
}

void drawTitle(QPainter &p, const QRectF &box, const QString &title, const QString &subtitle,
               const Look &look)
{
    p.setRenderHint(QPainter::Antialiasing);
    QColor panel = look.paperBase;
    panel.setAlpha(225);
    p.setPen(Qt::NoPen);
    p.setBrush(panel);
    p.drawRoundedRect(box, 10, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.ink, 2.4));
    p.drawRoundedRect(box, 10, 10);
    p.setPen(QPen(look.ink, 0.9));
    p.drawRoundedRect(box.adjusted(7, 7, -7, -7), 6, 6);
    // Small diamonds at the middle of each side, a surveyor's flourish.
    p.setBrush(look.ink);
    for (const QPointF c :
         {QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()),
          QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y())}) {
        const QPointF pts[4] = {c + QPointF(0, -6), c + QPointF(6, 0), c + QPointF(0, 6),
                                c + QPointF(-6, 0)};
        p.drawPolygon(pts, 4);
    }
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(int(box.height() * 0.40));
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::AbsoluteSpacing, box.height() * 0.10);
    drawLabel(p, title, f, QPointF(box.center().x(), box.top() + box.height() * 0.37),
              look.labelInk, look.paperBase);
    QFont g(QStringLiteral("Liberation Serif"));
    g.setPixelSize(int(box.height() * 0.15));
    g.setItalic(true);
    drawLabel(p, subtitle, g, QPointF(box.center().x(), box.top() + box.height() * 0.79),
              look.labelInk, look.paperBase);
    p.setPen(QPen(look.ink, 0.9));
    const double y = box.top() + box.height() * 0.635;
    p.drawLine(QPointF(box.center().x() - box.width() * 0.30, y),
               QPointF(box.center().x() + box.width() * 0.30, y));
}

void drawCompass(QPainter &p, QPointF c, double radius, const Look &look)
{
    p.setRenderHint(QPainter::Antialiasing);
    QColor faint = look.paperBase;
    faint.setAlpha(170);
    p.setPen(Qt::NoPen);
    p.setBrush(faint);
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.ink, 1.2));
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    p.setPen(QPen(look.ink, 0.7));
    p.drawEllipse(c, radius * 0.70, radius * 0.70);
    for (int k = 0; k < 32; ++k) {
        const double a = k * M_PI / 16;
        const double r0 = radius * (k % 4 == 0 ? 0.62 : 0.66);
        p.drawLine(c + QPointF(std::cos(a) * r0, std::sin(a) * r0),
                   c + QPointF(std::cos(a) * radius * 0.70, std::sin(a) * radius * 0.70));
    }
    auto point = [&](double ang, double len, double halfWidth) {
        const QPointF tip = c + QPointF(std::cos(ang) * len, std::sin(ang) * len);
        const QPointF l =
            c + QPointF(std::cos(ang - M_PI / 2) * halfWidth, std::sin(ang - M_PI / 2) * halfWidth);
        const QPointF r =
            c + QPointF(std::cos(ang + M_PI / 2) * halfWidth, std::sin(ang + M_PI / 2) * halfWidth);
        QPainterPath a(c), b(c);
        a.lineTo(l);
        a.lineTo(tip);
        a.closeSubpath();
        b.lineTo(r);
        b.lineTo(tip);
        b.closeSubpath();
        p.setPen(QPen(look.ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(look.paperBase);
        p.drawPath(a);
        p.setBrush(scaled(look.ink, 1.2));
        p.drawPath(b);
    };
    for (int k = 0; k < 4; ++k)
        point(M_PI / 4 + k * M_PI / 2, radius * 0.55, radius * 0.08);
    for (int k = 0; k < 4; ++k)
        point(-M_PI / 2 + k * M_PI / 2, radius * (k == 0 ? 1.0 : 0.9), radius * 0.12);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(int(radius * 0.32));
    f.setBold(true);
    drawLabel(p, QStringLiteral("N"), f, c + QPointF(0, -radius * 1.18), look.labelInk,
              look.paperBase);
}

void drawScaleBar(QPainter &p, QPointF o, double perLeague, int leagues, const Look &look)
{
    p.setRenderHint(QPainter::Antialiasing);
    const int parts = 4;
    const double seg = perLeague * leagues / parts, hgt = 7;
    for (int k = 0; k < parts; ++k) {
        p.setPen(QPen(look.ink, 1.0));
        p.setBrush(k % 2 == 0 ? look.ink : look.paperBase);
        p.drawRect(QRectF(o.x() + k * seg, o.y(), seg, hgt));
    }
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(15);
    for (int k = 0; k <= parts; k += 2)
        drawLabel(p, QString::number(leagues * k / parts), f, QPointF(o.x() + k * seg, o.y() - 11),
                  look.labelInk, look.paperBase);
    f.setItalic(true);
    drawLabel(p, QStringLiteral("Leagues"), f, QPointF(o.x() + parts * seg / 2, o.y() + hgt + 14),
              look.labelInk, look.paperBase);
}

QImage renderMinimapSheet(const Terrain &t, const std::vector<Road> &roads, const Look &look,
                          float minFlow)
{
    const int sw = 800, sh = 648;
    QImage big(sw, sh, QImage::Format_RGB32);
    const Field shade = hillShade(t, 40.0f);
    std::vector<float> wv(static_cast<std::size_t>(sw) * sh);
    const double sx = double(t.pw) / sw, sy = double(t.ph) / sh;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            wv[static_cast<std::size_t>(y) * sw + x] = t.wetness((x + 0.5) * sx, (y + 0.5) * sy);
    std::vector<std::uint8_t> dryMask(wv.size());
    for (std::size_t k = 0; k < wv.size(); ++k)
        dryMask[k] = wv[k] > 0 ? 0 : 1;
    const std::vector<float> shoreDistance = distanceTo(dryMask, sw, sh);
    const QColor base = look.paperBase;
    for (int y = 0; y < sh; ++y) {
        auto *line = reinterpret_cast<QRgb *>(big.scanLine(y));
        for (int x = 0; x < sw; ++x) {
            const double px = (x + 0.5) * sx, py = (y + 0.5) * sy;
            const double gx = px / t.step, gy = py / t.step;
            const float w = wv[static_cast<std::size_t>(y) * sw + x];
            float tint[3];
            if (w > 0) {
                const bool lake = t.level.bilinear(gx, gy) > 0.0005f;
                seaTint(look, w, shoreDistance[static_cast<std::size_t>(y) * sw + x] * float(sx),
                        tint);
                for (int c = 0; c < 3; ++c)
                    tint[c] = (lake ? look.lakeTint[c] : tint[c]) * 0.95f;
            } else {
                look.landTint(t.height.bilinear(gx, gy), t.moisture.bilinear(gx, gy),
                              t.mood.bilinear(gx, gy), t.forest.bilinear(gx, gy),
                              t.marsh.bilinear(gx, gy), tint);
                const float k2 = std::clamp(1.0f + 0.9f * shade.bilinear(gx, gy), 0.7f, 1.1f);
                for (float &c : tint)
                    c *= k2;
            }
            // The coast: a land pixel beside water.
            bool shore = false;
            if (w <= 0 && x > 0 && y > 0 && x < sw - 1 && y < sh - 1) {
                const std::size_t k = static_cast<std::size_t>(y) * sw + x;
                shore = wv[k - 1] > 0 || wv[k + 1] > 0 || wv[k - sw] > 0 || wv[k + sw] > 0 ||
                        wv[k - sw - 1] > 0 || wv[k + sw + 1] > 0 || wv[k - sw + 1] > 0 ||
                        wv[k + sw - 1] > 0;
            }
            QColor c(std::min(255, int(base.red() * tint[0])),
                     std::min(255, int(base.green() * tint[1])),
                     std::min(255, int(base.blue() * tint[2])));
            if (shore)
                c = mixed(c, look.coastInk, 0.85);
            line[x] = c.rgb();
        }
    }
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / sx, 1.0 / sy);
        const double px = sx; // one minimap-sheet pixel in picture units
        for (const auto &r : t.rivers)
            for (std::size_t k = 0; k + 1 < r.points.size(); ++k) {
                if (r.points[k].flow < minFlow * 6)
                    continue;
                p.setPen(QPen(look.riverInk,
                              px * (0.8 + 0.6 * std::min(1.0, r.points[k].flow / 20000.0)),
                              Qt::SolidLine, Qt::RoundCap));
                p.drawLine(r.points[k].p, r.points[k + 1].p);
            }
        QColor road = look.roadInk;
        road.setAlpha(150);
        p.setPen(QPen(road, px * 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto &r : roads)
            if (r.points.size() >= 2)
                p.drawPolyline(r.points.data(), int(r.points.size()));
    }
    return big;
}

} // namespace atlas
