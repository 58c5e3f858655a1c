// Placeholder entry until the main window lands: shows the world picture so that ./run has
// something real to start.
#include <QApplication>
#include <QLabel>
#include <QScrollArea>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Map of Halvenna [by Quillon]");
    QScrollArea area;
    area.setWindowTitle("Map of Halvenna");
    auto *label = new QLabel;
    label->setPixmap(QPixmap(":/pictures/world.jpg"));
    area.setWidget(label);
    area.resize(901, 675);
    area.show();
    return app.exec();
}
