#pragma once

#include <QWidget>

#include <cstdint>

namespace Ui {
class TForm3;
}

/** The information dialog: what the program can do, in five languages on five pages, and links
 *  to the download sites and the contact address. A new one is made at every opening; it shows
 *  itself on the page of the interface language and deletes itself when closed, saying so
 *  (closed), as the add/edit dialog does. */
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    /** Makes the dialog (FormCreate): brings the page of jezyk to the front. */
    explicit TForm3(std::uint8_t jezyk);
    ~TForm3() override;

    void Button1Click();

signals:
    /** Every way out: OK, Esc, the close box. */
    void closed();

protected:
    /** FormClose: the close box, and the end of OK. */
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(std::uint8_t jezyk);

    Ui::TForm3 *ui;
};
