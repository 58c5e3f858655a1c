// The labels over the map: the name of a location and the note under the cursor.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "map_colours.h"

#include <QLabel>

namespace {

using mapColours::brown;
using mapColours::cream;
using mapColours::ink;

QLabel *makeLabel(QWidget *parent, const QColor &background)
{
    auto *e = new QLabel(parent);
    // Names and notes come from the data file: never read as rich text.
    e->setTextFormat(Qt::PlainText);
    e->setAutoFillBackground(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, ink);
    e->setPalette(p);
    e->hide();
    return e;
}

} // namespace

void TForm1::robetykiete()
{
    // Children of the map picture, so that they scroll with it; made after the markers are
    // painted, they lie above all of them.
    QWidget *map = ui->Image1;
    obwodka_nazwy = makeLabel(map, brown);
    obwodka_nazwy->setObjectName("obwodka_nazwy");
    etykieta_nazwy = makeLabel(map, cream);
    etykieta_nazwy->setObjectName("etykieta_nazwy");
    etykieta_nazwy->setFont(QFont("DejaVu Sans", 12, QFont::Bold));
    etykieta_nazwy->setAlignment(Qt::AlignCenter);
    obwodka_notatki = makeLabel(map, brown);
    obwodka_notatki->setObjectName("obwodka_notatki");
    etykieta_notatki = makeLabel(map, cream);
    etykieta_notatki->setObjectName("etykieta_notatki");
    etykieta_notatki->setFont(QFont("Liberation Sans", 8));
    etykieta_notatki->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etykieta_notatki->setWordWrap(true);
    etykieta_notatki->setMinimumWidth(150);
    etykieta_notatki->setMaximumWidth(300);
    sa_etykiety = 1;
}

void TForm1::zniszczetykiete()
{
    if (sa_etykiety != 1)
        return;
    delete etykieta_nazwy;
    delete obwodka_nazwy;
    delete obwodka_notatki;
    delete etykieta_notatki;
    etykieta_nazwy = obwodka_nazwy = obwodka_notatki = etykieta_notatki = nullptr;
    sa_etykiety = 0;
}

void TForm1::hideNameLabel()
{
    if (sa_etykiety != 1)
        return;
    namePoint_.reset();
    etykieta_nazwy->hide();
    obwodka_nazwy->hide();
}
