#pragma once

#include "TLokacja.h"
#include "categories.h"
#include "icon_cache.h"
#include "location_document.h"
#include "map_model.h"
#include "pictures.h"
#include "shown_list.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct AccessibleTexts;
class QAction;
class QCheckBox;
class QLabel;
class ZoomControl;
class QMenu;
class QTimer;
class TForm2;

namespace Ui {
class TForm1;
}

/** The main window: the map, the side column of categories, lists and options. The described
 *  state lives in its MapModel; the widgets and the run-time labels belong to the window. Every
 *  handler runs on the user-interface thread. Tests read the state through model() and drive the
 *  window through its controls, found by their object names. */
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    /** Makes the window and runs the start-up sequence (FormCreate): reads location.map from
     *  the working directory, captions everything in English, builds the world markers and
     *  ticks the Cities category. The pictures come from a store of the window's own. */
    explicit TForm1(QWidget *parent = nullptr);
    /** The same, with the pictures from pictures, which outlives the window: the program's
     *  store, made before the application so that the world's decode starts early. */
    explicit TForm1(pictures::PictureStore &pictures, QWidget *parent = nullptr);
    ~TForm1() override;

private:
    TForm1(std::unique_ptr<pictures::PictureStore> own, pictures::PictureStore *pictures,
           QWidget *parent);

