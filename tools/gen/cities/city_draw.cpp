/*
 * Paints a finished city plan onto an image that already holds the paper, one layer over another,
 * so that what is drawn later covers what came before. Two entry points work as a pair:
 * layoutDecorations measures the title and sets the boxes of the cartouche, compass and scale bar,
 * and drawPlan reads those boxes, so the layout has to come first. Scattered detail comes from
 * generators seeded by the plan or the patch, which keeps it independent of how other layers are
 * drawn. Many helpers leave the painter's pen and brush changed, so a caller sets its own again
 * before it draws.
 */
#include "city_plan.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace atlas {

namespace {

// Replaces the alpha of c rather than scaling it; a runs from 0 to 255.
QColor withAlpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// Blends channel by channel: t of 0 gives a, 1 gives b, and a t below 0 moves away from b. The
// alpha of both inputs is dropped and the result is opaque, which is why transparency is put on
// afterwards, as withAlpha(mix(...), n).
QColor mix(QColor a, QColor b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Distances in pixels from the image edge to the two lines of the frame. The ticks, the cleaned
// margin, the corner boxes and the search for the water name all measure from these.
constexpr double frameOuter = 9, frameInner = 15;

// The size is cut to whole pixels, so at the smallest title size of 28 the subtitle asks for 28 *
// 0.32 = 8.96 and gets 8. Text that is measured in one place and drawn in another must ask for the
// same size and style in both, or it will not fit its box.
QFont serif(double px, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(static_cast<int>(px));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

/** Parallel lines across a shape, spaced apart, at an angle. */
void hatch(QPainter &g, const QPainterPath &shape, double angle, double spacing, QPen pen)
{
    // The save and restore keep both the clip and the pen from leaking out. The clip is
    // intersected, so a clip already set by the caller, such as the one that keeps the fields
    // outside the walls, still holds.
    g.save();
    g.setClipPath(shape, Qt::IntersectClip);
    g.setPen(pen);
    const QRectF b = shape.boundingRect();
    const QPointF c = b.center();
    // Half the diagonal of the bounding box, and a little more, reaches past the shape at any
    // angle, so the lines can be laid out without finding where they cross it. The spacing must be
    // above zero or the loop would not end.
    const double r = std::hypot(b.width(), b.height()) / 2 + 2;
    const QPointF u = polar(1, angle), v = perpendicular(u);
    for (double t = -r; t <= r; t += spacing)
        g.drawLine(c + v * t - u * r, c + v * t + u * r);
    g.restore();
}

/** Jittered grid points inside a shape. */
std::vector<QPointF> scatter(const Poly &shape, double spacing, double angle, double jitter,
                             std::uint64_t seed)
{
    // The grid is turned by angle about the middle of the bounding box and reaches half its
    // diagonal each way, so it covers the shape however it is turned. It has a generator of its
    // own, so the caller's random sequence is not touched. The spacing must be above zero.
    std::vector<QPointF> pts;
    Rng rng(seed);
    const QRectF b = toPolygon(shape).boundingRect();
    const QPointF c = b.center();
    const double r = std::hypot(b.width(), b.height()) / 2;
    const QPointF u = polar(1, angle), v = perpendicular(u);
    for (double y = -r; y <= r; y += spacing)
        for (double x = -r; x <= r; x += spacing) {
            // The jitter is drawn before the point is tested, so a rejected point uses up as many
            // random numbers as an accepted one.
            const QPointF q =
                c + u * (x + rng.range(-jitter, jitter)) + v * (y + rng.range(-jitter, jitter));
            if (contains(shape, q))
                pts.push_back(q);
        }
    return pts;
}

// Three discs: a shadow shifted down and right, the crown with its outline, and a pale glint up
// and left. The light therefore comes from the upper left, as it does for the shadows of lots,
// landmarks and walls. Pen and brush are left as the glint needs them.
void drawTree(QPainter &g, QPointF c, double r, QColor fill, QColor ink)
{
    g.setPen(Qt::NoPen);
    g.setBrush(withAlpha(ink, 50));
    g.drawEllipse(c + QPointF(r * 0.3, r * 0.35), r, r);
    g.setBrush(fill);
    g.setPen(QPen(withAlpha(ink, 200), 0.7));
    g.drawEllipse(c, r, r);
    g.setPen(Qt::NoPen);
    g.setBrush(withAlpha(QColor(255, 255, 230), 60));
    g.drawEllipse(c - QPointF(r * 0.3, r * 0.3), r * 0.45, r * 0.45);
}

// Samples the height on a grid of 5 pixels, then finds for each level where it crosses the sides
// of each grid cell and joins the crossings with straight pieces. Plans without a height function
// get no contours.
void drawContours(QPainter &g, const Plan &p)
{
    if (!p.height)
        return;
    const int step = 5;
    // Two more samples than whole steps carry the grid past the right and bottom edges: a width of
    // 1000 gives 202 columns, the last at 1005, so the lines do not stop short of the border.
    const int nx = p.w / step + 2, ny = p.h / step + 2;
    std::vector<double> hv(static_cast<std::size_t>(nx * ny));
    double lo = 1e18, hi = -1e18;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const double v = p.height(i * step, j * step);
            hv[static_cast<std::size_t>(j * nx + i)] = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const QColor ink = p.style.ink;
    int level = 0;
    // Levels are whole multiples of contourStep, beginning at the first one not below the lowest
    // sample: with a low of 12 and a step of 5 they are 15, 20, 25 and so on, up to but not
    // including the highest sample.
    for (double lv = std::ceil(lo / p.contourStep) * p.contourStep; lv < hi; lv += p.contourStep) {
        ++level;
        // Every fourth multiple is drawn heavier. The test looks at the level itself, not at a
        // running count, so with a step of 5 the heavy lines are 0, 20 and 40 whatever the lowest
        // ground is.
        const bool major = (static_cast<int>(std::lround(lv / p.contourStep)) % 4) == 0;
        QPainterPath path;
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                const double a = hv[static_cast<std::size_t>(j * nx + i)],
                             b = hv[static_cast<std::size_t>(j * nx + i + 1)],
                             c = hv[static_cast<std::size_t>((j + 1) * nx + i + 1)],
                             d = hv[static_cast<std::size_t>((j + 1) * nx + i)];
                QPointF pts[4];
                int n = 0;
                const double x = i * step, y = j * step;
                auto edge = [&](double v0, double v1, QPointF p0, QPointF p1) {
                    // A side is crossed when one end lies below the level and the other does not.
                    // The two values then differ, so the division cannot be by zero. An end
                    // exactly on the level counts as not below, in the same way for both cells
                    // that share the side, so their pieces meet. From 10 to 20 with a level of 15
                    // the crossing is half way along.
                    if ((v0 < lv) != (v1 < lv) && n < 4)
                        pts[n++] = p0 + (p1 - p0) * ((lv - v0) / (v1 - v0));
                };
                edge(a, b, {x, y}, {x + step, y});
                edge(b, c, {x + step, y}, {x + step, y + step});
                edge(c, d, {x + step, y + step}, {x, y + step});
                edge(d, a, {x, y + step}, {x, y});
                // Going round the four corners the level is crossed an even number of times, so n
                // is 0, 2 or 4. With two crossings the piece simply joins them.
                if (n >= 2) {
                    path.moveTo(pts[0]);
                    path.lineTo(pts[1]);
                }
                // Four crossings mean a saddle, with opposite corners on the same side of the
                // level. The order of the edge calls fixes the pairing: top with right, then
                // bottom with left.
                if (n == 4) {
                    path.moveTo(pts[2]);
                    path.lineTo(pts[3]);
                }
            }
        g.setPen(QPen(withAlpha(ink, major ? 110 : 60), major ? 1.0 : 0.7));
        g.setBrush(Qt::NoBrush);
        g.drawPath(path);
    }
}

// Fills one patch of country according to its land. The random choices start from the patch's own
// seed, so adding or removing another patch leaves this one looking the same. It sets no clip for
// the patch; drawCountry has already clipped the painter to the dry land outside the walls.
void drawPatch(QPainter &g, const Plan &p, const Patch &pt)
{
    const CityStyle &st = p.style;
    const QPainterPath shape = toPath(pt.shape);
    Rng rng(pt.seed);
    const QPen fine(withAlpha(st.ink, 70), 0.65);
    g.setPen(Qt::NoPen);
    switch (pt.land) {
    case Land::None:
        break;
    case Land::Field: {
        // Strips of plough lines, turned alternately.
        const int strips = rng.between(1, 3);
        // The strips are stacked along u. The lowest and highest projections of the corners onto
        // it give the stretch that is to be divided.
        const QPointF u = polar(1, pt.angle);
        double lo = 1e18, hi = -1e18;
        for (auto v : pt.shape) {
            lo = std::min(lo, dot(u, v));
            hi = std::max(hi, dot(u, v));
        }
        for (int s = 0; s < strips; ++s) {
            // Cuts the patch to one strip, drawn back by 2 at its inner borders so that a gap of 4
            // is left between neighbours. With three strips over a stretch from 0 to 90, the
            // middle one runs from 32 to 58. The first keeps the patch's own edge on its low side,
            // hence the test on s.
            Poly strip = clipHalf(pt.shape, -u, -(lo + (hi - lo) * s / strips - (s ? -2 : 0)));
            strip = clipHalf(strip, u, lo + (hi - lo) * (s + 1) / strips - 2);
            // A slanting corner may leave nothing, or a mere sliver without area, after the two
            // cuts.
            if (strip.size() < 3)
                continue;
            const QPainterPath sp = toPath(strip);
            const QColor tone = mix(st.field, st.meadow, rng.range(0, 0.8));
            g.fillPath(sp, withAlpha(tone, 70));
            // Odd strips are hatched a quarter turn from even ones, so that neighbouring fields
            // stay distinct even where their tones come out alike.
            hatch(g, sp, pt.angle + (s % 2 ? pi / 2 : 0), rng.range(4.0, 5.5), fine);
            g.setPen(QPen(withAlpha(st.ink, 90), 0.8));
            g.setBrush(Qt::NoBrush);
            g.drawPath(sp);
            g.setPen(Qt::NoPen);
        }
        break;
    }
    case Land::Meadow:
    case Land::Garden: {
        g.fillPath(shape, withAlpha(st.meadow, pt.land == Land::Garden ? 70 : 40));
        g.setPen(QPen(withAlpha(st.ink, 90), 0.7));
        for (QPointF q : scatter(pt.shape, 16, pt.angle, 6, pt.seed)) {
            g.drawLine(q, q + QPointF(-2, -3));
            g.drawLine(q, q + QPointF(0, -3.6));
            g.drawLine(q, q + QPointF(2, -3));
        }
        break;
    }
    case Land::Orchard: {
        g.fillPath(shape, withAlpha(st.meadow, 45));
        g.setPen(QPen(withAlpha(st.ink, 80), 0.8));
        g.setBrush(Qt::NoBrush);
        g.drawPath(shape);
        // The points are kept 4 inside the outline and the crowns are 3.3 in radius, so no crown
        // crosses the edge. The jitter is small, which leaves the trees standing in rows, unlike
        // those of a forest.
        for (QPointF q : scatter(insetConvex(pt.shape, 4), 11, pt.angle, 0.6, pt.seed))
            drawTree(g, q, 3.3, mix(st.forest, st.meadow, 0.3), st.ink);
        break;
    }
    case Land::Forest:
    case Land::Jungle: {
        const bool jungle = pt.land == Land::Jungle;
        g.fillPath(shape, withAlpha(st.forest, jungle ? 70 : 40));
        std::vector<QPointF> pts = scatter(pt.shape, jungle ? 8.5 : 10, pt.angle, 3.5, pt.seed);
        // Trees are drawn from the top of the sheet downwards, so a lower tree overlaps the one
        // behind it. The tie on x settles the order of trees at the same height, and with it which
        // random size and tone each tree gets.
        std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) {
            return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        });
        for (QPointF q : pts) {
            const double r = jungle ? rng.range(5.5, 8.5) : rng.range(4.5, 7);
            QColor c = mix(st.forest, jungle ? QColor(40, 70, 40) : st.meadow, rng.range(0, 0.45));
            drawTree(g, q, r, c, st.ink);
        }
        break;
    }
    case Land::Vineyard: {
        g.fillPath(shape, withAlpha(QColor(196, 176, 120), 50));
        g.setPen(QPen(withAlpha(st.ink, 90), 0.8));
        g.setBrush(Qt::NoBrush);
        g.drawPath(shape);
        const QPointF u = polar(1, pt.angle);
        g.setPen(QPen(withAlpha(QColor(70, 80, 40), 170), 1.6, Qt::SolidLine, Qt::RoundCap));
        // Each vine is a stroke of 3.2 with round ends, about 4.8 long in all, on a grid of 6. The
        // short gaps along the angle make the strokes read as broken rows. The inset of 3 is more
        // than the 2.4 a stroke reaches from its point.
        for (QPointF q : scatter(insetConvex(pt.shape, 3), 6, pt.angle, 0.2, pt.seed))
            g.drawLine(q - u * 1.6, q + u * 1.6);
        break;
    }
    case Land::Marsh: {
        g.fillPath(shape, withAlpha(QColor(140, 165, 135), 45));
        g.setPen(QPen(withAlpha(st.ink, 120), 0.7));
        for (QPointF q : scatter(pt.shape, 14, 0, 5, pt.seed)) {
            // Each point becomes either a pair of short water lines or a tuft of reeds, with even
            // odds.
            if (rng.chance(0.5)) {
                g.drawLine(q + QPointF(-4, 0), q + QPointF(4, 0));
                g.drawLine(q + QPointF(-2, 2.2), q + QPointF(2.5, 2.2));
            } else {
                g.drawLine(q, q + QPointF(-2.5, -4));
                g.drawLine(q, q + QPointF(0, -5));
                g.drawLine(q, q + QPointF(2.5, -4));
                g.drawLine(q + QPointF(-3.5, 0), q + QPointF(3.5, 0));
            }
        }
        break;
    }
    case Land::Rock: {
        // In a snowy style the ground is left as bare paper to stand for snow, and the crags are
        // larger and set further apart.
        if (!st.snow)
            g.fillPath(shape, withAlpha(QColor(150, 145, 135), 45));
        g.setPen(QPen(withAlpha(st.ink, 120), 0.8));
        const bool high = st.snow;
        for (QPointF q : scatter(pt.shape, high ? 30 : 24, 0, 8, pt.seed)) {
            const double s = high ? rng.range(7, 13) : rng.range(4, 8);
            if (high) {
                // Snow-capped: a shaded east face under the ridge line.
                QPainterPath face;
                face.moveTo(q + QPointF(0, -s * 0.6));
                face.lineTo(q + QPointF(s, s * 0.5));
                face.lineTo(q + QPointF(s * 0.1, s * 0.5));
                face.closeSubpath();
                // The shaded face has no outline and goes down before the ridge, so the ridge line
                // drawn next stays sharp over it. The pen is put back afterwards because the
                // stroke and the hachures use it.
                g.setPen(Qt::NoPen);
                g.setBrush(withAlpha(st.ink, 45));
                g.drawPath(face);
                g.setPen(QPen(withAlpha(st.ink, 120), 0.8));
            }
            // A little crag: a peak stroke with hachures on its shadow side.
            QPainterPath m;
            m.moveTo(q + QPointF(-s, s * 0.5));
            m.lineTo(q + QPointF(0, -s * 0.6));
            m.lineTo(q + QPointF(s, s * 0.5));
            g.setBrush(Qt::NoBrush);
            g.drawPath(m);
            for (int k = 1; k <= 3; ++k) {
                // The three starting points step down the right-hand slope, which falls 1.1 s over
                // a width of s. At k = 1 the point is 0.25 s across and 0.33 s above the centre,
                // almost on the line.
                const QPointF a = q + QPointF(s * 0.25 * k, -s * 0.6 + s * 0.27 * k);
                g.drawLine(a, a + QPointF(-s * 0.15, s * 0.4));
            }
        }
        break;
    }
    }
}

