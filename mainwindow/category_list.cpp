// The category boxes and the shown list: what is listed, in which order, and the search.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "search.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QLineEdit>

void TForm1::CategoryBoxClick(const Category &k)
{
    if (k.view == WorldView && model_.widok != WorldView)
        zaladujswiat();
    else if (k.view == IslandView && model_.widok != IslandView)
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

const IndexList &TForm1::currentList() const
{
    return model_.currentList(!ui->Edit2->text().isEmpty());
}

void TForm1::dodaj(std::uint8_t kod)
{
    // wybrana first: clearing the note box runs its handler, which must find no selection.
    endSelection();
    czysc_notke();
    ui->Edit2->clear();

    const VisitedFilter f = visitedFilter();
    bool shown = false;
    for (const TLokacja &l : model_.lokacje) {
        if (l.rodzaj != kod || !admits(l, f))
            continue;
        model_.tabela.push_back(l.numer);
        shown |= model_.setMarkerVisible(l.numer, true);
    }
    if (shown)
        ui->Image1->update();

    hideNameLabel();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    sortuj(model_.tabela, model_.lokacje, listMode(), model_.jezyk);
    wypisz(model_.tabela, int(model_.tabela.size()) - 1);
}

void TForm1::usungrupe(std::uint8_t kod)
{
    endSelection();
    model_.tabela.clear();
    if (model_.hideMarkersOfCode(kod))
        ui->Image1->update();
    czyscliste();
}

void TForm1::czyszczenie()
{
    endSelection();
    if (model_.widok == WorldView || model_.widok == IslandView) {
        model_.hideMarkersOfView(MapView(model_.widok));
        ui->Image1->update();
    }
    model_.tabela.clear();
    czyscliste();
}

void TForm1::czyscliste()
{
    ui->ListBox1->clear();
    czysc_notke();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    hideNameLabel();

    if (model_.widok == WorldView || model_.widok == IslandView) {
        // In the order of the boxes, not the order of their codes.
        for (const Category &k : categories())
            if (k.view == model_.widok && categoryBox(k.code)->isChecked())
                dodaj(k.code);
    } else if (model_.widok == CityView) {
        ui->Edit2->clear();
        const int i = ui->RadioGroup1->itemIndex();
        if (i >= 0 && i < int(cities().size()))
            wypiszmiasto(cities()[std::size_t(i)].code);
        sortuj(model_.tabela, model_.lokacje, listMode(), model_.jezyk);
        wypisz(model_.tabela, int(model_.tabela.size()) - 1);
    }
}

void TForm1::wypisz(const IndexList &list, int high)
{
    const ListMode t = listMode();
    const std::uint8_t jezyk = model_.jezyk;
    const bool cp1250 = encoding::lineIsCp1250(t, jezyk);
    const int count = std::clamp(high + 1, 0, int(list.size()));
    // The list box keeps which records its lines show and makes a line from its record when the
    // line is drawn. Every change of a name or a note and every deletion is followed by a
    // rewrite, so a line drawn later reads what this rewrite would have written.
    ui->ListBox1->setLines(count, [this, rows = IndexList(list.begin(), list.begin() + count), t,
                                   jezyk, cp1250](int i) {
        const TLokacja *l = model_.entry(rows, i);
        return l ? encoding::decode(listLine(*l, t, jezyk), cp1250) : QString();
    });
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
    endSelection();
    model_.wyniki.clear();
    sortuj(model_.tabela, model_.lokacje, listMode(), model_.jezyk);
    // With text in the box the lines of tabela would give way to the matches at once, so they
    // are written only when they stay.
    const QString text = ui->Edit2->text();
    if (text.isEmpty()) {
        wypisz(model_.tabela, int(model_.tabela.size()) - 1);
        return;
    }
    // The lines are matched in their own code page; a letter that the page cannot hold cannot
    // occur in any line, so such a text matches nothing.
    const ListMode t = listMode();
    if (const auto pattern = encoding::encode(text, encoding::lineIsCp1250(t, model_.jezyk)))
        searchList(model_.tabela, model_.lokacje, *pattern, t, model_.jezyk, model_.wyniki);
    wypisz(model_.wyniki, int(model_.wyniki.size()) - 1);
}
