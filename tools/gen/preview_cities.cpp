// Writes the city plans as PNG into the folder given; a second argument picks one city item.
#include "atlas.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int only = argc > 2 ? QByteArray(argv[2]).toInt() : -1;
    for (int c = 0; c < 12; ++c)
        if (only < 0 || only == c)
            atlas::makeCity(c).picture.save(dir + QString("/city-%1.png").arg(c, 2, 10, QChar('0')));
    return 0;
}
