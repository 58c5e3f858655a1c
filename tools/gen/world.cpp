/*
 * Makes the world and island maps as plain paper, a picture and a minimap each, with its own last
 * argument for every sheet and no places added.
 */
#include "atlas.h"
#include "paper.h"

#include "kategorie.h"

namespace atlas {

MapOut makeWorld()
{
    MapOut out;
    out.picture = paper(obrazSwiata().szerokosc, obrazSwiata().wysokosc, QColor(236, 224, 196), 1);
    out.minimap = paper(200, 162, QColor(236, 224, 196), 2);
    return out;
}

MapOut makeIsland()
{
    MapOut out;
    out.picture = paper(obrazWyspy().szerokosc, obrazWyspy().wysokosc, QColor(230, 222, 200), 3);
    out.minimap = paper(200, 162, QColor(230, 222, 200), 4);
    return out;
}

} // namespace atlas
