// The program's own icon for the desktop menu and the task bar: a sheet of parchment with a sea,
// an island, a compass star and a red pin. It is a handful of vector shapes, so the same list is
// painted into the PNG sizes the icon theme asks for and written out as the scalable SVG.
//
//   halvenna-app-icon OUTDIR NAME
//
// writes OUTDIR/hicolor/<n>x<n>/apps/NAME.png for 48, 128 and 256 pixels and
// OUTDIR/hicolor/scalable/apps/NAME.svg.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double canvas = 256; // the shapes' own coordinates; every size is a scaled copy
constexpr double pi = 3.14159265358979323846;

struct Shape
{
    QPainterPath path;
    QColor fill;
    QColor stroke = Qt::transparent;
    double width = 0;
};

/** A closed smooth curve through the points (Catmull-Rom turned into cubic Béziers). */
QPainterPath smoothLoop(const std::vector<QPointF> &p)
{
    const std::size_t n = p.size();
    QPainterPath path(p[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF &a = p[(i + n - 1) % n], &b = p[i], &c = p[(i + 1) % n], &d = p[(i + 2) % n];
        path.cubicTo(b + (c - a) / 6, c - (d - b) / 6, c);
    }
    path.closeSubpath();
    return path;
}

/** A coast: a wobbling circle whose radius is a sum of a few slow waves. */
QPainterPath island(QPointF centre, double radius, const std::vector<QPointF> &waves, int points)
{
    std::vector<QPointF> p;
    for (int i = 0; i < points; ++i) {
        const double t = 2 * pi * i / points;
        double r = 1;
        for (std::size_t k = 0; k < waves.size(); ++k)
            r += waves[k].x() * std::sin(double(k + 2) * t + waves[k].y());
        p.push_back(centre + QPointF(std::cos(t), std::sin(t)) * radius * r);
    }
    return smoothLoop(p);
}

std::vector<Shape> shapes()
{
    const QColor ink(74, 56, 38);
    std::vector<Shape> s;

    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(22, 26, 220, 220), 30, 30);
    s.push_back({shadow, QColor(0, 0, 0, 56)});
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(16, 16, 220, 220), 30, 30);
    s.push_back({sheet, QColor(236, 222, 186), ink, 6});
    QPainterPath sea;
    sea.addRoundedRect(QRectF(34, 34, 184, 184), 16, 16);
    s.push_back({sea, QColor(140, 184, 196), QColor(96, 140, 152), 3});

    // Shallows a little wider than the land, then the land itself.
    const std::vector<QPointF> waves = {{0.16, 0.9}, {0.11, 2.4}, {0.06, 0.3}, {0.04, 4.1}};
    s.push_back({island(QPointF(128, 138), 76, waves, 28), QColor(170, 206, 210)});
    s.push_back({island(QPointF(128, 138), 66, waves, 28), QColor(190, 196, 120), ink, 4});
    s.push_back({island(QPointF(192, 196), 13, {{0.2, 1.0}}, 10), QColor(190, 196, 120), ink, 3});
    // Hills as a map draws them: open peaks in ink.
    for (const QPointF &foot : {QPointF(72, 154), QPointF(96, 142), QPointF(88, 176)}) {
        QPainterPath hill(foot);
        hill.lineTo(foot + QPointF(11, -16));
        hill.lineTo(foot + QPointF(22, 0));
        s.push_back({hill, Qt::transparent, ink, 4});
    }

    // A four-pointed compass star in the open sea.
    QPainterPath star;
    const QPointF c(70, 72);
    for (int i = 0; i < 8; ++i) {
        const double t = -pi / 2 + pi * i / 4;
        const double r = i % 2 == 0 ? 26 : 7;
        const QPointF q = c + QPointF(std::cos(t), std::sin(t)) * r;
        i == 0 ? star.moveTo(q) : star.lineTo(q);
    }
    star.closeSubpath();
    s.push_back({star, ink});

    // The pin: a round head drawn down to a point, with its shadow on the land.
    const QPointF head(150, 104), tip(150, 170);
    const double r = 30;
    const double d = tip.y() - head.y();
    const double side = std::acos(r / d); // angle at the head between the tip and a tangent point
    QPainterPath pinShadow;
    pinShadow.addEllipse(tip + QPointF(8, 0), 18, 6);
    s.push_back({pinShadow, QColor(0, 0, 0, 64)});
    QPainterPath pin(tip);
    pin.lineTo(head + QPointF(std::sin(side), std::cos(side)) * r);
    const double from =
        90 - side * 180 / pi; // Qt's arcs count degrees anticlockwise from 3 o'clock
    pin.arcTo(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), -from, 180 + 2 * from);
    pin.closeSubpath();
    s.push_back({pin, QColor(214, 40, 44), QColor(96, 16, 18), 4});
    QPainterPath dot;
    dot.addEllipse(head, 11, 11);
    s.push_back({dot, QColor(255, 246, 232)});
    return s;
}

