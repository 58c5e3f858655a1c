// The markers of the world and island maps.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "pictures.h"

#include <QHash>

void TForm1::ikony()
{
    zniszczetykiete();
    // Each icon file is read once per build, so a changed file shows at the next build, and a
    // file that fails is reported once; its markers exist without a picture, so showing, hiding
    // and reloading them still work.
    QHash<QString, QImage> loaded;
    model_.placeMarkers([&](const TLokacja &l) {
        const QString name = QString::fromStdString(iconFileName(l.rodzaj, l.odwiedzona));
        auto it = loaded.constFind(name);
        if (it == loaded.constEnd()) {
            QString error;
            it = loaded.insert(name, icons_.read(name, &error));
            if (it->isNull())
                showError(error);
        }
        return *it;
    });
    robetykiete();
}
