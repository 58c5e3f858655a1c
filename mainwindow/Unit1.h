#pragma once

#include "TLokacja.h"
#include "kategorie.h"
#include "kontrolki.h"
#include "lista.h"
#include "plik.h"

#include <QMainWindow>

#include <cstdint>

class QCheckBox;
class QLabel;
class QMenu;
class QTimer;

/** Starts, on worker threads, the work the first frame waits for: decoding the world picture and
 *  loading the system's font configuration. Call it first thing in main, before the application
 *  object exists; everything still works when it is not called. */
void zacznijStart();

/** The application-wide settings of the program: its title (the task-bar name and the caption of
 *  every error box), the style and the font. Call after making the QApplication. */
void przygotujAplikacje();

namespace Ui {
class TForm1;
}

/** The main window: the map, the side column of categories, lists and options, and all of the
 *  program's state. Every handler runs on the user-interface thread. The state is public so that
 *  the tests can look at it as the window's own code does. */
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    /** Makes the window and runs the start-up sequence (FormCreate): reads location.map from
     *  the working directory, captions everything in English, builds the world markers and
     *  ticks the Cities category. */
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // --- state ---------------------------------------------------------------------------------
    TTabela lokacje;           // every record, in file order; lokacje[i].numer == i
    TTabela tabela;            // the shown list
    TTabela wyniki;            // the search results
    Znaczniki znaczniki;       // markers of the shown map, indexed by numer
    std::int32_t wybrana = -1; // selected entry of the current list
    std::uint8_t widok = WidokSwiat;
    std::uint8_t jezyk = Angielski;
    std::uint8_t dialog_otwarty = 0;
    std::uint8_t sa_etykiety = 0;
    std::int32_t mysz_x = 0;
    std::int32_t mysz_y = 0;
    QLabel *etykieta_nazwy = nullptr;
    QLabel *obwodka_nazwy = nullptr;
    QLabel *etykieta_notatki = nullptr;
    QLabel *obwodka_notatki = nullptr;
    Plik plik;
    bool popupAuto = true; // PopupMenu1 opens on a right click of the map

    // --- the shown list ------------------------------------------------------------------------
    void dodaj(std::uint8_t kod);
    void usungrupe(std::uint8_t kod);
    void czyszczenie();
    void czyscliste();
    void sortuj(TTabela &lista, int high);
    void wypisz(const TTabela &lista, int high);
    /** wyniki while the search box holds text, otherwise tabela. */
    TTabela &biezacaLista();
    TrybListy tryb() const;
    FiltrOdwiedzin filtr() const;

    // --- views and markers ---------------------------------------------------------------------
    void zaladujswiat();
    void zaladujwyspe();
    void wypiszmiasto(std::uint8_t kod);
    void ikony();

    // --- labels, Info box, languages, file -----------------------------------------------------
    void robetykiete();
    void zniszczetykiete();
    void ukryjNazwe();
    void czysc_notke();
    void translacja();
    /** Writes lokacje to location.map; a failure is shown in the error box. */
    bool zapisz();
    /** The platform's error box: the application title as caption. */
    void pokazBlad(const QString &tekst);

    // --- handlers ------------------------------------------------------------------------------
    void FormCreate();
    void CheckBoxKategoriiClick(const Kategoria &k);
    void CheckBox14Click();
    void CheckBox15Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void Edit2Change();
    void Timer1Timer();
    void Image1ContextPopup(const QPoint &pos);

    /** The check box of a category, found by its name; nullptr for a code without one. */
    QCheckBox *poleKategorii(std::uint8_t kod) const;

    Ui::TForm1 *ui;
    QTimer *Timer1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void pokazMape(const QImage &obraz);
    void wejdzNaMape(Widok mapa, const Obraz &obraz);
    void ukryjZnacznikiWidoku(Widok mapa);
    void odznacz(std::initializer_list<const char *> nazwy);
    QImage obrazMapy_; // the shown picture; its pixels are the picture store's shared buffer
};