QImage paint(const std::vector<Shape> &shapes, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / canvas, size / canvas);
    for (const Shape &s : shapes) {
        p.setBrush(s.fill);
        p.setPen(s.width > 0 ? QPen(s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                             : QPen(Qt::NoPen));
        p.drawPath(s.path);
    }
    return img;
}

QString number(double v)
{
    return QString::number(std::round(v * 100) / 100, 'g', 8);
}

QString colour(const QColor &c, const char *what)
{
    if (c.alpha() == 0)
        return QStringLiteral(" %1=\"none\"").arg(what);
    QString out = QStringLiteral(" %1=\"%2\"").arg(what, c.name(QColor::HexRgb));
    if (c.alpha() != 255)
        out += QStringLiteral(" %1-opacity=\"%2\"").arg(what, number(c.alphaF()));
    return out;
}

QByteArray svg(const std::vector<Shape> &shapes)
{
    QString out = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                 "height=\"256\" viewBox=\"0 0 256 256\">\n");
    for (const Shape &s : shapes) {
        // A subpath is closed (Z) only where it returns to its start, as Qt's closeSubpath does.
        QString d;
        QPointF start, last;
        auto close = [&] {
            if (!d.isEmpty() && last == start)
                d += "Z ";
        };
        for (int i = 0; i < s.path.elementCount(); ++i) {
            const QPainterPath::Element e = s.path.elementAt(i);
            if (e.isMoveTo()) {
                close();
                d += "M" + number(e.x) + " " + number(e.y) + " ";
                start = last = e;
            } else if (e.isLineTo()) {
                d += "L" + number(e.x) + " " + number(e.y) + " ";
                last = e;
            } else if (e.isCurveTo()) {
                const auto c1 = s.path.elementAt(i + 1), c2 = s.path.elementAt(i + 2);
                d += "C" + number(e.x) + " " + number(e.y) + " " + number(c1.x) + " " +
                     number(c1.y) + " " + number(c2.x) + " " + number(c2.y) + " ";
                last = c2;
                i += 2;
            }
        }
        close();
        out += "  <path d=\"" + d.trimmed() + "\" fill-rule=\"evenodd\"" + colour(s.fill, "fill");
        if (s.width > 0)
            out += colour(s.stroke, "stroke") + " stroke-width=\"" + number(s.width) +
                   "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
        out += "/>\n";
    }
    out += "</svg>\n";
    return out.toUtf8();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "halvenna-app-icon: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: halvenna-app-icon OUTDIR NAME SIZE...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor/";
    const QString name = QString::fromLocal8Bit(argv[2]);
    const std::vector<Shape> icon = shapes();
    for (int arg = 3; arg < argc; ++arg) {
        const int size = std::atoi(argv[arg]);
        if (size <= 0) {
            std::fprintf(stderr, "halvenna-app-icon: not a size: %s\n", argv[arg]);
            return 2;
        }
        const QString path = root + QStringLiteral("%1x%1/apps/").arg(size) + name + ".png";
        QDir().mkpath(QFileInfo(path).path());
        if (!paint(icon, size).save(path, "PNG")) {
            std::fprintf(stderr, "halvenna-app-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return write(root + "scalable/apps/" + name + ".svg", svg(icon)) ? 0 : 1;
}
