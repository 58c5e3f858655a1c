// The category boxes and the shown list: what is listed, in which order, and the search.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "kodowanie.h"
#include "szukaj.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

// Keeps tabela, the locations on offer, in step with the ticked category boxes, the filter boxes
// and the view, and prints it or its search results into ListBox1. Ticking a box appends one
// category through dodaj; unticking one, or changing the filter or list mode, empties tabela and
// has czyscliste build it again from the boxes still ticked. A search leaves the members of tabela
// alone and fills wyniki from them, and biezacaLista tells which of the two the rows stand for.
void TForm1::CheckBoxKategoriiClick(const Kategoria &k)
{
    if (k.mapa == WidokSwiat && widok != WidokSwiat)
        zaladujswiat();
    else if (k.mapa == WidokWyspa && widok != WidokWyspa)
        zaladujwyspe();
    if (poleKategorii(k.kod)->isChecked())
        dodaj(k.kod);
    else
        usungrupe(k.kod);
}

TrybListy TForm1::tryb() const
{
    // No choice (-1) counts as names, like index 0.
    return ui->RadioGroup2->itemIndex() == 1 ? TrybNotatek : TrybNazw;
}

FiltrOdwiedzin TForm1::filtr() const
{
    return {ui->CheckBox14->isChecked(), ui->CheckBox15->isChecked()};
}

TTabela &TForm1::biezacaLista()
{
    return ui->Edit2->text().isEmpty() ? tabela : wyniki;
}

void TForm1::dodaj(std::uint8_t kod)
{
    // wybrana first: clearing the note box runs its handler, which must find no selection.
    wybrana = -1;
    czysc_notke();
    ui->Edit2->clear();

    const FiltrOdwiedzin f = filtr();
    bool pokazano = false;
    for (const TLokacja &l : lokacje) {
        if (l.rodzaj != kod || !przepuszcza(l, f))
            continue;
        // Nothing here looks for duplicates: adding a category already in tabela would list its
        // entries twice, so rebuilds must empty tabela first.
        tabela.push_back(l);
        const auto n = std::size_t(l.numer);
        // An entry without a marker is still listed. A negative number turns huge in the cast and
        // fails this bound.
        if (n < znaczniki.size() && znaczniki[n]) {
            znaczniki[n]->widoczny = true;
            pokazano = true;
        }
    }
    if (pokazano)
        ui->Image1->update();

    ukryjNazwe();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    sortuj(tabela, int(tabela.size()) - 1);
    wypisz(tabela, int(tabela.size()) - 1);
}

void TForm1::usungrupe(std::uint8_t kod)
{
    wybrana = -1;
    // The whole table goes, not just this category; czyscliste puts back the others, whose boxes
    // are still ticked.
    tabela.clear();
    if (!znaczniki.empty()) {
        for (const TLokacja &l : lokacje)
            if (l.rodzaj == kod && std::size_t(l.numer) < znaczniki.size() && znaczniki[l.numer])
                znaczniki[l.numer]->widoczny = false;
        ui->Image1->update();
    }
    czyscliste();
}

void TForm1::czyszczenie()
{
    wybrana = -1;
    if (widok == WidokSwiat)
        ukryjZnacznikiWidoku(WidokSwiat);
    else if (widok == WidokWyspa)
        ukryjZnacznikiWidoku(WidokWyspa);
    // The markers are hidden before this because dodaj only ever shows them: an entry the new
    // filter rejects would otherwise keep its marker on the map.
    tabela.clear();
    czyscliste();
}

void TForm1::ukryjZnacznikiWidoku(Widok mapa)
{
    for (const TLokacja &l : lokacje) {
        const bool swojej = mapa == WidokSwiat ? naSwiecie(l.rodzaj) : naWyspie(l.rodzaj);
        if (swojej && std::size_t(l.numer) < znaczniki.size() && znaczniki[l.numer])
            znaczniki[l.numer]->widoczny = false;
    }
    ui->Image1->update();
}

// Callers empty tabela beforehand, since the branches below only add to it.
void TForm1::czyscliste()
{
    ui->ListBox1->clear();
    czysc_notke();
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    ukryjNazwe();

    // A fixed order of the boxes, not the order of their codes.
    static constexpr std::uint8_t swiat[] = {0, 4, 8, 1, 3, 5, 6, 7, 9, 2, 22, 21, 23};
    static constexpr std::uint8_t wyspa[] = {24, 25, 26, 27, 28, 29, 31};
    if (widok == WidokSwiat) {
        for (const std::uint8_t kod : swiat)
            if (poleKategorii(kod)->isChecked())
                dodaj(kod);
    } else if (widok == WidokWyspa) {
        for (const std::uint8_t kod : wyspa)
            if (poleKategorii(kod)->isChecked())
                dodaj(kod);
    } else if (widok == WidokMiasto) {
        // The other views get this from dodaj; here a leftover search text would make biezacaLista
        // answer wyniki while the rows show tabela.
        ui->Edit2->clear();
        const int i = ui->RadioGroup1->itemIndex();
        if (i >= 0 && i < int(miasta().size()))
            wypiszmiasto(miasta()[std::size_t(i)].kod);
        sortuj(tabela, int(tabela.size()) - 1);
        wypisz(tabela, int(tabela.size()) - 1);
    }
}

void TForm1::sortuj(TTabela &lista, int high)
{
    ::sortuj(lista, high, tryb(), jezyk);
}

// high is the last index to print, inclusive: an empty list passes -1, which reserves 0 lines and
// just clears the box.
void TForm1::wypisz(const TTabela &lista, int high)
{
    const TrybListy t = tryb();
    const bool cp1250 = kodowanie::liniaJestCp1250(t, jezyk);
    QStringList linie;
    linie.reserve(high + 1);
    for (int i = 0; i <= high && i < int(lista.size()); ++i)
        linie.push_back(kodowanie::tekst(liniaListy(lista[std::size_t(i)], t, jezyk), cp1250));
    auto *lista_ = ui->ListBox1;
    lista_->setUpdatesEnabled(false);
    lista_->clear();
    lista_->addItems(linie);
    lista_->setUpdatesEnabled(true);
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
    // Emptied before the search, so that a text with no encoding leaves no old results: the last
    // wypisz then gets -1 and shows an empty list.
    wyniki.clear();
    sortuj(tabela, int(tabela.size()) - 1);
    wypisz(tabela, int(tabela.size()) - 1);
    const QString tekst = ui->Edit2->text();
    if (tekst.isEmpty())
        return;
    // The lines are matched in their own code page; a letter that the page cannot hold cannot
    // occur in any line, so such a text matches nothing.
    const TrybListy t = tryb();
    if (const auto wzor = kodowanie::bajty(tekst, kodowanie::liniaJestCp1250(t, jezyk)))
        wyniki = szukaj(tabela, *wzor, t, jezyk);
    wypisz(wyniki, int(wyniki.size()) - 1);
}
