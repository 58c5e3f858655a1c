// The floor of the program's start: a plain Qt window that links only Qt, as large as the
// program's window (893 x 648), shown and left once painted. Its one widget is called Image1, so
// that the preload of bench/first_paint.cpp ends it at its first frame as it ends the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("Image1"));
    window.resize(893, 648);
    window.show();
    return app.exec();
}
