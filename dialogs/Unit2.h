#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class CodePageValidator;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

namespace Ui {
class TForm2;
}

/** The add/edit dialog of the player's own locations: five names and a note. Made anew at every
 *  opening by the main window, which it disables while it is open; it deletes itself when it
 *  closes. Add mode or edit mode follows the main window's tryb_edycji when it is made. */
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    /** Makes the dialog for form1 and sets it up (FormCreate); show() opens it. */
    explicit TForm2(TForm1 *form1);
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
    /** Has the main window add the new location, with its marker, and save it; leaves only when
     *  it is in the file. */
    void dopisz();
    /** After the location reached location.map: closes the dialog, gives the main window back
     *  and lists the own locations of the map again. */
    void zapisiwyjscie();

    std::uint8_t podana_nazwa = 0; // the add button's name check has passed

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

    TForm1 *Form1;
    Ui::TForm2 *ui;
    std::array<QLineEdit *, 5> nameBoxes_; // in the order of the name slots
    std::array<QLabel *, 5> nameLabels_;
    std::array<CodePageValidator *, 5> nameValidators_{};
    QPushButton *saveButton_ = nullptr; // Add or Save Edited, by the mode
    std::int32_t editedNumer_ = -1;     // the record an edit dialog was opened for
    bool copying_ = false;
};
