#include "atlas.h"
#include "paper.h"

#include "kategorie.h"

namespace atlas {

MapOut makeCity(int indeks)
{
    const Obraz &o = obrazMiasta(indeks);
    MapOut out;
    out.picture = paper(o.szerokosc, o.wysokosc, QColor(238, 228, 204), 100 + indeks);
    return out;
}

} // namespace atlas