public:
    /** The state the window shows: records, lists, selection, map, language and markers. */
    const MapModel &model() const { return model_; }

    /** wyniki while the search box holds text, otherwise tabela. */
    const IndexList &currentList() const;

    /** dialog_otwarty: 1 while the add/edit or the information dialog is open. */
    std::uint8_t dialogOpen() const { return dialog_otwarty; }

    /** Waits until every change so far has been written, or the writing failed and the player
     *  was told as after any save: the saves after a change run in the background. */
    void waitForSaves();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // --- the shown list ------------------------------------------------------------------------
    void dodaj(std::uint8_t kod);
    void usungrupe(std::uint8_t kod);
    void czyszczenie();
    /** Empties the list and lists again the ticked categories of the shown map, all but except
     *  (-1: all of them). */
    void czyscliste(int except = -1);
    void wypisz(const IndexList &list, int high);
    /** Writes the current list into the list box: the model's list changed. */
    void showList();
    /** Keeps the model's options (the ticked boxes, the filter, the list mode, the search text)
     *  in step with their controls. */
    void followOptions();

    // --- views and markers ---------------------------------------------------------------------
    void zaladujswiat();
    void zaladujwyspe();
    void wypiszmiasto(std::uint8_t kod);
    void ikony();

    // --- selection and the minimap ------------------------------------------------------------
    void pokaz(std::int32_t x, std::int32_t y, const QString &text);
    void ramka(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    // --- labels, Info box, languages, file -----------------------------------------------------
    void robetykiete();
    void zniszczetykiete();
    void hideNameLabel();
    /** The name-label step: shows etykieta_nazwy with the caption, grown once per caption by 4
     *  pixels each way, and frames it with obwodka_nazwy. */
    void showNameLabel(const QString &text);
    void przesun(std::int32_t x, std::int32_t y, const QString &text);
    void czysc_notke();
    void translacja();
    /** Accessible names and descriptions, in the interface language. */
    void nameForScreenReaders();
    /** Tells a screen reader which place the pointer is on or the list chose (what is a text of
     *  AccessibleTexts with %1 for the names); no place: the map's own description again. */
    void announcePlace(const char *AccessibleTexts::*what, const TLokacja *l);
    /** The window follows the document: whatever shows a record changed shows it anew. */
    void followDocument();
    /** The close's question after a failed final save; true to close without saving. */
    bool closeWithoutSaving(const FileResult &failure);
    /** Shows a dialog of the window: a top-level window of its own, this window's transient,
     *  with dialog_otwarty 1 and this window disabled until the dialog tells it has closed
     *  (dialogClosed). The dialog goes with this window, should the window go first. */
    void showDialog(QWidget *dialog);
    /** A dialog has closed, whichever way: dialog_otwarty 0 and this window enabled again. */
    void dialogClosed();
    /** The close's question while this run does not write the file; true to close anyway. */
    bool closeWithoutKeeping();
    /** Asks text with the buttons to keep the window open (the default) or to close it. */
    bool askToClose(const QString &text);
    /** Shows the document's notSavedText() above the Info box, where the player edits, or hides the
     * line. */
    void showSavingState();
    /** After a save found another program's version of location.map (kept aside by the save):
     *  asks the player once whether to load it or to keep this window's locations (the default),
     *  and does it. True when this window's locations are then in the file. */
    bool resolveConflict();
    /** Ends the selection: no entry chosen, the Info box disabled until one is. */
    void endSelection();
    /** The platform's error box: the application title as caption, over the open dialog. */
    void showError(const QString &text);
    /** The window a box of the program belongs to: the open dialog, which the box must not hide
     *  under, or else this window. */
    QWidget *boxOwner();

    // --- handlers ------------------------------------------------------------------------------
    void FormCreate();
    void CategoryBoxClick(const Category &k);
    void CheckBox14Click();
    void CheckBox15Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    /** Opens the information dialog (TForm3) and disables the window until it closes. */
    void Button4Click();
    void Edit2Change();
    void Timer1Timer();
    void ListBox1Click();
    void Image1Click();
    void Image2Click();
    /** Before a size change: oldSize is the window's size before it, newSize the one asked for. */
    void FormCanResize(const QSize &oldSize, const QSize &newSize);
    void FormResize();
    void Edit1Change();
    void CheckBox13Click();
    void Image1ContextPopup(const QPoint &pos);
    /** The Menu key or Shift+F10 in the map area: PopupMenu1 at the point last hovered, while it
     *  is in view, or else at the middle of the map in view, its first entry chosen. */
    void popupFromKeyboard();

    // --- the player's own locations (own_locations.cpp) ----------------------------------------
    void DodajLokacj1Click();
    void Button2Click();
    void Button3Click();
    /** The record of tabela[wybrana], the entry the edit dialog works on; nullptr without a
     *  valid selection. */
    const TLokacja *editedEntry() const;
    /** Adds a new own location (numer = its index) with a visible marker, and saves. False,
     *  with the error box shown, when the marker's picture cannot be read or the save fails:
     *  everything is then as before, as the location still belongs to the dialog that may try
     *  again. */
    bool addOwnLocation(const TLokacja &l);
    /** The add/edit dialog's Add: the location is added and saved, and the dialog closes; a
     *  failure leaves it open. */
    void ownLocationAdded(TLokacja l);
    /** The add/edit dialog's Save Edited: stored and saved, the Info box cleared, and the dialog
     *  closes unless the save failed. */
    void ownLocationEdited(const TLokacja &texts);
    /** After an add or edit reached the file: the dialog closes and the own locations of the
     *  map are listed again. */
    void closeOwnLocationDialog();
    /** Lists and shows the own locations of the shown map again, after the other ticked
     *  categories, as ticking their box does; the box is ticked when it was not. */
    void relistOwnLocations();
    void openOwnLocationDialog();

    // --- undo and redo (undo.cpp) --------------------------------------------------------------
    /** Makes the undo and redo entries of PopupMenu1, which Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y,
     *  also trigger. */
    void setUpUndo();
    /** Takes back the document's last step, or makes again the one taken back last (forward);
     *  nothing while a dialog is open. */
    void stepThroughHistory(bool forward);
    /** The entries' captions, naming what they would undo or redo, and whether they are
     *  enabled. */
    void showUndoEntries();
    /** After a note or visited flag changed, by the player or by an undo or redo: the Info box
     *  shows the selected record as it is, and the list its line. */
    void showNoteOf(std::int32_t numer);
    void showVisitedOf(std::int32_t numer);

    /** The check box of a category, found by its name; nullptr for a code without one. */
    QCheckBox *categoryBox(std::uint8_t code) const;
    /** Shows the picture of holder at the level last chosen on it (natural size at first). */
    void showMapPicture(std::string_view holder);
    /** Zoom: shortcuts and the wheel over the map area. */
    void setUpZoom();
    /** The level at which the whole shown map fits the map area. */
    double fittedScale() const;
    /** Steps the level (see zoom::stepped), keeping the picture point at anchor, a point of the
     *  map area's viewport, where it is. */
    void zoomBy(int steps, QPoint anchor);
    /** Sets the level, limited to the map's range, keeping the picture point at anchor. */
    void zoomTo(double scale, QPoint anchor);
    /** After a change of level: the name label follows its place, the minimap frame the view. */
    void mapScaled();
    /** After the map area changed size: a fitted map fits it again, and a level below the
     *  smallest the area now allows rises to it. */
    void followAreaSize();
    /** The level kept for a map: its own, or the fitted one (fittedLevel), which follows the
     *  size of the area. */
    double keptLevel(std::string_view holder) const;
    void enterMap(MapView map, const MapPicture &picture);
    /** Unticks the category boxes of a map. */
    void untick(MapView map);
    void hover(const QPoint &cursor);
    /** After names changed or went: the status bar names nothing until the next tick names the
     *  place under the pointer, as it is stored now. */
    void forgetShownNames();
    /** Timer1's step for a cursor position, from the poll or from the map's pointer events. */
    void pointerAt(const QPoint &cursor);
    /** The map's own pointer events: the step, and the poll back at its 10 ms rhythm. */
    void pointerMovedOverMap(const QPoint &cursor);
    /** Timer1 at its 10 ms rhythm, or, once the cursor rests or moves away from the map, at its
     *  slow one, which the map's pointer events end. */
    void pollQuickly(bool quickly);
    void connectListBoxClicks();
    void setUpInfoBox();
    /** ramka for the visible area as it is now. */
    void frameVisibleArea();
    /** After every scroll of the map, whatever moved it: the minimap frame follows and the note
     *  label, left behind by the cursor, goes. */
    void mapMoved();

    // --- state ---------------------------------------------------------------------------------
    MapModel model_;
    std::uint8_t dialog_otwarty = 0;
    std::uint8_t sa_etykiety = 0;
    std::int32_t mysz_x = 0;
    std::int32_t mysz_y = 0;
    int restingPolls_ = 0; // polls in a row that found the cursor where it was
    QLabel *etykieta_nazwy = nullptr;
    QLabel *obwodka_nazwy = nullptr;
    QLabel *etykieta_notatki = nullptr;
    QLabel *obwodka_notatki = nullptr;
    // The player's data: the records (in model_, which it alone writes), the file, the saves
    // and the steps to undo. After model_, which it writes until its last save.
    LocationDocument document_{model_};
    QLabel *notSavedLine_ = nullptr; // above the Info box while changes are not saved
    QPointer<TForm2> ownDialog_;     // the add/edit dialog while it is open
    QPointer<QWidget> openDialog_;   // either dialog while it is open
    bool popupEnabled = true;        // PopupMenu1 opens on a right click of the map
    QPoint popupPoint_;              // where PopupMenu1 last opened, in screen pixels
    struct HoveredPoint
    {
        std::string holder; // the picture it belongs to
        std::int64_t x = 0, y = 0;
    };
    std::optional<HoveredPoint> hovered_; // the picture point the pointer last rested on
    std::int32_t lastPointed_ = -1;       // numer of the place last told to a screen reader
    std::unique_ptr<pictures::PictureStore> ownPictures_; // when none was handed in
    pictures::PictureStore &pictures_;
    pictures::MapPicture mapPicture_; // the shown picture, in the store's buffer
    std::string shownHolder_;         // the holder of the shown picture
    // The level chosen per picture holder; fittedLevel for a map fitted to the area.
    std::map<std::string, double, std::less<>> zoomOfMap_;
    static constexpr double fittedLevel = 0.0;
    std::optional<QPoint> namePoint_; // the picture point the name label stands beside
    IconCache icons_; // icon bitmaps as last read, kept while their files stay unchanged

    Ui::TForm1 *ui;
    QTimer *Timer1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *undoEntry_ = nullptr;       // in PopupMenu1, and Ctrl+Z anywhere in the window
    QAction *redoEntry_ = nullptr;       // beside it, and Ctrl+Shift+Z or Ctrl+Y
    ZoomControl *zoomControl_ = nullptr; // in the corner of the map area
};
