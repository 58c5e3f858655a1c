// Writes the world and island pictures and minimaps as PNG into the folder given.
#include "atlas.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool islandOnly = argc > 2 && QByteArray(argv[2]) == "island";
    if (!islandOnly) {
        const auto w = atlas::makeWorld();
        w.picture.save(dir + "/world.png");
        w.minimap.save(dir + "/world-mini.png");
    }
    const auto i = atlas::makeIsland();
    i.picture.save(dir + "/island.png");
    i.minimap.save(dir + "/island-mini.png");
    return 0;
}
