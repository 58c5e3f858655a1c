#pragma once

#include "TLokacja.h"
#include "categories.h"
#include "controls.h"
#include "location_file.h"
#include "shown_list.h"

#include <QMainWindow>

#include <cstdint>

class QCheckBox;
class QLabel;
class QMenu;
class QTimer;

/** Starts, on worker threads, the work the first frame waits for: decoding the world picture and
 *  loading the system's font configuration. Call it first thing in main, before the application
 *  object exists; everything still works when it is not called. */
void startEarlyWork();

/** The application-wide settings of the program: its title (the task-bar name and the caption of
 *  every error box), the style and the font. Call after making the QApplication. */
void setUpApplication();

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
    Markers znaczniki;         // markers of the shown map, indexed by numer
    std::int32_t wybrana = -1; // selected entry of the current list
    std::uint8_t widok = WorldView;
    std::uint8_t jezyk = LangEnglish;
    std::uint8_t dialog_otwarty = 0;
    std::uint8_t sa_etykiety = 0;
    std::int32_t mysz_x = 0;
    std::int32_t mysz_y = 0;
    QLabel *etykieta_nazwy = nullptr;
    QLabel *obwodka_nazwy = nullptr;
    QLabel *etykieta_notatki = nullptr;
    QLabel *obwodka_notatki = nullptr;
    LocationFile plik;
    bool popupEnabled = true; // PopupMenu1 opens on a right click of the map

    // --- the shown list ------------------------------------------------------------------------
    void dodaj(std::uint8_t kod);
    void usungrupe(std::uint8_t kod);
    void czyszczenie();
    void czyscliste();
    void wypisz(const TTabela &list, int high);
    /** wyniki while the search box holds text, otherwise tabela. */
    TTabela &currentList();
    ListMode listMode() const;
    VisitedFilter visitedFilter() const;

    // --- views and markers ---------------------------------------------------------------------
    void zaladujswiat();
    void zaladujwyspe();
    void wypiszmiasto(std::uint8_t kod);
    void ikony();

    // --- labels, Info box, languages, file -----------------------------------------------------
    void robetykiete();
    void zniszczetykiete();
    void hideNameLabel();
    void czysc_notke();
    void translacja();
    /** Writes lokacje to location.map; a failure is shown in the error box. */
    bool zapisz();
    /** The platform's error box: the application title as caption. */
    void showError(const QString &text);

    // --- handlers ------------------------------------------------------------------------------
    void FormCreate();
    void CategoryBoxClick(const Category &k);
    void CheckBox14Click();
    void CheckBox15Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void Edit2Change();
    void Timer1Timer();
    void Image1ContextPopup(const QPoint &pos);

    /** The check box of a category, found by its name; nullptr for a code without one. */
    QCheckBox *categoryBox(std::uint8_t code) const;

    Ui::TForm1 *ui;
    QTimer *Timer1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showMapPicture(const QImage &picture);
    void enterMap(MapView map, const MapPicture &picture);
    void hideMarkersOf(MapView map);
    void untick(std::initializer_list<const char *> names);
    QImage mapPicture_; // the shown picture; its pixels are the picture store's shared buffer
};
