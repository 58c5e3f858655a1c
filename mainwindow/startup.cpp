// What the program sets up before its window: the work started on worker threads at the top of
// main, and the application-wide title, style, font, desktop id and icon.
#include "startup.h"

#include "pictures.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <fontconfig/fontconfig.h>

#include <thread>

#ifndef HALVENNA_APP_ID
#define HALVENNA_APP_ID "org.example.HalvennaMap"
#endif

namespace {

// Loading the font configuration takes longer than building the rest of the window; on a worker
// it overlaps the start of the application, and Qt then finds it loaded. fontconfig makes its
// default configuration once even when two threads ask for it at the same moment.
struct FontConfigLoader
{
    std::thread thread;
    ~FontConfigLoader()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void startEarlyWork()
{
    pictures::startWorldDecode();
    static FontConfigLoader fonts;
    if (!fonts.thread.joinable())
        fonts.thread = std::thread([] { FcInit(); });
}

void setUpApplication()
{
    QApplication::setApplicationName("Map of Halvenna [by Quillon]");
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("Liberation Sans", 8));
    // The desktop matches the window to its menu entry (and so to the entry's icon) by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(HALVENNA_APP_ID));
}

QIcon programIcon()
{
    QIcon icon;
    for (const char *size : {"48x48", "128x128", "256x256"})
        icon.addFile(QStringLiteral(":/icon/%1/apps/" HALVENNA_APP_ID ".png").arg(size));
    return icon;
}
