// The program entry: the application title, the main window, the message loop.
#include "Unit1.h"
#include "obrazy.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    zacznijStart();
    QApplication app(argc, argv);
    przygotujAplikacje();
    TForm1 Form1;
    // Centred on the screen when first shown.
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QRect r = ekran->availableGeometry();
        Form1.move(r.center() -
                   QPoint(Form1.frameGeometry().width(), Form1.frameGeometry().height()) / 2);
    }
    Form1.show();
    return app.exec();
}