// Lays a translucent wash over the water, then shore lines, the inked outline and the ripples.
// Roads already drawn show faintly through the wash where they cross, until drawRoadsAndWater puts
// the bridges over them.
void drawWater(QPainter &g, const Plan &p)
{
    if (p.water.isEmpty())
        return;
    const CityStyle &st = p.style;
    g.fillPath(p.water, withAlpha(st.water, 190));
    g.save();
    g.setClipPath(p.water);
    // Lines following the shore, fainter out in open water, as an engraver would draw them.
    const double gaps[] = {5, 10, 17};
    int alpha = 110;
    for (double d : gaps) {
        QPainterPathStroker s;
        // A stroke of width 2d centred on the shore has its edges at distance d on either side.
        // The clip to the water hides the landward edge, so what remains is a line d out from the
        // bank. The three lines have alphas of 110, 80 and 50.
        s.setWidth(2 * d);
        s.setJoinStyle(Qt::RoundJoin);
        const QPainterPath ring = s.createStroke(p.water);
        g.setPen(QPen(withAlpha(mix(st.water, st.ink, 0.5), alpha), 0.7));
        g.setBrush(Qt::NoBrush);
        g.drawPath(ring);
        alpha -= 30;
    }
    g.restore();
    g.setPen(QPen(withAlpha(st.ink, 220), 1.3));
    g.setBrush(Qt::NoBrush);
    g.drawPath(p.water);
    // A few ripples out in the open water.
    Rng rng(p.seed ^ 0x5157);
    g.setPen(QPen(withAlpha(mix(st.water, st.ink, 0.55), 140), 0.8));
    // One try for each 9000 square pixels of the sheet, so 1000 by 900 gives 100 tries. Many fall
    // on land or near it and are dropped, so the number of ripples follows the amount of open
    // water.
    for (int i = 0; i < p.w * p.h / 9000; ++i) {
        const QPointF q(rng.range(0, p.w), rng.range(0, p.h));
        bool open = true;
        // Eight points on a circle of radius 26 must all be water, as must the middle. A ripple
        // reaches 6 to each side, so it stays well away from the banks.
        for (int k = 0; k < 8 && open; ++k)
            open = p.isWater(q + polar(26, k * pi / 4));
        if (!open || !p.isWater(q))
            continue;
        QPainterPath w;
        w.moveTo(q + QPointF(-6, 0));
        w.quadTo(q + QPointF(-3, -2.5), q);
        w.quadTo(q + QPointF(3, 2.5), q + QPointF(6, 0));
        g.drawPath(w);
    }
}

