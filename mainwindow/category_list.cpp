// The category boxes and the shown list: what is listed, in which order, and the search.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "text_encoding.h"

#include <QCheckBox>
#include <QLineEdit>

void TForm1::CategoryBoxClick(const Category &k)
{
    if (k.view == WorldView && model_.widok != WorldView)
        zaladujswiat();
    else if (k.view == IslandView && model_.widok != IslandView)
        zaladujwyspe();
    if (model_.ticked[k.code])
        dodaj(k.code);
    else
        usungrupe(k.code);
}

void TForm1::followOptions()
{
    // Connected before the handlers, so that every handler, and every handler a handler sets off,
    // finds the model as the controls are.
    for (const Category &k : categories()) {
        QCheckBox *box = categoryBox(k.code);
        model_.ticked[k.code] = box->isChecked();
        connect(box, &QCheckBox::toggled, this,
                [this, code = k.code](bool checked) { model_.ticked[code] = checked; });
    }
    auto filter = [this] {
        model_.filter = {ui->CheckBox14->isChecked(), ui->CheckBox15->isChecked()};
    };
    filter();
    connect(ui->CheckBox14, &QCheckBox::toggled, this, filter);
    connect(ui->CheckBox15, &QCheckBox::toggled, this, filter);
    auto listMode = [this] {
        model_.listMode = ui->RadioGroup2->itemIndex() == 1 ? ByNote : ByName;
    };
    listMode();
    connect(ui->RadioGroup2, &RadioGroup::itemChosen, this, listMode);
    model_.searchText = ui->Edit2->text();
    connect(ui->Edit2, &QLineEdit::textChanged, this,
            [this](const QString &text) { model_.searchText = text; });
}

const IndexList &TForm1::currentList() const
{
    return model_.currentList();
}

void TForm1::dodaj(std::uint8_t kod)
{
    // wybrana first: clearing the note box runs its handler, which must find no selection.
    endSelection();
    czysc_notke();
    ui->Edit2->clear();
    model_.admitCategory(kod);
    hideNameLabel();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    model_.relist();
}

void TForm1::usungrupe(std::uint8_t kod)
{
    endSelection();
    model_.dropCategory(kod);
    czyscliste();
}

void TForm1::czyszczenie()
{
    endSelection();
    model_.hideShownMarkers();
    czyscliste();
}

void TForm1::czyscliste(int except)
{
    ui->ListBox1->clear();
    czysc_notke();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    hideNameLabel();

    if (model_.widok == WorldView || model_.widok == IslandView) {
        // In the order of the boxes, not the order of their codes.
        for (const Category &k : categories())
            if (k.view == model_.widok && model_.ticked[k.code] && k.code != except)
                dodaj(k.code);
    } else if (model_.widok == CityView) {
        ui->Edit2->clear();
        const int i = ui->RadioGroup1->itemIndex();
        if (i >= 0 && i < int(cities().size()))
            wypiszmiasto(cities()[std::size_t(i)].code);
        model_.relist();
    }
}

void TForm1::wypisz(const IndexList &list, int high)
{
    const ListMode t = model_.listMode;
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
    model_.relist();
}

void TForm1::showList()
{
    const IndexList &list = model_.currentList();
    wypisz(list, int(list.size()) - 1);
}
