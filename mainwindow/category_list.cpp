// The category boxes and the shown list: what is listed, in which order, and the search.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "search.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

void TForm1::CategoryBoxClick(const Category &k)
{
    if (k.view == WorldView && widok != WorldView)
        zaladujswiat();
    else if (k.view == IslandView && widok != IslandView)
        zaladujwyspe();
    if (categoryBox(k.code)->isChecked())
        dodaj(k.code);
    else
        usungrupe(k.code);
}

ListMode TForm1::listMode() const
{
    return ui->RadioGroup2->itemIndex() == 1 ? ByNote : ByName;
}

VisitedFilter TForm1::visitedFilter() const
{
    return {ui->CheckBox14->isChecked(), ui->CheckBox15->isChecked()};
}

TTabela &TForm1::currentList()
{
    return ui->Edit2->text().isEmpty() ? tabela : wyniki;
}

void TForm1::dodaj(std::uint8_t kod)
{
    // wybrana first: clearing the note box runs its handler, which must find no selection.
    wybrana = -1;
    czysc_notke();
    ui->Edit2->clear();

    const VisitedFilter f = visitedFilter();
    bool shown = false;
    for (const TLokacja &l : lokacje) {
        if (l.rodzaj != kod || !admits(l, f))
            continue;
        tabela.push_back(l);
        const auto n = std::size_t(l.numer);
        if (n < znaczniki.size() && znaczniki[n]) {
            znaczniki[n]->visible = true;
            shown = true;
        }
    }
    if (shown)
        ui->Image1->update();

    hideNameLabel();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    sortuj(tabela, int(tabela.size()) - 1, listMode(), jezyk);
    wypisz(tabela, int(tabela.size()) - 1);
}

void TForm1::usungrupe(std::uint8_t kod)
{
    wybrana = -1;
    tabela.clear();
    if (!znaczniki.empty()) {
        for (const TLokacja &l : lokacje)
            if (l.rodzaj == kod && std::size_t(l.numer) < znaczniki.size() && znaczniki[l.numer])
                znaczniki[l.numer]->visible = false;
        ui->Image1->update();
    }
    czyscliste();
}

void TForm1::czyszczenie()
{
    wybrana = -1;
    if (widok == WorldView)
        hideMarkersOf(WorldView);
    else if (widok == IslandView)
        hideMarkersOf(IslandView);
    tabela.clear();
    czyscliste();
}

void TForm1::hideMarkersOf(MapView map)
{
    for (const TLokacja &l : lokacje) {
        const bool ofThatMap = map == WorldView ? onWorldMap(l.rodzaj) : onIslandMap(l.rodzaj);
        if (ofThatMap && std::size_t(l.numer) < znaczniki.size() && znaczniki[l.numer])
            znaczniki[l.numer]->visible = false;
    }
    ui->Image1->update();
}

void TForm1::czyscliste()
{
    ui->ListBox1->clear();
    czysc_notke();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    hideNameLabel();

    // A fixed order of the boxes, not the order of their codes.
    static constexpr std::uint8_t world[] = {0, 4, 8, 1, 3, 5, 6, 7, 9, 2, 22, 21, 23};
    static constexpr std::uint8_t island[] = {24, 25, 26, 27, 28, 29, 31};
    if (widok == WorldView) {
        for (const std::uint8_t kod : world)
            if (categoryBox(kod)->isChecked())
                dodaj(kod);
    } else if (widok == IslandView) {
        for (const std::uint8_t kod : island)
            if (categoryBox(kod)->isChecked())
                dodaj(kod);
    } else if (widok == CityView) {
        ui->Edit2->clear();
        const int i = ui->RadioGroup1->itemIndex();
        if (i >= 0 && i < int(cities().size()))
            wypiszmiasto(cities()[std::size_t(i)].code);
        sortuj(tabela, int(tabela.size()) - 1, listMode(), jezyk);
        wypisz(tabela, int(tabela.size()) - 1);
    }
}

void TForm1::wypisz(const TTabela &list, int high)
{
    const ListMode t = listMode();
    const bool cp1250 = encoding::lineIsCp1250(t, jezyk);
    QStringList lines;
    lines.reserve(high + 1);
    for (int i = 0; i <= high && i < int(list.size()); ++i)
        lines.push_back(encoding::decode(listLine(list[std::size_t(i)], t, jezyk), cp1250));
    auto *listBox = ui->ListBox1;
    listBox->setUpdatesEnabled(false);
    listBox->clear();
    listBox->addItems(lines);
    listBox->setUpdatesEnabled(true);
}

void TForm1::CheckBox14Click()
{
    // At least one of the two filter boxes stays ticked.
    if (!ui->CheckBox14->isChecked())
        ui->CheckBox15->setChecked(true);
    czyszczenie();
}

void TForm1::CheckBox15Click()
{
    if (!ui->CheckBox15->isChecked())
        ui->CheckBox14->setChecked(true);
    czyszczenie();
}

void TForm1::RadioGroup2Click()
{
    czyszczenie();
}

void TForm1::Edit2Change()
{
    wybrana = -1;
    wyniki.clear();
    sortuj(tabela, int(tabela.size()) - 1, listMode(), jezyk);
    wypisz(tabela, int(tabela.size()) - 1);
    const QString text = ui->Edit2->text();
    if (text.isEmpty())
        return;
    // The lines are matched in their own code page; a letter that the page cannot hold cannot
    // occur in any line, so such a text matches nothing.
    const ListMode t = listMode();
    if (const auto pattern = encoding::encode(text, encoding::lineIsCp1250(t, jezyk)))
        wyniki = szukaj(tabela, *pattern, t, jezyk);
    wypisz(wyniki, int(wyniki.size()) - 1);
}
