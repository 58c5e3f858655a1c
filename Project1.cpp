// The program entry: the application title, the main window, the message loop.
#include "Unit1.h"
#include "error_box.h"
#include "startup.h"
#include "pictures.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    // Before the application and the window, and outliving both: the world's decode starts here.
    pictures::PictureStore pictures;
    startEarlyWork(pictures);
    QApplication app(argc, argv);
    setUpApplication();
    // One window per map: a second start on the same folder says so and ends.
    const std::optional<FolderLock> lock = lockMapFolder();
    if (!lock)
        return 1;
    TForm1 Form1(pictures);
    // Centred on the screen when first shown.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        Form1.move(r.center() -
                   QPoint(Form1.frameGeometry().width(), Form1.frameGeometry().height()) / 2);
    }
    Form1.show();
    return app.exec();
}
