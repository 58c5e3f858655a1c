// The markers of the world and island maps.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "pictures.h"

#include <QHash>

void TForm1::ikony()
{
    zniszczetykiete();
    model_.znaczniki.clear();
    model_.znaczniki.resize(model_.lokacje.size());

    // Each icon file is read once per build, so a changed file shows at the next build, and a
    // file that fails is reported once; its markers exist without a picture, so showing, hiding
    // and reloading them still work.
    QHash<QString, QImage> loaded;
    for (const TLokacja &l : model_.lokacje) {
        const bool ofThisView = model_.widok == WorldView    ? onWorldMap(l.rodzaj)
                                : model_.widok == IslandView ? onIslandMap(l.rodzaj)
                                                             : false;
        if (!ofThisView)
            continue;
        const QString name = QString::fromStdString(iconFileName(l.rodzaj, l.odwiedzona));
        auto it = loaded.constFind(name);
        if (it == loaded.constEnd()) {
            QString error;
            it = loaded.insert(name, icons_.read(name, &error));
            if (it->isNull())
                showError(error);
        }
        model_.placeMarker(l, *it);
    }
    ui->Image1->update();
    robetykiete();
}
