// The three kinds of map view and the switches between them.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "pictures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

constexpr std::initializer_list<const char *> worldBoxes = {
    "CheckBox1", "CheckBox2", "CheckBox3",  "CheckBox4",  "CheckBox5",  "CheckBox6", "CheckBox7",
    "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox16"};
constexpr std::initializer_list<const char *> islandBoxes = {
    "CheckBox17", "CheckBox18", "CheckBox19", "CheckBox20",
    "CheckBox21", "CheckBox22", "CheckBox23"};

} // namespace

void TForm1::untick(std::initializer_list<const char *> names)
{
    // One at a time: each box that was ticked runs its own handler under the view being left.
    for (const char *n : names)
        findChild<QCheckBox *>(n)->setChecked(false);
}

void TForm1::showMapPicture(const QImage &picture)
{
    // The ranges follow the picture; positions already set are cut down to the new ranges.
    mapPicture_ = picture;
    ui->Image1->setPicture(mapPicture_);
    ui->ScrollBox1->setWidgetResizable(false); // makes the scroll area take the new size now
}

void TForm1::enterMap(MapView map, const MapPicture &picture)
{
    // Entering the world or the island from another map: the boxes of the map left are unticked
    // already, each under its own map; what remains of that map goes now.
    widok = map;
    if (!znaczniki.empty())
        znaczniki.clear();
    hideNameLabel();
    ui->ListBox1->clear();
    tabela.clear();
    popupEnabled = true;
    ui->RadioGroup1->setItemIndex(-1);
    showMapPicture(pictures::mapPicture(picture.holder));
}

void TForm1::zaladujswiat()
{
    untick(islandBoxes);
    enterMap(WorldView, worldPicture());
    ikony();
}

void TForm1::zaladujwyspe()
{
    untick(worldBoxes);
    enterMap(IslandView, islandPicture());
    // The island always opens centred; vertical first, then horizontal.
    const QWidget *area = ui->ScrollBox1->viewport();
    ui->ScrollBox1->verticalScrollBar()->setValue(mapPicture_.height() / 2 - area->height() / 2);
    ui->ScrollBox1->horizontalScrollBar()->setValue(mapPicture_.width() / 2 - area->width() / 2);
    ikony();
}

void TForm1::RadioGroup1Click()
{
    ui->Image2->setPicture(pictures::minimap(false));
    if (widok == WorldView)
        untick(worldBoxes);
    else if (widok == IslandView)
        untick(islandBoxes);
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
    if (i < 0 || i >= int(cities().size()))
        return;
    const City &m = cities()[std::size_t(i)];
    showMapPicture(pictures::mapPicture(m.picture));
    wypiszmiasto(m.code);
    widok = CityView;
    popupEnabled = false;
    sortuj(tabela, int(tabela.size()) - 1, listMode(), jezyk);
    wypisz(tabela, int(tabela.size()) - 1);
}

void TForm1::wypiszmiasto(std::uint8_t kod)
{
    ui->ListBox1->clear();
    hideNameLabel();
    tabela.clear();
    const VisitedFilter f = visitedFilter();
    for (const TLokacja &l : lokacje)
        if (l.rodzaj == kod && admits(l, f))
            tabela.push_back(l);
}
