// Writes sheets of the 26 icons at 1x, 3x and 8x as PNG into the folder given.
#include "common/atlas.h"

#include <QGuiApplication>
#include <QPainter>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QImage sheet(13 * 34, 2 * 34, QImage::Format_RGB32);
    sheet.fill(QColor(236, 224, 196));
    QImage big(13 * 26 * 8, 2 * 26 * 8, QImage::Format_RGB32);
    QPainter p(&sheet), pb(&big);
    for (int k = 0; k < 13; ++k)
        for (int v = 0; v < 2; ++v) {
            const QImage icon = atlas::makeIcon(k, v == 0);
            p.drawImage(4 + k * 34, 4 + v * 34, icon);
            pb.drawImage(QRect(k * 208, v * 208, 208, 208), icon);
        }
    p.end();
    pb.end();
    sheet.save(dir + "/icons-1x.png");
    big.save(dir + "/icons-8x.png");
    // Halves of the big sheet, and the small one tripled without smoothing, for a closer look.
    big.copy(0, 0, 7 * 208, big.height()).save(dir + "/icons-8x-left.png");
    big.copy(7 * 208, 0, 6 * 208, big.height()).save(dir + "/icons-8x-right.png");
    sheet.scaled(sheet.size() * 3).save(dir + "/icons-3x.png");
    return 0;
}