/** Stretches of a line over water, for bridges. */
std::vector<Poly> bridgesOf(const Plan &p, const Poly &line, double width)
{
    // Turns the line into closely spaced samples, then gathers each unbroken run of samples that
    // lie in the water into one rectangle. A line that crosses two channels gives two bridges, and
    // one that stays dry gives none.
    std::vector<Poly> out;
    std::vector<QPointF> pts;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        // Pieces are cut into steps of about 2 pixels, with at least one step for a very short
        // piece. The end of a piece is left out because the next piece begins there; the last
        // point of the whole line is added after the loop.
        const int steps = std::max(1, static_cast<int>(distance(line[i], line[i + 1]) / 2));
        for (int k = 0; k < steps; ++k)
            pts.push_back(lerp(line[i], line[i + 1], static_cast<double>(k) / steps));
    }
    if (!line.empty())
        pts.push_back(line.back());
    std::size_t i = 0;
    while (i < pts.size()) {
        if (!p.water.contains(pts[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < pts.size() && p.water.contains(pts[j + 1]))
            ++j;
        // The bridge is measured between the dry samples just before and just after the run. Where
        // the line itself begins or ends in the water, its end sample is used instead, which keeps
        // the indices in range.
        const QPointF a = pts[i > 0 ? i - 1 : i], b = pts[std::min(pts.size() - 1, j + 1)];
        const QPointF d = unit(b - a);
        // The extra 10 rests the deck 5 further onto each bank. Five wet samples 2 apart have dry
        // neighbours 12 apart, so the bridge is 22 long. It is straight even if the line bends
        // over the water.
        const double len = distance(a, b) + 10;
        out.push_back(orientedRect((a + b) / 2, len, width + 4, std::atan2(d.y(), d.x())));
        i = j + 1;
    }
    return out;
}

// Expects four corners in ring order with the first two along the length of the crossing, since
// the sides 0 to 1 and 2 to 3 are inked as the edges of the deck.
void drawBridge(QPainter &g, const Plan &p, const Poly &b)
{
    const QPainterPath path = toPath(b);
    g.setPen(Qt::NoPen);
    g.setBrush(withAlpha(p.style.ink, 60));
    g.drawPath(path.translated(2, 2));
    g.setBrush(mix(p.style.paper, QColor(200, 180, 150), 0.4));
    g.drawPath(path);
    g.setPen(QPen(p.style.ink, 1.2));
    g.drawLine(b[0], b[1]);
    g.drawLine(b[2], b[3]);
    g.setPen(QPen(withAlpha(p.style.ink, 90), 0.6));
    const double len = distance(b[0], b[1]);
    // The planks join equal fractions of the two long sides. The far side is read from corner 3 to
    // corner 2 because the ring runs back along it; read the other way, the planks would cross
    // each other.
    for (double t = 3; t < len; t += 4)
        g.drawLine(lerp(b[0], b[1], t / len), lerp(b[3], b[2], t / len));
}

// A wide ink stroke with a narrower pale one on top leaves a kerb on both sides: a road 8 wide is
// inked at 10 and filled at 7.4, which leaves 1.3 of ink at each edge.
void drawRoad(QPainter &g, const Plan &p, const Street &r)
{
    const QPainterPath path = toOpenPath(r.line);
    g.setBrush(Qt::NoBrush);
    g.setPen(
        QPen(withAlpha(p.style.ink, 150), r.width + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    g.drawPath(path);
    g.setPen(QPen(mix(p.style.paper, QColor(225, 205, 165), 0.5), r.width - 0.6, Qt::SolidLine,
                  Qt::FlatCap, Qt::RoundJoin));
    g.drawPath(path);
}

void drawLots(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    // All the shadows go down as one path before the first roof, so no building's shadow falls on
    // a neighbour's roof.
    QPainterPath shadow;
    for (const Lot &l : p.lots)
        shadow.addPolygon(toPolygon(l.shape));
    g.setPen(Qt::NoPen);
    g.setBrush(withAlpha(st.ink, 70));
    g.drawPath(shadow.translated(1.6, 1.8));
    Rng rng(p.seed ^ 0x10f5);
    for (const Lot &l : p.lots) {
        QColor fill = l.dark ? st.roofDark : st.roof;
        // Varies the roofs a little. A negative t moves away from black and lightens: a channel of
        // 0.5 becomes 0.54 at -0.08 and 0.44 at 0.12. One number is drawn for each lot, so adding
        // or removing a lot changes the shades of those after it in the list.
        fill = mix(fill, QColor(0, 0, 0), rng.range(-0.08, 0.12));
        const QPolygonF poly = toPolygon(l.shape);
        g.setBrush(fill);
        g.setPen(QPen(st.ink, 0.8));
        g.drawPolygon(poly);
        // Lots with another number of corners get a plain roof, as they have no two pairs of
        // opposite sides to take a ridge from.
        if (l.shape.size() == 4) {
            // The roof ridge along the longer axis.
            const QPointF a = (l.shape[0] + l.shape[1]) / 2, b = (l.shape[2] + l.shape[3]) / 2;
            const QPointF c = (l.shape[1] + l.shape[2]) / 2, d = (l.shape[3] + l.shape[0]) / 2;
            g.setPen(QPen(withAlpha(mix(fill, QColor(255, 245, 220), 0.45), 200), 0.8));
            // The two candidates join the middles of opposite sides, and the longer one becomes
            // the ridge. For a lot 20 by 10 with its first side along the 20, a to b is 10 and c
            // to d is 20, so the ridge follows c to d, drawn from one fifth to four fifths of the
            // way.
            if (distance(a, b) > distance(c, d))
                g.drawLine(lerp(a, b, 0.2), lerp(a, b, 0.8));
            else
                g.drawLine(lerp(c, d, 0.2), lerp(c, d, 0.8));
        }
    }
}

// The shadow is thrown further than that of a lot, so a landmark seems to stand higher. It is
// drawn here for all shapes, and the switch then paints the body over it.
void drawLandmark(QPainter &g, const Plan &p, const Landmark &l)
{
    const CityStyle &st = p.style;
    g.setPen(Qt::NoPen);
    g.setBrush(withAlpha(st.ink, 80));
    g.drawPath(l.path.translated(2.4, 2.6));
    switch (l.shape) {
    case LandmarkShape::Tree: {
        const QRectF b = l.path.boundingRect();
        const QPointF c = b.center();
        const double r = b.width() / 2;
        Rng rng(p.seed ^ 0x7ee);
        g.setBrush(mix(st.forest, QColor(40, 60, 30), 0.3));
        g.setPen(QPen(st.ink, 1.2));
        g.drawPath(l.path);
        for (int k = 0; k < 26; ++k) {
            // The square root spreads the small crowns evenly over the disc. A plain uniform
            // radius would crowd them in the middle, since the area grows with the square of the
            // radius.
            const QPointF q = c + polar(r * std::sqrt(rng.uniform()) * 0.8, rng.range(0, 2 * pi));
            drawTree(g, q, r * rng.range(0.16, 0.26), mix(st.forest, st.meadow, rng.range(0, 0.5)),
                     st.ink);
        }
        break;
    }
    case LandmarkShape::Castle: {
        g.setBrush(mix(st.ground, st.accent, 0.25));
        g.setPen(QPen(st.ink, 2.4));
        g.drawPath(l.path);
        const QRectF b = l.path.boundingRect();
        // The keep is sized from the shorter side of the castle's box: in a box of 60 by 50 it is
        // 17 long and 13.6 deep, turned to the landmark's angle and centred on its point.
        const double s = std::min(b.width(), b.height()) * 0.34;
        const QPainterPath keep = toPath(orientedRect(l.at, s, s * 0.8, l.angle));
        g.setPen(Qt::NoPen);
        g.setBrush(withAlpha(st.ink, 90));
        g.drawPath(keep.translated(2, 2));
        g.setBrush(st.accent);
        g.setPen(QPen(st.ink, 1.4));
        g.drawPath(keep);
        break;
    }
    case LandmarkShape::Tower: {
        g.setBrush(st.accent);
        g.setPen(QPen(st.ink, 1.6));
        g.drawPath(l.path);
        const QRectF b = l.path.boundingRect();
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(withAlpha(QColor(255, 240, 210), 170), 1.0));
        // The ring is 0.3 of the width in radius, which is 60 percent of the tower's own radius.
        g.drawEllipse(b.center(), b.width() * 0.3, b.width() * 0.3);
        break;
    }
    case LandmarkShape::Ship: {
        g.setBrush(QColor(120, 86, 58));
        g.setPen(QPen(st.ink, 1.0));
        g.drawPath(l.path);
        // Deck planks and the mast.
        const QPointF u = polar(1, l.angle);
        const QRectF b = l.path.boundingRect();
        const double len = std::max(b.width(), b.height());
        g.setPen(QPen(withAlpha(QColor(240, 220, 180), 150), 0.7));
        g.drawLine(l.at - u * (len * 0.32), l.at + u * (len * 0.22));
        g.setPen(QPen(st.ink, 1.0));
        g.setBrush(QColor(230, 214, 180));
        g.drawEllipse(l.at, 2.0, 2.0);
        break;
    }
    case LandmarkShape::Pier: {
        g.setBrush(mix(st.paper, QColor(160, 130, 95), 0.5));
        g.setPen(QPen(st.ink, 1.0));
        g.drawPath(l.path);
        break;
    }
    case LandmarkShape::CellBlock: {
        g.setBrush(mix(st.accent, st.ink, 0.35));
        g.setPen(QPen(st.ink, 1.3));
        g.drawPath(l.path);
        // The row of cells.
        g.save();
        g.setClipPath(l.path);
        hatch(g, l.path, l.angle + pi / 2, 6, QPen(withAlpha(QColor(240, 225, 200), 150), 0.8));
        g.restore();
        break;
    }
    case LandmarkShape::Arena: {
        g.setBrush(st.accent);
        g.setPen(QPen(st.ink, 1.6));
        g.drawPath(l.path);
        g.setPen(QPen(withAlpha(QColor(255, 240, 210), 120), 0.8));
        const QRectF b = l.path.boundingRect();
        // Four rings of seats, at 0.55, 0.67, 0.79 and 0.91 of the arena. Width and height are
        // scaled apart, so an oval arena gets oval rings.
        for (double k = 0.55; k < 0.95; k += 0.12)
            g.drawEllipse(b.center(), b.width() / 2 * k, b.height() / 2 * k);
        break;
    }
    case LandmarkShape::Courtyard:
        // A lawn inside the courtyard.
        for (const QPolygonF &ring : l.path.toSubpathPolygons()) {
            // The lawn is painted over every ring of the path, the outer one included. The
            // building drawn after the fall-through covers it again except in the court, so the
            // order of these two steps matters.
            g.setPen(Qt::NoPen);
            g.setBrush(withAlpha(st.meadow, 110));
            g.drawPolygon(ring);
        }
        [[fallthrough]];
    case LandmarkShape::Building: {
        g.setBrush(st.accent);
        g.setPen(QPen(st.ink, 1.3));
        g.drawPath(l.path);
        break;
    }
    }
}

// Draws the wall runs first, then the towers over them, then the gatehouses, so that the joins and
// ends of the runs are covered.
void drawWall(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    g.setBrush(Qt::NoBrush);
    for (const Poly &run : p.wallRuns) {
        const QPainterPath path = toOpenPath(run);
        const double ww = p.wallWidth;
        g.setPen(QPen(withAlpha(st.ink, 70), ww + 0.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        g.drawPath(path.translated(1.8, 2));
        g.setPen(QPen(st.ink, ww, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        g.drawPath(path);
        // The pale core takes 0.35 of the width and leaves the two faces in ink: a wall 6 wide has
        // a core of 2.1 between faces of 1.95.
        g.setPen(QPen(mix(st.paper, st.ground, 0.5), ww * 0.35, Qt::SolidLine, Qt::FlatCap,
                      Qt::RoundJoin));
        g.drawPath(path);
    }
    for (QPointF t : p.towers) {
        g.setPen(QPen(st.ink, 1.2));
        g.setBrush(mix(st.accent, st.ink, 0.3));
        const double tr = p.wallWidth * 0.95;
        g.drawEllipse(t, tr, tr);
        g.setBrush(mix(st.paper, st.ground, 0.5));
        g.setPen(Qt::NoPen);
        g.drawEllipse(t, tr * 0.37, tr * 0.37);
    }
    for (const Gate &gt : p.gates) {
        // Two blocks flank the gate point, 10 to each side across the way out. Each is 9 wide, so
        // the opening between them is 11. The offset scales with outward, which is therefore
        // expected to be of unit length.
        const QPointF n = perpendicular(gt.outward);
        const double ang = std::atan2(gt.outward.y(), gt.outward.x());
        g.setPen(QPen(st.ink, 1.3));
        g.setBrush(mix(st.accent, st.ink, 0.2));
        g.drawPolygon(toPolygon(orientedRect(gt.at + n * 10, 16, 9, ang)));
        g.drawPolygon(toPolygon(orientedRect(gt.at - n * 10, 16, 9, ang)));
    }
}

void drawNeatline(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(st.ink, 2.6));
    g.drawRect(QRectF(frameOuter, frameOuter, p.w - 2 * frameOuter, p.h - 2 * frameOuter));
    g.setPen(QPen(st.ink, 0.9));
    g.drawRect(QRectF(frameInner, frameInner, p.w - 2 * frameInner, p.h - 2 * frameInner));
    // Ticks between the two lines, like the graduated border of an engraved plan.
    g.setPen(QPen(withAlpha(st.ink, 160), 0.8));
    // Ticks start 40 in from the inner line and stop at least 20 short of the far one, so none
    // crowds a corner. On a sheet 1000 wide they run from 55 to 935.
    for (double x = frameInner + 40; x < p.w - frameInner - 20; x += 40) {
        g.drawLine(QPointF(x, frameOuter), QPointF(x, frameInner));
        g.drawLine(QPointF(x, p.h - frameInner), QPointF(x, p.h - frameOuter));
    }
    for (double y = frameInner + 40; y < p.h - frameInner - 20; y += 40) {
        g.drawLine(QPointF(frameOuter, y), QPointF(frameInner, y));
        g.drawLine(QPointF(p.w - frameInner, y), QPointF(p.w - frameOuter, y));
    }
}

// The font size of the title follows the shorter side of the sheet within limits: 1000 gives about
// 58.8, 400 is raised to 28 and 1400 is held at 70. The layout and the drawing both call this,
// which keeps the text and its box in step.
double titleSize(const Plan &p)
{
    return std::clamp(std::min(p.w, p.h) / 17.0, 28.0, 70.0);
}

// The vertical positions are fractions of the title size chosen to fit the height of 2.6 times
// that size set in layoutDecorations. At a size of 50 the title takes 17.5 to 82.5, the rule lies
// at 88.5 and the subtitle takes 92.5 to 120, inside a box of 130 whose inner line is at 125.
void drawCartouche(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    const QRectF r = p.cartouche;
    g.setPen(Qt::NoPen);
    g.setBrush(withAlpha(st.ink, 60));
    g.drawRect(r.translated(3, 3));
    g.setBrush(mix(st.paper, QColor(255, 250, 235), 0.35));
    g.setPen(QPen(st.ink, 2.2));
    g.drawRect(r);
    g.setPen(QPen(st.ink, 0.8));
    g.setBrush(Qt::NoBrush);
    g.drawRect(r.adjusted(5, 5, -5, -5));
    const double fs = titleSize(p);
    g.setFont(serif(fs, true));
    g.setPen(st.ink);
    const QRectF tr(r.left(), r.top() + fs * 0.35, r.width(), fs * 1.3);
    g.drawText(tr, Qt::AlignCenter, p.title);
    // A rule with a lozenge under the name.
    const double y = tr.bottom() + fs * 0.12;
    const double cx = r.center().x();
    g.setPen(QPen(st.ink, 0.9));
    // The rule is broken 7 to each side of the middle, just clear of the lozenge, which reaches 6.
    // Its outer ends match the padding of 0.8 of the title size that the layout leaves beside the
    // wider text.
    g.drawLine(QPointF(r.left() + fs * 0.8, y), QPointF(cx - 7, y));
    g.drawLine(QPointF(cx + 7, y), QPointF(r.right() - fs * 0.8, y));
    g.setBrush(st.accent);
    g.drawPolygon(QPolygonF(
        {QPointF(cx - 6, y), QPointF(cx, y - 4), QPointF(cx + 6, y), QPointF(cx, y + 4)}));
    g.setFont(serif(fs * 0.32, false, true));
    g.setPen(st.ink);
    g.drawText(QRectF(r.left(), y + 4, r.width(), fs * 0.55), Qt::AlignCenter, p.subtitle);
}

void drawCompass(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    const QRectF r = p.compass;
    // The centre is moved down to leave room for the letter. In a box of 100 by 112 it lies at
    // about 65 from the top, the north point ends at 29, and the letter sits between 9 and 27.
    const QPointF c = r.center() + QPointF(0, r.height() * 0.08);
    const double R = r.width() * 0.36;
    g.setPen(QPen(st.ink, 1.0));
    g.setBrush(withAlpha(mix(st.paper, QColor(255, 250, 235), 0.3), 220));
    g.drawEllipse(c, R * 0.78, R * 0.78);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(c, R * 0.7, R * 0.7);
    for (int k = 0; k < 8; ++k) {
        // The y axis points down, so -pi/2 is up, and k = 0 is north. Even points are the four
        // main directions at full length; odd ones lie between them and are shorter.
        const double a = -pi / 2 + k * pi / 4;
        const double len = k % 2 ? R * 0.62 : R;
        const QPointF tip = c + polar(len, a);
        const QPointF l = c + polar(len * 0.17, a - pi / 2), rr = c + polar(len * 0.17, a + pi / 2);
        g.setPen(QPen(st.ink, 0.9));
        g.setBrush(st.ink);
        // Each point is split lengthwise into a dark half and a light half, which makes it look
        // raised. North is told apart by the accent colour on its light half.
        g.drawPolygon(QPolygonF({c, tip, l}));
        g.setBrush(k == 0 ? st.accent : mix(st.paper, QColor(255, 250, 235), 0.5));
        g.drawPolygon(QPolygonF({c, tip, rr}));
    }
    g.setFont(serif(R * 0.42, true));
    g.setPen(st.ink);
    g.drawText(QRectF(c.x() - R, c.y() - R * 1.55, 2 * R, R * 0.5), Qt::AlignCenter,
               QStringLiteral("N"));
}

void drawScale(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    const QRectF r = p.scaleBar;
    const int parts = 4;
    // The bar leaves 10 free at each end, so a box 190 wide gives four parts of 42.5. The wording
    // under it is fixed and is not worked out from the width, so the two have to be changed
    // together.
    const double seg = (r.width() - 20) / parts;
    const double y = r.top() + r.height() * 0.35;
    g.setPen(QPen(withAlpha(st.ink, 120), 0.6));
    g.setBrush(withAlpha(mix(st.paper, QColor(255, 250, 235), 0.35), 220));
    g.drawRect(r.adjusted(0, -4, 0, 2));
    g.setPen(QPen(st.ink, 0.9));
    for (int k = 0; k < parts; ++k) {
        g.setBrush(k % 2 ? mix(st.paper, QColor(255, 250, 235), 0.5) : st.ink);
        g.drawRect(QRectF(r.left() + 10 + k * seg, y, seg, 6));
    }
    g.setFont(serif(12, false, true));
    g.setPen(st.ink);
    g.drawText(QRectF(r.left(), y + 8, r.width(), 18), Qt::AlignCenter,
               QStringLiteral("Two hundred paces"));
}

/** The name of the open water, spaced out in italics where nothing else is drawn; says where. */
QRectF drawWaterName(QPainter &g, const Plan &p)
{
    // A null rectangle tells the caller that no name was drawn, whether for want of a name, of
    // water or of a free spot.
    if (p.waterName.isEmpty() || p.water.isEmpty())
        return {};
    QFont f = serif(std::clamp(std::min(p.w, p.h) / 34.0, 18.0, 40.0), false, true);
    // The wider spacing is set before the text is measured, so the width used in the search is the
    // width that will be drawn.
    f.setLetterSpacing(QFont::PercentageSpacing, 135);
    const QFontMetricsF fm(f);
    const double tw = fm.horizontalAdvance(p.waterName), th = fm.height();
    QRectF best;
    double bestScore = -1e18;
    // Tries the top left corner of the text at steps of 16 across and 12 down, within the frame. A
    // name too wide for the sheet never enters the inner loop and so is left out.
    for (double y = frameInner + th; y < p.h - frameInner - th; y += 12)
        for (double x = frameInner + 10; x + tw < p.w - frameInner - 10; x += 16) {
            const QRectF r(x, y, tw, th);
            const QRectF pad = r.adjusted(-24, -18, 24, 18);
            // The water has to surround the words with 24 to spare at the sides and 18 above and
            // below, so the name never runs onto a bank.
            if (!p.water.contains(pad))
                continue;
            bool clear = true;
            // The furniture of the sheet is painted after the name and would cover it, so its
            // boxes are avoided here. They must have been laid out by now.
            for (const QRectF &d : {p.cartouche, p.compass, p.scaleBar})
                clear = clear && !d.adjusted(-10, -10, 10, 10).intersects(r);
            for (const Landmark &l : p.landmarks)
                clear = clear && !l.path.boundingRect().adjusted(-8, -8, 8, 8).intersects(r);
            // The program's label of a chosen place covers the words under it.
            for (const PlanPlace &pp : p.places)
                clear = clear && !Plan::labelRoom(QPointF(pp.place.x, pp.place.y)).intersects(r);
            if (!clear)
                continue;
            // Prefer the middle of the open water.
            const double score =
                -std::abs(r.center().x() - p.w / 2.0) - std::abs(r.center().y() - p.h * 0.8) * 0.5;
            // The score falls by 1 for each pixel sideways from the middle of the sheet and by
            // half that for each pixel up or down from four fifths of its height. A shift of 100
            // sideways thus costs as much as 200 downwards. On a tie the earlier, higher spot
            // stays.
            if (score > bestScore) {
                bestScore = score;
                best = r;
            }
        }
    if (best.isNull())
        return {};
    g.setFont(f);
    g.setPen(withAlpha(mix(p.style.water, p.style.ink, 0.75), 230));
    g.drawText(best, Qt::AlignCenter, p.waterName);
    return best;
}

} // namespace

// Gives the title, compass and scale bar a corner each. It measures with the same fonts that
// drawCartouche uses, so a change of font there has to be made here too. Qt needs a running
// QGuiApplication to measure text.
void layoutDecorations(Plan &p)
{
    const double fs = titleSize(p);
    QFontMetricsF fm(serif(fs, true));
    QFontMetricsF small(serif(fs * 0.32, false, true));
    const double tw =
        std::max(fm.horizontalAdvance(p.title), small.horizontalAdvance(p.subtitle)) + fs * 1.6;
    const double th = fs * 2.6;
    const double m = frameInner + 14;
    // Corners are numbered 0 top left, 1 top right, 2 bottom left and 3 bottom right: the odd ones
    // are on the right and those from 2 up are at the bottom.
    auto corner = [&](int c, double w, double h) {
        const double x = c % 2 ? p.w - m - w : m, y = c / 2 ? p.h - m - h : m;
        return QRectF(x, y, w, h);
    };
    p.cartouche = corner(p.cartoucheCorner, tw, th);
    const double cs = std::clamp(std::min(p.w, p.h) * 0.11, 70.0, 130.0);
    p.compass = corner(p.compassCorner, cs, cs * 1.12);
    // The scale bar takes the first free corner, the bottom ones before the top: with the title at
    // 3 and the compass at 2 it goes to 1. Two corners at most are taken, so one is always found.
    int sc = 3;
    for (int c : {3, 2, 1, 0})
        if (c != p.cartoucheCorner && c != p.compassCorner) {
            sc = c;
            break;
        }
    p.scaleBar = corner(sc, 190, 36);
}

namespace {

// addPolygon leaves the outline open, so the subpath is closed here; without that the last side
// would be filled but not inked.
QPainterPath polygonPath(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    QPolygonF q;
    for (const QPointF &pt : pts)
        q << pt;
    path.addPolygon(q);
    path.closeSubpath();
    return path;
}

QPainterPath discPath(QPointF at, double rad)
{
    QPainterPath path;
    path.addEllipse(at, rad, rad);
    return path;
}

/** A rectangle by its centre and half sizes. */
QPainterPath boxPath(QPointF at, double hw, double hh)
{
    QPainterPath path;
    path.addRect(QRectF(at.x() - hw, at.y() - hh, 2 * hw, 2 * hh));
    return path;
}

/** A place's symbol: its shape in its colour, and a detail in paper on top. */
struct PlaceGlyph
{
    QPainterPath shape;
    QPainterPath detail;
    QColor fill;
};

/** The symbol of a kind of place, centred on c, about r in radius. Shapes and colours differ by
 *  kind; no letters. */
PlaceGlyph placeGlyph(Site site, QPointF c, double r, QColor otherFill)
{
    // The offsets are multiples of r from the centre, with y pointing down, so a negative y is
    // towards the top. Symbols of overlapping parts are merged with united: added to one path, the
    // overlaps would come out as holes and the inner seams would be inked.
    PlaceGlyph glyph;
    QPainterPath &shape = glyph.shape, &detail = glyph.detail;
    QColor &fill = glyph.fill;
    switch (site) {
    case Site::Gate: // an arch with its doorway
        fill = QColor(150, 84, 50);
        shape.moveTo(c + QPointF(-r, r));
        shape.lineTo(c + QPointF(-r, -r * 0.1));
        // The box of the arc is centred at 0.1 r above c, so the arc starts exactly where the line
        // before it ended. The sweep of -180 from the left goes over the top to the right. The
        // doorway is built in the same way at a smaller size.
        shape.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 1.8 * r), 180, -180);
        shape.lineTo(c + QPointF(r, r));
        shape.closeSubpath();
        detail.moveTo(c + QPointF(-r * 0.4, r));
        detail.lineTo(c + QPointF(-r * 0.4, r * 0.05));
        detail.arcTo(QRectF(c.x() - r * 0.4, c.y() - r * 0.35, r * 0.8, r * 0.8), 180, -180);
        detail.lineTo(c + QPointF(r * 0.4, r));
        detail.closeSubpath();
        break;
    case Site::Square: // a paved diamond
        fill = QColor(200, 150, 20);
        shape = polygonPath({c + QPointF(0, -r * 1.2), c + QPointF(r * 1.2, 0),
                             c + QPointF(0, r * 1.2), c + QPointF(-r * 1.2, 0)});
        detail = discPath(c, r * 0.3);
        break;
    case Site::Market: // a coin
        fill = QColor(222, 112, 20);
        // The disc and its ring resemble those of the tower below; the colour and slightly
        // different ring sizes tell them apart.
        shape = discPath(c, r);
        detail = discPath(c, r * 0.55).subtracted(discPath(c, r * 0.3));
        break;
    case Site::Temple: // a pediment
        fill = QColor(112, 54, 150);
        shape = polygonPath({c + QPointF(0, -r * 1.1), c + QPointF(r * 1.15, r * 0.9),
                             c + QPointF(-r * 1.15, r * 0.9)});
        detail = boxPath(c + QPointF(0, r * 0.35), r * 0.12, r * 0.4)
                     .united(boxPath(c + QPointF(0, r * 0.05), r * 0.38, r * 0.11));
        break;
    case Site::Castle: // a keep with battlements
        fill = QColor(160, 32, 40);
        shape = polygonPath({c + QPointF(-r, r), c + QPointF(-r, -r), c + QPointF(-r * 0.45, -r),
                             c + QPointF(-r * 0.45, -r * 0.5), c + QPointF(-r * 0.15, -r * 0.5),
                             c + QPointF(-r * 0.15, -r), c + QPointF(r * 0.15, -r),
                             c + QPointF(r * 0.15, -r * 0.5), c + QPointF(r * 0.45, -r * 0.5),
                             c + QPointF(r * 0.45, -r), c + QPointF(r, -r), c + QPointF(r, r)});
        detail = boxPath(c + QPointF(0, r * 0.5), r * 0.25, r * 0.5);
        break;
    case Site::Tower: // a round tower
        fill = QColor(86, 98, 124);
        shape = discPath(c, r);
        detail = discPath(c, r * 0.6).subtracted(discPath(c, r * 0.35));
        break;
    case Site::Guild: // a hexagon
    {
        fill = QColor(36, 88, 176);
        QPolygonF q;
        // Starting at pi/6 and going by sixths of a turn puts one corner straight up and one
        // straight down.
        for (int k = 0; k < 6; ++k)
            q << c + polar(r * 1.1, pi / 6 + k * pi / 3);
        shape.addPolygon(q);
        shape.closeSubpath();
        detail = discPath(c, r * 0.32);
        break;
    }
    case Site::Tavern: // a tankard
        fill = QColor(184, 36, 112);
        shape = boxPath(c + QPointF(-r * 0.15, 0), r * 0.7, r * 0.95)
                    .united(discPath(c + QPointF(r * 0.55, 0), r * 0.5));
        detail = boxPath(c + QPointF(-r * 0.15, -r * 0.55), r * 0.5, r * 0.16)
                     .united(discPath(c + QPointF(r * 0.6, 0), r * 0.2));
        break;
    case Site::Shop: // a stall under its awning
        fill = QColor(20, 128, 126);
        shape = polygonPath({c + QPointF(-r, -r * 0.3), c + QPointF(-r * 0.7, -r),
                             c + QPointF(r * 0.7, -r), c + QPointF(r, -r * 0.3),
                             c + QPointF(r * 0.8, -r * 0.3), c + QPointF(r * 0.8, r),
                             c + QPointF(-r * 0.8, r), c + QPointF(-r * 0.8, -r * 0.3)});
        detail = boxPath(c + QPointF(0, r * 0.3), r * 0.45, r * 0.3);
        break;
    case Site::House: // a house
        fill = QColor(62, 132, 44);
        shape = polygonPath({c + QPointF(0, -r * 1.1), c + QPointF(r, -r * 0.15),
                             c + QPointF(r * 0.8, -r * 0.15), c + QPointF(r * 0.8, r),
                             c + QPointF(-r * 0.8, r), c + QPointF(-r * 0.8, -r * 0.15),
                             c + QPointF(-r, -r * 0.15)});
        detail = boxPath(c + QPointF(0, r * 0.5), r * 0.22, r * 0.5);
        break;
    case Site::Quay: // an anchor's fluke: a downward wedge
        fill = QColor(28, 62, 128);
        shape = polygonPath({c + QPointF(-r * 1.15, -r * 0.8), c + QPointF(r * 1.15, -r * 0.8),
                             c + QPointF(0, r * 1.1)});
        detail = boxPath(c + QPointF(0, -r * 0.2), r * 0.12, r * 0.45);
        break;
    case Site::Garden: // a leaf of three lobes
        fill = QColor(44, 140, 64);
        shape = discPath(c + QPointF(0, -r * 0.45), r * 0.6)
                    .united(discPath(c + QPointF(-r * 0.5, r * 0.3), r * 0.6))
                    .united(discPath(c + QPointF(r * 0.5, r * 0.3), r * 0.6));
        detail = discPath(c + QPointF(0, r * 0.05), r * 0.22);
        break;
    case Site::Barracks: // a shield
        fill = QColor(110, 110, 60);
        shape.moveTo(c + QPointF(-r, -r));
        shape.lineTo(c + QPointF(r, -r));
        shape.lineTo(c + QPointF(r, 0));
        shape.quadTo(c + QPointF(r * 0.8, r * 0.8), c + QPointF(0, r * 1.15));
        shape.quadTo(c + QPointF(-r * 0.8, r * 0.8), c + QPointF(-r, 0));
        shape.closeSubpath();
        detail = boxPath(c + QPointF(0, -r * 0.05), r * 0.12, r * 0.6)
                     .united(boxPath(c + QPointF(0, -r * 0.3), r * 0.5, r * 0.12));
        break;
    case Site::Cells: // a barred window
        fill = QColor(48, 46, 56);
        shape = boxPath(c, r, r);
        detail = boxPath(c + QPointF(-r * 0.45, 0), r * 0.13, r * 0.7)
                     .united(boxPath(c, r * 0.13, r * 0.7))
                     .united(boxPath(c + QPointF(r * 0.45, 0), r * 0.13, r * 0.7));
        break;
    case Site::Hall: // a broad hall with a pediment
        fill = QColor(128, 56, 96);
        shape = polygonPath({c + QPointF(-r * 1.2, r * 0.85), c + QPointF(-r * 1.2, -r * 0.2),
                             c + QPointF(0, -r * 0.95), c + QPointF(r * 1.2, -r * 0.2),
                             c + QPointF(r * 1.2, r * 0.85)});
        detail = boxPath(c + QPointF(0, r * 0.35), r * 0.5, r * 0.28);
        break;
    default:
        // Kinds without a case of their own share this plain disc in the colour the caller passes.
        // A kind newly added to Site will appear like this until it gets a case.
        fill = otherFill;
        shape = discPath(c, r);
        detail = discPath(c, r * 0.35);
        break;
    }
    return glyph;
}

/** Every listed place of the plan gets a small symbol of its kind, centred on its point, so that
 *  a player sees where the places are (city views have no markers) and hovers them for the names.
 */
void drawPlaceSymbol(QPainter &g, const Plan &p, const Place &pl)
{
    const PlaceGlyph glyph = placeGlyph(pl.site, QPointF(pl.x, pl.y), 6.5, p.style.accent);
    // A halo of paper first, so that the symbol reads on roofs, water and fields alike.
    g.setBrush(Qt::NoBrush);
    // Half of each stroke lies outside the shape: 2.1 for the halo and 0.6 for the ink over it, so
    // a rim of about 1.5 of paper stays visible round the symbol.
    g.setPen(QPen(QColor(255, 250, 236), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPath(glyph.shape);
    g.setPen(QPen(QColor(30, 22, 16), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(glyph.fill);
    g.drawPath(glyph.shape);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 250, 236));
    g.drawPath(glyph.detail);
}

/** The walled ground of the plan (every town of it), with a little of the wall's width round it. */
QPainterPath walledGround(const Plan &p)
{
    // The stroke is 10 wide and centred on the outline, so it adds 5 all round. drawCountry and
    // drawBuiltGround use the same outline, one outside and one inside it, so the two grounds meet
    // without a gap under the wall.
    QPainterPath inside = toPath(p.boundary);
    for (const Poly &t : p.otherTowns)
        inside = inside.united(toPath(t));
    QPainterPathStroker s;
    s.setWidth(10);
    return inside.united(s.createStroke(inside));
}

/** The fields and woods outside the walls, and the shade over the dark half's country. */
void drawCountry(QPainter &g, const Plan &p, const QPainterPath &inside)
{
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, p.w, p.h));
    outside = outside.subtracted(inside);
    if (!p.water.isEmpty())
        outside = outside.subtracted(p.water);
    g.save();
    g.setClipPath(outside);
    // Patches overlap in list order. The clip keeps them off the town and the water, and the shade
    // that follows is laid over them within that same clip.
    for (const Patch &pt : p.patches)
        drawPatch(g, p, pt);
    if (!p.darkCountry.isEmpty())
        g.fillPath(p.darkCountry, withAlpha(mix(p.style.roofDark, p.style.paper, 0.3), 55));
    g.restore();
}

/** The roads, the water over them, the marsh pools, and the bridges where roads and streets
 *  cross the water. */
void drawRoadsAndWater(QPainter &g, const Plan &p)
{
    for (const Street &r : p.roads)
        drawRoad(g, p, r);
    drawWater(g, p);
    for (const Poly &pool : p.marshPools) {
        g.setBrush(withAlpha(p.style.water, 150));
        g.setPen(QPen(withAlpha(p.style.ink, 170), 0.9));
        g.drawPath(toPath(smoothRing(pool, 4)));
    }
    // Bridges come after the water, so they cover the part of the road the wash has tinted. The
    // streets get theirs here too, though their paving is drawn later; drawPlan clips that paving
    // to the land, so it cannot hide the decks over the water.
    for (const Street &r : p.roads)
        for (const Poly &b : bridgesOf(p, r.line, r.width))
            drawBridge(g, p, b);
    for (const Street &r : p.streets)
        for (const Poly &b : bridgesOf(p, r.line, r.width))
            drawBridge(g, p, b);
}

/** The built-up ground inside the walls, a shade warmer than the country. */
void drawBuiltGround(QPainter &g, const Plan &p, const QPainterPath &inside)
{
    const CityStyle &st = p.style;
    g.save();
    // Land only, since the washes below are translucent and would tint the water already drawn.
    g.setClipPath(p.water.isEmpty() ? inside : inside.subtracted(p.water));
    // The streets and lanes are left pale; the blocks between them take the ground's wash.
    {
        QPainterPath towns = toPath(p.boundary);
        for (const Poly &t : p.otherTowns)
            towns = towns.united(toPath(t));
        g.fillPath(towns, withAlpha(mix(st.paper, QColor(255, 250, 236), 0.4), 150));
    }
    {
        QPainterPath built;
        for (const Poly &b : p.blocks)
            built.addPolygon(toPolygon(b));
        for (const Ward &w : p.wards)
            if (w.kind == WardKind::Landmark || w.kind == WardKind::Empty)
                built.addPolygon(toPolygon(w.block));
        // The blocks are gathered into one path and filled once, over the pale wash of the whole
        // town. What lies between them keeps the pale tone, and that is how the lanes appear.
        g.fillPath(built, withAlpha(st.ground, 150));
    }
    if (!p.darkGround.isEmpty())
        g.fillPath(p.darkGround, withAlpha(mix(st.roofDark, st.ground, 0.55), 110));
    g.restore();
}

/** Streets are the figure of a town: the main streets from the gates to the squares paved pale
 *  between inked kerbs, the lanes between the blocks edged in a finer line. */
void drawStreets(QPainter &g, const Plan &p)
{
    const CityStyle &st = p.style;
    const QColor paving = mix(st.paper, QColor(255, 250, 236), 0.5);
    // All the kerbs are inked before any paving goes down. Where two streets meet, the paving of
    // both then covers the ink between them and the crossing stays open. Paving each street in
    // turn would leave a line across it.
    for (const Street &r : p.streets) {
        const QPainterPath path = toOpenPath(r.line);
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(withAlpha(st.ink, 170), r.width + 2.4, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        g.drawPath(path);
    }
    for (const Street &r : p.streets) {
        g.setPen(QPen(paving, r.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(toOpenPath(r.line));
    }
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(withAlpha(st.ink, 130), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath kerbs;
    for (const Poly &k : p.kerbs) {
        // Only the two ends of each kerb are used, so it is drawn as one straight line whatever
        // lies between. An empty kerb is not allowed, since front and back need at least one
        // point.
        kerbs.moveTo(k.front());
        kerbs.lineTo(k.back());
    }
    g.drawPath(kerbs);
}

/** Gravel walks from the corners of an open space to a fountain in its middle. */
void drawWalks(QPainter &g, const Plan &p, const OpenSpace &o, const QPainterPath &path)
{
    const CityStyle &st = p.style;
    g.save();
    // Intersecting keeps the clip to the land that drawPlan has set for all the open spaces.
    g.setClipPath(path, Qt::IntersectClip);
    const QPointF c = centroid(o.shape);
    g.setPen(QPen(withAlpha(st.ink, 90), 5.2, Qt::SolidLine, Qt::FlatCap));
    const std::vector<QPointF> ends = walkEnds(o.shape);
    // The dark edges of all the walks go down before any gravel, so that none of them cuts across
    // another walk near the middle.
    for (QPointF v : ends)
        g.drawLine(c, v);
    g.setPen(QPen(mix(st.paper, QColor(240, 228, 200), 0.5), 3.6, Qt::SolidLine, Qt::FlatCap));
    for (QPointF v : ends)
        g.drawLine(c, v);
    g.setBrush(mix(st.paper, QColor(240, 228, 200), 0.5));
    g.setPen(QPen(withAlpha(st.ink, 90), 0.8));
    g.drawEllipse(c, 14, 14);
    g.setBrush(withAlpha(st.water, 200));
    g.drawEllipse(c, 7, 7);
    g.restore();
}

/** Stalls scattered over a market place. */
void drawStalls(QPainter &g, const Plan &p, const OpenSpace &o)
{
    const CityStyle &st = p.style;
    Rng rng(p.seed ^ 0x3a7);
    for (QPointF q : scatter(insetConvex(o.shape, 10), 15, 0.3, 3, p.seed ^ 0x3a8)) {
        // A little under half of the points are skipped to make the stalls look irregular. The
        // generator starts afresh from the plan's seed for each market.
        if (!rng.chance(0.55))
            continue;
        // The stalls keep the way through the market open.
        const bool inTheWay =
            std::any_of(p.streets.begin(), p.streets.end(), [&](const Street &street) {
                return distanceToPolyline(q, street.line) < street.width / 2 + 6;
            });
        if (inTheWay)
            continue;
        g.setPen(QPen(st.ink, 0.7));
        g.setBrush(rng.chance(0.5) ? st.accent : mix(st.paper, st.roof, 0.4));
        g.drawRect(QRectF(q.x() - 3, q.y() - 2, 6, 4));
    }
}

/** Whether a point of an open space is clear of the streets crossing it. */
bool offTheStreets(const Plan &p, QPointF q, double margin)
{
    // A point just at the limit counts as clear, and so does any point in a plan without streets.
    // A street 10 wide with a margin of 6 keeps things 11 from its middle line.
    return std::none_of(p.streets.begin(), p.streets.end(), [&](const Street &street) {
        return distanceToPolyline(q, street.line) < street.width / 2 + margin;
    });
}

/** The paving of a square: courses of setts laid across it, turned the way its longest side
 *  runs. */
void drawPaving(QPainter &g, const Plan &p, const OpenSpace &o, const QPainterPath &path)
{
    // Finds the longest side, going round past the last corner to the first, and takes its
    // direction. Of equal sides the first one counts.
    double best = 0, angle = 0;
    for (std::size_t k = 0; k < o.shape.size(); ++k) {
        const QPointF d = o.shape[(k + 1) % o.shape.size()] - o.shape[k];
        const double len = std::hypot(d.x(), d.y());
        if (len > best) {
            best = len;
            angle = std::atan2(d.y(), d.x());
        }
    }
    g.save();
    g.setClipPath(path, Qt::IntersectClip);
    const QRectF box = path.boundingRect();
    const QPointF c = box.center(), u = polar(1, angle), v = perpendicular(u);
    const double reach = std::hypot(box.width(), box.height()) / 2 + 4;
    g.setPen(QPen(withAlpha(p.style.ink, 38), 0.6));
    for (double t = -reach; t <= reach; t += 5)
        g.drawLine(c + v * t - u * reach, c + v * t + u * reach);
    // Joints staggered course by course, so that the setts read as stones, not ruled lines.
    g.setPen(QPen(withAlpha(p.style.ink, 26), 0.5));
    int course = 0;
    // Uses the same start and step as the lines above, so each row of joints fits exactly between
    // two of them. Joints are 8 apart and odd courses are moved by 4, half a stone.
    for (double t = -reach; t <= reach; t += 5, ++course)
        for (double a = -reach + (course % 2) * 4; a <= reach; a += 8)
            g.drawLine(c + v * t + u * a, c + v * (t + 5) + u * a);
    g.restore();
}

/** A fountain: a round basin with its rim and a jet in the middle. */
void drawFountain(QPainter &g, const Plan &p, QPointF at)
{
    const CityStyle &st = p.style;
    g.setPen(QPen(st.ink, 1.0));
    g.setBrush(mix(st.paper, QColor(240, 228, 200), 0.4));
    g.drawEllipse(at, 10, 10);
    g.setBrush(withAlpha(st.water, 230));
    g.setPen(QPen(withAlpha(st.ink, 150), 0.7));
    g.drawEllipse(at, 7, 7);
    g.setBrush(st.paper);
    g.drawEllipse(at, 2.2, 2.2);
}

/** Where a square's fountain or market cross stands: off its location's marker, off the
 *  streets, as deep inside as may be. */
bool furnishingSpot(const Plan &p, const OpenSpace &o, QPointF &spot)
{
    // Without a location of its own, the space is given a point inside it as the marker to keep
    // clear of.
    const QPointF mark = o.hasAt ? o.at : interiorPoint(o.shape);
    // Pulling the ring in by 13 leaves room for the fountain, which is 10 in radius. A space too
    // small for that has no ring left and gets no fountain or cross.
    const Poly inner = insetRing(o.shape, 13);
    if (inner.size() < 3)
        return false;
    bool found = false;
    double best = 0;
    const QPointF middle = centroid(o.shape);
    const QRectF box = toPath(inner).boundingRect();
    for (double y = box.top(); y <= box.bottom(); y += 4)
        for (double x = box.left(); x <= box.right(); x += 4) {
            const QPointF q(x, y);
            // Keeps at least 26 from the marker, which a symbol may cover, and 11 from the side of
            // a street, just more than the fountain's radius.
            if (!contains(inner, q) || distance(q, mark) < 26 || !offTheStreets(p, q, 11))
                continue;
            // Near the middle, but clear of the marker.
            const double score = -distance(q, middle) - 0.3 * std::abs(distance(q, mark) - 34);
            // The distance to the middle counts in full and the deviation from 34 to the marker at
            // 0.3. With the marker right in the middle, a spot 26 away scores -28.4 and one 34
            // away -34, so the nearer wins. spot is written only when something is found.
            if (!found || score > best) {
                found = true;
                best = score;
                spot = q;
            }
        }
    return found;
}

/** Trees round the edge of a square, clear of the streets, its marker and its fountain. */
void drawSquareTrees(QPainter &g, const Plan &p, const OpenSpace &o, QPointF spot, bool hasSpot)
{
    const QPointF mark = o.hasAt ? o.at : interiorPoint(o.shape);
    const Poly ring = insetRing(o.shape, 8);
    if (ring.size() < 3)
        return;
    // The length still to go, at the start of a side, before the next tree is due. It carries the
    // spacing of 22 round the corners.
    double carry = 0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const QPointF a = ring[k], b = ring[(k + 1) % ring.size()];
        const double len = distance(a, b);
        for (double t = carry; t < len; t += 22) {
            const QPointF q = a + (b - a) * (t / len);
            // A tree that would stand in the way is left out, not moved, so the others keep their
            // places. spot has no meaning when hasSpot is false and is then not looked at.
            if (distance(q, mark) < 22 || (hasSpot && distance(q, spot) < 20) ||
                !offTheStreets(p, q, 6))
                continue;
            drawTree(g, q, 4.6, mix(p.style.forest, p.style.meadow, 0.25), p.style.ink);
        }
        // After a side of 50 begun at 0, with trees at 0, 22 and 44, 6 are already used, so the
        // next tree stands 16 along the following side. A side shorter than the carry gets no tree
        // and just reduces it: 16 before a side of 10 becomes 6.
        carry = std::fmod(carry + 22 - std::fmod(len, 22.0), 22.0);
    }
}

/** A square, market or garden: paved or green, edged, with its walks or stalls; a paved square
 *  gets its setts, a fountain (a market its cross) and trees about its edge. */
void drawOpenSpace(QPainter &g, const Plan &p, const OpenSpace &o)
{
    const CityStyle &st = p.style;
    const QPainterPath path = toPath(o.shape);
    // A garden is always green, even if it is marked as paved.
    const bool paved = o.site != Site::Garden && o.paved;
    if (!paved) {
        g.fillPath(path, withAlpha(st.meadow, 90));
        g.setPen(QPen(withAlpha(st.ink, 120), 0.9, Qt::DashLine));
    } else {
        g.fillPath(path, withAlpha(mix(st.paper, QColor(236, 226, 204), 0.6), 170));
        drawPaving(g, p, o, path);
        // Set after the paving, because drawPaving restores the pen it found. The outline below
        // uses whichever pen the branch has left.
        g.setPen(QPen(withAlpha(st.ink, 150), 1.0));
    }
    g.setBrush(Qt::NoBrush);
    g.drawPath(path);
    if (o.walks && o.shape.size() >= 4)
        drawWalks(g, p, o, path);
    if (o.site == Site::Market)
        drawStalls(g, p, o);
    // A space with walks already has a fountain where they meet, so it gets neither a second one
    // nor the trees.
    if (paved && !o.walks) {
        QPointF spot;
        const bool hasSpot = furnishingSpot(p, o, spot);
        if (hasSpot) {
            if (o.site == Site::Market) {
                // The market cross on its steps.
                g.setPen(QPen(st.ink, 0.9));
                g.setBrush(mix(st.paper, st.roof, 0.25));
                g.drawRect(QRectF(spot.x() - 6, spot.y() - 6, 12, 12));
                g.setPen(QPen(st.ink, 1.6, Qt::SolidLine, Qt::FlatCap));
                g.drawLine(spot - QPointF(0, 4), spot + QPointF(0, 4));
                g.drawLine(spot - QPointF(4, 0), spot + QPointF(4, 0));
            } else {
                drawFountain(g, p, spot);
            }
        }
        drawSquareTrees(g, p, o, spot, hasSpot);
    }
}

/** The landmarks, those out on the water first, and the trees. */
void drawLandmarksAndTrees(QPainter &g, const Plan &p)
{
    // Piers and ships go first, so that a building on the shore covers the end of a pier and not
    // the other way round.
    for (const Landmark &l : p.landmarks)
        if (l.shape == LandmarkShape::Pier || l.shape == LandmarkShape::Ship)
            drawLandmark(g, p, l);
    for (const Landmark &l : p.landmarks)
        if (l.shape != LandmarkShape::Pier && l.shape != LandmarkShape::Ship)
            drawLandmark(g, p, l);
    for (const Tree &t : p.trees)
        drawTree(g, t.at, t.r, mix(p.style.forest, p.style.meadow, t.tone * 0.3), p.style.ink);
}

/** A clean margin outside the frame, as on a printed sheet: the blank paper put back there. */
void clearMargin(QPainter &g, const Plan &p, const QImage &blank)
{
    QPainterPath margin;
    margin.addRect(QRectF(0, 0, p.w, p.h));
    QPainterPath inner;
    inner.addRect(QRectF(frameInner, frameInner, p.w - 2 * frameInner, p.h - 2 * frameInner));
    g.save();
    // Clips to the band between the image edge and the inner frame line and copies the untouched
    // paper back there. This also wipes the space between the two frame lines, so the frame has to
    // be drawn afterwards.
    g.setClipPath(margin.subtracted(inner));
    g.drawImage(0, 0, blank);
    g.restore();
}

} // namespace

// The image must already hold the paper and be p.w by p.h pixels, as plan coordinates are used
// directly as pixels. The order of the calls is the order of the layers. The plan is not const
// because the place of the water name is written back to it.
void drawPlan(Plan &p, QImage &img)
{
    // Taken before the first stroke, since clearMargin needs the bare paper to restore the border.
    const QImage blank = img.copy();
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    drawContours(g, p);
    const QPainterPath inside = walledGround(p);
    drawCountry(g, p, inside);
    drawRoadsAndWater(g, p);
    drawBuiltGround(g, p, inside);
    // Streets and open spaces are kept off the water, which protects both the water and the
    // bridges already drawn over it. The clip is lifted again before the lots and landmarks, as
    // ships and piers lie on the water.
    g.save();
    if (!p.water.isEmpty()) {
        QPainterPath land;
        land.addRect(QRectF(0, 0, p.w, p.h));
        g.setClipPath(land.subtracted(p.water));
    }
    drawStreets(g, p);
    for (const OpenSpace &o : p.opens)
        drawOpenSpace(g, p, o);
    g.restore();
    drawLots(g, p);
    drawLandmarksAndTrees(g, p);
    drawWall(g, p);
    // Drawn late so that nothing in the plan covers the words. The result is a null rectangle when
    // no name was placed.
    p.waterNameAt = drawWaterName(g, p);
    clearMargin(g, p, blank);
    drawNeatline(g, p);
    drawCartouche(g, p);
    drawCompass(g, p);
    drawScale(g, p);
    // The symbols come last of all, so that neither a roof nor the furniture of the sheet can hide
    // a place.
    for (const PlanPlace &pp : p.places)
        drawPlaceSymbol(g, p, pp.place);
}

} // namespace atlas
