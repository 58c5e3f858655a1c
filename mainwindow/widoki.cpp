// The three kinds of map view and the switches between them.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "obrazy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

constexpr std::initializer_list<const char *> polaSwiata = {
    "CheckBox1", "CheckBox2", "CheckBox3",  "CheckBox4",  "CheckBox5",  "CheckBox6", "CheckBox7",
    "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox16"};
constexpr std::initializer_list<const char *> polaWyspy = {"CheckBox17", "CheckBox18", "CheckBox19",
                                                           "CheckBox20", "CheckBox21", "CheckBox22",
                                                           "CheckBox23"};

} // namespace

void TForm1::odznacz(std::initializer_list<const char *> nazwy)
{
    // One at a time: each box that was ticked runs its own handler under the view being left.
    for (const char *n : nazwy)
        findChild<QCheckBox *>(n)->setChecked(false);
}

void TForm1::pokazMape(const QImage &obraz)
{
    // The ranges follow the picture; positions already set are cut down to the new ranges.
    obrazMapy_ = obraz;
    ui->Image1->ustawObraz(obrazMapy_);
    ui->ScrollBox1->setWidgetResizable(false); // makes the scroll area take the new size now
}

void TForm1::wejdzNaMape(Widok mapa, const Obraz &obraz)
{
    // Entering the world or the island from another map: the boxes of the map left are unticked
    // already, each under its own map; what remains of that map goes now.
    widok = mapa;
    if (!znaczniki.empty())
        znaczniki.clear();
    ukryjNazwe();
    ui->ListBox1->clear();
    tabela.clear();
    popupAuto = true;
    ui->RadioGroup1->setItemIndex(-1);
    pokazMape(grafika::mapa(obraz.nazwa));
}

void TForm1::zaladujswiat()
{
    odznacz(polaWyspy);
    wejdzNaMape(WidokSwiat, obrazSwiata());
    ikony();
}

void TForm1::zaladujwyspe()
{
    odznacz(polaSwiata);
    wejdzNaMape(WidokWyspa, obrazWyspy());
    // The island always opens centred; vertical first, then horizontal.
    const QWidget *obszar = ui->ScrollBox1->viewport();
    ui->ScrollBox1->verticalScrollBar()->setValue(obrazMapy_.height() / 2 - obszar->height() / 2);
    ui->ScrollBox1->horizontalScrollBar()->setValue(obrazMapy_.width() / 2 - obszar->width() / 2);
    ikony();
}

void TForm1::RadioGroup1Click()
{
    ui->Image2->ustawObraz(grafika::minimapa(false));
    if (widok == WidokSwiat)
        odznacz(polaSwiata);
    else if (widok == WidokWyspa)
        odznacz(polaWyspy);
    if (!znaczniki.empty()) {
        znaczniki.clear();
        ui->Image1->update();
        zniszczetykiete();
        robetykiete();
    }
    wybrana = -1;
    czysc_notke();
    ui->Edit2->clear();

    const int i = ui->RadioGroup1->itemIndex();
    if (i < 0 || i >= int(miasta().size()))
        return;
    const Miasto &m = miasta()[std::size_t(i)];
    pokazMape(grafika::mapa(m.obraz));
    wypiszmiasto(m.kod);
    widok = WidokMiasto;
    popupAuto = false;
    sortuj(tabela, int(tabela.size()) - 1);
    wypisz(tabela, int(tabela.size()) - 1);
}

void TForm1::wypiszmiasto(std::uint8_t kod)
{
    ui->ListBox1->clear();
    ukryjNazwe();
    tabela.clear();
    const FiltrOdwiedzin f = filtr();
    for (const TLokacja &l : lokacje)
        if (l.rodzaj == kod && przepuszcza(l, f))
            tabela.push_back(l);
}
