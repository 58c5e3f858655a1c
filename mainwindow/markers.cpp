// The markers of the world and island maps.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "geometry.h"
#include "pictures.h"

#include <QHash>

void TForm1::ikony()
{
    zniszczetykiete();
    znaczniki.clear();
    znaczniki.resize(lokacje.size());

    // Each icon file is read once per build, so a changed file shows at the next build, and a
    // file that fails is reported once; its markers exist without a picture, so showing, hiding
    // and reloading them still work.
    QHash<QString, QImage> loaded;
    for (const TLokacja &l : lokacje) {
        const bool ofThisView = widok == WorldView    ? onWorldMap(l.rodzaj)
                                : widok == IslandView ? onIslandMap(l.rodzaj)
                                                      : false;
        if (!ofThisView)
            continue;
        auto z = std::make_unique<Marker>();
        const QString name = QString::fromStdString(iconFileName(l.rodzaj, l.odwiedzona));
        auto it = loaded.constFind(name);
        if (it == loaded.constEnd()) {
            QString error;
            it = loaded.insert(name, pictures::readIcon(name, &error));
            if (it->isNull())
                showError(error);
        }
        z->picture = *it;
        z->visible = false;
        const geometry::Rect square = geometry::markerSquare(l.x, l.y);
        z->top = square.top;
        z->left = square.left;
        znaczniki[std::size_t(l.numer)] = std::move(z);
    }
    ui->Image1->update();
    robetykiete();
}
