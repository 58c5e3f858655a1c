// The markers of the world and island maps.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "obrazy.h"

#include <QHash>

void TForm1::ikony()
{
    zniszczetykiete();
    znaczniki.clear();
    znaczniki.resize(lokacje.size());

    // Each icon file is read once per build, so a changed file shows at the next build, and a
    // file that fails is reported once; its markers exist without a picture, so showing, hiding
    // and reloading them still work.
    QHash<QString, QImage> wczytane;
    for (const TLokacja &l : lokacje) {
        const bool tegoWidoku = widok == WidokSwiat   ? naSwiecie(l.rodzaj)
                                : widok == WidokWyspa ? naWyspie(l.rodzaj)
                                                      : false;
        if (!tegoWidoku)
            continue;
        auto z = std::make_unique<Znacznik>();
        const QString nazwa = QString::fromStdString(ikonaPliku(l.rodzaj, l.odwiedzona));
        auto it = wczytane.constFind(nazwa);
        if (it == wczytane.constEnd()) {
            QString blad;
            it = wczytane.insert(nazwa, grafika::ikona(nazwa, &blad));
            if (it->isNull())
                pokazBlad(blad);
        }
        z->obraz = *it;
        z->widoczny = false;
        z->gora = std::int64_t(l.y) - Znacznik::bok / 2;
        z->lewo = std::int64_t(l.x) - Znacznik::bok / 2;
        znaczniki[std::size_t(l.numer)] = std::move(z);
    }
    ui->Image1->update();
    robetykiete();
}
