// The three kinds of map view and the switches between them.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "ZoomControl.h"
#include "pictures.h"
#include "zoom.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

void TForm1::untick(MapView map)
{
    // One at a time, in the order of the boxes: each box that was ticked runs its own handler
    // under the view being left.
    for (const Category &k : categories())
        if (k.view == map)
            categoryBox(k.code)->setChecked(false);
}

void TForm1::showMapPicture(std::string_view holder)
{
    // The ranges follow the picture; positions already set are cut down to the new ranges.
    mapPicture_ = pictures_.mapPicture(holder);
    shownHolder_ = holder;
    ui->Image1->setScale(keptLevel(holder));
    ui->Image1->setPicture(mapPicture_);
    if (zoomControl_)
        zoomControl_->setLevel(zoom::percent(ui->Image1->scale()));
    ui->ScrollBox1->setWidgetResizable(false); // makes the scroll area take the new size now
}

void TForm1::enterMap(MapView map, const MapPicture &picture)
{
    // Entering the world or the island from another map: the boxes of the map left are unticked
    // already, each under its own map; what remains of that map goes now.
    model_.widok = map;
    if (!model_.znaczniki.empty())
        model_.clearMarkers();
    hideNameLabel();
    ui->ListBox1->clear();
    model_.tabela.clear();
    popupEnabled = true;
    ui->RadioGroup1->setItemIndex(-1);
    showMapPicture(picture.holder);
}

void TForm1::zaladujswiat()
{
    untick(IslandView);
    enterMap(WorldView, worldPicture());
    ikony();
    frameVisibleArea();
}

void TForm1::zaladujwyspe()
{
    untick(WorldView);
    enterMap(IslandView, islandPicture());
    // The island always opens centred; vertical first, then horizontal.
    const QWidget *area = ui->ScrollBox1->viewport();
    ui->ScrollBox1->verticalScrollBar()->setValue(ui->Image1->height() / 2 - area->height() / 2);
    ui->ScrollBox1->horizontalScrollBar()->setValue(ui->Image1->width() / 2 - area->width() / 2);
    ikony();
    frameVisibleArea();
}

void TForm1::RadioGroup1Click()
{
    ui->Image2->setPicture(pictures_.minimap(false, ui->Image2->devicePixelRatioF()));
    if (model_.widok == WorldView)
        untick(WorldView);
    else if (model_.widok == IslandView)
        untick(IslandView);
    if (!model_.znaczniki.empty()) {
        model_.clearMarkers();
        zniszczetykiete();
        robetykiete();
    }
    endSelection();
    czysc_notke();
    ui->Edit2->clear();

    const int i = ui->RadioGroup1->itemIndex();
    if (i < 0 || i >= int(cities().size()))
        return;
    const City &m = cities()[std::size_t(i)];
    showMapPicture(m.picture);
    wypiszmiasto(m.code);
    model_.widok = CityView;
    popupEnabled = false;
    model_.relist();
    // The minimap shows where the chosen city lies from the moment it is chosen.
    frameVisibleArea();
}

void TForm1::wypiszmiasto(std::uint8_t kod)
{
    ui->ListBox1->clear();
    hideNameLabel();
    model_.listCity(kod);
}
