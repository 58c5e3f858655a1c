#pragma once

#include "TLokacja.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class CodePageValidator;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TForm2;
}

/** What the add/edit dialog opens with. */
struct OwnLocationForm
{
    bool editing = false;             // tryb_edycji 1: record's names and note are edited
    std::uint8_t jezyk = LangEnglish; // the interface language
    /** Adding: the point (x, y) and the code of the new location; editing: the record. */
    TLokacja record = blankLocation();
    QString notSaved; // why changes do not reach the file now, shown below the buttons; or empty
};

/** The add/edit dialog of the player's own locations: five names and a note. Made anew at every
 *  opening with the values it shows; it deletes itself when it closes. It tells what the player
 *  did through its signals, and the window that opened it stores, saves and lists; after a save
 *  the window calls zapisiwyjscie, while after a failed one the dialog stays open for another
 *  try or a cancel. */
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    /** Makes the dialog and sets it up (FormCreate); show() opens it. */
    explicit TForm2(const OwnLocationForm &form);
    ~TForm2() override;

    void FormCreate();
    void CheckBox1Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit5Change();
    void Edit6Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    /** Hands the new location to the window (added), which adds it with its marker and saves
     *  it; the dialog leaves only when it is in the file. */
    void dopisz();
    /** After the location reached location.map: closes the dialog, which gives the main window
     *  back (closed); the window then lists the own locations of the map again. */
    void zapisiwyjscie();

    std::uint8_t podana_nazwa = 0; // the add button's name check has passed

signals:
    /** Add with a name given: the new location, its numer not yet set. */
    void added(const TLokacja &l);
    /** Save Edited: the record opened for editing (its numer), with the new names and note. */
    void edited(const TLokacja &l);
    /** Every way out of the dialog: a save, the cancel button, Esc, the close box. */
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormClose();
    /** Puts the text of one name box into the other four, each as its code page can hold it. */
    void copyName(const QLineEdit *from);
    /** Enables the current language's name box and label only. */
    void enableOnlyCurrentLanguage();

    OwnLocationForm form_;
    Ui::TForm2 *ui;
    std::array<QLineEdit *, 5> nameBoxes_; // in the order of the name slots
    std::array<QLabel *, 5> nameLabels_;
    std::array<CodePageValidator *, 5> nameValidators_{};
    QPushButton *saveButton_ = nullptr; // Add or Save Edited, by the mode
    bool copying_ = false;
};
