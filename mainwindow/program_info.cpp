// The information button: the dialog that describes the program.
#include "Unit1.h"

#include "Unit3.h"

void TForm1::Button4Click()
{
    // A fresh dialog at every opening, on the page of the language chosen now; it stays above
    // the other windows (its own window flags) and the main window waits until it is closed.
    auto *dialog = new TForm3(model_.jezyk);
    connect(dialog, &TForm3::closed, this, &TForm1::dialogClosed);
    showDialog(dialog);
}
