#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace Ui {
class TForm3;
}

/** The information dialog: what the program can do, in five languages on five pages, and links
 *  to the download sites and the contact address. A new one is made at every opening; it shows
 *  itself on the page of the interface language and deletes itself when closed. While it is
 *  open the main window is disabled and the dialog flag of the main window is 1. */
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    /** Makes the dialog (FormCreate): sets dialog_otwarty to 1 and brings the page of jezyk
     *  to the front. Every way out (OK, the close box) enables mainWindow again and sets
     *  dialog_otwarty back to 0. The flag must live as long as mainWindow does. */
    TForm3(QWidget *mainWindow, std::uint8_t jezyk, std::uint8_t &dialog_otwarty);
    ~TForm3() override;

    void Button1Click();

    Ui::TForm3 *ui;

protected:
    /** FormClose: the close box, and the end of OK. */
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(std::uint8_t jezyk);
    /** Lets the main window take input again. */
    void release();

    QPointer<QWidget> mainWindow_;
    std::uint8_t *dialog_otwarty_;
};
